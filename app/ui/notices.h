#pragma once
// Transient notices at the bottom of the window: 4 seconds each; a new one hides the one shown.
// A widget with the dynamic property "noticeAbove" set to true is never covered: the notice
// sits above it.
#include <QString>

class QWidget;

namespace corvessa {

namespace Notices {
constexpr int durationMs = 4000;
void show(QWidget* anywhereInWindow, const QString& text);
void hide(QWidget* anywhereInWindow);
// The text of the notice shown in that window, or an empty text.
QString current(QWidget* anywhereInWindow);
} // namespace Notices

} // namespace corvessa
