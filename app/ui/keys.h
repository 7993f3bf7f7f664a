#pragma once
// Keyboard behaviour shared by the whole interface.
class QAbstractButton;

namespace corvessa {

// Installs, once per application, what every screen relies on: Enter, Return and the keypad's
// Enter press the focused button (Qt buttons answer only to Space outside dialogs), and the
// focus ring learns whether the person is using the keyboard or the mouse.
void installKeyboardKit();

// Kept for callers that ask for it on one button; the kit already does this for every button.
void enterActivates(QAbstractButton* button);

// True while the last thing the person did was a key press rather than a click or touch.
bool keyboardInUse();

} // namespace corvessa
