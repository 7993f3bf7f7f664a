/*
 * A rounded widget that paints its look and, when tappable, turns input into activated(). The
 * input is either a left press released inside it or an unmodified Enter, Return or Space. Hover
 * and press flags only change the tint painted, and focus is reported through the focusRadius and
 * keyFocus dynamic properties.
 */
#include "ui/card.h"
#include "ui/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace corvessa {

// m_tappable starts false so that setTappable applies the focus policy, role and cursor in one
// place.
Card::Card(QWidget* parent, bool tappable, const CardLook& look) : QWidget(parent), m_look(look), m_tappable(false) {
    setAttribute(Qt::WA_Hover);
    setProperty("focusRadius", look.radius);
    setTappable(tappable);
}

void Card::setLook(const CardLook& look) {
    m_look = look;
    setProperty("focusRadius", look.radius);
    update();
}

void Card::setTappable(bool on) {
    m_tappable = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    // A card that opens something is a button to a screen reader; Enter or its press action opens it.
    if (on) access::setRole(this, QAccessible::Button);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it is drawn whole inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, m_look.radius, m_look.radius);
    if (m_look.background.alpha() > 0) p.fillPath(shape, m_look.background);
    if (m_tappable && (m_hover || m_pressed)) {
        QColor tint = m_look.overlay;
        // A press tints twice as strongly as a hover: alpha 0.08 against 0.04 over the overlay
        // colour.
        tint.setAlphaF(m_pressed ? 0.08 : 0.04);
        p.fillPath(shape, tint);
    }
    if (m_look.border.alpha() > 0) {
        p.setPen(QPen(m_look.border, 1.0));
        p.drawPath(shape);
    }
}

void Card::mousePressEvent(QMouseEvent* event) {
    if (!m_tappable || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
    event->accept();
}

void Card::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_tappable || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    event->accept();
    // The card activates only when the press began on it and the release lands inside, so dragging
    // off before letting go cancels.
    if (wasPressed && rect().contains(event->position().toPoint())) emit activated();
}

void Card::keyPressEvent(QKeyEvent* event) {
    if (m_tappable && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Card::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void Card::leaveEvent(QEvent* event) {
    m_hover = false;
    // Leaving clears the press, so a press that leaves and comes back before release no longer
    // activates.
    m_pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void Card::focusInEvent(QFocusEvent* event) {
    const auto reason = event->reason();
    // keyFocus is true only for Tab, Backtab or shortcut focus, so focus gained by a click leaves
    // it false.
    setProperty("keyFocus", reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::ShortcutFocusReason);
    update();
    QWidget::focusInEvent(event);
}

void Card::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

} // namespace corvessa
