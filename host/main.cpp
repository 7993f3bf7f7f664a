// corvessa_univ: opens the main window and starts the application module.
#include "main.h"
#include "platform_host.h"
#include "start_probe.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <cstdio>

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
    options.awaitFonts = [&process] { process.awaitFontConfiguration(); };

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
    // Ties the window to the installed desktop entry (its name and icon in docks and task bars).
    app.setDesktopFileName(QStringLiteral("corvessa"));
    corvessa::host::prepareWindow(window);
    corvessa::StartProbe probe(clock);
    if (options.measureStart) {
        app.installEventFilter(&probe);
        app.setAfterEvent([&probe] { probe.eventHandled(); });
    }
    window.show();
    const int code = app.exec();
    app.setAfterEvent(nullptr); // the probe goes before the window, whose end still sends events
    return code;
}
