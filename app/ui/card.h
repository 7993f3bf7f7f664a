#pragma once
// A surface that draws its own rounded background and border and, when tappable, acts as one
// button: reachable with Tab, activated by a click, Enter, Return or Space, with hover, press and
// focus feedback. The caller lays out its children.
#include "app_theme.h"

#include <QColor>
#include <QWidget>

namespace corvessa {

struct CardLook {
    QColor background = Palette::white;
    QColor border = Palette::hairline; // transparent for none
    int radius = Radii::card;
    QColor overlay = Palette::ink;     // tinted over the background on hover and press

    static CardLook plain() { return {}; }
    // A borderless row that only shows itself on hover and press (focus has the app's one ring).
    static CardLook row() { return {Qt::transparent, Qt::transparent, Radii::chip, Palette::ink}; }
};

class Card : public QWidget {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr, bool tappable = true, const CardLook& look = CardLook::plain());

    void setLook(const CardLook& look);
    const CardLook& look() const { return m_look; }
    void setTappable(bool on);
    bool isTappable() const { return m_tappable; }

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CardLook m_look;
    bool m_tappable;
    bool m_hover = false;
    bool m_pressed = false;
};

} // namespace corvessa
