// Several people on one computer at scale: a 10,000-lesson catalogue, 50 learners with 10,000
// progress rows each (500,000 rows), and the time from choosing another learner in home's menu
// to home painted again with that learner's figures. --lessons N sets the catalogue's size.
#include "benchkit.h"
#include "synth.h"

#include "app_theme.h"
#include "data/assets.h"
#include "ui/nav_stack.h"
#include "main.h"
#include "reader_kit.h"
#include "data/home_summary.h"
#include "screens/home_screen.h"
#include "screens/learner_menu.h"
#include "screens/team_report_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace corvessa;

namespace {

// Fifty learners take ids 1 to 50 here: the first is renamed and 2 to 50 are added. fillProgress
// writes rows for the same range, and the switch loop picks its targets from it.
constexpr int kLearners = 50;

// Blocks until the database task finishes and prints its error with the program's prefix. Callers
// test only whether a value came back, not what the value is, so a successful task that returns
// false still counts as success.
template <class T>
std::optional<T> waitFor(DbTask<T> task) {
    auto r = std::move(task).wait();
    if (!r.ok()) {
        std::fprintf(stderr, "bench_learners: %s\n", qPrintable(r.error()));
        return std::nullopt;
    }
    return r.value();
}

// `--lessons N` overrides this default. std::max floors it at 1, so a non-numeric argument, which
// atoi reads as 0, gives a one-lesson catalogue.
int g_lessons = 10000;

// Every learner has a row for every lesson: completed for a share that differs per learner.
bool fillProgress(Library& library) {
    // Runs on the database's task thread as one transaction, so all 500,000 inserts are committed
    // once rather than row by row. Slugs are read in id order so each index i means the same
    // lesson for every learner.
    return waitFor(library.db().task<bool>([](Connection& db) {
        db.transaction([&] {
            auto slugs = db.prepare("SELECT slug FROM lessons ORDER BY id");
            QStringList all;
            while (slugs.step()) all << slugs.text(0);
            // OR REPLACE lets a row that clashes on a unique key replace the old one instead of
            // failing. The three timestamps are fixed literals, so every row carries the same
            // dates.
            auto add = db.prepare("INSERT OR REPLACE INTO progress (learner, slug, completed, best_score, opened_at,"
                                  " completed_at, best_at) VALUES (?, ?, ?, ?, '2026-12-01T10:00:00.000',"
                                  " '2026-12-01T10:00:00.000', '2026-12-01T10:00:00.000')");
            for (std::int64_t learner = 1; learner <= kLearners; ++learner)
                for (int i = 0; i < all.size(); ++i) {
                    // Resetting before binding reuses one prepared statement for every row.
                    add.reset();
                    // (i + learner) % 3 != 0 marks about two thirds as completed, shifted per
                    // learner. For learner 1, i = 0 is completed and i = 2 is not. The best score
                    // runs from 0.50 to 0.99 as i % 50 goes from 0 to 49.
                    add.bind(1, learner).bind(2, all.at(i)).bind(3, int((i + learner) % 3 != 0)).bind(4, 0.5 + 0.01 * double(i % 50));
                    add.exec();
                }
        });
        return true;
    })).has_value();
}

// Set when a widget inside home's section shown paints: the moment the person sees the figures.
class PaintSeen : public QObject {
public:
    // The widget whose subtree is watched. While it is null, every paint is ignored.
    QWidget* inside = nullptr;
    bool seen = false;
    // Returns false so the paint still reaches its widget; the filter only observes.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && inside && o->isWidgetType()
            && (o == inside || inside->isAncestorOf(static_cast<QWidget*>(o))))
            seen = true;
        return false;
    }
};

// Pumps events in slices of up to 5 ms until done() holds or 60 s pass. A timeout returns
// silently, so that wait then becomes part of the timing.
void settle(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    AppTheme::build(app);

    QTemporaryDir content, dbDir;
    // With BENCH_KEEP_DB set, the database folder outlives the run and its path is printed.
    if (qEnvironmentVariableIsSet("BENCH_KEEP_DB")) { dbDir.setAutoRemove(false); std::printf("database in %s\n", qPrintable(dbDir.path())); }
    // i + 1 < argc guarantees that the flag has a value after it.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--lessons") == 0) g_lessons = std::max(1, atoi(argv[i + 1]));
    synth::writePackage(content.path(), g_lessons);
    Assets::setContentDir(content.path());
    const std::shared_ptr<Library> library = readerkit::loadShipped(dbDir.path(), "bench_learners");
    if (!library) return 1;
    if (!waitFor(library->renameLearner(kFirstLearner, QStringLiteral("Persona 1")))) return 1;
    for (int n = 2; n <= kLearners; ++n)
        if (!waitFor(library->addLearner(QStringLiteral("Persona %1").arg(n)))) return 1;
    QElapsedTimer filling;
    filling.start();
    if (!fillProgress(*library)) return 1;
    // The row count is lessons × learners: 10,000 × 50 = 500,000 by default.
    std::printf("%d lessons, %d learners, %d progress rows (written in %.0f ms)\n", g_lessons, kLearners,
                g_lessons * kLearners, double(filling.elapsed()));

    QMainWindow window;
    window.resize(1240, 860);
    auto* root = new CorvessaApp(&window, new HomeScreen(library));
    window.setCentralWidget(root);
    window.show();
    auto* home = qobject_cast<HomeScreen*>(root->stack()->top());
    // Home must finish its first load before the paint filter goes in, so that first load's paints
    // are never counted.
    settle([&] { return home->isLoaded(); });

    PaintSeen painted;
    app.installEventFilter(&painted);
    // Until home's section has its data and has painted it.
    auto shownAgain = [&] {
        settle([&] {
            if (!home->isLoaded()) return false;
            painted.inside = home->currentTab();
            return painted.seen;
        });
    };
    std::vector<double> times, built;
    for (int run = 0; run < 15; ++run) {
        // Runs 0 to 14 switch to learners 2 to 16, so each switch goes to a different learner from
        // the one shown.
        const std::int64_t next = run % kLearners + 2;
        QElapsedTimer t;
        t.start();
        painted.seen = false;
        home->learnerButton()->switchTo(next);
        settle([&] { return home->isLoaded(); });
        // built stops once the data is laid out; times keeps running until the section paints.
        built.push_back(double(t.nsecsElapsed()) / 1e6);
        shownAgain();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("Switching learner to home repainted with their figures (median of %zu switches)\n", times.size());
    benchkit::figure("switch to a repainted home", times[times.size() / 2], "ms");
    benchkit::figure("slowest switch", times.back(), "ms");
    std::sort(built.begin(), built.end());
    benchkit::figure("of which until the figures are laid out (before painting)", built[built.size() / 2], "ms");

    // The same reload without a switch: what home costs anyway at this catalogue size.
    std::vector<double> same;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer t;
        t.start();
        painted.seen = false;
        // Reloads home for the learner already shown, as a baseline without a switch.
        home->reloadForLearner();
        shownAgain();
        same.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(same.begin(), same.end());
    benchkit::figure("home reloaded for the same learner", same[same.size() / 2], "ms");
    std::vector<double> query;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer t;
        t.start();
        // Times the summary query on its own, without any widgets.
        if (!waitFor(readHomeSummary(*library))) return 1;
        query.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(query.begin(), query.end());
    benchkit::figure("of which home's figures read from the database", query[query.size() / 2], "ms");

    // The manager's report for everyone: from opening the screen to its first frame with figures.
    std::vector<double> reports;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        // Each run times construction, loading and a forced render through grab(). It then pops
        // the report and waits for home to reload before the next run.
        auto* report = new TeamReportScreen(library);
        root->stack()->push(report);
        settle([&] { return report->isLoaded(); });
        const QPixmap frame = report->grab();
        Q_UNUSED(frame);
        reports.push_back(double(t.nsecsElapsed()) / 1e6);
        root->stack()->pop();
        settle([&] { return home->isLoaded(); });
    }
    std::sort(reports.begin(), reports.end());
    benchkit::figure("team report to its first frame with figures", reports[reports.size() / 2], "ms");

    QElapsedTimer menu;
    std::vector<double> reads;
    for (int run = 0; run < 7; ++run) {
        // start() restarts the timer for each read.
        menu.start();
        if (!waitFor(library->learners(true))) return 1;
        reads.push_back(double(menu.nsecsElapsed()) / 1e6);
    }
    std::sort(reads.begin(), reads.end());
    benchkit::figure("every learner with figures (archive and delete questions)", reads[reads.size() / 2], "ms");
    return 0;
}
