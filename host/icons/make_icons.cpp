// Draws the program's mark into the shipped icon files: assets/icons/corvessa.ico (every size, for
// the Windows executable), corvessa-<size>.png (the desktop entry's icon theme sizes) and
// corvessa-tile-<pixels>.rgba (the start screen's tile, prepared at one and two pixels per point).
// Run after a change of the mark: corvessa_icons --out assets/icons
// With --lines-only it draws corvessa-lines-<scale>x.rgba instead, the fixed lines of the start
// screen and of home's frame from their current texts; the build does that into the data folder.
#include "app_theme.h"
#include "screens/prepared_lines.h"
#include "ui/app_mark.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <cstdio>

namespace {

// Writes the bytes to the file; says which file could not be written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
    std::fprintf(stderr, "No se pudo escribir %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv); // the name is drawn by a text label
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("Carpeta de salida"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("lines-only"), QStringLiteral("Solo las líneas preparadas")});
    parser.process(app);
    const QDir out(parser.value(QStringLiteral("out")).isEmpty() ? QStringLiteral(".") : parser.value(QStringLiteral("out")));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "No se pudo crear la carpeta %s\n", qPrintable(out.absolutePath()));
        return 1;
    }
    if (parser.isSet(QStringLiteral("lines-only"))) {
        if (!corvessa::AppTheme::loadFonts()) {
            std::fprintf(stderr, "No se encontraron las fuentes en la carpeta de datos\n");
            return 1;
        }
        for (int scale : corvessa::appmark::lineScales) {
            QList<std::pair<QString, QImage>> lines;
            for (const corvessa::appmark::PreparedLine& line : corvessa::shippedLines())
                lines.push_back({corvessa::appmark::lineKey(line, scale), corvessa::appmark::lineImage(line, scale)});
            if (!writeFile(out.filePath(corvessa::appmark::linesFileName(scale)), corvessa::appmark::linesFile(lines)))
                return 1;
        }
        return 0;
    }
    QList<QImage> images;
    for (int size : corvessa::appmark::sizes) {
        images << corvessa::appmark::image(size);
        const QString png = out.filePath(QStringLiteral("corvessa-%1.png").arg(size));
        if (!images.last().save(png, "PNG")) {
            std::fprintf(stderr, "No se pudo escribir %s\n", qPrintable(png));
            return 1;
        }
    }
    for (int pixels : corvessa::appmark::tileFileSizes)
        if (!writeFile(out.filePath(corvessa::appmark::tileFileName(pixels)),
                       corvessa::appmark::tilePixels(corvessa::appmark::image(pixels))))
            return 1;
    if (!writeFile(out.filePath(QStringLiteral("corvessa.ico")), corvessa::appmark::icoFile(images))) return 1;
    std::printf("%s\n", qPrintable(out.absolutePath()));
    return 0;
}
