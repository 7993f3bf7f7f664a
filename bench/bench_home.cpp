// Start-up figure: time from process start to the painted home screen (its Inicio section with
// data) with an unchanged content package, against a bare Qt window showing one label, measured
// the same way in the same run. Each run is a fresh process under the offscreen platform.
#include "benchkit.h"

#include "main.h"
#include "screens/home_screen.h"
#include "ui/nav_stack.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Prints one line and quits at the first paint that shows what was asked for.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(std::function<bool(QWidget*)> shows) : m_shows(std::move(shows)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_done) {
            if (auto* w = qobject_cast<QWidget*>(o); w && m_shows(w)) {
                m_done = true;
                std::printf("painted\n");
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_shows;
    bool m_done = false;
};

int childHome(int argc, char** argv) {
    corvessa::Application app(argc, argv);
    QMainWindow window;
    window.resize(1240, 860);
    corvessa::startModule(window, {});
    // A paint inside a home screen whose Inicio section has its data.
    PaintProbe probe([](QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* home = qobject_cast<corvessa::HomeScreen*>(p)) return home->isLoaded();
        return false;
    });
    app.installEventFilter(&probe);
    window.show();
    return app.exec();
}

int childLabel(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Corvessa"));
    label.resize(1240, 860);
    PaintProbe probe([&](QWidget* w) { return w == &label; });
    app.installEventFilter(&probe);
    label.show();
    return app.exec();
}

// Wall time from starting the process to its "painted" line.
double timeToPaint(const QString& program, const QString& mode, const QString& home) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {mode});
    double at = -1;
    while (p.waitForReadyRead(60000)) {
        if (p.readAllStandardOutput().contains("painted")) {
            at = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    p.waitForFinished(30000);
    return at;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--child-home") == 0) return childHome(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child-label") == 0) return childLabel(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir home;
    // The first start seeds the database; every measured start finds the package unchanged.
    if (timeToPaint(self, QStringLiteral("--child-home"), home.path()) < 0) {
        std::fprintf(stderr, "the home screen never painted\n");
        return 1;
    }
    std::vector<double> homeTimes, labelTimes;
    for (int i = 0; i < 9; ++i) {
        labelTimes.push_back(timeToPaint(self, QStringLiteral("--child-label"), home.path()));
        homeTimes.push_back(timeToPaint(self, QStringLiteral("--child-home"), home.path()));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double h = median(homeTimes), l = median(labelTimes);
    std::printf("Start-up to first painted screen (median of 9 fresh processes, offscreen, unchanged package)\n");
    benchkit::figure("process start to painted home screen", h, "ms");
    benchkit::figure("process start to painted bare label window", l, "ms");
    benchkit::figure("ratio home / bare window", h / l, "x");
    return 0;
}
