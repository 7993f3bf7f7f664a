/*
 * Gives every self-painted button keyboard-only focus and a pointing cursor, and installs the
 * keyboard kit.
 */
#include "ui/painted_button.h"

#include "ui/keys.h"

namespace corvessa {

PaintedButton::PaintedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    installKeyboardKit();
}

} // namespace corvessa
