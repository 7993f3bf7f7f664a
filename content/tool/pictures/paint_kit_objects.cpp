// The trade's safety objects, furniture, the colour wheel and the hazard pictograms.
#include "paint_kit.h"

#include <QtMath>

namespace pic {

// Draws a fire extinguisher inside r and restores the painter afterwards, so the caller's pen and
// brush are unchanged. The red body takes the middle 56% of the width and the lower 78% of the
// height, with a white label band across it. For r = (0, 0, 100, 200) the body is (20, 44, 56,
// 156). The black valve block and the handle sit above the body, and a hose curves out to the left
// edge. The hose pen is at least 2 px wide, so it stays visible when r is small.
void extinguisher(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    const QRectF body(r.left() + r.width() * 0.2, r.top() + r.height() * 0.22, r.width() * 0.56, r.height() * 0.78);
    p.setBrush(Ink::red);
    p.drawRoundedRect(body, body.width() * 0.45, body.width() * 0.3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(body.left(), body.top() + body.height() * 0.35, body.width(), body.height() * 0.25));
    p.setBrush(Ink::ink);
    p.drawRect(QRectF(body.center().x() - body.width() * 0.15, r.top() + r.height() * 0.1, body.width() * 0.3, r.height() * 0.13));
    // The handle starts just left of the body's centre and is 0.6 body widths long, so it reaches
    // slightly past the body's right edge. With the 100-wide example it runs from x 45.2 to 78.8,
    // past the body edge at 76.
    p.drawRect(QRectF(body.center().x() - body.width() * 0.05, r.top() + r.height() * 0.04, body.width() * 0.6, r.height() * 0.05));
    p.setPen(QPen(Ink::ink, std::max(2.0, r.width() * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath hose;
    // The hose leaves from the valve block's left edge and bends out to r's left side. It ends 8%
    // in from the left, at 70% of the height.
    hose.moveTo(body.center().x() - body.width() * 0.15, r.top() + r.height() * 0.14);
    hose.cubicTo(r.left(), r.top() + r.height() * 0.2, r.left(), r.top() + r.height() * 0.5, r.left() + r.width() * 0.08, r.top() + r.height() * 0.7);
    p.drawPath(hose);
    p.restore();
}

void glove(QPainter& p, const QRectF& r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const double w = r.width(), h = r.height();
    p.drawRoundedRect(QRectF(r.left() + w * 0.12, r.top() + h * 0.35, w * 0.7, h * 0.65), w * 0.15, w * 0.15);
    // The fingers start every 0.18 of the width and are 0.15 wide, so they sit inside the palm's
    // 0.12 to 0.82 span. The outer fingers (i = 0 and 3) start 12% lower, so only the middle two
    // reach r's top.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(r.left() + w * (0.12 + i * 0.18), r.top() + h * (i == 0 || i == 3 ? 0.12 : 0.0), w * 0.15, h * 0.5), w * 0.075, w * 0.075);
    // The nested save confines the translate and the -50 degree rotation to the thumb, so the cuff
    // below is drawn in unrotated coordinates again.
    p.save();
    p.translate(r.left() + w * 0.2, r.top() + h * 0.62);
    p.rotate(-50);
    p.drawRoundedRect(QRectF(-w * 0.08, -h * 0.36, w * 0.16, h * 0.38), w * 0.08, w * 0.08);
    p.restore();
    p.setBrush(fill.darker(120));
    p.drawRect(QRectF(r.left() + w * 0.12, r.bottom() - h * 0.12, w * 0.7, h * 0.12));
    p.restore();
}

void goggles(QPainter& p, const QRectF& r, const QColor& frame) {
    p.save();
    // The strap line is drawn first across the full width at mid-height; the lens frame drawn next
    // hides its middle, so only the two ends show.
    p.setPen(QPen(frame, r.height() * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    const QRectF lens(r.left() + r.width() * 0.1, r.top(), r.width() * 0.8, r.height());
    p.drawRoundedRect(lens, r.height() * 0.4, r.height() * 0.4);
    p.setBrush(alpha(Ink::sky, 0.9));
    // The glass is inset by 12% of the height on every side, leaving that much frame around it.
    p.drawRoundedRect(lens.adjusted(r.height() * 0.12, r.height() * 0.12, -r.height() * 0.12, -r.height() * 0.12), r.height() * 0.3, r.height() * 0.3);
    p.setBrush(frame);
    // A frame-coloured bar 6% of the width wide, at the lens centre, splits the glass into two
    // eyepieces.
    p.drawRect(QRectF(lens.center().x() - r.width() * 0.03, lens.top(), r.width() * 0.06, lens.height()));
    p.setBrush(alpha(Qt::white, 0.6));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(lens.left() + lens.width() * (0.2 + 0.3 * i), lens.top() + r.height() * 0.06), r.height() * 0.04, r.height() * 0.04);
    p.restore();
}

void respirator(QPainter& p, const QRectF& r, const QColor& body, const QColor& filter) {
    p.save();
    p.setPen(Qt::NoPen);
    const double w = r.width(), h = r.height();
    p.setBrush(body);
    QPainterPath mask;
    mask.moveTo(r.left() + w * 0.5, r.top());
    // The mask outline runs from the top centre down to a point 12% above the bottom and back up.
    // Its control points mirror each other about the 0.5 width line (0.78 and 0.22, 0.8 and 0.2),
    // so the shape is symmetric.
    mask.cubicTo(r.left() + w * 0.78, r.top(), r.left() + w * 0.8, r.top() + h * 0.6, r.left() + w * 0.5, r.bottom() - h * 0.12);
    mask.cubicTo(r.left() + w * 0.2, r.top() + h * 0.6, r.left() + w * 0.22, r.top(), r.left() + w * 0.5, r.top());
    p.drawPath(mask);
    // The cartridges start at 0 and at 0.66 of the width and are 0.34 wide, so the right one ends
    // exactly on r's right edge. They overlap the mask's sides.
    for (double x : {0.0, 0.66}) {
        const QRectF cart(r.left() + w * x, r.top() + h * 0.35, w * 0.34, h * 0.45);
        p.setBrush(filter);
        p.drawEllipse(cart);
        p.setBrush(QColor(0x8B, 0x5A, 0x2B));
        p.drawRect(QRectF(cart.left() + cart.width() * 0.1, cart.center().y() - cart.height() * 0.08, cart.width() * 0.8, cart.height() * 0.16));
    }
    // The valve dot uses the body colour darkened by 130, so it reads against the mask whatever
    // colour the body is.
    p.setBrush(body.darker(130));
    p.drawEllipse(QPointF(r.left() + w * 0.5, r.top() + h * 0.6), w * 0.08, w * 0.08);
    p.restore();
}

void boot(QPainter& p, const QRectF& r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.1, r.top());
    path.lineTo(r.left() + r.width() * 0.5, r.top());
    path.lineTo(r.left() + r.width() * 0.55, r.top() + r.height() * 0.55);
    // The cubic's second control point equals its end point, so the toe curve arrives flat at the
    // right edge, 15% above the bottom.
    path.cubicTo(r.right(), r.top() + r.height() * 0.6, r.right(), r.bottom() - r.height() * 0.15, r.right(), r.bottom() - r.height() * 0.15);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(Ink::amber);
    // The amber toe cap spans from 38% to 15% above the bottom. It stops above the sole band,
    // which covers the bottom 12% and is drawn last.
    p.drawRect(QRectF(r.left() + r.width() * 0.72, r.bottom() - r.height() * 0.38, r.width() * 0.28, r.height() * 0.23));
    p.setBrush(Ink::ink);
    p.drawRect(QRectF(r.left(), r.bottom() - r.height() * 0.12, r.width(), r.height() * 0.12));
    p.restore();
}

void megaphone(QPainter& p, const QRectF& r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const double w = r.width(), h = r.height();
    // The cone is a quadrilateral that narrows to 24% of the height at x 0.15 and widens to the
    // full top at x 0.7.
    p.drawPolygon(QPolygonF({QPointF(r.left() + w * 0.15, r.top() + h * 0.38), QPointF(r.left() + w * 0.7, r.top()),
                             QPointF(r.left() + w * 0.7, r.bottom() - h * 0.2), QPointF(r.left() + w * 0.15, r.top() + h * 0.62)}));
    p.setBrush(fill.darker(125));
    // Corner radii here are fixed in pixels, not scaled with r. The rim rectangle starts 2% above
    // r's top, so the drawing pokes slightly out of r.
    p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.36, w * 0.18, h * 0.28), 6, 6);
    p.drawRoundedRect(QRectF(r.left() + w * 0.66, r.top() - h * 0.02, w * 0.08, h * 0.84), 5, 5);
    p.drawRoundedRect(QRectF(r.left() + w * 0.22, r.top() + h * 0.58, w * 0.1, h * 0.36), 5, 5);
    p.setPen(QPen(fill, w * 0.035, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const double rr = w * 0.08 * i;
        // Qt arc angles are in sixteenths of a degree. A start of -40 degrees with an 80 degree
        // sweep gives arcs centred on the 3 o'clock direction, facing away from the mouth. The
        // three radii are 0.08, 0.16 and 0.24 of the width around the same centre.
        p.drawArc(QRectF(r.left() + w * 0.76 - rr, r.top() + h * 0.4 - rr, rr * 2, rr * 2), -40 * 16, 80 * 16);
    }
    p.restore();
}

void gear(QPainter& p, const QPointF& c, double r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // Each of the 8 teeth is the same rectangle rotated by i times 45 degrees about c. A tooth
    // spans 0.68r to 1.18r from the centre, so its tip reaches past r.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        p.drawRoundedRect(QRectF(-r * 0.18, -r * 1.18, r * 0.36, r * 0.5), r * 0.06, r * 0.06);
        p.restore();
    }
    // The body disc of radius 0.86r is drawn after the teeth and covers their inner ends, leaving
    // 0.32r of each tooth showing.
    p.drawEllipse(c, r * 0.86, r * 0.86);
    p.setBrush(Qt::white);
    // The hole is painted white, not cut out, so the background does not show through it.
    p.drawEllipse(c, r * 0.36, r * 0.36);
    p.restore();
}

void truck(QPainter& p, const QRectF& r, const QColor& cab, const QColor& load) {
    p.save();
    p.setPen(Qt::NoPen);
    const double w = r.width(), h = r.height();
    p.setBrush(load);
    p.drawRoundedRect(QRectF(r.left(), r.top(), w * 0.66, h * 0.78), 6, 6);
    p.setBrush(cab);
    p.drawRoundedRect(QRectF(r.left() + w * 0.68, r.top() + h * 0.25, w * 0.32, h * 0.53), 8, 8);
    p.setBrush(alpha(Ink::sky, 0.95));
    p.drawRoundedRect(QRectF(r.left() + w * 0.8, r.top() + h * 0.32, w * 0.15, h * 0.2), 4, 4);
    p.setBrush(Ink::ink);
    // The wheels are centred 10% above the bottom with a radius of 12% of the height, so they
    // reach 2% below r.
    for (double x : {0.16, 0.5, 0.84}) p.drawEllipse(QPointF(r.left() + w * x, r.bottom() - h * 0.1), h * 0.12, h * 0.12);
    p.restore();
}

void magnifier(QPainter& p, const QPointF& c, double r, const QColor& frame) {
    p.save();
    p.setPen(QPen(frame, r * 0.22, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at (0.72r, 0.72r), about 1.02r from c, just outside the ring, and runs
    // down and right to 1.6r. The handle is drawn before the ring, so the ring's translucent fill
    // lies over nothing but its own area.
    p.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 1.6, r * 1.6));
    p.setPen(QPen(frame, r * 0.14));
    p.setBrush(alpha(Qt::white, 0.35));
    p.drawEllipse(c, r, r);
    p.restore();
}

void clipboard(QPainter& p, const QRectF& r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, 10, 10);
    p.setBrush(Qt::white);
    // The white sheet is inset 10% at the left, top and right but only 5% at the bottom.
    p.drawRect(r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.05));
    p.setBrush(Ink::steel);
    // The clip starts 6 px above r's top, so the clipboard extends above its bounds.
    p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.2, r.top() - 6, r.width() * 0.4, r.height() * 0.1), 5, 5);
    p.setBrush(Ink::line);
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * (0.24 + i * 0.13), r.width() * (i % 2 ? 0.45 : 0.6), r.height() * 0.035));
    p.restore();
}

void thermometer(QPainter& p, const QRectF& r, double level, const QColor& fill) {
    p.save();
    p.setPen(QPen(Ink::grey, 3));
    p.setBrush(Qt::white);
    // The bulb radius is half the width, so the bulb circle is exactly as wide as r and touches
    // r's bottom.
    const double bulb = r.width() * 0.5;
    p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.2, r.top(), r.width() * 0.4, r.height() - bulb), r.width() * 0.2, r.width() * 0.2);
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - bulb), bulb, bulb);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - bulb), bulb * 0.72, bulb * 0.72);
    // level is the filled fraction of the stem, which runs from r.top down to the bulb centre.
    // Example: height 200 and width 40 give bulb 20 and a stem of 180. With level 0.25, top is
    // r.top + 135 and the column is 45 tall. level is used as given, so a value above 1 raises the
    // column above r.
    const double top = r.top() + (r.height() - bulb) * (1 - level);
    p.drawRect(QRectF(r.center().x() - r.width() * 0.09, top, r.width() * 0.18, r.bottom() - bulb - top));
    p.restore();
}

void lamp(QPainter& p, const QPointF& c, double r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE2, 0x8A));
    p.drawEllipse(c, r, r);
    p.setBrush(Ink::ink);
    // The cap spans 1.5r to 0.8r above the centre, so it is drawn over the top 0.2r of the disc.
    p.drawRect(QRectF(c.x() - r * 0.4, c.y() - r * 1.5, r * 0.8, r * 0.7));
    p.restore();
}

void sofa(QPainter& p, const QRectF& r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The back is drawn first; the darker arms and the lighter seat cushion are drawn over it in
    // that order.
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.08, r.top(), r.width() * 0.84, r.height() * 0.6), 12, 12);
    p.setBrush(fill.darker(112));
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width() * 0.16, r.height() * 0.55), 10, 10);
    p.drawRoundedRect(QRectF(r.right() - r.width() * 0.16, r.top() + r.height() * 0.3, r.width() * 0.16, r.height() * 0.55), 10, 10);
    p.setBrush(fill.lighter(110));
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.14, r.top() + r.height() * 0.45, r.width() * 0.72, r.height() * 0.35), 8, 8);
    p.setBrush(Ink::ink);
    // The legs are a fixed 8 px wide, set in 8% from each side.
    p.drawRect(QRectF(r.left() + r.width() * 0.08, r.bottom() - r.height() * 0.15, 8, r.height() * 0.15));
    p.drawRect(QRectF(r.right() - r.width() * 0.08 - 8, r.bottom() - r.height() * 0.15, 8, r.height() * 0.15));
    p.restore();
}

void plant(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::terracotta);
    // The pot is a trapezoid in the bottom 30% of r, narrowing from 0.6 to 0.4 of the width at the
    // base.
    p.drawPolygon(QPolygonF({QPointF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.3), QPointF(r.right() - r.width() * 0.2, r.bottom() - r.height() * 0.3),
                             QPointF(r.right() - r.width() * 0.3, r.bottom()), QPointF(r.left() + r.width() * 0.3, r.bottom())}));
    p.setBrush(QColor(0x4C, 0x8C, 0x5A));
    // Five leaves are rotated from -44 to 44 degrees in 22 degree steps about the centre of the
    // pot rim. Each leaf starts 0.08 of the height above the pivot and runs up to r's top.
    for (int i = -2; i <= 2; ++i) {
        p.save();
        p.translate(r.center().x(), r.bottom() - r.height() * 0.3);
        p.rotate(i * 22);
        p.drawEllipse(QRectF(-r.width() * 0.12, -r.height() * 0.7, r.width() * 0.24, r.height() * 0.62));
        p.restore();
    }
    p.restore();
}

void phone(QPainter& p, const QRectF& r, const QColor& frame) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
    p.setBrush(Qt::white);
    // The screen is inset 6% on each side, with a fixed 6 px corner radius.
    p.drawRoundedRect(r.adjusted(r.width() * 0.06, r.height() * 0.06, -r.width() * 0.06, -r.height() * 0.06), 6, 6);
    p.restore();
}

QList<QColor> wheelColors() {
    // Twelve colours in wheel order; passed to colorWheel, they give 12 segments, because
    // colorWheel takes its segment count from the list.
    return {QColor(0xD7, 0x26, 0x2E), QColor(0xE8, 0x55, 0x25), QColor(0xF2, 0x8C, 0x1F), QColor(0xF6, 0xB5, 0x1D),
            QColor(0xF7, 0xDF, 0x1E), QColor(0xA5, 0xC4, 0x2E), QColor(0x3A, 0x9E, 0x4A), QColor(0x1E, 0x9A, 0x8C),
            QColor(0x21, 0x6F, 0xB5), QColor(0x3B, 0x48, 0x9E), QColor(0x6D, 0x35, 0x8F), QColor(0xA8, 0x2B, 0x74)};
}

void colorWheel(QPainter& p, const QPointF& c, double outer, double inner, const QList<QColor>& colors, double startDeg, const QColor& gap) {
    p.save();
    const int n = int(colors.size());
    // An empty list makes span infinite, but the loop then runs zero times, so nothing is drawn.
    const double span = 360.0 / n;
    for (int i = 0; i < n; ++i) {
        QPainterPath seg;
        // Qt angles count counterclockwise from 3 o'clock, so subtracting i times span moves
        // clockwise, and segment i is centred on startDeg - i times span. With 12 colours and
        // startDeg 90, segment 0 runs from 105 to 75 degrees and segment 1 from 75 to 45.
        const double a0 = startDeg - i * span + span / 2; // clockwise from the top
        seg.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), a0);
        // The negative sweep traces the outer arc clockwise.
        seg.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), a0, -span);
        // arcTo joins the end of the outer arc to the start of the inner arc with a straight line,
        // forming one radial edge. closeSubpath then adds the other edge.
        seg.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), a0 - span, span);
        seg.closeSubpath();
        // The 3 px gap-coloured pen strokes every edge, which separates neighbouring segments.
        p.setPen(QPen(gap, 3));
        p.setBrush(colors.at(i));
        p.drawPath(seg);
    }
    p.restore();
}

QPointF wheelPoint(const QPointF& c, double radius, int i, int n, double startDeg) {
    // Uses the same angle rule as colorWheel, so with the same n and startDeg the point lies on
    // the centre line of segment i. Example: i = 3, n = 12 and startDeg 90 give 0 degrees, which
    // is c + (radius, 0).
    const double a = qDegreesToRadians(startDeg - i * 360.0 / n);
    // The sine is negated because screen y grows downwards while the angles count
    // counterclockwise.
    return c + QPointF(std::cos(a) * radius, -std::sin(a) * radius);
}

namespace {

void skull(QPainter& p, const QPointF& c, double s) {
    // The crossbones are drawn before the skull so the skull covers their crossing. The pen and
    // brush changes here are not saved; they end when hazard calls restore.
    p.setPen(QPen(Qt::black, s * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-s * 0.55, s * 0.15), c + QPointF(s * 0.55, s * 0.75));
    p.drawLine(c + QPointF(s * 0.55, s * 0.15), c + QPointF(-s * 0.55, s * 0.75));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c + QPointF(0, -s * 0.2), s * 0.42, s * 0.38);
    p.drawRect(QRectF(c.x() - s * 0.22, c.y(), s * 0.44, s * 0.3));
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(-s * 0.16, -s * 0.2), s * 0.11, s * 0.12);
    p.drawEllipse(c + QPointF(s * 0.16, -s * 0.2), s * 0.11, s * 0.12);
}

} // namespace

void hazard(QPainter& p, const QPointF& c, double size, Hazard symbol) {
    p.save();
    const double h = size / 2;
    // Miter joins keep the diamond's four corners sharp. The diamond's points lie size / 2 from c.
    p.setPen(QPen(Ink::red, size * 0.07, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({c + QPointF(0, -h), c + QPointF(h, 0), c + QPointF(0, h), c + QPointF(-h, 0)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Every symbol is scaled by s, 32% of size, so it fits inside the diamond.
    const double s = size * 0.32;
    switch (symbol) {
    case Hazard::Flame:
        flame(p, QRectF(c.x() - s * 0.45, c.y() - s * 0.75, s * 0.9, s * 1.2), Qt::black, Qt::white);
        // The brush is set to black again before the base bar, so the bar's colour does not depend
        // on the painter state left by flame.
        p.setBrush(Qt::black);
        p.drawRect(QRectF(c.x() - s * 0.6, c.y() + s * 0.5, s * 1.2, s * 0.12));
        break;
    case Hazard::Oxidizer:
        p.drawEllipse(c + QPointF(0, s * 0.3), s * 0.4, s * 0.3);
        flame(p, QRectF(c.x() - s * 0.4, c.y() - s * 0.8, s * 0.8, s * 0.9), Qt::black, Qt::white);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(c.x() - s * 0.6, c.y() + s * 0.65, s * 1.2, s * 0.1));
        break;
    case Hazard::Explosive:
        p.drawEllipse(c + QPointF(0, s * 0.35), s * 0.35, s * 0.35);
        p.setPen(QPen(Qt::black, s * 0.09, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 7; ++i) {
            // The angles run from pi to 2 pi in steps of pi/6. On screen, where y points down,
            // that fans the 7 rays over the upper half, from left through up to right. Each ray
            // runs from 0.3s to 0.85s, shifted up by 0.05s.
            const double a = M_PI + i * M_PI / 6;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * s * 0.3 + QPointF(0, -s * 0.05),
                       c + QPointF(std::cos(a), std::sin(a)) * s * 0.85 + QPointF(0, -s * 0.05));
        }
        break;
    case Hazard::Gas:
        p.drawRoundedRect(QRectF(c.x() - s * 0.7, c.y() - s * 0.25, s * 1.4, s * 0.5), s * 0.25, s * 0.25);
        // The small square at the right end is the cylinder's valve.
        p.drawRect(QRectF(c.x() + s * 0.65, c.y() - s * 0.1, s * 0.2, s * 0.2));
        break;
    case Hazard::Corrosive:
        // two tilted tubes pouring drops onto a hand and onto a bar, both eaten away
        for (int side = -1; side <= 1; side += 2) {
            p.save();
            p.translate(c + QPointF(side * s * 0.42, -s * 0.62));
            // The tubes are tilted in opposite directions: the left one (side -1) turns +35
            // degrees and the right one -35 degrees.
            p.rotate(side * -35);
            p.drawRoundedRect(QRectF(-s * 0.1, -s * 0.3, s * 0.2, s * 0.5), s * 0.08, s * 0.08);
            p.restore();
            for (int k = 0; k < 2; ++k)
                drop(p, QRectF(c.x() + side * s * (0.3 + k * 0.12) - s * 0.05, c.y() - s * 0.25 + k * s * 0.22, s * 0.1, s * 0.15), Qt::black);
        }
        // hand on the left
        p.drawRoundedRect(QRectF(c.x() - s * 0.85, c.y() + s * 0.3, s * 0.6, s * 0.22), s * 0.08, s * 0.08);
        for (int k = 0; k < 3; ++k)
            p.drawRoundedRect(QRectF(c.x() - s * 0.85 + k * s * 0.16, c.y() + s * 0.14, s * 0.12, s * 0.22), s * 0.05, s * 0.05);
        // bar on the right, with a bite taken out
        p.drawRect(QRectF(c.x() + s * 0.15, c.y() + s * 0.3, s * 0.7, s * 0.22));
        p.setBrush(Qt::white);
        // A white ellipse centred on the bar's top edge paints a notch into the black bar.
        p.drawEllipse(QPointF(c.x() + s * 0.5, c.y() + s * 0.3), s * 0.12, s * 0.08);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(c.x() - s * 0.95, c.y() + s * 0.62, s * 1.9, s * 0.08));
        break;
    case Hazard::Toxic:
        skull(p, c + QPointF(0, -s * 0.1), s * 0.9);
        break;
    case Hazard::Exclamation:
        p.drawRoundedRect(QRectF(c.x() - s * 0.13, c.y() - s * 0.8, s * 0.26, s * 1.1), s * 0.1, s * 0.1);
        p.drawEllipse(c + QPointF(0, s * 0.6), s * 0.15, s * 0.15);
        break;
    case Hazard::Health:
        // A head and a torso, with a white star painted onto the chest.
        p.drawEllipse(c + QPointF(0, -s * 0.62), s * 0.2, s * 0.2);
        p.drawRoundedRect(QRectF(c.x() - s * 0.45, c.y() - s * 0.38, s * 0.9, s * 1.1), s * 0.2, s * 0.2);
        p.setBrush(Qt::white);
        {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5;
                // Even points lie at 0.3s and odd points at 0.12s, which alternates tips and
                // notches. Point 0 is at -pi/2, straight up, and the star is centred 0.1s below c.
                const double rr = (i % 2 ? 0.12 : 0.3) * s;
                star << c + QPointF(0, s * 0.1) + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            }
            p.drawPolygon(star);
        }
        break;
    case Hazard::Environment:
        // A tree with a trunk and a round crown on the left, a fish with a triangular tail on the
        // right, and a ground bar across the bottom.
        p.drawRect(QRectF(c.x() - s * 0.55, c.y() - s * 0.2, s * 0.1, s * 0.7));
        p.drawEllipse(QRectF(c.x() - s * 0.85, c.y() - s * 0.8, s * 0.7, s * 0.7));
        p.drawEllipse(QRectF(c.x() + s * 0.0, c.y() + s * 0.25, s * 0.6, s * 0.25));
        p.drawPolygon(QPolygonF({c + QPointF(s * 0.55, s * 0.37), c + QPointF(s * 0.8, s * 0.22), c + QPointF(s * 0.8, s * 0.52)}));
        p.drawRect(QRectF(c.x() - s * 0.9, c.y() + s * 0.55, s * 1.8, s * 0.08));
        break;
    }
    p.restore();
}

} // namespace pic
