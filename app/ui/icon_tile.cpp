/*
 * Paints a fixed-size tile that lets mouse events pass through: a rounded rectangle in the
 * background colour, with the named icon centred over the whole tile at its own pixel size.
 */
#include "ui/icon_tile.h"

#include "ui/icon.h"

#include <QPainter>
#include <QPainterPath>

namespace corvessa {

IconTile::IconTile(const QString& icon, int size, int iconSize, const QColor& background, const QColor& color,
                   QWidget* parent, int radius, bool filled)
    : QWidget(parent), m_icon(icon), m_iconSize(iconSize), m_background(background), m_color(color), m_radius(radius),
      m_filled(filled) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(shape, m_background);
    // icons::draw fills the glyph in the pen's colour, so the pen must hold the icon colour before
    // the call.
    p.setPen(m_color);
    icons::draw(p, rect(), m_icon, m_iconSize, m_filled);
}

} // namespace corvessa
