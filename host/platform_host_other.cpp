// Desktops other than Windows: the window system places, decorates and draws the window itself.
#include "platform_host.h"

#ifdef CORVESSA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace corvessa::host {

// Reading fontconfig's configuration (its XML files and font caches) is most of what the first
// measured text costs. Nothing in the application object's making needs it, so it is read on
// another thread meanwhile; fontconfig keeps the one configuration for the whole process.
ProcessSetup::ProcessSetup() {
#ifdef CORVESSA_FONTCONFIG
    try {
        m_fontConfiguration = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first text reads the configuration, as it would anyway.
    }
#endif
}

ProcessSetup::~ProcessSetup() { awaitFontConfiguration(); }

void ProcessSetup::awaitFontConfiguration() {
    if (m_fontConfiguration.joinable()) m_fontConfiguration.join();
}

void prepareWindow(QMainWindow&) {}

} // namespace corvessa::host
