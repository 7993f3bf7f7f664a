// Start-up against its floor: the program (--measure-start, seeded database, unchanged package,
// offscreen) and a bare Qt window with one label, started alternately A B A B. Prints the medians
// of the time from process start to the bootstrap screen's first frame, to the home screen's first
// frame and to the home screen with its Inicio figures, each with its ratio to the floor, and the
// load average of the machine while it ran.
//
//   bench_start [--runs N] [--before DIR]
// --before DIR also measures the program in DIR (an earlier build's corvessa_univ with its
// libraries beside it) in the same alternation, for before/after figures in one run.
//
// Where the machine's cores run at different speeds (virtual machines often do), every started
// process used to land on the other core than the one before it, so that in an A B A B
// alternation each program kept to one core and the ratio measured the cores. This benchmark
// therefore keeps itself on one core and lets every started program use them all: each start
// begins from the same place.
#include "benchkit.h"

#include "data/app_db.h"
#include "data/assets.h"
#include "data/library.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {

#ifdef Q_OS_LINUX
cpu_set_t g_allCores; // the cores this benchmark was given, for the programs it starts

// Keeps this process on the first of its cores; a no-op with one core.
void keepToOneCore() {
    CPU_ZERO(&g_allCores);
    if (sched_getaffinity(0, sizeof g_allCores, &g_allCores) != 0 || CPU_COUNT(&g_allCores) < 2) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &g_allCores)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            return;
        }
}
#else
void keepToOneCore() {}
#endif

const QByteArrayList kLines = {"bootstrap-frame-ms", "first-frame-ms", "home-ready-ms", "picker-frame-ms"};

struct Program {
    QString label;
    QString path;
    QString libraryDir; // empty: the program's own search path
    QString home;       // empty: the database seeded for one learner
    QMap<QByteArray, std::vector<double>> wall; // process start to the line, per line
    int readTimes = 0; // figures taken from the reading of the pipe (a build without "-at-ns")
};

// Starts the program once; records, for each line it prints, the time since the start: from the
// moment the program gives on the shared monotonic clock ("<line>-at-ns"), or, for builds that do
// not give it, from when the line is read here. The reading depends on when this process gets
// scheduled; the program's own moment does not.
bool measure(Program& program, const QString& home) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    if (program.libraryDir.isEmpty()) env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    else env.insert(QStringLiteral("LD_LIBRARY_PATH"), program.libraryDir);
    p.setProcessEnvironment(env);
#ifdef Q_OS_LINUX
    if (CPU_COUNT(&g_allCores) > 1) p.setChildProcessModifier([] { sched_setaffinity(0, sizeof g_allCores, &g_allCores); });
#endif
    QElapsedTimer clock;
    const qint64 startNs = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
    clock.start();
    p.start(program.path, {QStringLiteral("--measure-start")});
    QByteArray pending;
    QMap<QByteArray, double> seen, atClock;
    while (p.waitForReadyRead(60000)) {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        pending += p.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            const QByteArray name = line.left(line.indexOf(' '));
            if (kLines.contains(name) && !seen.contains(name)) seen.insert(name, now);
            if (name.endsWith("-at-ns")) {
                const QByteArray of = name.chopped(6);
                bool ok = false;
                const qint64 ns = line.mid(name.size() + 1).trimmed().toLongLong(&ok);
                if (ok && kLines.contains(of) && !atClock.contains(of)) atClock.insert(of, double(ns - startNs) / 1e6);
            }
        }
    }
    p.waitForFinished(30000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || seen.isEmpty()) {
        std::fprintf(stderr, "%s did not report its frames and end cleanly: %s\n", qPrintable(program.path),
                     p.readAllStandardError().constData());
        return false;
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        program.readTimes += atClock.contains(it.key()) ? 0 : 1;
        program.wall[it.key()].push_back(atClock.value(it.key(), it.value()));
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

} // namespace

int main(int argc, char** argv) {
    keepToOneCore(); // before any thread starts, so that they all keep to it too
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvessa")); // the program's database path
    const QString bin = QCoreApplication::applicationDirPath();
    int runs = 11;
    QString before;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs")) runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--before")) before = args.at(++i);
    }

    // Seed once, so that every measured start finds the package unchanged.
    corvessa::Assets::setDataDir(bin + QStringLiteral("/data"));
    {
        auto db = corvessa::AppDb::openAt(corvessa::AppDb::defaultPath());
        if (!db.ok() || !corvessa::Library::loadBlocking(db.value()).ok()) {
            std::fprintf(stderr, "seeding failed\n");
            return 1;
        }
    }

    // A second database with two learners: the start stops at the picker ("¿Quién va a estudiar?").
    QTemporaryDir pickerHome;
    {
        corvessa::AppDb::setFolderOverride(pickerHome.path() + QStringLiteral("/Corvessa/corvessa"));
        auto db = corvessa::AppDb::openAt(corvessa::AppDb::defaultPath());
        bool ready = db.ok();
        if (ready) {
            auto library = corvessa::Library::loadBlocking(db.value());
            ready = library.ok() && library.value()->renameLearner(corvessa::kFirstLearner, QStringLiteral("Ana")).wait().ok()
                    && library.value()->addLearner(QStringLiteral("Bruno")).wait().ok();
        }
        if (!ready) {
            std::fprintf(stderr, "seeding the picker's database failed\n");
            return 1;
        }
        corvessa::AppDb::setFolderOverride({});
    }

    std::vector<Program> programs;
    programs.push_back({QStringLiteral("floor"), bin + QStringLiteral("/start_floor_window"), {}, {}, {}});
    programs.push_back({QStringLiteral("program"), bin + QStringLiteral("/corvessa_univ"), {}, {}, {}});
    if (!before.isEmpty()) programs.push_back({QStringLiteral("before"), before + QStringLiteral("/corvessa_univ"), before, {}, {}});
    programs.push_back({QStringLiteral("picker"), bin + QStringLiteral("/corvessa_univ"), {}, pickerHome.path(), {}});

    const QByteArray loadStart = loadAverage();
    for (int i = 0; i < 2; ++i) // warm the file cache and the font caches
        for (Program& p : programs) {
            measure(p, p.home.isEmpty() ? home.path() : p.home);
            p.wall.clear();
        }
    for (int i = 0; i < runs; ++i)
        for (Program& p : programs)
            if (!measure(p, p.home.isEmpty() ? home.path() : p.home)) return 1;
    const QByteArray loadEnd = loadAverage();

    std::printf("Start-up against a bare window with one label (median of %d alternating runs, offscreen, unchanged "
                "package)\nload average at the start: %s\nload average at the end:   %s\n",
                runs, loadStart.constData(), loadEnd.constData());
    for (const Program& p : programs)
        if (p.readTimes > 0)
            std::printf("%s: %d figures taken when read from the pipe (the build gives no clock moments)\n",
                        qPrintable(p.label), p.readTimes);
    const double floor = median(programs[0].wall.value("first-frame-ms"));
    benchkit::figure("floor: process start to first frame", floor, "ms");
    for (size_t n = 1; n < programs.size(); ++n) {
        const Program& p = programs[n];
        const QByteArray who = p.label.toUtf8();
        struct Row { QByteArray line; const char* what; };
        for (const Row& row : {Row{"bootstrap-frame-ms", "bootstrap screen's first frame"},
                               Row{"first-frame-ms", "home screen's first frame"},
                               Row{"home-ready-ms", "home screen with its figures"},
                               Row{"picker-frame-ms", "learner picker's first frame"}}) {
            if (!p.wall.contains(row.line)) continue;
            const double ms = median(p.wall.value(row.line));
            benchkit::figure(QByteArray(who + ": process start to " + row.what).constData(), ms, "ms");
            benchkit::figure(QByteArray(who + ": ratio to the floor").constData(), ms / floor, "x");
        }
    }
    // With several learners the start shows the picker where one learner sees home.
    const auto& one = programs[1].wall;
    const auto& picker = programs.back().wall;
    if (one.contains("first-frame-ms") && picker.contains("picker-frame-ms"))
        benchkit::figure("picker's first frame / home's first frame with one learner",
                         median(picker.value("picker-frame-ms")) / median(one.value("first-frame-ms")), "x");
    return 0;
}
