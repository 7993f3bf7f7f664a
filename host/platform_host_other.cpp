// Desktops other than Windows: the window system places, decorates and draws the window itself.
#include "platform_host.h"

namespace corvessa::host {

ProcessSetup::ProcessSetup() = default;
ProcessSetup::~ProcessSetup() = default;

void prepareWindow(QMainWindow&) {}

} // namespace corvessa::host
