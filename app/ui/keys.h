#pragma once
// Keyboard behaviour shared by our buttons.
class QAbstractButton;

namespace corvessa {

// Enter and Return press the button too (Qt buttons answer only to Space outside dialogs).
void enterActivates(QAbstractButton* button);

} // namespace corvessa
