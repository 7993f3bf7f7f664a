// Lesson images of the people (a1691) and health and safety (a1702) areas.
#include "pictures.h"

namespace pic {

namespace {

// The palette for area a1702 is looked up on the first call and kept in a function-local static.
// Every picture here except the dashboard uses it.
const AreaColors& colors() {
    static const AreaColors c = areaColors(QStringLiteral("a1702"));
    return c;
}

// Same helper as in the colour file. Both copies live in unnamed namespaces, so each file has its
// own without a name clash. It leaves the pen as NoPen and the brush as fill.
void panel(QPainter& p, const QRectF& r, const QColor& fill, double radius = 14) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// A figure drawn with thick strokes between joints: head, neck, hip, knees, feet, hands.
struct Pose {
    // The legs are one stroke through footL, kneeL, hip, kneeR and footR. The single arm runs
    // neck, elbow, hand, and the back joins hip to neck.
    QPointF head, neck, hip, kneeL, kneeR, footL, footR, elbow, hand;
    // isNull() is true when both coordinates are 0, so a bend exactly at the origin is treated as
    // no bend.
    QPointF bend = QPointF(); // control point of the back; none: a straight back
};

// save and restore keep the pen and brush changes from leaking to the caller. With the default
// width of 16, the head radius is 1.3 × 16 = 20.8.
void figure(QPainter& p, const Pose& s, const QColor& color, double w = 16) {
    p.save();
    p.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({s.footL, s.kneeL, s.hip, s.kneeR, s.footR}));
    QPainterPath back;
    back.moveTo(s.hip);
    // With no bend, the control point is the midpoint of hip and neck, which makes the quadratic a
    // straight line. A bend pulls the back into a curve toward it.
    back.quadTo(s.bend.isNull() ? (s.hip + s.neck) / 2 : s.bend, s.neck);
    p.drawPath(back);
    p.drawPolyline(QPolygonF({s.neck, s.elbow, s.hand}));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(s.head, w * 1.3, w * 1.3);
    p.restore();
}

// Traffic-light dashboard of store indicators.
void tableroSemaforo(Canvas& cv) {
    QPainter& p = cv.p();
    // The dashboard belongs to area a1691, so it takes that palette by value instead of this
    // file's a1702 one.
    const AreaColors c = areaColors(QStringLiteral("a1691"));
    panel(p, QRectF(40, 20, 880, 560), Qt::white, 18);
    p.setPen(QPen(Ink::line, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(40, 20, 880, 560), 18, 18);
    // The fourth heading is empty because the fourth column holds the light; the loop below draws
    // only the first three headings.
    const QStringList head = {QStringLiteral("Indicador"), QStringLiteral("Meta"), QStringLiteral("Valor"), QString()};
    // These are the column x positions; the light is centred at cols[3] + 40 = 840.
    const double cols[] = {70, 470, 640, 800};
    for (int k = 0; k < 3; ++k) text(p, QRectF(cols[k], 34, 200, 40), head.at(k), 20, c.main, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
    // light indexes the lights array: 0 is green, 1 yellow, 2 red. Any other value would read past
    // its three entries.
    struct Row { QString name, goal, value; int light; };
    const QList<Row> rows = {{QStringLiteral("Ventas del mes"), QStringLiteral("100 %"), QStringLiteral("104 %"), 0},
                             {QStringLiteral("Ticket promedio"), QStringLiteral("$ 48.000"), QStringLiteral("$ 45.500"), 1},
                             {QStringLiteral("Margen bruto"), QStringLiteral("32 %"), QStringLiteral("33 %"), 0},
                             {QStringLiteral("Quiebres de stock"), QStringLiteral("< 3 %"), QStringLiteral("6 %"), 2},
                             {QStringLiteral("Exactitud de inventario"), QStringLiteral("98 %"), QStringLiteral("97 %"), 1},
                             {QStringLiteral("Reclamos resueltos"), QStringLiteral("90 %"), QStringLiteral("92 %"), 0},
                             {QStringLiteral("Horas de capacitación"), QStringLiteral("8 h"), QStringLiteral("3 h"), 2},
                             {QStringLiteral("Ventas con sistema completo"), QStringLiteral("40 %"), QStringLiteral("38 %"), 1}};
    const QColor lights[] = {Ink::green, Ink::yellow, Ink::red};
    for (int i = 0; i < rows.size(); ++i) {
        // Rows are 60 px apart from y 84, so the eighth row starts at 504 and ends at 562, inside
        // the frame that ends at 580.
        const double y = 84 + i * 60;
        // A red row always gets a red outline and a faint red fill, and only the other rows fall
        // back to striping. Among those, even rows get the light palette fill and odd rows stay
        // white. For example, row 6 is even but red, so it gets no stripe.
        if (rows.at(i).light == 2) {
            p.setPen(QPen(Ink::red, 3));
            p.setBrush(alpha(Ink::red, 0.07));
            p.drawRoundedRect(QRectF(56, y + 2, 848, 54), 10, 10);
        } else if (i % 2 == 0) {
            panel(p, QRectF(56, y + 2, 848, 54), c.light, 10);
        }
        text(p, QRectF(cols[0], y, 400, 58), rows.at(i).name, 20, Ink::ink, QFont::Bold, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(cols[1], y, 160, 58), rows.at(i).goal, 20, Ink::grey, QFont::Medium, Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(cols[2], y, 160, 58), rows.at(i).value, 20, Ink::ink, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
        p.setPen(Qt::NoPen);
        p.setBrush(lights[rows.at(i).light]);
        p.drawEllipse(QPointF(cols[3] + 40, y + 29), 17, 17);
    }
}

// Sixteen sections of a safety data sheet, the everyday ones highlighted.
void sdsSecciones(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    panel(p, QRectF(240, 20, 480, 560), Qt::white, 10);
    p.setPen(QPen(Ink::line, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(240, 20, 480, 560), 10, 10);
    // key lists the section numbers to highlight. names and the icon switch are both indexed by a
    // section's position in key, so all three must stay in the same order.
    const QList<int> key = {2, 4, 5, 6, 7, 8};
    const QStringList names = {QStringLiteral("Peligros"), QStringLiteral("Primeros auxilios"), QStringLiteral("Incendio"),
                               QStringLiteral("Derrames"), QStringLiteral("Almacenamiento"), QStringLiteral("Protección personal")};
    for (int i = 1; i <= 16; ++i) {
        // Bands are 27 px tall and placed every 33.5 px from y 36; section 16 ends at 565.5,
        // inside the sheet bottom at 580.
        const QRectF band(262, 36 + (i - 1) * 33.5, 436, 27);
        // The cast turns indexOf's result into int; at is -1 for sections not in key.
        const int at = int(key.indexOf(i));
        panel(p, band, at >= 0 ? c.main : QColor(0xEC, 0xEA, 0xE4), 5);
        text(p, QRectF(band.left() + 8, band.top(), 40, band.height()), QString::number(i), 17, at >= 0 ? QColor(Qt::white) : Ink::grey, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
        if (at >= 0) {
            text(p, QRectF(band.left() + 50, band.top(), 330, band.height()), names.at(at), 17, Qt::white, QFont::Bold, Qt::AlignLeft | Qt::AlignVCenter);
            const QPointF icon(band.right() - 22, band.center().y());
            // The case number is the position in key, not the section number: case 0 is section 2
            // and case 5 is section 8.
            switch (at) {
            case 0: hazard(p, icon, 24, Hazard::Exclamation); break;
            case 1: p.setBrush(Qt::white); p.drawRect(QRectF(icon.x() - 3, icon.y() - 9, 6, 18)); p.drawRect(QRectF(icon.x() - 9, icon.y() - 3, 18, 6)); break;
            case 2: extinguisher(p, QRectF(icon.x() - 9, icon.y() - 12, 18, 24)); break;
            case 3: p.setBrush(Qt::white); p.drawEllipse(QRectF(icon.x() - 12, icon.y() - 5, 24, 11)); break;
            case 4: shelf(p, QRectF(icon.x() - 10, icon.y() - 10, 20, 20), 2, Qt::white); break;
            case 5: glove(p, QRectF(icon.x() - 9, icon.y() - 12, 18, 24), Qt::white); break;
            }
        } else {
            p.setBrush(QColor(0xD7, 0xD3, 0xCA));
            // A grey bar whose width varies by section but is the same on every render: 180 + (i ×
            // 37) % 140. That gives 217 for section 1 and 233 for section 9, and always a value
            // between 180 and 319.
            p.drawRect(QRectF(band.left() + 50, band.center().y() - 4, 180 + (i * 37) % 140, 8));
        }
    }
    // The caption sits to the left of the sheet, right-aligned up to x 220, and the arrow points
    // from it toward the bands.
    text(p, QRectF(20, 200, 200, 200), QStringLiteral("Las secciones que se consultan en el día a día"), 22, c.dark, QFont::Black, Qt::AlignRight | Qt::AlignVCenter);
    arrow(p, QPointF(215, 300), QPointF(255, 250), c.main, 5, 14);
}

// The nine hazard pictograms with their names.
void pictogramasSga(Canvas& cv) {
    QPainter& p = cv.p();
    // The order of this list is the reading order of the 3 by 3 grid below.
    const QList<QPair<Hazard, QString>> all = {
        {Hazard::Explosive, QStringLiteral("Explosivo")}, {Hazard::Flame, QStringLiteral("Inflamable")},
        {Hazard::Oxidizer, QStringLiteral("Comburente")}, {Hazard::Gas, QStringLiteral("Gas a presión")},
        {Hazard::Corrosive, QStringLiteral("Corrosivo")}, {Hazard::Toxic, QStringLiteral("Toxicidad aguda")},
        {Hazard::Exclamation, QStringLiteral("Irritante, nocivo")}, {Hazard::Health, QStringLiteral("Peligro para la salud")},
        {Hazard::Environment, QStringLiteral("Medio ambiente")}};
    for (int i = 0; i < all.size(); ++i) {
        // Columns are at x 160, 480 and 800, and rows at y 110, 360 and 610. The last row's labels
        // end at 610 + 124 = 734, inside the 760 height this image is registered with.
        const QPointF c(160 + (i % 3) * 320, 110 + (i / 3) * 250);
        hazard(p, c, 160, all.at(i).first);
        text(p, QRectF(c.x() - 150, c.y() + 84, 300, 40), all.at(i).second, 21, Ink::ink);
    }
}

// The label of a can of thinner with its six zones.
void etiquetaSga(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QRectF label(60, 40, 840, 520);
    panel(p, label, Qt::white, 12);
    p.setPen(QPen(Ink::red, 4));
    p.setBrush(Qt::NoBrush);
    // The red frame is stroked after the white panel, so it sits on top of the panel's edge.
    p.drawRoundedRect(label, 12, 12);
    text(p, QRectF(100, 60, 460, 60), QStringLiteral("DILUYENTE SINTÉTICO"), 32, Ink::ink, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(100, 112, 460, 30), QStringLiteral("Contiene: hidrocarburos alifáticos · 4 L"), 18, Ink::grey, QFont::Medium, Qt::AlignLeft);
    hazard(p, QPointF(640, 120), 110, Hazard::Flame);
    hazard(p, QPointF(760, 120), 110, Hazard::Health);
    hazard(p, QPointF(700, 205), 90, Hazard::Exclamation);
    text(p, QRectF(100, 170, 300, 56), QStringLiteral("PELIGRO"), 40, Ink::red, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::line);
    // Four grey bars of alternating length, 360 and 420, sit under the hazard codes; the right
    // column below alternates 320 and 360.
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(100, 270 + i * 24, 360 + (i % 2) * 60, 10));
    text(p, QRectF(100, 242, 400, 24), QStringLiteral("H226 · H304 · H336"), 17, Ink::ink, QFont::Bold, Qt::AlignLeft);
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(500, 300 + i * 24, 320 + (i % 2) * 40, 10));
    text(p, QRectF(500, 272, 380, 24), QStringLiteral("P210 · P261 · P280 · P301+P310"), 17, Ink::ink, QFont::Bold, Qt::AlignLeft);
    panel(p, QRectF(100, 440, 760, 90), QColor(0xF1, 0xEF, 0xEA), 8);
    text(p, QRectF(120, 445, 720, 80), QStringLiteral("Pinturas del Litoral S.A. · Ruta 9 km 12 · Tel. 0800 222 7468"), 18, Ink::grey, QFont::Medium, Qt::AlignLeft | Qt::AlignVCenter);
    // The six badges are numbered by position, 1 to 6. They mark the product name, the pictograms,
    // the signal word, the hazard codes, the precautionary codes and the supplier panel, each
    // point sitting just left of or above its zone.
    const QList<QPointF> marks = {QPointF(86, 90), QPointF(620, 50), QPointF(86, 198), QPointF(86, 258), QPointF(486, 288), QPointF(86, 485)};
    for (int i = 0; i < marks.size(); ++i) badge(p, marks.at(i), 20, QString::number(i + 1), c.main);
}

// Cross ventilation in a store room: air in high on one side, out low on the other.
void ventilacionCruzada(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // A sky fill covers the whole canvas with square corners. It leaves NoPen, so the wall
    // rectangles that follow have no outlines.
    panel(p, QRectF(0, 0, 960, 600), QColor(0xE9, 0xF2, 0xF6), 0);
    p.setBrush(QColor(0x8A, 0x8A, 0x86));
    // These draw the ceiling, left wall, right wall and floor slab; the wall-coloured rectangle
    // then fills exactly the space between them, x 126..834 and y 84..540.
    p.drawRect(QRectF(100, 60, 760, 24));
    p.drawRect(QRectF(100, 60, 26, 480));
    p.drawRect(QRectF(834, 60, 26, 480));
    p.drawRect(QRectF(80, 540, 800, 24));
    p.setBrush(Ink::wall);
    p.drawRect(QRectF(126, 84, 708, 456));
    // high window on the left, low grille on the right
    p.setBrush(Ink::sky);
    // The window is cut into the left wall high up, at y 120..230, and the grille into the right
    // wall low down, as six slats from y 440 to 517.
    p.drawRect(QRectF(100, 120, 26, 110));
    p.setBrush(Ink::grey);
    for (int k = 0; k < 6; ++k) p.drawRect(QRectF(834, 440 + k * 14, 26, 7));
    // vapour cloud near the floor, dragged to the exit
    p.setBrush(alpha(QColor(0x8B, 0x5E, 0x34), 0.35));
    // Seven translucent ellipses overlap along x 380..740, alternating 12 px in height, so they
    // read as one band near the floor.
    for (int k = 0; k < 7; ++k) p.drawEllipse(QPointF(380 + k * 60, 500 - (k % 2) * 12), 60, 30);
    // The cans are drawn after the cloud, so they stay opaque on top of it.
    for (int k = 0; k < 3; ++k) can(p, QRectF(170 + k * 70, 440, 56, 100), Ink::steel.lighter(115), Ink::red);
    // air path
    QPainterPath path;
    path.moveTo(30, 175);
    // The air path starts outside the wall at window height (y 175) and curves down to near the
    // grille. The two arrows below mark the air entering and carry it out through the grille to x
    // 930.
    path.cubicTo(400, 160, 560, 330, 760, 470);
    p.setPen(QPen(QColor(0x3C, 0x9A, 0xD6), 12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    arrow(p, QPointF(760, 470), QPointF(930, 490), QColor(0x3C, 0x9A, 0xD6), 12, 30);
    arrow(p, QPointF(10, 175), QPointF(60, 175), QColor(0x3C, 0x9A, 0xD6), 12, 30);
    tag(p, QPointF(180, 280), QStringLiteral("entra aire alto"), 20, QColor(0x2F, 0x7C, 0xB0), Qt::white);
    tag(p, QPointF(700, 390), QStringLiteral("sale abajo, con los vapores"), 20, c.main, Qt::white);
}

// The personal protective kit.
void eppKit(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // A full-canvas background in the light palette colour, with square corners.
    panel(p, QRectF(0, 0, 960, 600), c.light, 0);
    respirator(p, QRectF(60, 120, 240, 200), QColor(0x5E, 0x66, 0x70), QColor(0xEC, 0xEC, 0xE6));
    glove(p, QRectF(360, 110, 110, 170), QColor(0x3B, 0x7D, 0xD8));
    glove(p, QRectF(470, 130, 110, 170), QColor(0x2F, 0x6A, 0xC0));
    goggles(p, QRectF(640, 160, 260, 100), Ink::ink);
    boot(p, QRectF(380, 380, 220, 120), QColor(0x5A, 0x3A, 0x22));
    const QList<QPair<QPointF, QString>> labels = {{QPointF(180, 360), QStringLiteral("Respirador de media cara")},
                                                   {QPointF(470, 330), QStringLiteral("Guantes de nitrilo")},
                                                   {QPointF(770, 300), QStringLiteral("Antiparras")},
                                                   {QPointF(490, 540), QStringLiteral("Botines con puntera")}};
    // Each tag point lies below the piece it names.
    for (const auto& l : labels) tag(p, l.first, l.second, 20, c.main, Qt::white);
}

// A half-face respirator with its parts named.
void respiradorMediaCara(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // head harness
    p.setPen(QPen(Ink::grey, 12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Both arcs are in sixteenths of a degree: the upper strap runs from 20° over 140° and the
    // lower strap from 200° over 140°. They are drawn before the respirator, so it is painted over
    // them.
    p.drawArc(QRectF(250, 60, 460, 300), 20 * 16, 140 * 16);
    p.drawArc(QRectF(230, 260, 500, 220), 200 * 16, 140 * 16);
    respirator(p, QRectF(260, 150, 440, 360), QColor(0x5E, 0x66, 0x70), QColor(0xC9, 0xC6, 0xBD));
    // a prefilter held over the right cartridge; the left one shows its brown band
    p.setPen(QPen(Ink::line, 3));
    p.setBrush(QColor(0xFB, 0xFA, 0xF4));
    // An off-white disc is held over the right-hand cartridge.
    p.drawEllipse(QRectF(575, 300, 100, 116));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xDD, 0xD8, 0xCC));
    // The fixed seed makes the 40 fibre dots land in the same places on every render. bounded(50)
    // and bounded(66) keep them within x 600..649 and y 325..390, inside the disc.
    QRandomGenerator rng(6);
    for (int k = 0; k < 40; ++k) p.drawEllipse(QPointF(600 + rng.bounded(50), 325 + rng.bounded(66)), 2, 2);
    // Each entry holds the tag position, the point on the respirator it names, and the text. The
    // line and end dot are drawn first and the tag last, so the tag covers the start of the line.
    const QList<QPair<QPair<QPointF, QPointF>, QString>> labels = {
        {{QPointF(235, 200), QPointF(300, 358)}, QStringLiteral("Cartucho (franja marrón: vapores orgánicos)")},
        {{QPointF(820, 250), QPointF(660, 330)}, QStringLiteral("Prefiltro")},
        {{QPointF(480, 560), QPointF(480, 385)}, QStringLiteral("Válvula de exhalación")},
        {{QPointF(820, 90), QPointF(650, 120)}, QStringLiteral("Arnés de dos bandas")}};
    for (const auto& l : labels) {
        p.setPen(QPen(c.dark, 3));
        p.drawLine(l.first.first, l.first.second);
        p.setBrush(c.dark);
        p.drawEllipse(l.first.second, 6, 6);
        tag(p, l.first.first, l.second, 18, c.main, Qt::white);
    }
}

// Lifting a 20 L can: knees bent and back straight, never the other way.
void levantamientoCorrecto(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // The left panel is tinted green for the right way and the right panel red for the wrong way,
    // each with its check or cross in the corner.
    panel(p, QRectF(20, 20, 450, 560), alpha(Ink::green, 0.08), 20);
    panel(p, QRectF(490, 20, 450, 560), alpha(Ink::red, 0.08), 20);
    checkMark(p, QPointF(70, 70), 28);
    crossMark(p, QPointF(540, 70), 28);
    // Feet sit 8 px above the floor line, which is half of the 16 px round-capped stroke, so the
    // feet touch the line.
    const double floor = 500;
    p.setPen(QPen(Ink::grey, 4));
    p.drawLine(QPointF(40, floor), QPointF(450, floor));
    p.drawLine(QPointF(510, floor), QPointF(920, floor));
    // good: squat, straight back, can close to the body
    Pose good{QPointF(250, 222), QPointF(238, 256), QPointF(196, 392), QPointF(276, 396), QPointF(282, 400),
              QPointF(238, floor - 8), QPointF(262, floor - 8), QPointF(262, 330), QPointF(290, 398)};
    // The can is drawn before the figure, so the hand and legs overlap it; the can at x 286 sits
    // against the hand at 290.
    can(p, QRectF(286, 392, 80, 104), Ink::steel.lighter(115), c.main);
    figure(p, good, c.dark);
    // bad: straight legs, back curved over, can far from the feet
    Pose bad{QPointF(806, 300), QPointF(772, 296), QPointF(648, 330), QPointF(650, 420), QPointF(652, 420),
             QPointF(640, floor - 8), QPointF(664, floor - 8), QPointF(796, 350), QPointF(838, 396), QPointF(712, 226)};
    // As on the left, the can goes under the figure, at x 830 beside the hand at 838.
    can(p, QRectF(830, 392, 80, 104), Ink::steel.lighter(115), c.main);
    // The bad pose passes a tenth point, the bend at (712, 226), which pulls the back from the hip
    // (648, 330) to the neck (772, 296) up into a hump. The good pose leaves bend null and gets a
    // straight back.
    figure(p, bad, c.dark);
    // lumbar zone arrows
    arrow(p, QPointF(100, 300), QPointF(200, 330), Ink::green, 5, 14);
    arrow(p, QPointF(705, 130), QPointF(706, 232), Ink::red, 5, 14);
    text(p, QRectF(40, 520, 420, 50), QStringLiteral("rodillas flexionadas, espalda recta, lata pegada"), 18, Ink::green.darker(120));
    text(p, QRectF(510, 520, 420, 50), QStringLiteral("piernas rectas y espalda curvada: lesión lumbar"), 18, Ink::red.darker(115));
}

// Oily rags: a heap that can self-ignite, versus a closed metal bin with water.
void traposAutocombustion(Canvas& cv) {
    QPainter& p = cv.p();
    panel(p, QRectF(20, 20, 450, 560), alpha(Ink::red, 0.08), 20);
    panel(p, QRectF(490, 20, 450, 560), alpha(Ink::green, 0.08), 20);
    crossMark(p, QPointF(70, 70), 28);
    checkMark(p, QPointF(540, 70), 28);
    // plastic basket with crumpled rags and a small flame
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4C, 0x9B, 0xD8));
    // A basket narrower at the bottom, followed by darker vertical slats.
    p.drawPolygon(QPolygonF({QPointF(110, 300), QPointF(380, 300), QPointF(350, 500), QPointF(140, 500)}));
    p.setBrush(QColor(0x3A, 0x85, 0xC0));
    for (int k = 0; k < 6; ++k) p.drawRect(QRectF(150 + k * 36, 330, 14, 140));
    // Seed 4 makes the rag heap the same on every render. bounded(30) gives 0..29, so darker takes
    // factors 100..129, where 100 leaves the colour unchanged. The rags land in x 150..339 and y
    // 270..309, on the basket rim.
    QRandomGenerator rng(4);
    for (int k = 0; k < 9; ++k) {
        p.setBrush(QColor(0xC9, 0xA2, 0x6B).darker(100 + int(rng.bounded(30))));
        p.drawEllipse(QPointF(150 + rng.bounded(190), 270 + rng.bounded(40)), 40, 26);
    }
    flame(p, QRectF(220, 180, 60, 90), QColor(0xF2, 0x6B, 0x1D), Ink::yellow);
    text(p, QRectF(40, 520, 420, 50), QStringLiteral("trapos con aceite amontonados: se calientan solos"), 18, Ink::red.darker(115));
    // metal bin with lid, rags under water
    p.setBrush(Ink::steel);
    // The metal bin is drawn as a body, a lid 15 px wider on each side, and a handle on top.
    p.drawRoundedRect(QRectF(600, 260, 230, 240), 10, 10);
    p.setBrush(Ink::steel.darker(125));
    p.drawRoundedRect(QRectF(585, 230, 260, 34), 8, 8);
    p.drawRect(QRectF(690, 212, 50, 20));
    p.setBrush(alpha(QColor(0x3F, 0x8F, 0xCF), 0.55));
    // Translucent water fills most of the body; the opaque rags drawn next are centred at y 420
    // and 440, inside it.
    p.drawRect(QRectF(612, 330, 206, 160));
    for (int k = 0; k < 4; ++k) {
        p.setBrush(QColor(0xC9, 0xA2, 0x6B));
        p.drawEllipse(QPointF(650 + k * 45, 440 - (k % 2) * 20), 30, 18);
    }
    // The label sits on a white panel at the top of the bin body, above the water line at 330.
    panel(p, QRectF(620, 280, 190, 40), Qt::white, 6);
    text(p, QRectF(620, 280, 190, 40), QStringLiteral("Trapos con aceite"), 17, Ink::ink);
    text(p, QRectF(510, 520, 420, 50), QStringLiteral("recipiente metálico con tapa y agua"), 18, Ink::green.darker(120));
}

// crossed is the index of the side to strike out: 0 runs left to top, 1 top to right, and 2 is the
// base. -1 draws all three solid with no cross; values above 2 would index past sides in the cross
// block. Sizes scale with s, so 330 gives a 19.8 px stroke.
void triangle(QPainter& p, const QPointF& c, double s, int crossed, const AreaColors& col) {
    const QPointF top = c + QPointF(0, -s * 0.62), left = c + QPointF(-s * 0.6, s * 0.42), right = c + QPointF(s * 0.6, s * 0.42);
    const QList<QPair<QPointF, QPointF>> sides = {{left, top}, {top, right}, {right, left}};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(i == crossed ? Ink::faint : col.main, s * 0.06, i == crossed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap));
        p.drawLine(sides.at(i).first, sides.at(i).second);
    }
    if (crossed >= 0) {
        // The cross is drawn at the midpoint of the struck side, with arms reaching 0.1 × s each
        // way, which is 8 px for s = 80.
        const QPointF m = (sides.at(crossed).first + sides.at(crossed).second) / 2;
        p.setPen(QPen(Ink::red, s * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m + QPointF(-s * 0.1, -s * 0.1), m + QPointF(s * 0.1, s * 0.1));
        p.drawLine(m + QPointF(-s * 0.1, s * 0.1), m + QPointF(s * 0.1, -s * 0.1));
    }
}

// The fire triangle, and how taking away one side puts the fire out.
void trianguloFuego(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // The large triangle around (480, 235) with s 330 has its apex at y 30.4 and its base corners
    // at (282, 373.6) and (678, 373.6). The fuel tag sits left of side 0, oxygen right of side 1
    // and heat below the base, matching the order of ways.
    triangle(p, QPointF(480, 235), 330, -1, c);
    flame(p, QRectF(435, 215, 90, 115), QColor(0xF2, 0x6B, 0x1D), Ink::yellow);
    tag(p, QPointF(300, 190), QStringLiteral("Combustible"), 22, c.main, Qt::white);
    can(p, QRectF(140, 150, 60, 76), Ink::steel.lighter(115), Ink::red);
    tag(p, QPointF(660, 190), QStringLiteral("Oxígeno"), 22, c.main, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCF, 0xE6, 0xF2));
    for (int k = 0; k < 3; ++k) p.drawEllipse(QPointF(760 + k * 30, 180 - (k % 2) * 16), 26, 22);
    tag(p, QPointF(480, 408), QStringLiteral("Calor"), 22, c.main, Qt::white);
    sun(p, QPointF(570, 408), 12, Ink::amber);
    // three small triangles with one side removed
    const QStringList ways = {QStringLiteral("sin combustible"), QStringLiteral("sin oxígeno"), QStringLiteral("sin calor")};
    for (int i = 0; i < 3; ++i) {
        // Small triangles sit at x 220, 480 and 740, each struck on the side i that matches
        // ways[i]. The 200 px caption box starting at 120 + 260 i is centred under it.
        triangle(p, QPointF(220 + i * 260, 500), 80, i, c);
        text(p, QRectF(120 + i * 260, 548, 200, 34), ways.at(i), 18, Ink::grey);
    }
}

// Using an extinguisher in four steps.
void extintorPasos(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QStringList steps = {QStringLiteral("Tirar del seguro"), QStringLiteral("Apuntar a la base"), QStringLiteral("Apretar la palanca"),
                               QStringLiteral("Barrer de lado a lado")};
    for (int i = 0; i < 4; ++i) {
        // Four cells 215 px wide are placed every 235 px, from x 20 to 940.
        const QRectF cell(20 + i * 235, 30, 215, 430);
        panel(p, cell, c.light, 18);
        badge(p, QPointF(cell.left() + 26, cell.top() + 26), 20, QString::number(i + 1), c.main);
        // The floor is 30 px above the cell bottom, at y 430. The pose is the same in every cell,
        // only shifted.
        const double floor = cell.bottom() - 30;
        Pose s{QPointF(cell.left() + 70, floor - 210), QPointF(cell.left() + 70, floor - 180), QPointF(cell.left() + 70, floor - 100),
               QPointF(cell.left() + 60, floor - 50), QPointF(cell.left() + 85, floor - 50), QPointF(cell.left() + 55, floor),
               QPointF(cell.left() + 95, floor), QPointF(cell.left() + 100, floor - 150), QPointF(cell.left() + 118, floor - 130)};
        figure(p, s, c.dark, 12);
        // mirrored, so that the hose points at the fire on the right
        p.save();
        p.translate(cell.left() + 125, 0);
        p.scale(-1, 1);
        extinguisher(p, QRectF(-25, floor - 150, 50, 110));
        p.restore();
        // Step 1 circles the pin at (left + 140, floor - 146) and adds an arrow pointing up and to
        // the right.
        if (i == 0) {
            p.setPen(QPen(Ink::amber, 4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(cell.left() + 140, floor - 146), 14, 14);
            arrow(p, QPointF(cell.left() + 150, floor - 150), QPointF(cell.left() + 195, floor - 190), Ink::amber, 4, 12);
        }
        // The steps add up: from step 2 on there is a tray with a fire on the right, and from step
        // 3 on a white discharge cloud. The flame's bottom edge is at floor - 70 + 52 = floor -
        // 18, where the step 2 arrow aims.
        if (i >= 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(Ink::steel);
            p.drawRect(QRectF(cell.right() - 70, floor - 20, 60, 20));
            flame(p, QRectF(cell.right() - 62, floor - 70, 44, 52), QColor(0xF2, 0x6B, 0x1D), Ink::yellow);
        }
        if (i >= 2) {
            p.setBrush(alpha(Qt::white, 0.85));
            for (int k = 0; k < 5; ++k) p.drawEllipse(QPointF(cell.left() + 140 + k * 12, floor - 60 + k * 6), 8 + k, 8 + k);
        }
        if (i == 1) arrow(p, QPointF(cell.left() + 130, floor - 70), QPointF(cell.right() - 48, floor - 18), Ink::amber, 4, 12);
        // Two overlapping arrows in opposite directions, one from right - 40 to right - 80 and one
        // from right - 60 to right - 20, show the side-to-side sweep.
        if (i == 3) {
            arrow(p, QPointF(cell.right() - 40, floor - 90), QPointF(cell.right() - 80, floor - 90), Ink::amber, 4, 12);
            arrow(p, QPointF(cell.right() - 60, floor - 90), QPointF(cell.right() - 20, floor - 90), Ink::amber, 4, 12);
        }
        text(p, QRectF(cell.left() + 6, cell.bottom() + 8, cell.width() - 12, 60), steps.at(i), 20, c.dark);
    }
    // Two arrows over the same span in opposite directions form one double-headed arrow. The tag
    // at its middle, x 480, is drawn last, on top.
    arrow(p, QPointF(300, 560), QPointF(660, 560), Ink::grey, 4, 12);
    arrow(p, QPointF(660, 560), QPointF(300, 560), Ink::grey, 4, 12);
    tag(p, QPointF(480, 560), QStringLiteral("a 2 o 3 metros del fuego"), 18, Ink::ink, Qt::white);
}

// A spill kit for a paint store: the open container in the middle and what it holds around it.
void kitAntiderrame(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    panel(p, QRectF(0, 0, 960, 600), c.light, 0);
    // The seed keeps the spilled grains of absorbent the same on every render; the generator is
    // used only for those grains.
    QRandomGenerator rng(17);

    // the container: a yellow bin with its lid thrown back
    const QRectF bin(385, 200, 190, 200);
    // The lid is drawn in a frame moved to just above the bin's top-left corner and rotated -24°,
    // so the panel from y -26 to 0 tips back from that corner. restore drops the transform before
    // the body is drawn.
    p.save();
    p.translate(bin.left() + 6, bin.top() - 4);
    p.rotate(-24);
    panel(p, QRectF(0, -26, bin.width() - 12, 26), Ink::yellow.darker(112), 6);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::yellow);
    // The body is a trapezoid that narrows by 14 px on each side at the bottom.
    p.drawPolygon(QPolygonF({bin.topLeft(), bin.topRight(), bin.bottomRight() - QPointF(14, 0), bin.bottomLeft() + QPointF(14, 0)}));
    p.setBrush(Ink::ink.lighter(140));
    p.drawRoundedRect(QRectF(bin.left() + 6, bin.top() - 6, bin.width() - 12, 20), 6, 6); // the open mouth
    p.setBrush(Ink::yellow.darker(112));
    // A darker band runs 150 px down; the white label sits above it, at 52..126.
    p.drawRect(QRectF(bin.left() + 4, bin.top() + 150, bin.width() - 8, 10));
    panel(p, QRectF(bin.left() + 22, bin.top() + 52, bin.width() - 44, 74), Qt::white, 6);
    text(p, QRectF(bin.left() + 22, bin.top() + 52, bin.width() - 44, 74), QStringLiteral("KIT\nANTIDERRAME"), 19, Ink::ink, QFont::Black);
    // a pad and the end of a barrier showing over the rim
    p.setBrush(QColor(0xF2, 0xF0, 0xEA));
    p.drawRect(QRectF(bin.left() + 40, bin.top() - 26, 50, 24));
    p.setPen(QPen(QColor(0xE6, 0xE1, 0xD4), 20, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(bin.left() + 120, bin.top() - 2), QPointF(bin.left() + 150, bin.top() - 30));

    // barriers: long stuffed socks, one curled
    QPainterPath sock;
    sock.moveTo(60, 170);
    sock.cubicTo(110, 80, 220, 210, 300, 120);
    p.setPen(QPen(QColor(0xB9, 0xB3, 0xA6), 38, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sock);
    // The sock is stroked twice, 38 px dark and then 32 px light, which leaves a 3 px dark edge on
    // each side as its outline.
    p.setPen(QPen(QColor(0xEE, 0xEA, 0xDF), 32, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(sock);
    p.setPen(QPen(QColor(0xC9, 0xC3, 0xB5), 2));
    // Nine seams are placed at 10 % steps along the path. angleAtPercent gives degrees
    // counterclockwise, so the on-screen tangent is (cos a, -sin a) and (sin a, cos a) is
    // perpendicular to it. At length 15 each way, a seam is 30 px long, about the sock's width.
    for (int k = 1; k < 10; ++k) {
        const QPointF at = sock.pointAtPercent(k / 10.0);
        const double a = sock.angleAtPercent(k / 10.0) * M_PI / 180;
        const QPointF across(std::sin(a) * 15, std::cos(a) * 15);
        p.drawLine(at - across, at + across);
    }

    // pads: a stack of white squares with their quilted dimples
    for (int k = 3; k >= 0; --k) {
        const QRectF pad(70 + k * 10, 250 - k * 8, 150, 110);
        p.setPen(QPen(Ink::line, 2));
        p.setBrush(k == 0 ? Qt::white : QColor(0xF2, 0xF0, 0xEA));
        p.drawRect(pad);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::line);
    // The 4 by 5 dimple grid, x 88..200 and y 268..343, lies on the front pad (70..220 by
    // 250..360).
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 5; ++k) p.drawEllipse(QPointF(88 + k * 28, 268 + r * 25), 3, 3);

    // mineral absorbent: a sack with a few grains spilled in front
    QPainterPath sack;
    // The sack outline has a curved top, two nearly vertical sides and a curved bottom, closed
    // back to the start.
    sack.moveTo(78, 430);
    sack.quadTo(150, 412, 222, 430);
    sack.lineTo(232, 540);
    sack.quadTo(150, 556, 68, 540);
    sack.closeSubpath();
    p.setBrush(Ink::cardboard);
    p.drawPath(sack);
    p.setBrush(Ink::cardboard.darker(115));
    p.drawRoundedRect(QRectF(72, 418, 156, 22), 6, 6); // the folded top
    panel(p, QRectF(95, 460, 110, 46), Qt::white, 4);
    text(p, QRectF(95, 460, 110, 46), QStringLiteral("ABSORBENTE\nMINERAL"), 12, Ink::ink, QFont::Black);
    p.setPen(Qt::NoPen);
    // Sixty grains lie in front of the sack, within x 240..309 and y 520..549. Every third one (k
    // divisible by 3) is lighter. The double bounded calls give radii of 2..4.5 across and 2..4
    // down.
    for (int k = 0; k < 60; ++k) {
        p.setBrush(k % 3 ? QColor(0x9C, 0x96, 0x8A) : QColor(0xC4, 0xBD, 0xAE));
        p.drawEllipse(QPointF(240 + rng.bounded(70), 520 + rng.bounded(30)), 2 + rng.bounded(2.5), 2 + rng.bounded(2.0));
    }

    // plastic shovel and broom that make no sparks
    const QColor plastic(0xE5, 0x6B, 0x1F);
    // The shovel is a handle line and then a blade; below it, the broom is a handle, a head and a
    // fan of bristles.
    p.setPen(QPen(plastic.darker(130), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(340, 455), QPointF(500, 455));
    p.setPen(Qt::NoPen);
    p.setBrush(plastic);
    p.drawPolygon(QPolygonF({QPointF(490, 432), QPointF(570, 426), QPointF(580, 484), QPointF(490, 478)}));
    p.setPen(QPen(plastic.darker(130), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(340, 515), QPointF(500, 515));
    p.setPen(Qt::NoPen);
    p.setBrush(plastic);
    p.drawRoundedRect(QRectF(496, 498, 24, 34), 4, 4);
    p.setPen(QPen(plastic.lighter(125), 3, Qt::SolidLine, Qt::RoundCap));
    // Bristles start at x 520, spaced 4 px apart (y 500..532), and end at x 580, spaced 7 px apart
    // (y 490..546), so they fan out.
    for (int k = 0; k < 9; ++k) p.drawLine(QPointF(520, 500 + k * 4), QPointF(580, 490 + k * 7));

    // waste bags, tied at the neck, one with its label
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 2; ++k) {
        // The bags sit at x 640 and 724. Each body, neck, set of gathered ends and tie is placed
        // relative to that left edge.
        const double x = 640 + k * 84; // left edge of the bag
        QPainterPath bag;
        bag.moveTo(x + 8, 562);
        bag.quadTo(x - 10, 500, x + 30, 462);
        bag.lineTo(x + 56, 462);
        bag.quadTo(x + 96, 500, x + 78, 562);
        bag.closeSubpath();
        const QColor plasticBag = k ? QColor(0x4A, 0x52, 0x58) : QColor(0x3A, 0x40, 0x46);
        p.setBrush(plasticBag);
        p.drawPath(bag);
        // The gathered ends sit above the neck; the tie is drawn after them, over the join.
        p.drawPolygon(QPolygonF({QPointF(x + 32, 464), QPointF(x + 18, 432), QPointF(x + 43, 452), QPointF(x + 68, 432), QPointF(x + 54, 464)})); // gathered ends
        p.setBrush(Ink::yellow);
        p.drawRoundedRect(QRectF(x + 28, 456, 30, 10), 4, 4); // tie
    }
    // The label with its flame pictogram, x 650..716, fits within the first bag's bottom corners
    // at 648..718.
    panel(p, QRectF(650, 494, 66, 50), Qt::white, 4);
    hazard(p, QPointF(683, 519), 34, Hazard::Flame);

    // personal protection
    glove(p, QRectF(630, 40, 78, 120), QColor(0x3B, 0x7D, 0xD8));
    glove(p, QRectF(700, 56, 78, 120), QColor(0x2F, 0x6A, 0xC0));
    goggles(p, QRectF(800, 70, 130, 50), Ink::ink);
    respirator(p, QRectF(790, 250, 150, 125), QColor(0x5E, 0x66, 0x70), QColor(0xEC, 0xEC, 0xE6));

    // barrier tape to close off the area, half unrolled
    p.save();
    // The tape is drawn in a frame moved to (330, 40): a 220 by 26 yellow strip, 11 slanted black
    // stripes 22 px apart, and the roll at its right end. The roll's hole is filled with c.light,
    // the same colour as the background. restore drops the translation.
    p.translate(330, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::yellow);
    p.drawRect(QRectF(0, 0, 220, 26));
    p.setBrush(Ink::ink);
    for (int k = 0; k < 11; ++k) p.drawPolygon(QPolygonF({QPointF(k * 22, 26), QPointF(k * 22 + 11, 26), QPointF(k * 22 + 24, 0), QPointF(k * 22 + 13, 0)}));
    p.setBrush(Ink::yellow.darker(115));
    p.drawEllipse(QPointF(232, 13), 30, 30);
    p.setBrush(c.light);
    p.drawEllipse(QPointF(232, 13), 12, 12);
    p.restore();

    // Each label point sits near the item it names; the tags are drawn last, over everything else.
    const QList<QPair<QPointF, QString>> labels = {
        {QPointF(175, 215), QStringLiteral("Barreras absorbentes")}, {QPointF(150, 388), QStringLiteral("Paños absorbentes")},
        {QPointF(160, 578), QStringLiteral("Absorbente mineral")},    {QPointF(445, 105), QStringLiteral("Cinta para aislar la zona")},
        {QPointF(440, 568), QStringLiteral("Pala y escoba antichispa")}, {QPointF(720, 578), QStringLiteral("Bolsas con etiqueta")},
        {QPointF(710, 205), QStringLiteral("Guantes de nitrilo")},   {QPointF(850, 152), QStringLiteral("Gafas de protección")},
        {QPointF(860, 400), QStringLiteral("Respirador")}};
    for (const auto& l : labels) tag(p, l.first, l.second, 18, c.main, Qt::white);
}

} // namespace

// The first entry is written under a1691, the area whose palette tableroSemaforo uses.
// pictogramasSga is 760 tall to fit its three rows; every other image is 960 by 600. Entries are
// appended in the order listed.
void addSafetyImages(QList<LessonImage>& out) {
    out << LessonImage{QStringLiteral("a1691/tablero-semaforo.webp"), 960, 600, tableroSemaforo}
        << LessonImage{QStringLiteral("a1702/sds-secciones.webp"), 960, 600, sdsSecciones}
        << LessonImage{QStringLiteral("a1702/pictogramas-sga.webp"), 960, 760, pictogramasSga}
        << LessonImage{QStringLiteral("a1702/etiqueta-sga.webp"), 960, 600, etiquetaSga}
        << LessonImage{QStringLiteral("a1702/ventilacion-cruzada.webp"), 960, 600, ventilacionCruzada}
        << LessonImage{QStringLiteral("a1702/epp-kit.webp"), 960, 600, eppKit}
        << LessonImage{QStringLiteral("a1702/respirador-media-cara.webp"), 960, 600, respiradorMediaCara}
        << LessonImage{QStringLiteral("a1702/levantamiento-correcto.webp"), 960, 600, levantamientoCorrecto}
        << LessonImage{QStringLiteral("a1702/trapos-autocombustion.webp"), 960, 600, traposAutocombustion}
        << LessonImage{QStringLiteral("a1702/triangulo-fuego.webp"), 960, 600, trianguloFuego}
        << LessonImage{QStringLiteral("a1702/extintor-pasos.webp"), 960, 600, extintorPasos}
        << LessonImage{QStringLiteral("a1702/kit-antiderrame.webp"), 960, 600, kitAntiderrame};
}

} // namespace pic
