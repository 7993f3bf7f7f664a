/*
 * Draws the focus ring as two rounded outlines on one rect: a 4.5 px white stroke, then a 2.5 px
 * ink stroke further out, leaving white just inside the ink. The painter state is saved and
 * restored.
 */
#include "render/games/focus_ring.h"

#include "app_theme.h"

namespace corvessa::activities {

void drawKeyboardRing(QPainter& p, const QRectF& r, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::white, 4.5));
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius, radius);
    p.setPen(QPen(Palette::ink, 2.5));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    p.restore();
}

} // namespace corvessa::activities
