/*
 * Sizes and paints a fixed-size chip from its PillLook: padding, an optional icon and the text, on
 * a rounded shape that may have a border.
 */
#include "ui/pill.h"

#include "ui/icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace corvessa {

Pill::Pill(const QString& iconName, const QString& text, const PillLook& look, QWidget* parent)
    : QWidget(parent), m_icon(iconName), m_text(text), m_look(look) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize Pill::sizeHint() const {
    const QFontMetrics fm(m_look.font);
    int w = 2 * m_look.padding + fm.horizontalAdvance(m_text);
    // With the default look, an icon adds 16 plus a 6-pixel gap, so the width becomes 24 + 22 +
    // the text's advance.
    if (!m_icon.isEmpty()) w += m_look.iconSize + 6;
    return {w, m_look.height};
}

void Pill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset keeps the 1-pixel border on pixel centres, so it is drawn crisp and
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A negative radius becomes half the height, which gives fully rounded ends.
    const qreal radius = m_look.radius < 0 ? r.height() / 2.0 : m_look.radius;
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    p.fillPath(shape, m_look.background);
    // A fully transparent border is not drawn at all.
    if (m_look.border.alpha() > 0) {
        p.setPen(QPen(m_look.border, 1.0));
        p.drawPath(shape);
    }
    int x = m_look.padding;
    if (!m_icon.isEmpty()) {
        p.setPen(m_look.icon);
        icons::draw(p, QRect(x, (height() - m_look.iconSize) / 2, m_look.iconSize, m_look.iconSize), m_icon,
                    m_look.iconSize);
        x += m_look.iconSize + 6;
    }
    p.setPen(m_look.text);
    p.setFont(m_look.font);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace corvessa
