// Visual block figures:
//  - painting a function graph of four curves (time per paint, sampling included);
//  - first frame of a lesson of 30 visual blocks and 10 pictures against the same lesson with the
//    visual blocks replaced by text blocks (ratio);
//  - memory after scrolling a lesson of 40 pictures to its end, against what those pictures take
//    decoded at full size.
#include "benchkit.h"
#include "reader_kit.h"

#include "app_theme.h"
#include "data/app_db.h"
#include "data/assets.h"
#include "data/library.h"
#include "lesson/graph_fields.h"
#include "main.h"
#include "render/graph_block.h"
#include "render/lazy_column.h"
#include "screens/lesson_reader.h"
#include "ui/fitted_picture.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {

using namespace corvessa;

// Runs a nested event loop for ms milliseconds, so that timers, deferred layout and paints queued
// by the widgets get handled before the next step.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Resident memory of this process in MB (Linux).
double residentMb() {
    // The second field of statm is the count of resident pages. It is turned into MB assuming
    // 4096-byte pages; for example, 25,600 pages gives 100 MB. The function returns -1 when the
    // file cannot be read or has fewer than two fields.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096 / (1024.0 * 1024.0) : -1;
}

// The pictures the shipped package holds, by their name inside the images folder.
QStringList packagePictures() {
    QStringList out;
    const QDir images(Assets::resolve(QStringLiteral("assets/content/images")));
    // Looks only one folder level deep, takes only .webp files, and sorts both folders and files
    // by name, so the order is the same on every run.
    for (const QString& area : images.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& file : QDir(images.filePath(area)).entryList({QStringLiteral("*.webp")}, QDir::Files, QDir::Name))
            out << area + QLatin1Char('/') + file;
    return out;
}

Json visualBlock(int i) {
    // Cycles through six block kinds by i % 6, so the 30 visual blocks of a lesson hold each kind
    // five times. Case 1 is also the graph that gets painted in part 1.
    switch (i % 6) {
    case 0:
        return Json::parse(R"({"type": "chart", "title": "Ventas por día", "labels": ["Lun", "Mar", "Mié", "Jue", "Vie"],
            "series": [{"values": [12, -4, 7.5, 9, 3]}], "source": "Caja"})");
    case 1:
        // This raw string uses a json delimiter because the text contains )" (as in "tan(x)"),
        // which would end a plain R"( literal.
        return Json::parse(R"json({"type": "graph", "title": "Curvas", "curves": [{"expr": "sin(x)*4"}, {"expr": "x^2/4"},
            {"expr": "1/x"}, {"expr": "tan(x)"}]})json");
    case 2:
        return Json::parse(R"({"type": "formula", "title": "Litros", "math": {"row": ["L", "=",
            {"frac": {"num": {"row": ["A", "×", "manos"]}, "den": {"sub": {"base": "R", "idx": "m²/L"}}}}]}, "caption": "Rendimiento"})");
    case 3:
        return Json::parse(R"({"type": "mindmap", "center": {"label": "Esmalte"}, "branches": [
            {"label": "Superficie", "children": ["Madera", "Metal"]}, {"label": "Ambiente", "children": ["Interior", "Exterior"]}]})");
    case 4:
        return Json::parse(R"({"type": "visual_explanation", "title": "Cuenta", "scenes": [{"caption": "Latas", "narration": "Tres **latas**",
            "items": [{"kind": "shape", "count": 3}, {"kind": "number", "value": 3}, {"glyph": "latas"}]}]})");
    default:
        return Json::parse(R"({"type": "timeline", "title": "Obra", "events": [{"label": "Día 1", "title": "Medir", "text": "Paredes"},
            {"label": "Día 2", "title": "Lijar", "text": "Masilla"}]})");
    }
}

Json textBlock(int i) {
    return {{"type", "text"},
            {"text", QStringLiteral("Párrafo %1: la superficie se prepara, se lija y se limpia antes de la primera mano.").arg(i).toStdString()}};
}

// 40 blocks: a picture every fourth block, the rest visual (or text) blocks.
Json lessonPayload(const QStringList& pictures, bool visual) {
    Json blocks = Json::array();
    int picture = 0, other = 0;
    for (int i = 0; i < 40; ++i) {
        if (i % 4 == 1 && picture < 10)
            blocks.push_back({{"type", "image"}, {"src", pictures.at(picture++ % pictures.size()).toStdString()}, {"alt", "x"},
                              {"caption", "Figura"}});
        else
            blocks.push_back(visual ? visualBlock(other++) : textBlock(other++));
    }
    return {{"meta", Json::object()}, {"blocks", blocks}};
}

} // namespace

int main(int argc, char** argv) {
    // Overwrites any platform the caller set, so every figure comes from offscreen rendering.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    AppTheme::build(app);

    // 1. Painting a graph of four curves.
    {
        // The painter is built once, outside the timed part, so each of the 301 runs times only
        // filling the image and painting.
        const GraphData data = readGraph(visualBlock(1));
        GraphPainter painter(data.curves, data.x, data.y, QStringLiteral("x"), QStringLiteral("y"));
        QImage image(758, 474, QImage::Format_ARGB32_Premultiplied);
        const double ms = benchkit::medianMs(301, [&] {
            image.fill(Qt::white);
            QPainter p(&image);
            painter.paint(p, image.size());
        });
        benchkit::figure("graph paint, 4 curves, 758x474 (median)", ms, "ms");
    }

    QTemporaryDir dbDir;
    const std::shared_ptr<Library> library = readerkit::loadShipped(dbDir.path(), "bench_visuals");
    if (!library) return 1;
    const QStringList pictures = packagePictures();
    // Part 3 reads pictures 0 to 39 with at() and no wrap-around, so fewer than 40 pictures would
    // read past the end of the list.
    if (pictures.size() < 40) {
        std::fprintf(stderr, "bench_visuals: the package holds only %d pictures\n", int(pictures.size()));
        return 1;
    }

    // 2. First frame: visual blocks against text blocks, same pictures.
    {
        const QString area = QStringLiteral("a1680");
        const Lesson visual = readerkit::lessonOf(QStringLiteral("bench-visual"), lessonPayload(pictures, true));
        const Lesson text = readerkit::lessonOf(QStringLiteral("bench-text"), lessonPayload(pictures, false));
        // These first runs warm the fonts and caches for both lessons, and their times are
        // discarded.
        readerkit::firstFrameMs(library, visual, area); // warm fonts and caches for both
        readerkit::firstFrameMs(library, text, area);
        std::vector<double> v, t;
        // Visual and text runs alternate, so drift on the machine weighs on both sides alike. With
        // 9 runs, index 4 of the sorted list is the median.
        for (int i = 0; i < 9; ++i) {
            v.push_back(readerkit::firstFrameMs(library, visual, area));
            t.push_back(readerkit::firstFrameMs(library, text, area));
        }
        std::sort(v.begin(), v.end());
        std::sort(t.begin(), t.end());
        benchkit::figure("first frame, 30 visual blocks + 10 pictures", v[v.size() / 2], "ms");
        benchkit::figure("first frame, 30 text blocks + 10 pictures", t[t.size() / 2], "ms");
        benchkit::figure("ratio visual / text", v[v.size() / 2] / t[t.size() / 2], "x");
    }

    // 3. Memory after scrolling a lesson of 40 pictures to its end.
    {
        Json blocks = Json::array();
        qint64 fullBytes = 0;
        for (int i = 0; i < 40; ++i) {
            blocks.push_back({{"type", "figure"}, {"src", pictures.at(i).toStdString()}, {"caption", "Figura"}});
            // Reads only the image header, then counts 4 bytes per pixel. A 1200 × 800 picture,
            // for example, adds 3,840,000 bytes.
            const QSize s = QImageReader(Assets::resolve(QStringLiteral("assets/content/images/") + pictures.at(i))).size();
            fullBytes += qint64(s.width()) * s.height() * 4;
        }
        const Lesson many = readerkit::lessonOf(QStringLiteral("bench-pictures"), {{"meta", Json::object()}, {"blocks", blocks}});
        // Lets pending events settle before the baseline reading, so the growth measured
        // afterwards belongs to the reader alone.
        spin(200);
        const double before = residentMb();
        {
            // The reader lives in this scope, so its memory is still held when the figures are
            // read and is released only afterwards.
            LessonReader reader(library, many, Course{}, AreaStyle::of(QStringLiteral("a1680")), std::nullopt,
                                [](std::int64_t) {}, [] {});
            reader.resize(1240, 860);
            reader.show();
            for (int item = 0; item < reader.itemCount(); ++item) {
                reader.scrollToItem(item);
                QCoreApplication::processEvents();
                // grab() forces a paint of the visible area, which is what makes pictures come
                // into view and get decoded.
                reader.grab(); // paint what is in view, as a person scrolling would see it
                spin(15);
            }
            // Waits for deferred decoding or release to finish, then paints once more before
            // reading the memory.
            spin(500);
            reader.grab();
            const double after = residentMb();
            benchkit::figure("40 pictures at full size (decoded)", double(fullBytes) / (1024.0 * 1024.0), "MB");
            // Compares the bytes FittedPicture reports it keeps against its budget and against the
            // full decoded size above.
            benchkit::figure("decoded pictures kept after scrolling to the end", double(FittedPicture::keptBytes()) / (1024.0 * 1024.0), "MB");
            benchkit::figure("budget for decoded pictures", double(FittedPicture::budgetBytes()) / (1024.0 * 1024.0), "MB");
            benchkit::figure("resident memory growth while scrolling", after - before, "MB");
        }
    }
    return 0;
}
