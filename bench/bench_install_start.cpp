// Start of the installed program against the build tree's: `cmake --install` into a temporary
// folder, then both programs started alternately with --measure-start on the same seeded
// database (unchanged package), offscreen. Prints the medians of the program's own figure (main
// to first painted frame) and of the wall time from process start to that line, and the ratios.
// Also prints the size of the installed tree.
#include "benchkit.h"

#include "data/app_db.h"
#include "data/assets.h"
#include "data/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Start {
    double ownMs = -1;  // the program's figure: main() to first frame
    double wallMs = -1; // process start to the printed figure
};

Start measure(const QString& program, const QString& home) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    p.setProcessEnvironment(env);
    Start out;
    QElapsedTimer clock;
    clock.start();
    p.start(program, {QStringLiteral("--measure-start")});
    QByteArray seen;
    while (p.waitForReadyRead(60000)) {
        seen += p.readAllStandardOutput();
        const qsizetype at = seen.indexOf("first-frame-ms ");
        if (at >= 0 && seen.indexOf('\n', at) > at) {
            out.wallMs = double(clock.nsecsElapsed()) / 1e6;
            out.ownMs = seen.mid(at + 15, seen.indexOf('\n', at) - at - 15).trimmed().toDouble();
            break;
        }
    }
    p.waitForFinished(30000);
    return out;
}

qint64 treeBytes(const QString& dir) {
    qint64 total = 0;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) total += QFileInfo(it.next()).size();
    return total;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home, prefix;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    // The same database path as the program's own.
    QCoreApplication::setApplicationName(QStringLiteral("Corvessa"));
    const QString bin = QCoreApplication::applicationDirPath();
    const QString buildProgram = bin + QStringLiteral("/corvessa_univ");

    QProcess install;
    install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    install.start(QStringLiteral(CORVESSA_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(CORVESSA_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()});
    if (!install.waitForFinished(300000) || install.exitCode() != 0) {
        std::fprintf(stderr, "cmake --install failed\n");
        return 1;
    }
    const QString installedProgram = prefix.path() + QStringLiteral("/lib/corvessa/corvessa_univ");

    // Seed once, so that every measured start finds the package unchanged.
    corvessa::Assets::setDataDir(bin + QStringLiteral("/data"));
    {
        auto db = corvessa::AppDb::openAt(corvessa::AppDb::defaultPath());
        if (!db.ok() || !corvessa::Library::loadBlocking(db.value()).ok()) {
            std::fprintf(stderr, "seeding failed\n");
            return 1;
        }
    }

    for (int i = 0; i < 2; ++i) { // warm the file cache for both
        measure(buildProgram, home.path());
        measure(installedProgram, home.path());
    }
    std::vector<double> buildOwn, buildWall, installedOwn, installedWall;
    for (int i = 0; i < 9; ++i) {
        const Start b = measure(buildProgram, home.path());
        const Start s = measure(installedProgram, home.path());
        if (b.ownMs < 0 || s.ownMs < 0) {
            std::fprintf(stderr, "a program did not report its first frame\n");
            return 1;
        }
        buildOwn.push_back(b.ownMs);
        buildWall.push_back(b.wallMs);
        installedOwn.push_back(s.ownMs);
        installedWall.push_back(s.wallMs);
    }
    std::printf("Start of the installed program vs the build tree (median of 9 alternating runs, offscreen, "
                "unchanged package)\n");
    benchkit::figure("installed tree size", double(treeBytes(prefix.path())) / (1024.0 * 1024.0), "MiB");
    benchkit::figure("build tree: main to first frame", median(buildOwn), "ms");
    benchkit::figure("installed: main to first frame", median(installedOwn), "ms");
    benchkit::figure("ratio installed / build (main to first frame)", median(installedOwn) / median(buildOwn), "x");
    benchkit::figure("build tree: process start to first frame", median(buildWall), "ms");
    benchkit::figure("installed: process start to first frame", median(installedWall), "ms");
    benchkit::figure("ratio installed / build (process start)", median(installedWall) / median(buildWall), "x");
    return 0;
}
