#pragma once
// The keyboard focus ring of the activities and games: a dark ink ring with a white halo, so it
// shows on white, on tinted and on accent-filled pieces alike and never reads as a verdict colour
// (green, red, amber) or as a selection (accent).
#include <QPainter>
#include <QRectF>

namespace corvessa::activities {

void drawKeyboardRing(QPainter& p, const QRectF& r, qreal radius);

} // namespace corvessa::activities
