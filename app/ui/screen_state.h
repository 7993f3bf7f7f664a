#pragma once
// Answers that arrive after a wait may find their screen closed or covered by another one.
class QWidget;

namespace corvessa {

// True while w (a screen or any widget inside one) belongs to the screen on top of its
// navigation stack. Screens act on late answers (push, navigate) only when this holds.
bool isOnTop(const QWidget* w);

} // namespace corvessa
