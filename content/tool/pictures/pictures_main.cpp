// corvessa_pictures: draws the covers and lesson images of the shipped package as WebP files.
//
//   corvessa_pictures [--sources content] [--out assets/content] [--only TEXT] [--png DIR]
//
// --png also writes every picture drawn as a PNG into DIR, with a contact sheet of all of them
// (sheet.png), so the pictures can be reviewed with any image viewer.
// Covers: every area, every module, and the first lesson of every module. Lesson images: every
// image this program knows how to draw. Files that the program no longer draws are removed from
// covers/ and images/ (only on a full run), so the package holds exactly what is drawn here.
#include "app_theme.h"
#include "data/assets.h"
#include "package/package_pack.h"
#include "pictures.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <QTextStream>
#include <functional>

using namespace corvessa;

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QString takeOption(QStringList& args, const QString& name, const QString& fallback = {}) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size()) return fallback;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

bool save(const QImage& image, const QString& path, int quality) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "webp");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        out() << path << ": error: " << writer.errorString() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString sources = takeOption(args, QStringLiteral("--sources"), QStringLiteral("content"));
    const QString target = takeOption(args, QStringLiteral("--out"), QStringLiteral("assets/content"));
    const QString only = takeOption(args, QStringLiteral("--only"));
    const QString pngDir = takeOption(args, QStringLiteral("--png"));
    if (!args.isEmpty()) {
        out() << "Uso: corvessa_pictures [--sources DIR] [--out DIR] [--only TEXTO] [--png DIR]\n";
        return 2;
    }
    if (!QImageWriter::supportedImageFormats().contains("webp")) {
        out() << "error: esta instalación de Qt no escribe WebP (falta el complemento de formatos de imagen).\n";
        return 1;
    }
    // Labels are drawn with the program's own fonts, so every machine draws the same pictures.
    AppTheme::loadFonts();

    const pkg::PackedPackage package = pkg::buildPackage(sources);
    if (!package.ok()) {
        for (const auto& p : package.problems) out() << p.file << ": " << p.message << '\n';
        return 1;
    }
    const QDir dir(QFileInfo(target).absoluteFilePath());
    QSet<QString> written; // relative to the package folder
    int failures = 0;
    QList<QPair<QString, QImage>> thumbnails;
    auto produce = [&](const QString& relative, const std::function<QImage()>& draw, int quality) {
        written.insert(relative);
        if (!only.isEmpty() && !relative.contains(only)) return;
        const QImage image = draw();
        if (!save(image, dir.filePath(relative), quality)) ++failures;
        if (pngDir.isEmpty()) return;
        const QString png = QDir(pngDir).filePath(QString(relative).replace(QLatin1Char('/'), QLatin1Char('_')).replace(QStringLiteral(".webp"), QStringLiteral(".png")));
        QDir().mkpath(pngDir);
        image.save(png, "PNG");
        thumbnails.append({relative, image.scaledToWidth(300, Qt::SmoothTransformation)});
    };

    QHash<QString, QString> moduleSlug, moduleArea, courseArea;
    for (const auto& c : package.manifest["courses"]) courseArea.insert(textOr(c, "code"), textOr(c, "area"));
    for (const auto& a : package.manifest["areas"]) {
        const QString code = textOr(a, "code");
        produce(QStringLiteral("covers/area-%1.webp").arg(code), [code] { return pic::areaCover(code); }, 80);
    }
    for (const auto& m : package.manifest["modules"]) {
        const QString code = textOr(m, "code"), slug = textOr(m, "slug"), area = courseArea.value(textOr(m, "course"));
        moduleSlug.insert(code, slug);
        moduleArea.insert(code, area);
        produce(QStringLiteral("covers/mod-%1.webp").arg(code), [=] { return pic::moduleCover(area, code, slug); }, 80);
        // The first lesson of every module gets a cover of its own.
        const Json& lessons = m["lessons"];
        if (!lessons.empty()) {
            const QString lesson = textOf(lessons[0]);
            produce(QStringLiteral("covers/%1.webp").arg(lesson), [=] { return pic::lessonCover(area, lesson, slug); }, 80);
        }
    }

    QList<pic::LessonImage> images;
    pic::addSalesImages(images);
    pic::addTechniqueImages(images);
    pic::addColourImages(images);
    pic::addStockImages(images);
    pic::addSafetyImages(images);
    for (const pic::LessonImage& image : images) {
        produce(QStringLiteral("images/") + image.name, [&image] {
            pic::Canvas canvas(image.width, image.height, pic::Ink::paper);
            image.draw(canvas);
            return canvas.finish();
        }, 82);
    }

    if (!pngDir.isEmpty() && !thumbnails.isEmpty()) {
        // Contact sheet: five thumbnails a row, each with its file name under it.
        const int columns = 5, cellW = 310, cellH = 230;
        const int rows = int((thumbnails.size() + columns - 1) / columns);
        QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setFont(pic::font(11, QFont::Medium));
        for (int i = 0; i < thumbnails.size(); ++i) {
            const QPoint at((i % columns) * cellW + 5, (i / columns) * cellH + 5);
            const QImage& thumb = thumbnails.at(i).second;
            p.drawImage(at, thumb.height() > 190 ? thumb.scaledToHeight(190, Qt::SmoothTransformation) : thumb);
            p.setPen(Qt::black);
            p.drawText(QRect(at.x(), at.y() + 194, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, thumbnails.at(i).first);
        }
        p.end();
        sheet.save(QDir(pngDir).filePath(QStringLiteral("sheet.png")), "PNG");
    }

    int removed = 0;
    if (only.isEmpty()) {
        for (const QString& folder : {QStringLiteral("covers"), QStringLiteral("images")}) {
            QDirIterator it(dir.filePath(folder), {QStringLiteral("*.webp")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                if (!written.contains(dir.relativeFilePath(file)) && QFile::remove(file)) ++removed;
            }
        }
    }
    out() << "Dibujos escritos en " << dir.absolutePath() << ": " << written.size() << " (" << images.size()
          << " imágenes de lección)" << (removed ? QStringLiteral(", %1 archivos viejos borrados").arg(removed) : QString())
          << ".\n";
    out().flush();
    return failures == 0 ? 0 : 1;
}
