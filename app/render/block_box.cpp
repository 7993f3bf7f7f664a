/*
 * Draws a rounded card with an optional fill, left bar and border, and holds its content in a
 * vertical column inset by the padding plus the bar width. Once setOnTap gives it an action, a
 * left press and release inside the card, or Space, Return or Enter while it has focus, runs that
 * action through tap(). The hover and pressed flags change the painting only while an action is
 * set.
 */
#include "render/block_box.h"

#include "app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace corvessa {


BlockBox::BlockBox(const BoxLook& look, QWidget* parent) : QWidget(parent), m_look(look) {
    m_column = new QVBoxLayout(this);
    // The bar is painted inside the left edge, so the content starts after the padding plus the
    // bar; for example, padding 16 and bar 4 give a left margin of 20.
    const QMargins extra(look.barWidth, 0, 0, 0);
    m_column->setContentsMargins(look.padding + extra);
    m_column->setSpacing(0);
}

void BlockBox::setOnTap(std::function<void()> onTap, const QString& accessibleName) {
    m_onTap = std::move(onTap);
    // With an empty action the card takes no focus, gets the arrow cursor and lets its children
    // take the mouse again, so a later call can undo an earlier one.
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover, bool(m_onTap));
    if (!accessibleName.isEmpty()) setAccessibleName(accessibleName);
    // The card is one target: its texts and icons must not take the click for themselves.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents, bool(m_onTap));
}

void BlockBox::tap() {
    if (m_onTap) m_onTap();
}

void BlockBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_look.borderWidth / 2.0;
    // Insetting by half the pen width keeps the whole stroke inside the widget, so the border is
    // not cut at the edges.
    const QRectF outer = QRectF(rect()).adjusted(half, half, -half, -half);
    QPainterPath shape;
    shape.addRoundedRect(outer, m_look.radius, m_look.radius);
    QColor fill = m_look.fill;
    if (m_onTap && (m_hover || m_pressed)) {
        // A faint ink wash shows that the whole card reacts.
        p.fillPath(shape, fill);
        // The base fill is painted first and the ink wash goes over it. The wash is darker while
        // pressed (alpha 22) than on hover (alpha 10).
        fill = QColor(0x1D, 0x24, 0x29, m_pressed ? 22 : 10);
    }
    if (fill.alpha() > 0) p.fillPath(shape, fill);
    if (m_look.barWidth > 0 && m_look.bar.alpha() > 0) {
        p.save();
        // Clipping to the rounded shape rounds the outer corners of the bar together with the
        // card.
        p.setClipPath(shape);
        p.fillRect(QRectF(0, 0, m_look.barWidth, height()), m_look.bar);
        p.restore();
    }
    if (m_look.borderWidth > 0 && m_look.border.alpha() > 0) {
        p.setPen(QPen(m_look.border, m_look.borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
}

void BlockBox::mousePressEvent(QMouseEvent* e) {
    if (m_onTap && e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        return;
    }
    QWidget::mousePressEvent(e);
}

void BlockBox::mouseReleaseEvent(QMouseEvent* e) {
    if (m_onTap && e->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        update();
        // A release outside the card still clears the pressed look but does not run the action.
        if (rect().contains(e->position().toPoint())) tap();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void BlockBox::keyPressEvent(QKeyEvent* e) {
    if (m_onTap && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        tap();
        return;
    }
    QWidget::keyPressEvent(e);
}

void BlockBox::enterEvent(QEnterEvent* e) {
    m_hover = true;
    if (m_onTap) update();
    QWidget::enterEvent(e);
}

void BlockBox::leaveEvent(QEvent* e) {
    m_hover = false;
    // Leaving also drops the pressed state, so a later release falls through to QWidget instead of
    // tapping.
    m_pressed = false;
    if (m_onTap) update();
    QWidget::leaveEvent(e);
}

void BlockBox::focusInEvent(QFocusEvent* e) {
    update();
    QWidget::focusInEvent(e);
}

void BlockBox::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

} // namespace corvessa
