#pragma once
// What the operating system asks of the program beyond what Qt does for it. On Windows: the
// console rule, the COM apartment, the title bar that follows the colour mode, the window's
// scaled geometry and a first frame drawn before the window appears. Where the system's fonts
// come from fontconfig: its configuration, read on the second core while the application object
// is made and the bootstrap frame drawn.
#include <memory>
#include <thread>

class QMainWindow;

namespace corvessa::host {

// Lives for the whole of main(); set up before the application object.
class ProcessSetup {
public:
    ProcessSetup();
    ~ProcessSetup();
    ProcessSetup(const ProcessSetup&) = delete;
    ProcessSetup& operator=(const ProcessSetup&) = delete;

    // Waits until the system's font configuration is read; call it after the application object
    // is made and before anything measures text.
    void awaitFontConfiguration();

private:
    bool m_comStarted = false;
    std::thread m_fontConfiguration;
};

// Called once the window holds its content, before it is shown.
void prepareWindow(QMainWindow& window);

} // namespace corvessa::host
