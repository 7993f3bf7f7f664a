// Lesson images of the colour and decoration area (a1680).
#include "pictures.h"

#include <QtMath>

namespace pic {

namespace {

// The palette for area a1680 is looked up once, on the first call, and kept in a function-local
// static; every picture in this file reads its dark and light tones from that one object through
// the returned reference.
const AreaColors& colors() {
    static const AreaColors c = areaColors(QStringLiteral("a1680"));
    return c;
}

// Leaves the pen as NoPen and the brush as fill on the painter, so any outline drawn after a panel
// needs its own setPen, as the white square in contrasteSimultaneo does. The default corner radius
// is 14.
void panel(QPainter& p, const QRectF& r, const QColor& fill, double radius = 14) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Draws a triangle around c with a white 3 px outline; down sets d to -1, which mirrors every y
// offset. Example with s = 22 pointing up: apex at c + (0, -22), base corners at c + (±19.8,
// 13.2); pointing down, the apex moves to c + (0, 22) and the base to y - 13.2. The pen and brush
// stay set afterwards.
void triangleMark(QPainter& p, const QPointF& c, double s, const QColor& fill, bool down = false) {
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(fill);
    const double d = down ? -1 : 1;
    p.drawPolygon(QPolygonF({c + QPointF(0, -s * d), c + QPointF(s * 0.9, s * 0.6 * d), c + QPointF(-s * 0.9, s * 0.6 * d)}));
}

// The painters' 12-colour wheel with primaries and secondaries marked.
void circuloCromatico(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QPointF centre(400, 305);
    colorWheel(p, centre, 260, 110, wheelColors());
    // primaries: red (0), yellow (4), blue (8); secondaries: orange (2), green (6), violet (10)
    for (int i : {0, 4, 8}) triangleMark(p, wheelPoint(centre, 185, i, 12), 22, Ink::ink);
    // Primaries and secondaries differ in three ways: ink fill pointing up at size 22, and white
    // fill pointing down at size 18. Both loops pass the same 185 and 12 arguments to wheelPoint.
    for (int i : {2, 6, 10}) triangleMark(p, wheelPoint(centre, 185, i, 12), 18, Qt::white, true);
    // The 200 by 80 rectangle has its middle on the wheel centre (x - 100, y - 40).
    text(p, QRectF(centre.x() - 100, centre.y() - 40, 200, 80), QStringLiteral("12 colores"), 26, c.dark, QFont::Black);
    // legend
    panel(p, QRectF(700, 180, 240, 250), c.light, 16);
    triangleMark(p, QPointF(740, 240), 18, Ink::ink);
    text(p, QRectF(770, 220, 170, 40), QStringLiteral("primarios"), 22, Ink::ink, QFont::Bold, Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(QPen(Ink::grey, 2));
    triangleMark(p, QPointF(740, 310), 16, Ink::faint, true);
    text(p, QRectF(770, 290, 170, 40), QStringLiteral("secundarios"), 22, Ink::ink, QFont::Bold, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(715, 350, 220, 70), QStringLiteral("sin marca: terciarios"), 20, Ink::grey, QFont::Bold, Qt::AlignLeft | Qt::AlignVCenter);
}

// Warm half and cool half of the wheel, split along the diagonal between red-violet and red.
void calidosFrios(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QPointF centre(480, 300);
    // red centred at 120°, so the border with red-violet lies at 135° and the one between
    // yellow-green and green at 315°: warm colours fill the upper right half
    colorWheel(p, centre, 240, 95, wheelColors(), 120);
    // Point on the 135° diagonal at radius 275, with y negated because screen y grows downward.
    // cos 0.75π = -0.707 and -sin 0.75π = -0.707, so a = centre + (-194.5, -194.5) = (285.5,
    // 105.5). b, its mirror through the centre, is (674.5, 494.5), so the dashed line is a full
    // diameter.
    const QPointF a = centre + QPointF(std::cos(M_PI * 0.75), -std::sin(M_PI * 0.75)) * 275;
    const QPointF b = centre - (a - centre);
    p.setPen(QPen(Ink::ink, 5, Qt::DashLine, Qt::RoundCap));
    p.drawLine(a, b);
    // The warm caption goes to the upper right with a sun, and the cool caption to the lower left
    // with a drop, one on each side of the dashed line.
    sun(p, QPointF(820, 110), 36, Ink::amber);
    text(p, QRectF(720, 170, 200, 50), QStringLiteral("cálidos"), 34, QColor(0xC0, 0x4A, 0x1E), QFont::Black);
    drop(p, QRectF(110, 400, 60, 84), QColor(0x21, 0x6F, 0xB5));
    text(p, QRectF(40, 495, 200, 50), QStringLiteral("fríos"), 34, QColor(0x21, 0x4F, 0x95), QFont::Black);
    // The paper-coloured disc of radius 90 is drawn after the dashed line, so it covers the line's
    // middle and gives the caption a plain background. Drawing it before the line would let the
    // dash cross the word.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::paper);
    p.drawEllipse(centre, 90, 90);
    text(p, QRectF(centre.x() - 80, centre.y() - 30, 160, 60), QStringLiteral("temperatura"), 22, c.dark);
}

// The same grey looks lighter on black and darker on white.
void contrasteSimultaneo(Canvas& cv) {
    QPainter& p = cv.p();
    // One mid grey is used for both squares and for the connecting bars, so the picture itself
    // shows that the two squares are the same colour.
    const QColor grey(0x80, 0x80, 0x80);
    // panel draws no pen, so the white square gets its border in a separate pass with NoBrush,
    // which strokes the edge without refilling it.
    panel(p, QRectF(60, 60, 400, 400), Qt::black, 6);
    panel(p, QRectF(500, 60, 400, 400), Qt::white, 6);
    p.setPen(QPen(Ink::line, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(500, 60, 400, 400), 6, 6);
    // Each grey square is centred in its panel: 200..320 inside the black one (centre 260) and
    // 640..760 inside the white one (centre 700).
    panel(p, QRectF(200, 200, 120, 120), grey, 2);
    panel(p, QRectF(640, 200, 120, 120), grey, 2);
    // Thin grey lines drop from each square's bottom at y 320 to y 520 and join there, tying the
    // two squares together below the panels.
    p.setPen(QPen(grey, 4));
    p.drawLine(QPointF(260, 320), QPointF(260, 520));
    p.drawLine(QPointF(700, 320), QPointF(700, 520));
    p.drawLine(QPointF(260, 520), QPointF(700, 520));
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    // Wider 10 px bars cover the part of the lines inside the panels, from the square bottoms at
    // 320 down to the panel edge at 460; below 460 only the 4 px lines remain.
    p.drawRect(QRectF(255, 320, 10, 140));
    p.drawRect(QRectF(695, 320, 10, 140));
    // The caption rectangle 280..680 is centred at 480, the midpoint of the joining line between x
    // 260 and x 700.
    text(p, QRectF(280, 530, 400, 40), QStringLiteral("el mismo gris"), 24, Ink::ink);
}

// Three small wheels: complementary, split complementary and analogous.
void armonias(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QStringList names = {QStringLiteral("Complementaria"), QStringLiteral("Complementaria dividida"), QStringLiteral("Análoga")};
    for (int k = 0; k < 3; ++k) {
        // Wheel centres fall at x 165, 480 and 795, one 315 px column per harmony.
        const QPointF centre(165 + k * 315, 260);
        colorWheel(p, centre, 135, 60, wheelColors());
        p.setPen(QPen(Ink::ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const double r = 98;
        // The branches use indices out of 12. k 0 joins 8 and 2, which are 6 apart and so
        // opposite. k 1 runs from 8 through the centre to 1 and 3, the two neighbours of 2. k 2
        // marks the adjacent 6, 7 and 8.
        if (k == 0) {
            p.drawLine(wheelPoint(centre, r, 8, 12), wheelPoint(centre, r, 2, 12));
            for (int i : {8, 2}) { p.setBrush(Ink::ink); p.drawEllipse(wheelPoint(centre, r, i, 12), 9, 9); }
        } else if (k == 1) {
            const QPointF base = wheelPoint(centre, r, 8, 12);
            p.drawLine(base, centre);
            p.drawLine(centre, wheelPoint(centre, r, 1, 12));
            p.drawLine(centre, wheelPoint(centre, r, 3, 12));
            for (int i : {8, 1, 3}) { p.setBrush(Ink::ink); p.drawEllipse(wheelPoint(centre, r, i, 12), 9, 9); }
        } else {
            p.setPen(QPen(Ink::ink, 8, Qt::SolidLine, Qt::RoundCap));
            // Qt arc angles are in sixteenths of a degree, counterclockwise from three o'clock.
            // The start is 90 - 180 + 15 = -75° (-1200) and the span is -90° (-1440): a clockwise
            // quarter circle of radius 150 ending at -165°.
            p.drawArc(QRectF(centre.x() - 150, centre.y() - 150, 300, 300), int((90 - 6 * 30 + 15) * 16), int(-90 * 16));
            // The pen is set to NoPen here, so these dots have no outline, unlike the dots of the
            // other two branches, which keep the 6 px ink pen.
            for (int i : {6, 7, 8}) { p.setPen(Qt::NoPen); p.setBrush(Ink::ink); p.drawEllipse(wheelPoint(centre, r, i, 12), 9, 9); }
        }
        // names needs an entry for each k from 0 to 2; at() on a shorter list would be out of
        // range.
        text(p, QRectF(centre.x() - 150, 420, 300, 70), names.at(k), 24, c.dark);
    }
}

// A living room painted 60-30-10, with the proportions as a stacked bar.
void regla603010(Canvas& cv) {
    QPainter& p = cv.p();
    // The three colours play the 60, 30 and 10 roles in the room and are reused as the bar fills,
    // the wall one slightly darkened.
    const QColor wall(0xD9, 0xDB, 0xD6), main(0x1F, 0x5A, 0x6B), accent(0xD8, 0xA3, 0x2A);
    panel(p, QRectF(40, 30, 880, 420), wall, 10);
    // panel left the pen as NoPen, so the floor strip from y 380 to 450 has no outline. It uses
    // the wall colour darkened by a factor of 112.
    p.setBrush(wall.darker(112));
    p.drawPolygon(QPolygonF({QPointF(40, 380), QPointF(920, 380), QPointF(920, 450), QPointF(40, 450)}));
    // rug, sofa and accents
    p.setBrush(main.lighter(125));
    // The rug spans y 380..440 and is drawn before the sofa (250..670 by 240..400), so the sofa
    // covers its upper part.
    p.drawEllipse(QRectF(200, 380, 520, 60));
    sofa(p, QRectF(250, 240, 420, 160), main);
    // Two accent cushions sit symmetrically on the sofa, at x 300 and 550, each 70 px wide.
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(300, 262, 70, 56), 14, 14);
    p.drawRoundedRect(QRectF(550, 262, 70, 56), 14, 14);
    p.setBrush(Ink::ink);
    // A pole rises from y 380, the floor line, up to 150, with a trapezoid accent shade above it
    // that is wider at the bottom.
    p.drawRect(QRectF(777, 150, 6, 230));
    p.setBrush(accent);
    p.drawPolygon(QPolygonF({QPointF(740, 150), QPointF(820, 150), QPointF(800, 100), QPointF(760, 100)}));
    // A white frame with a 10 px margin surrounds a half-and-half mix of the main colour and
    // white.
    panel(p, QRectF(110, 90, 110, 140), Qt::white, 4);
    panel(p, QRectF(120, 100, 90, 120), mix(main, Qt::white, 0.5), 2);
    // stacked bar
    const QRectF bar(40, 480, 880, 70);
    // The parts add up to 1, so the three segments fill the 880 px bar at 528, 264 and 88 px. x
    // advances 40, 568, 832 and ends at 920, the bar's right edge.
    const double parts[] = {0.6, 0.3, 0.1};
    const QColor fills[] = {wall.darker(108), main, accent};
    const QStringList labels = {QStringLiteral("60 % paredes"), QStringLiteral("30 % muebles y textiles"), QStringLiteral("10 % acentos")};
    double x = bar.left();
    for (int i = 0; i < 3; ++i) {
        const QRectF seg(x, bar.top(), bar.width() * parts[i], bar.height());
        p.setPen(Qt::NoPen);
        p.setBrush(fills[i]);
        p.drawRect(seg);
        // The narrow 88 px accent segment gets a 16 pt label instead of 22. Only the light wall
        // segment uses ink text; the darker ones use white.
        text(p, seg, labels.at(i), i == 2 ? 16 : 22, i == 0 ? Ink::ink : QColor(Qt::white));
        x += seg.width();
    }
}

// Light reflectance value from 0 to 100, with swatches at their values.
void escalaLrv(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // The scale runs from x 70 to 890, 820 px wide, with the bar top at y 360 and a height of 36.
    const double left = 70, right = 890, y = 360;
    // A horizontal gradient runs from black at the left end to white at the right end, so position
    // along the bar maps linearly to the value.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, Qt::black);
    g.setColorAt(1, Qt::white);
    p.setPen(QPen(Ink::line, 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(left, y, right - left, 36), 10, 10);
    for (int v = 0; v <= 100; v += 10) {
        // Each step of 10 moves 82 px, so value 50 sits at 70 + 410 = 480. The loop includes 100,
        // giving 11 ticks.
        const double x = left + (right - left) * v / 100.0;
        p.setPen(QPen(Ink::grey, 2));
        p.drawLine(QPointF(x, y + 40), QPointF(x, y + 52));
        text(p, QRectF(x - 30, y + 54, 60, 28), QString::number(v), 17, Ink::grey);
    }
    struct Swatch { QString name; int lrv; QColor color; };
    const QList<Swatch> swatches = {{QStringLiteral("negro"), 5, QColor(0x1E, 0x1E, 0x1E)},
                                    {QStringLiteral("gris oscuro"), 15, QColor(0x4A, 0x4D, 0x50)},
                                    {QStringLiteral("terracota"), 25, QColor(0xA8, 0x55, 0x3A)},
                                    {QStringLiteral("verde medio"), 40, QColor(0x6F, 0x9A, 0x64)},
                                    {QStringLiteral("beige"), 65, QColor(0xD9, 0xC6, 0xA5)},
                                    {QStringLiteral("blanco"), 88, QColor(0xF7, 0xF6, 0xF1)}};
    for (int i = 0; i < swatches.size(); ++i) {
        const Swatch& s = swatches.at(i);
        // The swatch's place on the scale: LRV 65 gives 70 + 820 × 0.65 = 603.
        const double value = left + (right - left) * s.lrv / 100.0;
        // Boxes are spaced evenly 135 px apart, from x 100 to 859, and not by value. The leader
        // line below joins each box to its true position on the scale.
        const QRectF box(100 + i * 135, 160, 84, 84);
        p.setPen(QPen(Ink::line, 2));
        p.setBrush(s.color);
        p.drawRoundedRect(box, 10, 10);
        text(p, QRectF(box.center().x() - 66, box.bottom() + 4, 132, 46), s.name + QStringLiteral("\n") + QString::number(s.lrv), 16, Ink::ink);
        p.setPen(QPen(Ink::grey, 2));
        // The leader runs from under the two-line label (box bottom + 52, y 296) to just above the
        // bar at y 358.
        p.drawLine(QPointF(box.center().x(), box.bottom() + 52), QPointF(value, y - 2));
        // light that comes in and bounces back: the higher the value, the longer the way back
        const QPointF hit(box.center().x(), box.top() - 4);
        // The incoming ray has the same length and translucent colour for every swatch; only the
        // reflected ray varies.
        arrow(p, hit + QPointF(-40, -70), hit, alpha(Ink::amber, 0.45), 3, 9);
        // The reflected length grows with LRV: 5 gives 12 + 5.25 = 17.25 px and 88 gives 104.4 px.
        // The arrow leans right by 0.45 of that length.
        const double back = 12 + s.lrv * 1.05;
        arrow(p, hit, hit + QPointF(back * 0.45, -back), Ink::amber, 4, 11);
    }
    text(p, QRectF(left, 470, right - left, 80), QStringLiteral("Cuanto más alto el valor, más luz devuelve la pared"), 24, c.dark);
}

// A room in perspective, for the optical effects of colour.
void roomPerspective(QPainter& p, const QRectF& r, const QColor& ceiling, const QColor& back, const QColor& sides, const QColor& floor) {
    // The back wall starts 28 % in and is 44 % wide, so it is centred horizontally. It starts 25 %
    // down and is 45 % tall, leaving a 25 % ceiling band and a 30 % floor band. For a 420 by 220
    // room the inner offset is 117.6, 55 and its size is 184.8 by 99.
    const QRectF inner(r.left() + r.width() * 0.28, r.top() + r.height() * 0.25, r.width() * 0.44, r.height() * 0.45);
    // Each quad joins two outer corners to the matching two inner corners and draws them with a
    // 1.5 px ink outline.
    auto quad = [&](QPointF a, QPointF b, QPointF c2, QPointF d, const QColor& fill) {
        p.setPen(QPen(Ink::ink, 1.5));
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({a, b, c2, d}));
    };
    // Ceiling and floor come first, then the sides, then the back last, so the back wall's whole
    // outline ends up on top of the shared edges.
    quad(r.topLeft(), r.topRight(), inner.topRight(), inner.topLeft(), ceiling);
    quad(r.bottomLeft(), r.bottomRight(), inner.bottomRight(), inner.bottomLeft(), floor);
    quad(r.topLeft(), inner.topLeft(), inner.bottomLeft(), r.bottomLeft(), sides);
    quad(r.topRight(), inner.topRight(), inner.bottomRight(), r.bottomRight(), sides);
    quad(inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft(), back);
}

void efectosOpticos(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QColor light(0xF3, 0xF0, 0xE8), dark(0x3D, 0x44, 0x52), warm(0xB8, 0x55, 0x32), floor(0xC9, 0xB4, 0x94);
    // effect picks the arrow set drawn in the switch below; a value outside 0..3 draws no arrow.
    struct Case { QString label; QColor ceiling, back, sides; int effect; };
    const QList<Case> cases = {{QStringLiteral("Techo oscuro: parece más bajo"), dark, light, light, 0},
                               {QStringLiteral("Techo blanco: parece más alto"), Qt::white, light, mix(light, dark, 0.15), 1},
                               {QStringLiteral("Fondo cálido y oscuro: parece más corto"), light, warm, light, 2},
                               {QStringLiteral("Laterales claros: parece más ancho"), mix(light, dark, 0.1), mix(light, dark, 0.3), Qt::white, 3}};
    for (int i = 0; i < 4; ++i) {
        // Rooms form a two by two grid: i % 2 picks the column (x 40 or 500) and i / 2 picks the
        // row (y 20 or 310). A 220 px room plus its label ends at y 284, before the second row
        // starts.
        const QRectF r(40 + (i % 2) * 460, 20 + (i / 2) * 290, 420, 220);
        roomPerspective(p, r, cases.at(i).ceiling, cases.at(i).back, cases.at(i).sides, floor);
        const QPointF m = r.center();
        switch (cases.at(i).effect) {
        // Following the labels, case 0 points down above the centre (lower ceiling) and case 1
        // points up (higher ceiling). Case 2 sends two arrows down and outwards, and case 3 sends
        // two arrows horizontally outwards.
        case 0: arrow(p, m + QPointF(0, -90), m + QPointF(0, -40), Ink::amber, 6, 16); break;
        case 1: arrow(p, m + QPointF(0, -40), m + QPointF(0, -95), Ink::amber, 6, 16); break;
        case 2: arrow(p, m + QPointF(-70, 20), m + QPointF(-130, 85), Ink::amber, 6, 16);
                arrow(p, m + QPointF(70, 20), m + QPointF(130, 85), Ink::amber, 6, 16); break;
        case 3: arrow(p, m + QPointF(-30, 40), m + QPointF(-150, 40), Ink::amber, 6, 16);
                arrow(p, m + QPointF(30, 40), m + QPointF(150, 40), Ink::amber, 6, 16); break;
        }
        text(p, QRectF(r.left(), r.bottom() + 4, r.width(), 40), cases.at(i).label, 19, c.dark);
    }
}

// Four panels of the same blue from matt to gloss under a side lamp.
void nivelesBrillo(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QColor blue(0x2F, 0x5D, 0x8C);
    const QStringList names = {QStringLiteral("Mate"), QStringLiteral("Satinado"), QStringLiteral("Semibrillo"), QStringLiteral("Brillante")};
    lamp(p, QPointF(40, 110), 26);
    for (int i = 0; i < 4; ++i) {
        // Four panels 180 px wide are placed every 210 px, at x 110, 320, 530 and 740.
        const QRectF r(110 + i * 210, 80, 180, 380);
        panel(p, r, blue, 10);
        // The clip keeps each highlight inside its panel's rectangle. restore removes both the
        // clip and the brush before the caption and the next panel.
        p.save();
        p.setClipRect(r);
        // The highlight sits at the same spot in each panel, 50 px in and 110 px down, on the
        // lamp's side.
        const QPointF spot(r.left() + 50, r.top() + 110);
        // Matt (i 0) gets no highlight. From satin to gloss the spot shrinks (radius 110, 60, 34)
        // while its centre gets stronger (alpha 0.35, 0.7, 1.0). Gloss stays near full white out
        // to 55 % of its radius before fading.
        if (i == 1) {
            QRadialGradient g(spot, 110);
            g.setColorAt(0, alpha(Qt::white, 0.35));
            g.setColorAt(1, alpha(Qt::white, 0.0));
            p.setBrush(g);
            p.drawEllipse(spot, 110, 110);
        } else if (i == 2) {
            QRadialGradient g(spot, 60);
            g.setColorAt(0, alpha(Qt::white, 0.7));
            g.setColorAt(1, alpha(Qt::white, 0.0));
            p.setBrush(g);
            p.drawEllipse(spot, 60, 60);
        } else if (i == 3) {
            QRadialGradient g(spot, 34);
            g.setColorAt(0, alpha(Qt::white, 1.0));
            g.setColorAt(0.55, alpha(Qt::white, 0.95));
            g.setColorAt(1, alpha(Qt::white, 0.0));
            p.setBrush(g);
            p.drawEllipse(spot, 34, 34);
            p.setBrush(alpha(Qt::white, 0.35));
            // Gloss also gets a 10 px vertical streak down the whole panel, 24 px from its left
            // edge.
            p.drawRect(QRectF(r.left() + 24, r.top(), 10, r.height()));
        }
        p.restore();
        text(p, QRectF(r.left(), r.bottom() + 12, r.width(), 40), names.at(i), 24, c.dark, QFont::Black);
    }
    // The faint arrow under the row runs left to right, the direction of increasing gloss.
    arrow(p, QPointF(180, 520), QPointF(860, 520), Ink::faint, 4, 14);
    text(p, QRectF(110, 540, 760, 40), QStringLiteral("más brillo: más reflejo, más resistencia al lavado y más se notan los defectos"), 18, Ink::grey);
}

} // namespace

// Each entry pairs a relative output path, a width and a height with the function that draws it.
// Each function's coordinates are laid out for those numbers; for example, armonias ends its
// captions at y 490 within its 500 height. Entries are appended in the order listed.
void addColourImages(QList<LessonImage>& out) {
    out << LessonImage{QStringLiteral("a1680/circulo-cromatico.webp"), 960, 600, circuloCromatico}
        << LessonImage{QStringLiteral("a1680/calidos-frios.webp"), 960, 600, calidosFrios}
        << LessonImage{QStringLiteral("a1680/contraste-simultaneo.webp"), 960, 600, contrasteSimultaneo}
        << LessonImage{QStringLiteral("a1680/armonias.webp"), 960, 500, armonias}
        << LessonImage{QStringLiteral("a1680/regla-60-30-10.webp"), 960, 580, regla603010}
        << LessonImage{QStringLiteral("a1680/escala-lrv.webp"), 960, 560, escalaLrv}
        << LessonImage{QStringLiteral("a1680/efectos-opticos.webp"), 960, 600, efectosOpticos}
        << LessonImage{QStringLiteral("a1680/niveles-brillo.webp"), 960, 600, nivelesBrillo};
}

} // namespace pic
