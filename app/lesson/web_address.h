#pragma once
// Which lesson addresses the portal hands to the browser: web pages only. Anything else (file:,
// javascript:, smb:, a custom handler) could run or open something on the employee's machine.
#include <QString>

namespace corvessa {

// True for a well-formed absolute http or https address with a host.
bool isWebAddress(const QString& address);

// The notice shown when an address is not opened.
QString addressRefusedText(const QString& address);

} // namespace corvessa
