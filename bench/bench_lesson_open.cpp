// Opening a long lesson: a reader of 300 blocks taken in order from the shipped lessons, from its
// construction to its first frame.
//  - cold: the first lesson a fresh process opens, with the fonts registered but no face drawn;
//  - first open after warming: the same, once the faces have been warmed as the program does
//    when home is on screen;
//  - warm: later opens in one process.
// The two first-open figures come from fresh processes (this program started again), medians of 11:
// a first open on this machine lands near one of two times, 20 ms apart, from run to run.
#include "benchkit.h"
#include "reader_kit.h"

#include "app_theme.h"
#include "data/assets.h"
#include "data/library.h"
#include "main.h"
#include "start_fonts.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace corvessa;

// The first `count` blocks of the shipped lessons, in their order, as one lesson.
Lesson longLesson(int count) {
    Json blocks = Json::array();
    QFile file(Assets::resolve(QStringLiteral("assets/content/content.jsonl")));
    if (file.open(QIODevice::ReadOnly))
        while (!file.atEnd() && int(blocks.size()) < count) {
            const QByteArray line = file.readLine().trimmed();
            if (line.isEmpty()) continue;
            const Json row = Json::parse(line.toStdString());
            if (!row.contains("payload") || !row["payload"].contains("blocks")) continue;
            for (const Json& b : row["payload"]["blocks"])
                if (int(blocks.size()) < count) blocks.push_back(b);
        }
    return readerkit::lessonOf(QStringLiteral("bench-larga"), {{"meta", Json::object()}, {"blocks", blocks}});
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    AppTheme::build(app);

    QTemporaryDir dbDir;
    const std::shared_ptr<Library> library = readerkit::loadShipped(dbDir.path(), "bench_lesson_open");
    if (!library) return 1;

    const Lesson lesson = longLesson(300);
    const QString area = QStringLiteral("a1673");
    const auto blocks = lesson.payload["blocks"].size();
    if (blocks < 300) {
        std::fprintf(stderr, "bench_lesson_open: the package holds only %d blocks\n", int(blocks));
        return 1;
    }
    // A child run: one first open, cold or after warming, its time on standard output.
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--first-open")) {
        if (args.at(2) == QLatin1String("warmed")) warmFonts();
        std::printf("%.3f\n", readerkit::firstFrameMs(library, lesson, area));
        return 0;
    }

    std::printf("Opening a lesson of %d blocks taken from the shipped lessons (offscreen, 1240x860)\n", int(blocks));
    const auto firstOpen = [&](const char* how) {
        std::vector<double> times;
        for (int i = 0; i < 11; ++i) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-open"), QLatin1String(how)});
            if (!child.waitForFinished(120000) || child.exitCode() != 0) return -1.0;
            times.push_back(child.readAllStandardOutput().trimmed().toDouble());
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    benchkit::figure("cold: first open in a fresh process, no face drawn yet", firstOpen("cold"), "ms");
    benchkit::figure("first open after the faces are warmed, as after home", firstOpen("warmed"), "ms");
    (void)readerkit::firstFrameMs(library, lesson, area);
    benchkit::figure("warm: later opens in one process (median of 15)",
                     benchkit::medianMs(15, [&] { (void)readerkit::firstFrameMs(library, lesson, area); }), "ms");
    return 0;
}
