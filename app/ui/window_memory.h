#pragma once
// The main window comes back as it was left: size, position and maximised state, kept in the
// user's settings between runs.
class QWidget;
class QSettings;

namespace corvessa {

// Restores the window's last geometry (when one was kept) and keeps it again when the window
// closes. A kept place that no longer falls on any screen (a monitor unplugged) is moved back
// onto one by the toolkit's own check; a garbled entry is ignored.
void rememberWindow(QWidget& window, QSettings& settings);
// The same, with the program's own settings.
void rememberWindow(QWidget& window);

} // namespace corvessa
