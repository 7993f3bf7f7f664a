/*
 * Paints one navigation destination: a pill that is shaded when selected or hovered, the icon
 * centred in it (outlined, or filled when selected), and the label below. The label is a prepared
 * picture from setPreparedLabels where one suits and fits, else plain text. A left click released
 * inside, or Return, Enter or Space, emits activated. setSelected keeps the accessible selected
 * state in step with the painting.
 */
#include "ui/nav_destination.h"
#include "ui/accessibility.h"

#include "app_theme.h"
#include "ui/icon.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace corvessa {

namespace {
const QColor indicator{0x1B, 0x24, 0x38, 0x1C}; // navy, lightly
constexpr int pillW = 56, pillH = 32, iconSize = 24;

// The prepared pictures and the text fallback share this font and colour, so both look alike in
// each state.
QFont labelFont(bool selected) { return TextStyles::font(12, selected ? QFont::Bold : QFont::Medium); }
QColor labelColour(bool selected) { return selected ? Palette::ink : Palette::secondaryGrey; }
} // namespace

appmark::PreparedLine NavDestination::preparedLabel(const QString& stem, const QString& label, bool selected) {
    return {stem, label, labelFont(selected), labelColour(selected)};
}

// Index 0 is unselected and 1 is selected, the order paintEvent reads with m_selected ? 1 : 0.
void NavDestination::setPreparedLabels(const QPixmap& unselected, const QPixmap& selected) {
    m_prepared[0] = unselected;
    m_prepared[1] = selected;
    update();
}

NavDestination::NavDestination(const QString& iconName, const QString& label, QWidget* parent)
    : QWidget(parent), m_icon(iconName), m_label(label) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(label);
    access::setRole(this, QAccessible::Button);
    access::setSelected(this, false);
}

void NavDestination::setSelected(bool on) {
    m_selected = on;
    access::setSelected(this, on);
    update();
}

void NavDestination::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Centres pill, 4 px gap and 16 px label as one block: at the 64 px hint height, top = (64 -
    // 52) / 2 = 6 and the label starts at 38 + 4 = 42.
    const int top = (height() - (pillH + 4 + 16)) / 2;
    const QRectF pill((width() - pillW) / 2.0, top, pillW, pillH);
    QPainterPath shape;
    // A radius of half the height turns both ends into semicircles.
    shape.addRoundedRect(pill, pillH / 2.0, pillH / 2.0);
    if (m_selected) p.fillPath(shape, indicator);
    else if (m_hover) p.fillPath(shape, QColor(0x1D, 0x24, 0x29, 0x0E));
    p.setPen(m_selected ? Palette::navy : Palette::secondaryGrey);
    icons::draw(p, pill.toRect(), m_icon, iconSize, m_selected);
    const int labelTop = int(pill.bottom()) + 4;
    const QPixmap& prepared = m_prepared[m_selected ? 1 : 0];
    const int preparedWidth = qRound(prepared.deviceIndependentSize().width());
    // Falls back to text when appmark::suits rejects the picture for this pixel ratio or the
    // picture is wider than the widget.
    if (appmark::suits(prepared, devicePixelRatioF()) && preparedWidth <= width()) {
        p.drawPixmap((width() - preparedWidth) / 2, labelTop, prepared);
        return;
    }
    p.setPen(labelColour(m_selected));
    p.setFont(labelFont(m_selected));
    p.drawText(QRect(0, labelTop, width(), 18), Qt::AlignHCenter | Qt::AlignTop, m_label);
}

// Accepting the press keeps it from passing to the parent, so the release that activates arrives
// here.
void NavDestination::mousePressEvent(QMouseEvent* event) { event->accept(); }

void NavDestination::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the widget cancels, so dragging off before letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit activated();
}

void NavDestination::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NavDestination::enterEvent(QEnterEvent*) { m_hover = true; update(); }
void NavDestination::leaveEvent(QEvent*) { m_hover = false; update(); }

void NavDestination::focusInEvent(QFocusEvent* event) {
    // True only when the focus came by Tab or Backtab.
    m_keyFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
}

void NavDestination::focusOutEvent(QFocusEvent*) { update(); }

} // namespace corvessa
