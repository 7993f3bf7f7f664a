/*
 * Shared painting kit for the lesson pictures: colour helpers, a Canvas that owns an image and the
 * painter drawing on it, text helpers, and small pictograms such as cans, brushes, rollers, arrows
 * and badges. A Canvas fills its image and begins painting in its constructor; callers then draw
 * through its painter and call finish() once, which ends painting and returns the image without
 * alpha. Each drawing routine here takes the painter plus a rectangle or point and sizes its parts
 * as fractions of it. Each also brackets its work with save() and restore(), so the caller's pen,
 * brush, font and transform survive. Text sizes go through font(), which fixes them in pixels.
 */
#include "paint_kit.h"

#include "app_theme.h"

#include <QtMath>

namespace pic {

AreaColors areaColors(const QString& area) {
    // Copies the style's main, dark and light colours into a plain value, so callers keep no
    // reference to the style.
    const auto& style = corvessa::AreaStyle::of(area);
    return {style.main, style.dark, style.light};
}

// Linear interpolation of each channel, alpha included: t 0 gives a, t 1 gives b, and black mixed
// with white at 0.25 gives 0.25 in each colour channel. t is not clamped.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor alpha(const QColor& c, double a) {
    QColor out = c;
    out.setAlphaF(float(a));
    return out;
}

Canvas::Canvas(int width, int height, const QColor& background)
    : m_image(width, height, QImage::Format_ARGB32_Premultiplied) {
    // The fill happens before the painter begins, so every drawing lands on the background colour.
    m_image.fill(background);
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Ends the painter, so nothing drawn afterwards reaches the image. The result is converted to
// RGB32, which carries no alpha channel.
QImage Canvas::finish() {
    m_painter.end();
    return m_image.convertToFormat(QImage::Format_RGB32);
}

QFont font(double px, int weight) {
    // The style font's size is overridden with a pixel size, so sizes here are in pixels. px is
    // truncated: 18.7 becomes 18.
    QFont f = corvessa::TextStyles::font(int(px), weight);
    f.setPixelSize(int(px));
    return f;
}

void text(QPainter& p, const QRectF& box, const QString& s, double px, const QColor& color, int weight, int flags) {
    p.save();
    p.setFont(font(px, weight));
    p.setPen(color);
    // Word wrapping is always added to whatever alignment flags the caller passes.
    p.drawText(box, flags | Qt::TextWordWrap, s);
    p.restore();
}

QRectF tag(QPainter& p, const QPointF& c, const QString& s, double px, const QColor& bg, const QColor& fg) {
    p.save();
    const QFont f = font(px, QFont::Bold);
    p.setFont(f);
    const QFontMetricsF m(f);
    // The pill is sized to the text plus padding tied to px. At px 20 that adds 24 px of width and
    // 10 px of height, and the corner radius is h / 2.6. The pill is centred on c, and its
    // rectangle is returned so that callers can place things next to it.
    const double w = m.horizontalAdvance(s) + px * 1.2;
    const double h = m.height() + px * 0.5;
    const QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(r, h / 2.6, h / 2.6);
    p.setPen(fg);
    p.drawText(r, Qt::AlignCenter, s);
    p.restore();
    return r;
}

void title(QPainter& p, double width, const QString& s, const QColor& color) {
    // A fixed band from y 14 to 58, with 30 px margins on both sides of the given width.
    text(p, QRectF(30, 14, width - 60, 44), s, 26, color, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
}

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color, double width, double head) {
    p.save();
    const QLineF l(from, to);
    // y is negated because screen y grows downward; the cos and −sin terms below undo that. The
    // shaft stops 0.6·head short of the tip so its round cap hides under the head. The barbs sit
    // at ±0.45 rad and are 1.25·head long. Example: from (560,140) to (680,140) with head 14 gives
    // angle 0, the shaft ending at x 671.6, and barbs at about (664.2, 132.4) and (664.2, 147.6).
    const double angle = std::atan2(-l.dy(), l.dx());
    const QPointF end = to - QPointF(std::cos(angle) * head * 0.6, -std::sin(angle) * head * 0.6);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, end);
    const QPointF a = to - QPointF(std::cos(angle - 0.45) * head * 1.25, -std::sin(angle - 0.45) * head * 1.25);
    const QPointF b = to - QPointF(std::cos(angle + 0.45) * head * 1.25, -std::sin(angle + 0.45) * head * 1.25);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to, a, b}));
    p.restore();
}

void dashedLine(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color, double width) {
    p.save();
    // Round caps make each dash end rounded.
    QPen pen(color, width, Qt::DashLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(from, to);
    p.restore();
}

void badge(QPainter& p, const QPointF& c, double r, const QString& s, const QColor& bg, const QColor& fg) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawEllipse(c, r, r);
    // The font shrinks as the label grows: one character (or an empty label) uses r·1.1, two use
    // r·0.95, and more use r·0.72. With r 38, "150" gives 27.36, truncated to 27 px.
    const double px = s.size() <= 1 ? r * 1.1 : s.size() == 2 ? r * 0.95 : r * 0.72;
    text(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), s, px, fg, QFont::Black);
    p.restore();
}

void checkMark(QPainter& p, const QPointF& c, double r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::green);
    p.drawEllipse(c, r, r);
    // The tick's stroke width and its three points all scale with r, so the mark keeps its shape
    // at any size.
    p.setPen(QPen(Qt::white, r * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({c + QPointF(-r * 0.45, 0), c + QPointF(-r * 0.1, r * 0.38), c + QPointF(r * 0.5, -r * 0.36)}));
    p.restore();
}

void crossMark(QPainter& p, const QPointF& c, double r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::red);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Qt::white, r * 0.26, Qt::SolidLine, Qt::RoundCap));
    // Both strokes run from −0.4r to +0.4r around the centre.
    const double d = r * 0.4;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    p.restore();
}

void forbidden(QPainter& p, const QPointF& c, double r) {
    p.save();
    p.setPen(QPen(Ink::red, r * 0.22));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    // d = 0.7r puts the slash ends at about 0.99r from the centre (0.7 × √2), so the bar just
    // meets the ring.
    const double d = r * 0.7;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.restore();
}

void can(QPainter& p, const QRectF& r, const QColor& body, const QColor& label, const QColor& paint) {
    p.save();
    // The rim is 7 % of the height. The body starts below it, and the rim is drawn 3 % wider than
    // the body on each side.
    const double rim = r.height() * 0.07;
    p.setPen(Qt::NoPen);
    // body with a shaded right edge
    p.setBrush(body);
    p.drawRoundedRect(r.adjusted(0, rim, 0, 0), r.width() * 0.06, r.width() * 0.06);
    p.setBrush(body.darker(118));
    // A darker strip near the right side, stopping 3 % of the width short of the edge, shades the
    // body.
    p.drawRect(QRectF(r.right() - r.width() * 0.16, r.top() + rim * 1.5, r.width() * 0.16 - r.width() * 0.03, r.height() - rim * 2.2));
    // rim
    p.setBrush(body.darker(130));
    p.drawRoundedRect(QRectF(r.left() - r.width() * 0.03, r.top(), r.width() * 1.06, rim * 1.6), rim * 0.6, rim * 0.6);
    // label band
    const QRectF band(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.42);
    p.setBrush(label);
    p.drawRect(band);
    // The paint dot is skipped when paint is an invalid (default-constructed) colour.
    if (paint.isValid()) {
        p.setBrush(paint);
        p.drawEllipse(QPointF(band.center().x(), band.center().y()), band.height() * 0.28, band.height() * 0.28);
    }
    p.restore();
}

void bucket(QPainter& p, const QRectF& r, const QColor& body, const QColor& label) {
    p.save();
    p.setPen(Qt::NoPen);
    // The bottom is 8 % of the width narrower on each side, which gives a tapered body.
    const double inset = r.width() * 0.08;
    QPolygonF shape({r.topLeft() + QPointF(0, r.height() * 0.08), r.topRight() + QPointF(0, r.height() * 0.08),
                     r.bottomRight() - QPointF(inset, 0), r.bottomLeft() + QPointF(inset, 0)});
    p.setBrush(body);
    p.drawPolygon(shape);
    p.setBrush(body.darker(125));
    p.drawRoundedRect(QRectF(r.left() - 3, r.top() + r.height() * 0.04, r.width() + 6, r.height() * 0.09), 4, 4);
    p.setBrush(label);
    p.drawRect(QRectF(r.left() + inset * 0.6, r.top() + r.height() * 0.35, r.width() - inset * 1.2, r.height() * 0.34));
    // handle
    p.setPen(QPen(Ink::grey, std::max(2.0, r.width() * 0.03)));
    p.setBrush(Qt::NoBrush);
    // The arc covers 0° to 180° (in sixteenths of a degree), the upper half of an ellipse reaching
    // 28 % of the height above r. The pen width never drops below 2.
    p.drawArc(QRectF(r.left() + r.width() * 0.1, r.top() - r.height() * 0.28, r.width() * 0.8, r.height() * 0.7), 0, 180 * 16);
    p.restore();
}

void openCan(QPainter& p, const QRectF& r, const QColor& body, const QColor& paint) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // The body starts 10 % down, below the darker opening ellipse; the paint surface is an inset
    // ellipse inside it.
    p.drawRect(r.adjusted(0, r.height() * 0.1, 0, 0));
    p.setBrush(body.darker(125));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), r.height() * 0.2));
    p.setBrush(paint);
    p.drawEllipse(QRectF(r.left() + r.width() * 0.06, r.top() + r.height() * 0.025, r.width() * 0.88, r.height() * 0.15));
    p.restore();
}

void roller(QPainter& p, const QPointF& at, double s, const QColor& cover, double angleDeg) {
    p.save();
    // Translate, then rotate, then scale: rotation and scaling both pivot on at. Geometry is in a
    // 134 × 146 unit frame whose bottom is the handle's end (84 + 62), so s 0.9 makes the cover
    // 108 px wide.
    p.translate(at);
    p.rotate(angleDeg);
    p.scale(s, s);
    // cover, frame and handle; at is the top-left of the cover
    p.setPen(Qt::NoPen);
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(0, 0, 120, 34), 14, 14);
    p.setBrush(cover.darker(112));
    p.drawRoundedRect(QRectF(0, 22, 120, 12), 6, 6);
    p.setPen(QPen(Ink::steel, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(120, 17), QPointF(134, 17), QPointF(134, 52), QPointF(60, 62), QPointF(60, 86)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::ink);
    p.drawRoundedRect(QRectF(52, 84, 16, 62), 7, 7);
    p.restore();
}

void brush(QPainter& p, const QRectF& r, const QColor& handle, const QColor& bristles, bool angled) {
    p.save();
    p.setPen(Qt::NoPen);
    const double w = r.width();
    const double h = r.height();
    // handle on top, ferrule, bristles at the bottom
    p.setBrush(handle);
    // The ferrule starts at 44 % of the height, overlapping the handle's end at 46 %, so no gap
    // shows between them.
    p.drawRoundedRect(QRectF(r.left() + w * 0.3, r.top(), w * 0.4, h * 0.46), w * 0.2, w * 0.2);
    p.setBrush(Ink::steel);
    p.drawRect(QRectF(r.left() + w * 0.05, r.top() + h * 0.44, w * 0.9, h * 0.16));
    p.setBrush(Ink::steel.darker(115));
    p.drawRect(QRectF(r.left() + w * 0.05, r.top() + h * 0.5, w * 0.9, h * 0.03));
    p.setBrush(bristles);
    QPolygonF tip;
    // The angled tip raises its right bottom corner by 14 % of the height. The straight tip
    // instead flares from 90 % of the width at the ferrule to the full width at the bottom.
    if (angled)
        tip = QPolygonF({QPointF(r.left() + w * 0.05, r.top() + h * 0.6), QPointF(r.right() - w * 0.05, r.top() + h * 0.6),
                         QPointF(r.right() - w * 0.05, r.bottom() - h * 0.14), QPointF(r.left() + w * 0.05, r.bottom())});
    else
        tip = QPolygonF({QPointF(r.left() + w * 0.05, r.top() + h * 0.6), QPointF(r.right() - w * 0.05, r.top() + h * 0.6),
                         QPointF(r.right(), r.bottom()), QPointF(r.left(), r.bottom())});
    p.drawPolygon(tip);
    p.restore();
}

void spatula(QPainter& p, const QRectF& r, const QColor& handle) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(handle);
    // The handle takes the top 45 %. The blade then widens from 28 % of the width to the full
    // width at the bottom.
    p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.12, r.top(), r.width() * 0.24, r.height() * 0.45), 6, 6);
    p.setBrush(Ink::steel);
    p.drawPolygon(QPolygonF({QPointF(r.center().x() - r.width() * 0.14, r.top() + r.height() * 0.45),
                             QPointF(r.center().x() + r.width() * 0.14, r.top() + r.height() * 0.45),
                             QPointF(r.right(), r.bottom()), QPointF(r.left(), r.bottom())}));
    p.restore();
}

void box(QPainter& p, const QRectF& r, const QColor& color) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(r);
    p.setBrush(color.darker(112));
    // A darker band on the top 14 % and a lighter strip, 16 % wide, down the upper half of the
    // centre.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.14));
    p.setBrush(color.lighter(118));
    p.drawRect(QRectF(r.center().x() - r.width() * 0.08, r.top(), r.width() * 0.16, r.height() * 0.5));
    p.restore();
}

void shelf(QPainter& p, const QRectF& r, int levels, const QColor& frame) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    // Post thickness is 2.5 % of the width, but never less than 6.
    const double post = std::max(6.0, r.width() * 0.025);
    p.drawRect(QRectF(r.left(), r.top(), post, r.height()));
    p.drawRect(QRectF(r.right() - post, r.top(), post, r.height()));
    // Draws levels + 1 boards at equal spacing, including top and bottom: levels 3 on a height of
    // 300 puts boards at 0, 100, 200 and 300.
    for (int i = 0; i <= levels; ++i) {
        const double y = r.top() + r.height() * i / levels;
        p.drawRect(QRectF(r.left(), y - post * 0.4, r.width(), post * 0.8));
    }
    p.restore();
}

void pallet(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(Qt::NoPen);
    const QColor wood(0xB8, 0x8A, 0x55);
    p.setBrush(wood);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.3));
    p.drawRect(QRectF(r.left(), r.bottom() - r.height() * 0.25, r.width(), r.height() * 0.25));
    p.setBrush(wood.darker(120));
    // Three blocks, each 10 % wide, at 0, 45 % and 90 % of the width, fill the gap between the top
    // deck (30 %) and the bottom deck (the last 25 %).
    for (double x : {0.0, 0.45, 0.9})
        p.drawRect(QRectF(r.left() + r.width() * x, r.top() + r.height() * 0.3, r.width() * 0.1, r.height() * 0.45));
    p.restore();
}

void person(QPainter& p, const QPointF& feet, double h, const QColor& shirt, const QColor& trousers) {
    p.save();
    p.setPen(Qt::NoPen);
    // Every part is measured in u = h / 10, so h 200 gives u 20. The head centre sits 9u above the
    // feet with radius 1.05u, so the figure is about h tall.
    const double u = h / 10.0;
    p.setBrush(trousers);
    p.drawRoundedRect(QRectF(feet.x() - 1.5 * u, feet.y() - 4.6 * u, 1.3 * u, 4.6 * u), 0.5 * u, 0.5 * u);
    p.drawRoundedRect(QRectF(feet.x() + 0.2 * u, feet.y() - 4.6 * u, 1.3 * u, 4.6 * u), 0.5 * u, 0.5 * u);
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(feet.x() - 2.0 * u, feet.y() - 8.0 * u, 4.0 * u, 4.0 * u), 1.2 * u, 1.2 * u);
    p.drawRoundedRect(QRectF(feet.x() - 2.8 * u, feet.y() - 7.8 * u, 1.1 * u, 3.4 * u), 0.5 * u, 0.5 * u);
    p.drawRoundedRect(QRectF(feet.x() + 1.7 * u, feet.y() - 7.8 * u, 1.1 * u, 3.4 * u), 0.5 * u, 0.5 * u);
    p.setBrush(Ink::skin);
    p.drawEllipse(QPointF(feet.x(), feet.y() - 9.0 * u), 1.05 * u, 1.05 * u);
    p.restore();
}

void bubble(QPainter& p, const QRectF& r, const QColor& fill, bool tailLeft) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() * 0.35, r.height() * 0.35);
    // The tail starts 20 % in from the chosen side and points 22 px outward and 20 px below the
    // box.
    const double x = tailLeft ? r.left() + r.width() * 0.2 : r.right() - r.width() * 0.2;
    const double dir = tailLeft ? -1 : 1;
    p.drawPolygon(QPolygonF({QPointF(x - 12, r.bottom() - 2), QPointF(x + 12, r.bottom() - 2), QPointF(x + dir * 22, r.bottom() + 20)}));
    // The dots are grey on light fills (lightness above 150) and white otherwise, so they keep
    // contrast.
    p.setBrush(fill.lightness() > 150 ? Ink::grey : QColor(Qt::white));
    for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(r.center().x() + i * r.height() * 0.3, r.center().y()), r.height() * 0.08, r.height() * 0.08);
    p.restore();
}

void flame(QPainter& p, const QRectF& r, const QColor& outer, const QColor& inner) {
    p.save();
    p.setPen(Qt::NoPen);
    // Builds the flame outline within any box. The inner flame reuses it in a smaller box in the
    // lower middle, covering 28–72 % of the width and 42–98 % of the height.
    auto shape = [](const QRectF& b) {
        QPainterPath path;
        path.moveTo(b.center().x(), b.top());
        path.cubicTo(b.right() + b.width() * 0.1, b.top() + b.height() * 0.45, b.right(), b.bottom(), b.center().x(), b.bottom());
        path.cubicTo(b.left(), b.bottom(), b.left() - b.width() * 0.1, b.top() + b.height() * 0.5, b.left() + b.width() * 0.3, b.top() + b.height() * 0.3);
        path.cubicTo(b.left() + b.width() * 0.35, b.top() + b.height() * 0.45, b.center().x(), b.top() + b.height() * 0.35, b.center().x(), b.top());
        return path;
    };
    p.setBrush(outer);
    p.drawPath(shape(r));
    p.setBrush(inner);
    p.drawPath(shape(QRectF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.42, r.width() * 0.44, r.height() * 0.56)));
    p.restore();
}

void drop(QPainter& p, const QRectF& r, const QColor& fill) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    QPainterPath path;
    path.moveTo(r.center().x(), r.top());
    // Two mirrored cubics run from the pointed top to the round bottom and back.
    path.cubicTo(r.right(), r.top() + r.height() * 0.5, r.right(), r.bottom(), r.center().x(), r.bottom());
    path.cubicTo(r.left(), r.bottom(), r.left(), r.top() + r.height() * 0.5, r.center().x(), r.top());
    p.drawPath(path);
    p.restore();
}

void sun(QPainter& p, const QPointF& c, double r, const QColor& fill) {
    p.save();
    p.setPen(QPen(fill, r * 0.18, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // Eight rays, one every 45°, run from 1.35r to 1.75r, leaving a gap around the disc.
        const double a = i * M_PI / 4;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 1.35, c + QPointF(std::cos(a), std::sin(a)) * r * 1.75);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    p.restore();
}

void shield(QPainter& p, const QRectF& r, const QColor& fill, const QColor& cross) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    QPainterPath path;
    path.moveTo(r.center().x(), r.top());
    path.lineTo(r.right(), r.top() + r.height() * 0.16);
    path.cubicTo(r.right(), r.top() + r.height() * 0.62, r.center().x() + r.width() * 0.2, r.bottom() - r.height() * 0.08, r.center().x(), r.bottom());
    path.cubicTo(r.center().x() - r.width() * 0.2, r.bottom() - r.height() * 0.08, r.left(), r.top() + r.height() * 0.62, r.left(), r.top() + r.height() * 0.16);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(cross);
    // Both bars of the cross are 6a by 2a, with a = 14 % of the width, centred at 45 % of the
    // height.
    const double a = r.width() * 0.14;
    const QPointF c(r.center().x(), r.top() + r.height() * 0.45);
    p.drawRoundedRect(QRectF(c.x() - a, c.y() - a * 3, 2 * a, 6 * a), a * 0.3, a * 0.3);
    p.drawRoundedRect(QRectF(c.x() - a * 3, c.y() - a, 6 * a, 2 * a), a * 0.3, a * 0.3);
    p.restore();
}

} // namespace pic
