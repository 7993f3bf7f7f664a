#pragma once
// Small drawing kit for the package pictures: flat shapes of the trade (cans, rollers, brushes,
// shelves, boxes, figures, hazard diamonds) and didactic parts (labels, arrows, badges, marks).
// Everything is vector drawing with QPainter, so the same program always draws the same pixels.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QString>

namespace pic {

// Colours of one catalogue area, and a few paint colours shared by every picture.
struct AreaColors {
    QColor main;
    QColor dark;
    QColor light;
};
AreaColors areaColors(const QString& area);

namespace Ink {
inline const QColor ink{0x1D, 0x24, 0x29};
inline const QColor grey{0x5A, 0x66, 0x6E};
inline const QColor faint{0x98, 0xA2, 0xA9};
inline const QColor line{0xD5, 0xD1, 0xC7};
inline const QColor paper{0xFB, 0xFA, 0xF6};
inline const QColor wall{0xEE, 0xEA, 0xE0};
inline const QColor green{0x2E, 0x8B, 0x4F};
inline const QColor red{0xC0, 0x39, 0x2B};
inline const QColor amber{0xE0, 0x9A, 0x1E};
inline const QColor yellow{0xF2, 0xC2, 0x2E};
inline const QColor sky{0x7F, 0xC3, 0xE8};
inline const QColor steel{0x9A, 0xA5, 0xAD};
inline const QColor cardboard{0xC8, 0x9B, 0x62};
inline const QColor skin{0xE8, 0xB9, 0x92};
inline const QColor terracotta{0xC0, 0x6A, 0x45};
inline const QColor teal{0x2F, 0x7F, 0x86};
inline const QColor mustard{0xD8, 0xA3, 0x2A};
inline const QColor petrol{0x1F, 0x5A, 0x6B};
} // namespace Ink

QColor mix(const QColor& a, const QColor& b, double t);
QColor alpha(const QColor& c, double a);

// A picture being drawn: the image and an antialiased painter on it.
class Canvas {
public:
    Canvas(int width, int height, const QColor& background);
    QPainter& p() { return m_painter; }
    QImage finish();
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

private:
    QImage m_image;
    QPainter m_painter;
};

QFont font(double px, int weight = QFont::Bold);

// Text inside box, wrapped, in the given size and colour.
void text(QPainter& p, const QRectF& box, const QString& s, double px, const QColor& color,
          int weight = QFont::Bold, int flags = Qt::AlignCenter);
// A short label on a rounded tag centred at c; returns the tag's rectangle.
QRectF tag(QPainter& p, const QPointF& c, const QString& s, double px, const QColor& bg, const QColor& fg);
// A title line across the top of a picture.
void title(QPainter& p, double width, const QString& s, const QColor& color);

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color, double width = 5, double head = 16);
void dashedLine(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color, double width = 3);
void badge(QPainter& p, const QPointF& c, double r, const QString& s, const QColor& bg, const QColor& fg = Qt::white);
void checkMark(QPainter& p, const QPointF& c, double r);  // green circle with a tick
void crossMark(QPainter& p, const QPointF& c, double r);  // red circle with an X
void forbidden(QPainter& p, const QPointF& c, double r);  // red ring with a bar

// Trade objects. Rectangles give the outer bounds of each object.
void can(QPainter& p, const QRectF& r, const QColor& body, const QColor& label, const QColor& paint = QColor());
void bucket(QPainter& p, const QRectF& r, const QColor& body, const QColor& label);
void openCan(QPainter& p, const QRectF& r, const QColor& body, const QColor& paint);
void roller(QPainter& p, const QPointF& at, double scale, const QColor& cover, double angleDeg = 0);
void brush(QPainter& p, const QRectF& r, const QColor& handle, const QColor& bristles, bool angled = false);
void spatula(QPainter& p, const QRectF& r, const QColor& handle);
void box(QPainter& p, const QRectF& r, const QColor& color = Ink::cardboard);
void shelf(QPainter& p, const QRectF& r, int levels, const QColor& frame);
void pallet(QPainter& p, const QRectF& r);
void person(QPainter& p, const QPointF& feet, double height, const QColor& shirt, const QColor& trousers = Ink::petrol);
void bubble(QPainter& p, const QRectF& r, const QColor& fill, bool tailLeft = true);
void flame(QPainter& p, const QRectF& r, const QColor& outer, const QColor& inner);
void drop(QPainter& p, const QRectF& r, const QColor& fill);
void sun(QPainter& p, const QPointF& c, double r, const QColor& fill);
void shield(QPainter& p, const QRectF& r, const QColor& fill, const QColor& cross);
void extinguisher(QPainter& p, const QRectF& r);
void glove(QPainter& p, const QRectF& r, const QColor& fill);
void goggles(QPainter& p, const QRectF& r, const QColor& frame);
void respirator(QPainter& p, const QRectF& r, const QColor& body, const QColor& filter);
void boot(QPainter& p, const QRectF& r, const QColor& fill);
void megaphone(QPainter& p, const QRectF& r, const QColor& fill);
void gear(QPainter& p, const QPointF& c, double r, const QColor& fill);
void truck(QPainter& p, const QRectF& r, const QColor& cab, const QColor& load);
void magnifier(QPainter& p, const QPointF& c, double r, const QColor& frame);
void clipboard(QPainter& p, const QRectF& r, const QColor& fill);
void thermometer(QPainter& p, const QRectF& r, double level, const QColor& fill);
void lamp(QPainter& p, const QPointF& c, double r);
void sofa(QPainter& p, const QRectF& r, const QColor& fill);
void plant(QPainter& p, const QRectF& r);
void phone(QPainter& p, const QRectF& r, const QColor& frame);

// The 12 colours of the painters' colour wheel, starting at red and going round.
QList<QColor> wheelColors();
void colorWheel(QPainter& p, const QPointF& c, double outer, double inner, const QList<QColor>& colors,
                double startDeg = 90, const QColor& gap = Qt::white);
// Centre of segment i of a wheel with n segments (for marks drawn over it).
QPointF wheelPoint(const QPointF& c, double radius, int i, int n, double startDeg = 90);

// Hazard pictograms: a red-bordered diamond holding one of these symbols.
enum class Hazard { Explosive, Flame, Oxidizer, Gas, Corrosive, Toxic, Exclamation, Health, Environment };
void hazard(QPainter& p, const QPointF& c, double size, Hazard symbol);

} // namespace pic
