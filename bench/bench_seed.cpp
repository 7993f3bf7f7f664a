// Seeding figures: full reseed of synthetic packages, an unchanged start, and the time from
// process start to the first painted frame of the bootstrap screen.
#include "benchkit.h"
#include "synth.h"

#include "data/app_db.h"
#include "data/assets.h"
#include "data/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace corvessa;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("Seeding benchmark (medians; fresh database per full reseed)\n");
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    for (const int lessons : {1000, 10000}) {
        QTemporaryDir pkg;
        const auto stats = synth::writePackage(pkg.path(), lessons);
        Assets::setContentDir(pkg.path());
        const double mb = double(stats.jsonlBytes) / (1024.0 * 1024.0);
        const int runs = lessons >= 10000 ? 5 : 7;
        // Times the open and the seeding of the file only: removing the 40-MB file afterwards is not
        // part of a reseed, and the floor's timing leaves its file in place too.
        auto timedLoad = [](const QString& file) {
            QElapsedTimer t;
            t.start();
            {
                auto db = AppDb::openAt(file);
                auto lib = Library::loadBlocking(db.value());
                if (!lib.ok()) std::fprintf(stderr, "seed failed: %s\n", qPrintable(lib.error()));
            }
            return double(t.nsecsElapsed()) / 1e6;
        };
        auto reseed = [&] {
            QTemporaryDir dbDir;
            return timedLoad(dbDir.filePath(QStringLiteral("corvessa.db")));
        };
        QTemporaryDir dbDir;
        const QString seeded = dbDir.filePath(QStringLiteral("corvessa.db"));
        auto db = AppDb::openAt(seeded);
        (void)Library::loadBlocking(db.value());

        // The floor: the sqlite3 shell writing the very rows this reseed produced into a new file,
        // in one transaction, run alternately with the reseed.
        const QString rowsSql = dbDir.filePath(QStringLiteral("rows.sql"));
        bool floorReady = false;
        if (!shell.isEmpty()) {
            QProcess dump;
            dump.setStandardOutputFile(rowsSql);
            dump.start(shell, {seeded, QStringLiteral(".dump")});
            floorReady = dump.waitForFinished(120000) && dump.exitCode() == 0;
        }
        std::vector<double> ours, floor;
        for (int i = 0; i < runs; ++i) {
            ours.push_back(reseed());
            if (!floorReady) continue;
            QTemporaryDir target;
            QProcess load;
            load.setStandardInputFile(rowsSql);
            QElapsedTimer t;
            t.start();
            load.start(shell, {target.filePath(QStringLiteral("new.db"))});
            load.waitForFinished(120000);
            floor.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        // A package update: the new catalogue replaces the one already stored, so the old pages
        // go to the rollback journal as the new rows take their place.
        std::vector<double> over;
        for (int i = 0; i < runs; ++i) {
            QTemporaryDir copyDir;
            const QString copy = copyDir.filePath(QStringLiteral("corvessa.db"));
            QFile::copy(seeded, copy);
            {
                auto stale = AppDb::openAt(copy);
                (void)stale.value()->setMeta(QStringLiteral("content_stamp"), QStringLiteral("anterior")).wait();
            }
            over.push_back(timedLoad(copy));
        }
        const double full = median(ours);
        const double unchanged = benchkit::medianMs(21, [&] { (void)Library::loadBlocking(db.value()); });
        std::printf("\n%d lessons, content.jsonl %.1f MB\n", lessons, mb);
        benchkit::figure("full reseed", full, "ms");
        benchkit::figure("lessons per second", lessons / (full / 1000.0), "lessons/s");
        benchkit::figure("content.jsonl throughput", mb / (full / 1000.0), "MB/s");
        if (floorReady) {
            benchkit::figure("floor: sqlite3 shell, same rows, one transaction", median(floor), "ms");
            benchkit::figure("ratio full reseed / floor", full / median(floor), "x");
        } else {
            std::printf("  floor: the sqlite3 shell is not installed (scripts/setup installs it)\n");
        }
        benchkit::figure("reseed over the stored catalogue (package update)", median(over), "ms");
        benchkit::figure("load with unchanged package", unchanged, "ms");
        benchkit::figure("ratio full / unchanged", full / unchanged, "x");
    }

    // Time to first frame: the real program under the offscreen platform, shipped content, warm database.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("corvessa_univ"));
    if (QFile::exists(program)) {
        QTemporaryDir home;
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
            p.setProcessEnvironment(env);
            p.start(program, {QStringLiteral("--measure-start")});
            p.waitForFinished(30000);
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            const int at = out.indexOf(QStringLiteral("first-frame-ms "));
            if (at >= 0) times.push_back(out.mid(at + 15).section(QLatin1Char('\n'), 0, 0).toDouble());
        }
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            std::printf("\n");
            benchkit::figure("process start to first painted frame (in-process)", times[times.size() / 2], "ms");
        }
    }
    return 0;
}
