// Covers: one flat scene of the trade per picture, in the colours of its area. A scene is chosen
// by the words of the module or lesson slug (colour, safety, stock…), else by the area's own set,
// and laid out with small seeded variations so that neighbouring covers do not look alike.
#include "pictures.h"

#include <QRegularExpression>
#include <functional>

namespace pic {

// Hashes the text's UTF-16 code units: each one is xored into h, then h is multiplied, wrapping
// modulo 2^32. Equal texts always give equal seeds, which keeps each cover the same from run to
// run.
quint32 seedOf(const QString& text) {
    quint32 h = 0x811C9DC5u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

namespace {

// Paint colours that stand out on every area's light background.
const QList<QColor>& accents() {
    // Eight colours. Scene::accent wraps its index modulo the list size, so any k is valid.
    static const QList<QColor> colors = {Ink::mustard, Ink::terracotta, Ink::teal, QColor(0xE0, 0x7A, 0x5F),
                                         QColor(0x81, 0xB2, 0x9A), QColor(0x3D, 0x5A, 0x80), QColor(0xF2, 0xCC, 0x8F),
                                         QColor(0x9C, 0x6A, 0xB5)};
    return colors;
}

// Bundles what every motif draws with: the painter, the area colours, the shared generator and a
// horizontal shift. The members are references, so a Scene must not outlive the painter and
// generator in compose.
struct Scene {
    QPainter& p;
    AreaColors c;
    QRandomGenerator& rng;
    double dx; // horizontal shift of the whole scene

    // Picks entry k or k+1 at random, wrapping around; with eight colours, accent(7) gives entry 7
    // or entry 0. Every call draws from rng, so changing how many accents a motif asks for changes
    // all later random choices.
    QColor accent(int k) const { return accents().at((k + int(rng.generate() % 2)) % accents().size()); }
    // Motifs pass their x positions through x() so the shift moves the whole scene together. There
    // is no vertical counterpart.
    double x(double v) const { return v + dx; }
};

using Motif = void (*)(Scene&);

// Draws a floor strip from y 372 down 78 px, with a darker 6 px edge on top. The motifs stand
// their objects on y 372.
void ground(Scene& s) {
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(mix(s.c.light, s.c.main, 0.16));
    s.p.drawRect(QRectF(0, 372, kCoverWidth, 78));
    s.p.setBrush(mix(s.c.light, s.c.main, 0.26));
    s.p.drawRect(QRectF(0, 372, kCoverWidth, 6));
}

// Left to right: a bucket, two cans of falling size, and a roller above. Accents 0, 3 and 5 spread
// the colours around the list.
void cansTrio(Scene& s) {
    const QColor a = s.accent(0), b = s.accent(3), d = s.accent(5);
    bucket(s.p, QRectF(s.x(250), 215, 150, 160), s.c.main, a);
    can(s.p, QRectF(s.x(420), 250, 110, 125), Ink::steel.lighter(115), s.c.dark, b);
    can(s.p, QRectF(s.x(545), 290, 80, 85), Ink::steel.lighter(115), d, s.c.light);
    roller(s.p, QPointF(s.x(160), 205), 1.05, a, 12);
}

void rollerWall(Scene& s) {
    // a wall half painted with a fresh stripe and the roller on it
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(Ink::wall);
    s.p.drawRoundedRect(QRectF(s.x(190), 70, 420, 300), 10, 10);
    const QColor paint = s.accent(1);
    s.p.setBrush(paint);
    // The stripe's rounded rect ends at x 420. The plain 20 px rect over 400..420 squares its
    // right edge, so the paint meets the bare wall in a straight line.
    s.p.drawRoundedRect(QRectF(s.x(190), 70, 230, 300), 10, 10);
    s.p.drawRect(QRectF(s.x(400), 70, 20, 300));
    s.p.setBrush(paint.lighter(112));
    // Three lighter streaks at x 205, 275 and 345 inside the painted part.
    for (int i = 0; i < 3; ++i) s.p.drawRect(QRectF(s.x(205 + i * 70), 70, 18, 300));
    roller(s.p, QPointF(s.x(352), 150), 1.25, paint.darker(115), 0);
    openCan(s.p, QRectF(s.x(560), 300, 90, 75), s.c.main, paint);
}

// Eight strips fan out around a pivot just above the floor, starting at -62° and stepping 17.5°,
// so the last sits at +60.5°. Each strip shows its hue blended toward white by 0, 0.22, 0.44 and
// 0.66.
void swatchFan(Scene& s) {
    const QPointF pivot(s.x(400), 360);
    const QList<QColor> hues = {s.c.dark, s.c.main, mix(s.c.main, Qt::white, 0.35), s.accent(0), s.accent(2),
                                s.accent(4), s.accent(6), mix(s.c.main, Qt::white, 0.6)};
    for (int i = 0; i < hues.size(); ++i) {
        s.p.save();
        s.p.translate(pivot);
        s.p.rotate(-62 + i * 17.5);
        s.p.setPen(QPen(Qt::white, 3));
        s.p.setBrush(Qt::white);
        s.p.drawRoundedRect(QRectF(-34, -280, 68, 280), 10, 10);
        for (int k = 0; k < 4; ++k) {
            s.p.setBrush(mix(hues.at(i), Qt::white, k * 0.22));
            s.p.setPen(Qt::NoPen);
            s.p.drawRect(QRectF(-28, -274 + k * 50, 56, 46));
        }
        s.p.restore();
    }
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(s.c.dark);
    s.p.drawEllipse(pivot, 16, 16);
}

void wheel(Scene& s) {
    // The random term gives one of 90, 105, 120 or 135. The white disc drawn next, radius 58,
    // covers the centre of the wheel.
    colorWheel(s.p, QPointF(s.x(360), 215), 150, 62, wheelColors(), 90 + 15 * int(s.rng.bounded(4)), s.c.light);
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(Qt::white);
    s.p.drawEllipse(QPointF(s.x(360), 215), 58, 58);
    brush(s.p, QRectF(s.x(560), 130, 60, 210), s.c.dark, s.accent(0));
    drop(s.p, QRectF(s.x(630), 300, 36, 50), s.accent(2));
}

// Fills three rows left to right with five random items each: 0 is a box, 1 a can, 2 a bucket. x
// advances by the item's width plus a gap.
void shelves(Scene& s) {
    shelf(s.p, QRectF(s.x(190), 90, 420, 282), 3, s.c.dark);
    const double rows[] = {120, 214, 308};
    for (int r = 0; r < 3; ++r) {
        double x = s.x(210);
        for (int k = 0; k < 5; ++k) {
            const int kind = int(s.rng.bounded(3));
            if (kind == 0) { box(s.p, QRectF(x, rows[r] + 20, 70, 62)); x += 80; }
            else if (kind == 1) { can(s.p, QRectF(x, rows[r] + 24, 52, 58), Ink::steel.lighter(115), s.accent(k + r)); x += 62; }
            else { bucket(s.p, QRectF(x, rows[r] + 18, 66, 64), s.c.main, s.accent(k)); x += 76; }
            if (x > s.x(540)) break;
        }
    }
}

void palletBoxes(Scene& s) {
    pallet(s.p, QRectF(s.x(170), 340, 260, 34));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3 - (r == 2); ++k) box(s.p, QRectF(s.x(180 + k * 82 + r * 40), 262 - r * 78, 78, 76));
    truck(s.p, QRectF(s.x(470), 230, 230, 140), s.c.main, mix(s.c.light, Qt::white, 0.4));
}

// Drawing order sets depth: shelf and stock first, then the clerk, then the counter drawn over the
// clerk, then the customer and the speech bubble in front.
void counter(Scene& s) {
    shelf(s.p, QRectF(s.x(150), 80, 500, 150), 2, mix(s.c.dark, s.c.main, 0.4));
    for (int k = 0; k < 7; ++k) can(s.p, QRectF(s.x(170 + k * 68), 104, 46, 48), Ink::steel.lighter(115), s.accent(k));
    for (int k = 0; k < 6; ++k) bucket(s.p, QRectF(s.x(175 + k * 76), 170, 56, 54), s.c.main, s.accent(k + 2));
    person(s.p, QPointF(s.x(300), 372), 170, s.c.main);
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(s.c.dark);
    s.p.drawRoundedRect(QRectF(s.x(110), 290, 400, 84), 8, 8);
    s.p.setBrush(mix(s.c.dark, Qt::white, 0.2));
    s.p.drawRect(QRectF(s.x(110), 290, 400, 12));
    person(s.p, QPointF(s.x(600), 372), 190, s.accent(1), Ink::ink);
    bubble(s.p, QRectF(s.x(560), 220, 120, 50), Qt::white, true);
}

void storefront(Scene& s) {
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(Ink::paper);
    s.p.drawRect(QRectF(s.x(160), 110, 480, 262));
    // striped awning
    for (int i = 0; i < 8; ++i) {
        // The awning alternates area colour and white across eight 62.5 px bands from x 150 to
        // 650. Each band's ellipse gives the awning a scalloped lower edge.
        s.p.setBrush(i % 2 ? QColor(Qt::white) : s.c.main);
        s.p.drawRect(QRectF(s.x(150 + i * 62.5), 80, 62.5, 50));
        s.p.drawEllipse(QRectF(s.x(150 + i * 62.5), 108, 62.5, 44));
    }
    s.p.setBrush(alpha(Ink::sky, 0.45));
    s.p.drawRect(QRectF(s.x(190), 170, 280, 200));
    s.p.setBrush(s.c.dark);
    // The shop door, with a small amber handle drawn next to it.
    s.p.drawRect(QRectF(s.x(500), 170, 110, 202));
    s.p.setBrush(Ink::amber);
    s.p.drawEllipse(QPointF(s.x(520), 275), 6, 6);
    can(s.p, QRectF(s.x(215), 290, 70, 80), Ink::steel.lighter(115), s.accent(0));
    bucket(s.p, QRectF(s.x(300), 270, 90, 100), s.c.main, s.accent(3));
    can(s.p, QRectF(s.x(400), 300, 56, 70), Ink::steel.lighter(115), s.accent(5));
    // a sale card hanging in the window
    s.p.setPen(QPen(Ink::grey, 2));
    s.p.drawLine(QPointF(s.x(300), 170), QPointF(s.x(300), 196));
    s.p.drawLine(QPointF(s.x(360), 170), QPointF(s.x(360), 196));
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(s.accent(1));
    s.p.drawRoundedRect(QRectF(s.x(280), 196, 100, 56), 8, 8);
    s.p.setBrush(Qt::white);
    s.p.drawRoundedRect(QRectF(s.x(296), 210, 68, 10), 4, 4);
    s.p.drawRoundedRect(QRectF(s.x(296), 228, 44, 10), 4, 4);
}

// Three tags zigzag to the right of the megaphone. x alternates 580, 620, 580; y steps down by 80;
// the tilts are -12°, -2° and 8°.
void megaphoneScene(Scene& s) {
    megaphone(s.p, QRectF(s.x(200), 150, 300, 190), s.c.main);
    for (int i = 0; i < 3; ++i) {
        s.p.save();
        s.p.translate(s.x(580 + (i % 2) * 40), 120 + i * 80);
        s.p.rotate(-12 + i * 10);
        s.p.setPen(Qt::NoPen);
        s.p.setBrush(s.accent(i * 2));
        s.p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(90, 0), QPointF(110, 25), QPointF(90, 50), QPointF(0, 50)}));
        s.p.setBrush(Qt::white);
        s.p.drawEllipse(QPointF(88, 25), 6, 6);
        s.p.drawRoundedRect(QRectF(12, 18, 50, 14), 5, 5);
        s.p.restore();
    }
}

void team(Scene& s) {
    person(s.p, QPointF(s.x(250), 372), 190, s.c.main);
    person(s.p, QPointF(s.x(360), 372), 215, s.c.dark);
    person(s.p, QPointF(s.x(470), 372), 180, s.accent(0));
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(Qt::white);
    s.p.drawRoundedRect(QRectF(s.x(540), 110, 180, 150), 12, 12);
    // Bar heights are fractions of 110 px, all standing on y 240. Only the last bar takes an
    // accent colour.
    const double bars[] = {0.35, 0.55, 0.5, 0.85};
    for (int i = 0; i < 4; ++i) {
        s.p.setBrush(i == 3 ? s.accent(2) : s.c.main);
        s.p.drawRoundedRect(QRectF(s.x(560 + i * 38), 240 - 110 * bars[i], 26, 110 * bars[i]), 4, 4);
    }
    bubble(s.p, QRectF(s.x(190), 120, 110, 46), Qt::white, false);
}

void chartScene(Scene& s) {
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(Qt::white);
    s.p.drawRoundedRect(QRectF(s.x(170), 80, 360, 290), 16, 16);
    // Bars rise from y 340 by 220 times the fraction. The earlier bars are paler, blended toward
    // white by 0.6, 0.45, 0.3 and 0.15, and the fifth takes an accent.
    const double bars[] = {0.3, 0.45, 0.4, 0.62, 0.8};
    for (int i = 0; i < 5; ++i) {
        s.p.setBrush(i == 4 ? s.accent(1) : mix(s.c.main, Qt::white, 0.15 * (4 - i)));
        s.p.drawRoundedRect(QRectF(s.x(200 + i * 64), 340 - 220 * bars[i], 44, 220 * bars[i]), 6, 6);
    }
    arrow(s.p, QPointF(s.x(205), 250), QPointF(s.x(500), 110), s.c.dark, 7, 20);
    gear(s.p, QPointF(s.x(620), 180), 62, s.c.main);
    gear(s.p, QPointF(s.x(690), 290), 40, s.accent(0));
}

void safety(Scene& s) {
    shield(s.p, QRectF(s.x(300), 70, 200, 240), s.c.main, Qt::white);
    glove(s.p, QRectF(s.x(160), 220, 110, 150), QColor(0x3B, 0x7D, 0xD8));
    goggles(s.p, QRectF(s.x(520), 150, 190, 70), s.c.dark);
    boot(s.p, QRectF(s.x(560), 290, 150, 84), QColor(0x5A, 0x3A, 0x22));
}

void hazards(Scene& s) {
    const Hazard kinds[] = {Hazard::Flame, Hazard::Exclamation, Hazard::Corrosive, Hazard::Health, Hazard::Environment, Hazard::Toxic};
    // first is 0..2, and the picks are first, first+1 and first+3, so the largest index is 5 and
    // always inside kinds. For example, first = 2 shows Corrosive, Health and Toxic.
    const int first = int(s.rng.bounded(3));
    hazard(s.p, QPointF(s.x(270), 200), 170, kinds[first]);
    hazard(s.p, QPointF(s.x(420), 250), 130, kinds[first + 1]);
    hazard(s.p, QPointF(s.x(540), 190), 110, kinds[first + 3]);
    can(s.p, QRectF(s.x(600), 260, 90, 112), Ink::steel.lighter(115), s.c.main);
}

void fireScene(Scene& s) {
    extinguisher(s.p, QRectF(s.x(200), 120, 120, 252));
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(Ink::steel);
    s.p.drawRect(QRectF(s.x(420), 330, 180, 42));
    flame(s.p, QRectF(s.x(440), 170, 140, 170), QColor(0xF2, 0x6B, 0x1D), Ink::yellow);
    // Five smoke puffs with radii growing from 10 to 14, alternately raised and lowered by 12 px.
    for (int i = 0; i < 5; ++i) {
        s.p.setBrush(alpha(Qt::white, 0.8));
        s.p.drawEllipse(QPointF(s.x(340 + i * 22), 150 + (i % 2) * 12), 10 + i, 10 + i);
    }
}

void brushes(Scene& s) {
    brush(s.p, QRectF(s.x(200), 110, 80, 260), s.accent(0), QColor(0xE8, 0xD9, 0xB8));
    brush(s.p, QRectF(s.x(300), 150, 60, 220), s.c.dark, QColor(0xE8, 0xD9, 0xB8), true);
    brush(s.p, QRectF(s.x(380), 190, 44, 180), s.accent(3), QColor(0xE8, 0xD9, 0xB8));
    spatula(s.p, QRectF(s.x(450), 170, 80, 200), s.c.main);
    roller(s.p, QPointF(s.x(560), 170), 1.1, s.accent(5), 0);
}

void room(Scene& s) {
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(s.accent(4));
    s.p.drawRect(QRectF(s.x(120), 60, 560, 312));
    s.p.setBrush(mix(s.accent(4), Qt::white, 0.5));
    s.p.drawRect(QRectF(s.x(120), 60, 180, 312));
    s.p.setBrush(Qt::white);
    s.p.drawRoundedRect(QRectF(s.x(350), 100, 150, 110), 6, 6);
    s.p.setBrush(s.c.light);
    s.p.drawRect(QRectF(s.x(360), 110, 130, 90));
    sofa(s.p, QRectF(s.x(320), 250, 250, 122), s.c.main);
    lamp(s.p, QPointF(s.x(620), 160), 26);
    s.p.setBrush(Ink::ink);
    // The lamp's post is 6 px wide and runs from just under the lamp down to the floor line: 186 +
    // 186 = 372.
    s.p.drawRect(QRectF(s.x(617), 186, 6, 186));
    plant(s.p, QRectF(s.x(160), 250, 100, 122));
}

void calendar(Scene& s) {
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(Qt::white);
    s.p.drawRoundedRect(QRectF(s.x(170), 80, 330, 280), 16, 16);
    s.p.setBrush(s.c.main);
    s.p.drawRoundedRect(QRectF(s.x(170), 80, 330, 60), 16, 16);
    // The header is a rounded rect. The plain rect over its lower 20 px squares its bottom corners
    // where it meets the grid.
    s.p.drawRect(QRectF(s.x(170), 120, 330, 20));
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 6; ++k) {
            // Each of the 24 cells has a one-in-five chance of an accent, one in five of pale area
            // colour, and otherwise grey.
            const int pick = int(s.rng.bounded(5));
            s.p.setBrush(pick == 0 ? s.accent(r + k) : pick == 1 ? mix(s.c.main, Qt::white, 0.55) : QColor(0xEE, 0xEC, 0xE6));
            s.p.drawRoundedRect(QRectF(s.x(188 + k * 51), 156 + r * 50, 42, 40), 6, 6);
        }
    // a wall clock
    const QPointF clock(s.x(600), 190);
    s.p.setBrush(Qt::white);
    s.p.drawEllipse(clock, 80, 80);
    // Two round-capped hands, 52 px and about 41 px long, set from the clock's centre.
    s.p.setPen(QPen(s.c.dark, 8, Qt::SolidLine, Qt::RoundCap));
    s.p.drawLine(clock, clock + QPointF(0, -52));
    s.p.drawLine(clock, clock + QPointF(38, 16));
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(s.accent(2));
    s.p.drawEllipse(clock, 9, 9);
    person(s.p, QPointF(s.x(620), 372), 100, s.c.main);
}

void spill(Scene& s) {
    // a tipped can, the puddle held by an absorbent barrier, and the spill kit
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(alpha(s.accent(1), 0.85));
    s.p.drawEllipse(QRectF(s.x(250), 330, 300, 56));
    s.p.save();
    s.p.translate(s.x(250), 300);
    // The can is drawn in a frame rotated -80° about (250, 300), so it lies on its side at the
    // edge of the puddle.
    s.p.rotate(-80);
    can(s.p, QRectF(-60, -50, 110, 130), Ink::steel.lighter(115), s.c.main);
    s.p.restore();
    s.p.setBrush(Ink::amber);
    // Six amber tubes, 60 px wide and spaced every 56 px, overlap slightly to form one barrier
    // along the floor line.
    for (int k = 0; k < 6; ++k) s.p.drawRoundedRect(QRectF(s.x(240 + k * 56), 372, 60, 22), 11, 11);
    s.p.setBrush(s.c.dark);
    s.p.drawRoundedRect(QRectF(s.x(580), 200, 150, 172), 12, 12);
    s.p.setBrush(Ink::yellow);
    s.p.drawRect(QRectF(s.x(580), 240, 150, 26));
    glove(s.p, QRectF(s.x(600), 110, 60, 90), QColor(0x3B, 0x7D, 0xD8));
}

// words is a regular expression of alternatives that may match anywhere in the slug text.
struct Rule {
    const char* words;
    Motif motif;
};

// Words of a slug that pick a scene.
const QList<Rule>& rules() {
    // Order matters, because motifFor takes the first rule that matches. "colorante" also contains
    // "color", but the earlier rule sends it to cansTrio, and a slug with both "color" and "venta"
    // gets the wheel. cansTrio appears twice: once early for tinting words and once late for
    // cross-selling words.
    static const QList<Rule> table = {
        {"asesor|carta|muestra|paleta|tendencia", swatchFan},
        {"luz|percep|espacio|ambiente|decora|brillo|acabado|60-30|efecto", room},
        {"bases|colorante|maquina|merma|tintometr", cansTrio},
        {"color|crom|armon|contraste|lrv|calid", wheel},
        {"derrame|residuo|antiderrame", spill},
        {"epp|guante|respir|protec|levant|manipul|carga", safety},
        {"fuego|incendi|extint|evacua|emergenc", fireScene},
        {"quimic|sga|sds|hoja|riesgo|etiqueta|inflamable|cov|ventila", hazards},
        {"turno|cobertura|rutina|agenda|rol", calendar},
        {"diagnost|relev|rodillo|muro|aplicac|condicion|rendim", rollerWall},
        {"pincel|brocha|herramient|lijad|fisura|masill|superfic|prepara|repar|fondo", brushes},
        {"recepc|camion|pedido|reposic|quiebre", palletBoxes},
        {"stock|inventa|deposit|estiba|almacen|ubicac|lote|fifo|venc|conteo|rotacion", shelves},
        {"equipo|persona|feedback|capacit|reunion|induc|reconoc", team},
        {"objetiv|indicador|kpi|meta|tablero|margen|ticket|resultado|fideliz|posventa|seguimiento", chartScene},
        {"vidriera|exhibic|gondola|punto-de-venta|promoc|cartel|primer|bienvenida|identidad", storefront},
        {"redes|digital|campa|whatsapp|foto|mensaj|contenido|catalogo|comunidad", megaphoneScene},
        {"venta-cruzada|cantidad|accesorio", cansTrio},
        {"mostrador|cliente|venta|atencion|cierre|objecion|reclamo", counter},
    };
    return table;
}

// Any code not listed, the empty string included, falls to the safety set. Every list is
// non-empty, so first() and the modulo in motifFor are always defined.
QList<Motif> areaMotifs(const QString& area) {
    if (area == QLatin1String("a1673")) return {counter, cansTrio, storefront};
    if (area == QLatin1String("a1675")) return {megaphoneScene, storefront, chartScene};
    if (area == QLatin1String("a1678")) return {rollerWall, brushes, cansTrio};
    if (area == QLatin1String("a1680")) return {wheel, swatchFan, room};
    if (area == QLatin1String("a1682")) return {shelves, palletBoxes, cansTrio};
    if (area == QLatin1String("a1691")) return {team, chartScene};
    return {safety, hazards, fireScene};
}

// Matching is case-sensitive against the rule patterns as written. When no rule matches, seed
// modulo the set size picks among the area's own motifs; for example, seed 7 with three motifs
// gives the second.
Motif motifFor(const QString& area, const QString& words, quint32 seed) {
    for (const Rule& rule : rules())
        if (QRegularExpression(QString::fromLatin1(rule.words)).match(words).hasMatch()) return rule.motif;
    const QList<Motif> own = areaMotifs(area);
    return own.at(int(seed % quint32(own.size())));
}

// Draws from rng in a fixed order: two background circles, then the shift, then whatever the motif
// draws. Changing that order changes every cover produced from the same seed.
QImage compose(const QString& area, Motif motif, quint32 seed, bool wide) {
    const AreaColors colors = areaColors(area);
    Canvas canvas(kCoverWidth, kCoverHeight, colors.light);
    QPainter& p = canvas.p();
    QRandomGenerator rng(seed);
    // soft shapes behind the scene
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(colors.main, 0.10));
    // The large circle is centred at x 120..679, y 60..219; the small one at x 0..799, y 300..399.
    p.drawEllipse(QPointF(120 + rng.bounded(560), 60 + rng.bounded(160)), 210, 210);
    p.setBrush(alpha(colors.main, 0.07));
    p.drawEllipse(QPointF(rng.bounded(800), 300 + rng.bounded(100)), 150, 150);
    // Wide covers get no shift. For the others, bounded(81) yields 0..80, so dx lies in -40..40.
    Scene scene{p, colors, rng, wide ? 0.0 : double(int(rng.bounded(81)) - 40)};
    ground(scene);
    // half of the module and lesson covers show their scene mirrored, for variety
    if (!wide && (seed & 0x100u)) {
        p.translate(kCoverWidth, 0);
        p.scale(-1, 1);
    }
    motif(scene);
    return canvas.finish();
}

} // namespace

// Uses the area's first motif and its code as the seed, with wide set, so area covers are never
// shifted or mirrored.
QImage areaCover(const QString& area) { return compose(area, areaMotifs(area).first(), seedOf(area), true); }

// The seed comes from the module code while the scene is picked from the slug's words. A changed
// slug can therefore change the scene, but not its random layout.
QImage moduleCover(const QString& area, const QString& moduleCode, const QString& moduleSlug) {
    const quint32 seed = seedOf(moduleCode);
    return compose(area, motifFor(area, moduleSlug, seed), seed, false);
}

QImage lessonCover(const QString& area, const QString& slug, const QString& moduleSlug) {
    const quint32 seed = seedOf(slug);
    // The lesson slug comes first in the matched text, but rule order decides, not position. The
    // module's words still pick a scene when the lesson's own words match nothing.
    return compose(area, motifFor(area, slug + QLatin1Char(' ') + moduleSlug, seed), seed, false);
}

} // namespace pic
