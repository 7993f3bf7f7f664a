#pragma once
// The base of every button that paints itself (activity buttons, cards of the games, chips of the
// tools): it takes focus only from the keyboard, so a tap never leaves a focus ring behind; the
// keyboard kit makes Enter and Return press it like Space, and the one focus ring draws its focus.
#include <QAbstractButton>

namespace corvessa {

class PaintedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PaintedButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace corvessa
