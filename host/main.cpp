// corvessa_univ: opens the main window and starts the application module.
#include "main.h"
#include "platform_host.h"
#include "ui/app_mark.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {

// Reports the first painted frame when asked to (start-up measurements).
class FirstFrameProbe : public QObject {
public:
    FirstFrameProbe(QElapsedTimer& clock) : m_clock(clock) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::printf("first-frame-ms %.1f\n", double(m_clock.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QElapsedTimer& m_clock;
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    corvessa::host::ProcessSetup process;
    corvessa::Application app(argc, argv);

    corvessa::StartOptions options;
    if (auto error = corvessa::parseArguments(app.arguments().mid(1), options)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 2;
    }

    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(corvessa::CorvessaApp::title));
    window.move(10, 10);
    window.resize(1240, 860);
    try {
        corvessa::startModule(window, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Corvessa no pudo iniciar: %s\n", e.what());
        return 1;
    }
    app.setWindowIcon(corvessa::appmark::icon());
    // Ties the window to the installed desktop entry (its name and icon in docks and task bars).
    app.setDesktopFileName(QStringLiteral("corvessa"));
    corvessa::host::prepareWindow(window);
    FirstFrameProbe probe(clock);
    if (options.measureStart) app.installEventFilter(&probe);
    window.show();
    return app.exec();
}
