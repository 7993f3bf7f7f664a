#pragma once
// Where the keyboard focus goes when a dialog closes.
class QDialog;

namespace corvessa {

// When dialog closes, its window's former focus widget (the button that opened it) gets the
// focus back and its window becomes active again, so a keyboard or screen-reader user goes on
// where they were. Nothing happens when what the dialog led to has covered or removed that widget
// (a screen pushed, a screen closed). Call it before the dialog is shown.
void returnFocusOnClose(QDialog* dialog);

} // namespace corvessa
