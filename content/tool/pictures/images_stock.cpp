// Lesson images of the stock and warehouse area (a1682).
#include "pictures.h"

#include "app_theme.h"

namespace pic {

namespace {

const AreaColors& colors() {
    static const AreaColors c = areaColors(QStringLiteral("a1682"));
    return c;
}

// Fills a rounded rectangle with no outline. The painter keeps the null pen and the fill brush
// afterwards, so any caller that wants an outline or a different fill must set the pen or brush
// again after calling this.
void panel(QPainter& p, const QRectF& r, const QColor& fill, double radius = 14) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Five stations of goods reception joined by arrows.
void recepcionFlujo(Canvas& cv) {
    // The five stations sit in cells 160 wide and 188 apart: x = 20, 208, 396, 584 and 772. The
    // last cell ends at 932, and each 28-pixel gap between cells holds one connecting arrow.
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QStringList names = {QStringLiteral("Andén"), QStringLiteral("Control del remito"), QStringLiteral("Conteo de bultos"),
                               QStringLiteral("Inspección de envases"), QStringLiteral("Ubicación")};
    for (int i = 0; i < 5; ++i) {
        const QRectF cell(20 + i * 188, 110, 160, 260);
        panel(p, cell, c.light, 18);
        badge(p, QPointF(cell.left() + 22, cell.top() + 22), 17, QString::number(i + 1), c.main);
        // m is the anchor point for each station's drawing: the horizontal centre of the cell, 105
        // below its top. Every case in the switch offsets its shapes from m, so moving a cell
        // moves its drawing with it.
        const QPointF m(cell.center().x(), cell.top() + 105);
        switch (i) {
        case 0: truck(p, QRectF(m.x() - 65, m.y() - 40, 130, 80), c.main, Qt::white); break;
        case 1: clipboard(p, QRectF(m.x() - 40, m.y() - 55, 80, 105), c.main); break;
        // Three boxes: two side by side on the bottom row and one centred above them, with a count
        // badge of 3 next to the pile.
        case 2:
            box(p, QRectF(m.x() - 60, m.y() - 6, 56, 52));
            box(p, QRectF(m.x() + 2, m.y() - 6, 56, 52));
            box(p, QRectF(m.x() - 28, m.y() - 58, 56, 52));
            badge(p, QPointF(m.x() + 50, m.y() - 50), 16, QStringLiteral("3"), Ink::ink);
            break;
        case 3:
            can(p, QRectF(m.x() - 50, m.y() - 40, 60, 80), Ink::steel.lighter(115), c.main);
            magnifier(p, QPointF(m.x() + 18, m.y() - 8), 30, Ink::ink);
            break;
        case 4:
            shelf(p, QRectF(m.x() - 60, m.y() - 60, 120, 120), 2, c.dark);
            box(p, QRectF(m.x() - 50, m.y() - 50, 46, 46));
            can(p, QRectF(m.x() + 6, m.y() + 12, 38, 46), Ink::steel.lighter(115), c.main);
            break;
        }
        text(p, QRectF(cell.left() + 4, cell.bottom() - 56, cell.width() - 8, 54), names.at(i), 18, c.dark);
        // Only the first four cells get an arrow, because the fifth station has no next cell to
        // point to. The arrow runs from 2 to 27 pixels past the cell's right edge, inside the gap
        // before the next cell.
        if (i < 4) arrow(p, QPointF(cell.right() + 2, cell.center().y()), QPointF(cell.right() + 27, cell.center().y()), Ink::amber, 6, 14);
    }
    text(p, QRectF(20, 30, 920, 60), QStringLiteral("Del camión al estante, sin saltear controles"), 26, c.dark, QFont::Black);
}

// Draws a can and then marks one of two kinds of damage on it. When rimDent is true it draws a
// notch in the top rim; otherwise it draws a small dent low on the body.
void dentedCan(QPainter& p, const QRectF& r, const QColor& label, bool rimDent) {
    can(p, r, Ink::steel.lighter(115), label);
    p.setPen(Qt::NoPen);
    if (rimDent) {
        // the rim pushed in: a dark notch in the closing ring
        const double x = r.left() + r.width() * 0.62;
        p.setBrush(Ink::ink);
        p.drawPolygon(QPolygonF({QPointF(x - 16, r.top()), QPointF(x + 16, r.top()), QPointF(x + 3, r.top() + r.height() * 0.16)}));
        p.setBrush(alpha(Ink::ink, 0.35));
        p.drawEllipse(QPointF(x + 2, r.top() + r.height() * 0.2), 16, 10);
    } else {
        // a shallow dent on the body: shadow and highlight
        const QPointF c(r.left() + r.width() * 0.35, r.top() + r.height() * 0.82);
        p.setBrush(alpha(Ink::ink, 0.28));
        p.drawEllipse(c, r.width() * 0.16, r.height() * 0.07);
        p.setBrush(alpha(Qt::white, 0.6));
        p.drawEllipse(c + QPointF(3, 4), r.width() * 0.1, r.height() * 0.035);
    }
}

// What is accepted and what is rejected at reception.
void latasAceptarRechazar(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // The two tinted halves are each 440 wide, with a 40-pixel gutter between them. The accepted
    // cases go in the left half and the rejected ones in the right half.
    panel(p, QRectF(20, 20, 440, 560), alpha(Ink::green, 0.08), 20);
    panel(p, QRectF(500, 20, 440, 560), alpha(Ink::red, 0.08), 20);
    checkMark(p, QPointF(70, 70), 30);
    text(p, QRectF(110, 45, 320, 50), QStringLiteral("Se acepta"), 28, Ink::green, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
    crossMark(p, QPointF(550, 70), 30);
    text(p, QRectF(590, 45, 320, 50), QStringLiteral("Se rechaza"), 28, Ink::red, QFont::Black, Qt::AlignLeft | Qt::AlignVCenter);
    dentedCan(p, QRectF(70, 170, 140, 170), c.main, false);
    text(p, QRectF(40, 360, 200, 60), QStringLiteral("abolladura leve en el cuerpo"), 18, Ink::ink);
    bucket(p, QRectF(270, 170, 150, 170), c.main, Ink::paper);
    // The paper-coloured triangle on the bucket's right side is drawn after the bucket so it
    // covers it, showing a label corner that has come loose.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::paper);
    p.drawPolygon(QPolygonF({QPointF(380, 245), QPointF(420, 232), QPointF(412, 275)}));
    text(p, QRectF(250, 360, 200, 60), QStringLiteral("etiqueta despegada"), 18, Ink::ink);
    dentedCan(p, QRectF(540, 170, 110, 140), c.main, true);
    text(p, QRectF(520, 330, 150, 60), QStringLiteral("golpe en el cierre"), 18, Ink::ink);
    // swollen can: bulging sides and lid
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::steel.lighter(110));
    QPainterPath swollen;
    // The straight top and bottom edges run from x 690 to 790. The sides curve outward to about
    // 660 and 820, and the top closes with another outward curve, so the outline looks bulged. The
    // label band (672 to 808) is drawn wider than the straight edges to follow the bulge.
    swollen.moveTo(690, 190);
    swollen.cubicTo(660, 230, 660, 290, 690, 320);
    swollen.lineTo(790, 320);
    swollen.cubicTo(820, 290, 820, 230, 790, 190);
    swollen.cubicTo(770, 170, 710, 170, 690, 190);
    p.drawPath(swollen);
    p.setBrush(c.main);
    p.drawRect(QRectF(672, 235, 136, 45));
    text(p, QRectF(670, 330, 150, 60), QStringLiteral("lata hinchada"), 18, Ink::ink);
    // aerosol with a bent valve
    panel(p, QRectF(845, 210, 60, 150), c.dark, 16);
    p.setBrush(Ink::steel);
    p.drawRect(QRectF(858, 190, 34, 22));
    // The painter is moved to the top centre of the cap (875, 190) and turned 35 degrees. The
    // valve rectangle runs from -24 to 0, so it rises from that point at a tilt. restore() undoes
    // the transform before the captions are drawn.
    p.save();
    p.translate(875, 190);
    p.rotate(35);
    p.drawRect(QRectF(-5, -24, 10, 24));
    p.restore();
    text(p, QRectF(820, 370, 120, 60), QStringLiteral("válvula golpeada"), 18, Ink::ink);
    text(p, QRectF(40, 460, 400, 100), QStringLiteral("Se acepta si el envase cierra bien y no pierde"), 20, Ink::green.darker(120));
    text(p, QRectF(520, 460, 400, 100), QStringLiteral("Se rechaza si puede perder, reventar o no cerrar"), 20, Ink::red.darker(115));
}

// Top view of the warehouse.
void layoutDeposito(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QRectF room(60, 40, 840, 520);
    // The 7-pixel outline is the warehouse wall. Shapes later placed on its edges, such as the
    // loading door at bottom - 10 with height 20, straddle the wall line.
    p.setPen(QPen(Ink::ink, 7));
    p.setBrush(QColor(0xF1, 0xEE, 0xE6));
    p.drawRect(room);
    // loading door and reception
    panel(p, QRectF(90, room.bottom() - 10, 170, 20), Ink::amber, 2);
    panel(p, QRectF(80, 400, 230, 140), alpha(c.main, 0.18), 10);
    text(p, QRectF(80, 405, 230, 40), QStringLiteral("Recepción"), 20, c.dark);
    box(p, QRectF(110, 455, 50, 45));
    box(p, QRectF(170, 455, 50, 45));
    tag(p, QPointF(175, room.bottom() + 24), QStringLiteral("Portón de carga"), 16, Ink::ink, Qt::white);
    // numbered racks in aisles
    for (int i = 0; i < 4; ++i) {
        const QRectF rack(350 + i * 110, 160, 50, 290);
        panel(p, rack, c.main, 4);
        p.setPen(QPen(c.light, 3));
        for (int k = 1; k < 6; ++k) p.drawLine(QPointF(rack.left(), rack.top() + k * 48), QPointF(rack.right(), rack.top() + k * 48));
        badge(p, QPointF(rack.center().x(), rack.top() - 24), 16, QString::number(i + 1), c.dark);
    }
    // flammables room at the back, separated and ventilated
    p.setPen(QPen(Ink::red, 4));
    p.setBrush(alpha(Ink::red, 0.08));
    p.drawRect(QRectF(80, 60, 240, 150));
    hazard(p, QPointF(200, 125), 70, Hazard::Flame);
    text(p, QRectF(80, 170, 240, 36), QStringLiteral("Inflamables"), 19, Ink::red);
    p.setPen(QPen(Ink::sky.darker(130), 3));
    // Four short slanted strokes cross the flammables room's top edge at y 60, from 54 to 66. They
    // mark the ventilation.
    for (int k = 0; k < 4; ++k) p.drawLine(QPointF(100 + k * 16, 54), QPointF(110 + k * 16, 66));
    // tinting corner by the door to the shop floor, and rejected goods hatched
    panel(p, QRectF(770, 250, 110, 150), alpha(Ink::teal, 0.2), 8);
    text(p, QRectF(770, 270, 110, 60), QStringLiteral("Tinto-\nmetría"), 18, Ink::teal.darker(130));
    panel(p, QRectF(880, 270, 20, 110), Ink::amber, 2);
    text(p, QRectF(770, 410, 130, 30), QStringLiteral("puerta al salón →"), 15, Ink::grey);
    p.setPen(QPen(Ink::ink, 2));
    // A diagonal hatch brush with the outline pen marks the rejected-goods area. No solid fill is
    // used, so the floor colour shows through the hatching.
    p.setBrush(QBrush(Ink::ink, Qt::BDiagPattern));
    p.drawRect(QRectF(770, 60, 120, 130));
    tag(p, QPointF(830, 125), QStringLiteral("Rechazos"), 16, Ink::red, Qt::white);
}

// Maximum stacking heights, per kind of package.
void estibaMaxima(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // Every stack grows upward from floor, and the red dashed line at limitY marks the maximum
    // height. The stack sizes are chosen against that line. The third can tops out at 186 and the
    // fourth bucket at 172, both just under 170. The fifth box reaches 180, while the sixth spans
    // 108 to 176 and crosses the line. The tenth bag tops out exactly at 170.
    const double floor = 540;
    const double limitY = 170;
    // 20 L cans: 3
    for (int i = 0; i < 3; ++i) can(p, QRectF(60, floor - (i + 1) * 118, 120, 114), Ink::steel.lighter(115), c.main);
    // buckets: 4
    for (int i = 0; i < 4; ++i) bucket(p, QRectF(250, floor - (i + 1) * 92, 120, 86), c.main, Ink::paper);
    // boxes of 4 L: 5 allowed, the sixth one over the line is forbidden
    for (int i = 0; i < 6; ++i) box(p, QRectF(450, floor - (i + 1) * 72, 120, 68));
    // bags of 25 kg: 10 on a pallet
    pallet(p, QRectF(650, floor - 30, 220, 30));
    // The bags start on top of the pallet at floor - 30. The darker() factor alternates between
    // 100 (unchanged) and 106, so neighbouring bags can be told apart.
    for (int i = 0; i < 10; ++i) panel(p, QRectF(656, floor - 30 - (i + 1) * 34, 208, 32), QColor(0xDD, 0xD3, 0xBE).darker(100 + (i % 2) * 6), 10);
    dashedLine(p, QPointF(30, limitY), QPointF(930, limitY), Ink::red, 4);
    tag(p, QPointF(860, limitY - 22), QStringLiteral("altura máxima"), 18, Ink::red, Qt::white);
    // The forbidden sign is centred on the sixth box. That box spans y 108 to 176, and floor -
    // 6*72 + 34 gives 142.
    forbidden(p, QPointF(510, floor - 6 * 72 + 34), 44);
    const QStringList labels = {QStringLiteral("Latas 20 L: 3"), QStringLiteral("Baldes: 4"), QStringLiteral("Cajas 4 L: 5"), QStringLiteral("Bolsas 25 kg: 10")};
    // Each x is the centre of its column's stack, and each caption is 200 wide centred on that x.
    const double xs[] = {120, 310, 510, 760};
    for (int i = 0; i < 4; ++i) text(p, QRectF(xs[i] - 100, floor + 8, 200, 40), labels.at(i), 19, c.dark);
}

// A yellow safety cabinet for flammables.
void gabineteInflamables(Canvas& cv) {
    QPainter& p = cv.p();
    const QRectF cab(250, 60, 380, 500);
    panel(p, cab, Ink::yellow, 10);
    panel(p, cab.adjusted(20, 20, -20, -20), Ink::yellow.darker(108), 6);
    hazard(p, QPointF(cab.center().x(), 150), 120, Hazard::Flame);
    // shelves with cans on a containment tray
    for (int s = 0; s < 2; ++s) {
        // There are two shelves, at y 300 and 420. Each tray is drawn at y + 80, and each can
        // spans y + 10 to y + 80, so the cans stand on the tray. The four cans start 75 apart at x
        // 300, and the last ends at 585, inside the inner panel.
        const double y = 300 + s * 120;
        panel(p, QRectF(cab.left() + 30, y + 80, cab.width() - 60, 14), QColor(0x5E, 0x64, 0x6A), 3);
        for (int k = 0; k < 4; ++k) can(p, QRectF(cab.left() + 50 + k * 75, y + 10, 60, 70), Ink::steel.lighter(115), QColor(0xB0, 0x3A, 0x2E));
    }
    // "no smoking" sign
    panel(p, QRectF(40, 80, 170, 200), Qt::white, 12);
    forbidden(p, QPointF(125, 160), 56);
    // The cigarette stroke is drawn after the forbidden sign, so it lies on top of the sign. The
    // flat cap keeps the stroke ends square.
    p.setPen(QPen(Ink::ink, 10, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(95, 170), QPointF(150, 150));
    text(p, QRectF(40, 220, 170, 56), QStringLiteral("Prohibido\nfumar"), 19, Ink::red);
    // extinguisher class B on the side
    extinguisher(p, QRectF(700, 260, 110, 260));
    badge(p, QPointF(850, 300), 34, QStringLiteral("B"), Ink::red);
    text(p, QRectF(790, 345, 130, 60), QStringLiteral("fuegos de líquidos"), 17, Ink::grey);
}

// First in, first out on a shelf.
void fifoEstanteria(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // side view: front of the shelf at the right (sales side), back at the left
    panel(p, QRectF(120, 380, 720, 18), c.dark, 3);
    panel(p, QRectF(120, 398, 14, 120), c.dark, 2);
    panel(p, QRectF(826, 398, 14, 120), c.dark, 2);
    for (int i = 0; i < 6; ++i) {
        // The three right-hand cans (index 3 and up) are the old batch. That is the front, on the
        // sales side, so the grey cans with the earlier date are the ones that leave first.
        const bool old = i >= 3;
        const QRectF r(150 + i * 112, 250, 96, 128);
        can(p, r, old ? QColor(0xB9, 0xB9, 0xB6) : Ink::steel.lighter(115), old ? QColor(0x9A, 0x9A, 0x96) : c.main);
        text(p, QRectF(r.left() - 6, r.top() + 52, r.width() + 12, 30), old ? QStringLiteral("03/25") : QStringLiteral("09/25"), 16, Qt::white);
    }
    tag(p, QPointF(310, 215), QStringLiteral("lote nuevo, atrás"), 18, c.main, Qt::white);
    tag(p, QPointF(650, 215), QStringLiteral("lote viejo, adelante"), 18, Ink::grey, Qt::white);
    arrow(p, QPointF(20, 320), QPointF(135, 320), Ink::green, 9, 22);
    text(p, QRectF(10, 340, 130, 36), QStringLiteral("reponer"), 20, Ink::green);
    arrow(p, QPointF(830, 320), QPointF(945, 320), QColor(0x2D, 0x5B, 0xFF), 9, 22);
    text(p, QRectF(830, 340, 120, 36), QStringLiteral("venta"), 20, QColor(0x2D, 0x5B, 0xFF));
    text(p, QRectF(60, 60, 840, 80), QStringLiteral("Lo primero que vence es lo primero que sale"), 28, c.dark, QFont::Black);
}

// Back of a paint label with batch, manufacture and expiry dates.
void etiquetaLote(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QRectF label(100, 60, 520, 480);
    panel(p, label, Qt::white, 12);
    // This outline is drawn after the white panel, because panel removes the pen. The null brush
    // keeps the outline from filling over the panel.
    p.setPen(QPen(Ink::line, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(label, 12, 12);
    panel(p, QRectF(label.left(), label.top(), label.width(), 70), c.main, 12);
    text(p, QRectF(label.left(), label.top(), label.width(), 70), QStringLiteral("Esmalte sintético · 4 L"), 24, Qt::white);
    // body text as grey lines
    p.setBrush(Ink::line);
    for (int i = 0; i < 8; ++i) p.drawRect(QRectF(label.left() + 30, 160 + i * 22, 300 + (i % 3) * 60, 9));
    // ink-jet block
    const QList<QPair<QString, QString>> rows = {{QStringLiteral("LOTE 24-1187B"), QStringLiteral("Número de lote")},
                                                 {QStringLiteral("FAB 14/03/2025"), QStringLiteral("Fecha de fabricación")},
                                                 {QStringLiteral("VTO 14/03/2028"), QStringLiteral("Fecha de vencimiento")}};
    // Each ink-jet row is 44 high, with rows starting 56 apart at y 360. For each row, an arrow
    // runs from x 840 leftward to 12 pixels past the row's right edge (442), and the row's caption
    // is bottom-aligned just above the row's centre line.
    for (int i = 0; i < rows.size(); ++i) {
        const QRectF r(label.left() + 30, 360 + i * 56, 300, 44);
        p.setPen(QPen(Ink::amber, 4));
        p.setBrush(alpha(Ink::amber, 0.12));
        p.drawRoundedRect(r, 8, 8);
        QFont f = corvessa::TextStyles::mono(24);
        f.setBold(true);
        p.setFont(f);
        // The pen is switched from the amber border colour to ink, so that the row text is not
        // drawn in amber.
        p.setPen(Ink::ink);
        p.drawText(r, Qt::AlignCenter, rows.at(i).first);
        arrow(p, QPointF(840, r.center().y()), QPointF(r.right() + 12, r.center().y()), Ink::amber, 4, 14);
        text(p, QRectF(650, r.center().y() - 44, 290, 40), rows.at(i).second, 19, Ink::ink, QFont::Bold, Qt::AlignLeft | Qt::AlignBottom);
    }
}

// Cumulative ABC curve.
void curvaAbc(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QRectF plot(120, 60, 760, 420);
    // at() maps fractions from 0 to 1 onto the plot, with y growing upward. For example, at(0.2,
    // 0.75) gives (120 + 152, 480 - 315) = (272, 165).
    auto at = [&](double x, double y) { return QPointF(plot.left() + plot.width() * x, plot.bottom() - plot.height() * y); };
    const QColor zones[] = {c.main, mix(c.main, Qt::white, 0.4), mix(c.main, Qt::white, 0.7)};
    // The cut values are the zone borders on the product axis. Zone i covers cut[i] to cut[i + 1]:
    // A is 0 to 0.2, B is 0.2 to 0.5 and C is 0.5 to 1, each shaded at full plot height.
    const double cut[] = {0, 0.2, 0.5, 1.0};
    const QStringList names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(zones[i], 0.35));
        p.drawRect(QRectF(at(cut[i], 1), at(cut[i + 1], 0)));
        text(p, QRectF(at(cut[i], 0.18), at(cut[i + 1], 0.02)), names.at(i), 44, c.dark, QFont::Black);
    }
    // the curve: 75 % of the value in 20 % of the products, 95 % in 50 %
    QPainterPath curve;
    // There are three cubic segments, each ending on the next corner point: (0.2, 0.75), (0.5,
    // 0.95) and (1, 1). So the curve passes exactly through the values the dashed guides and the
    // 75 % tag point to.
    curve.moveTo(at(0, 0));
    curve.cubicTo(at(0.05, 0.45), at(0.12, 0.68), at(0.2, 0.75));
    curve.cubicTo(at(0.3, 0.86), at(0.4, 0.92), at(0.5, 0.95));
    curve.cubicTo(at(0.7, 0.98), at(0.85, 0.995), at(1, 1));
    p.setPen(QPen(c.dark, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    dashedLine(p, at(0, 0.75), at(0.2, 0.75), Ink::ink, 2);
    dashedLine(p, at(0.2, 0), at(0.2, 0.75), Ink::ink, 2);
    tag(p, at(0.2, 0.75) + QPointF(70, 30), QStringLiteral("75 %"), 20, Ink::ink, Qt::white);
    p.setPen(QPen(Ink::ink, 3));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // This loop labels both axes in steps of 25, five labels each. The y labels are right-aligned
    // 10 pixels left of the axis.
    for (int v = 0; v <= 100; v += 25) {
        text(p, QRectF(at(v / 100.0, 0) + QPointF(-30, 6), QSizeF(60, 26)), QString::number(v) + QStringLiteral(" %"), 16, Ink::grey);
        text(p, QRectF(at(0, v / 100.0) + QPointF(-80, -13), QSizeF(70, 26)), QString::number(v) + QStringLiteral(" %"), 16, Ink::grey, QFont::Bold, Qt::AlignRight);
    }
    text(p, QRectF(plot.left(), plot.bottom() + 36, plot.width(), 34), QStringLiteral("% de los productos"), 20, Ink::ink);
    p.save();
    // The painter is moved to x 30 at the plot's vertical centre and turned -90 degrees. The
    // rectangle from -150 to 150 is centred on that point, so the axis title reads bottom to top
    // beside the axis.
    p.translate(30, plot.center().y());
    p.rotate(-90);
    text(p, QRectF(-150, -16, 300, 32), QStringLiteral("% del valor vendido"), 20, Ink::ink);
    p.restore();
}

// Tinting bases: less white pigment and more room for colourant from pastel to clear.
void basesTintometricas(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QStringList names = {QStringLiteral("Pastel"), QStringLiteral("Media"), QStringLiteral("Profunda"), QStringLiteral("Transparente")};
    const QColor drops[] = {QColor(0xE8, 0xA0, 0x98), QColor(0xD0, 0x55, 0x48), QColor(0xA5, 0x24, 0x1E), QColor(0x6E, 0x0E, 0x0C)};
    for (int i = 0; i < 4; ++i) {
        // The cans are 225 apart, at x 70, 295, 520 and 745.
        const QRectF body(70 + i * 225, 200, 170, 260);
        // cut of the can: wall, content and headspace
        p.setPen(QPen(Ink::steel.darker(120), 6));
        p.setBrush(QColor(0xDC, 0xE3, 0xEA)); // the empty space over the base
        p.drawRoundedRect(body, 8, 8);
        // The fill level drops by 6 % per base: 0.86, 0.80, 0.74 and 0.68 of the can height. The
        // space left above is headspace for colourant. For Pastel, the content runs from 460 -
        // 223.6 = 236.4 down to 454, stopping 6 above the bottom inside the wall.
        const double level = 0.86 - i * 0.06;
        const QRectF content(body.left() + 6, body.bottom() - body.height() * level, body.width() - 12, body.height() * level - 6);
        p.setPen(Qt::NoPen);
        // The base colour blends from white towards grey in steps of i / 3 (0, 1/3, 2/3). The
        // clear base at index 3 then overrides its own colour.
        p.setBrush(mix(Qt::white, QColor(0xC9, 0xC8, 0xC2), i / 3.0));
        if (i == 3) p.setBrush(QColor(0xE9, 0xE6, 0xD6)); // clear base: the colour of the can shows through
        p.drawRect(content);
        p.setPen(QPen(Ink::grey, 2, Qt::DashLine));
        p.drawLine(QPointF(body.left() + 8, content.top()), QPointF(body.right() - 8, content.top()));
        // Drops grow from 30 to 60 across the four bases. The drop rectangle runs from 150 -
        // 1.3·size to 150 + 0.05·size, so every drop ends at about y 150 however large it is.
        const double size = 30 + i * 10;
        drop(p, QRectF(body.center().x() - size / 2, 150 - size * 1.3, size, size * 1.35), drops[i]);
        text(p, QRectF(body.left() - 20, 470, body.width() + 40, 40), names.at(i), 24, c.dark, QFont::Black);
    }
    arrow(p, QPointF(100, 540), QPointF(860, 540), Ink::faint, 4, 14);
    text(p, QRectF(70, 550, 820, 40), QStringLiteral("menos blanco en la base, más lugar para el colorante"), 19, Ink::grey);
}

} // namespace

// Appends one entry for each drawing function in this file, nine in total, in the order shown.
// Each entry pairs the function with a path under a1682 and two numbers. The second number is 400
// or 560 only for recepcionFlujo and fifoEstanteria, whose drawings end higher on the page than
// those of the others.
void addStockImages(QList<LessonImage>& out) {
    out << LessonImage{QStringLiteral("a1682/recepcion-flujo.webp"), 960, 400, recepcionFlujo}
        << LessonImage{QStringLiteral("a1682/latas-aceptar-rechazar.webp"), 960, 600, latasAceptarRechazar}
        << LessonImage{QStringLiteral("a1682/layout-deposito.webp"), 960, 600, layoutDeposito}
        << LessonImage{QStringLiteral("a1682/estiba-maxima.webp"), 960, 600, estibaMaxima}
        << LessonImage{QStringLiteral("a1682/gabinete-inflamables.webp"), 960, 600, gabineteInflamables}
        << LessonImage{QStringLiteral("a1682/fifo-estanteria.webp"), 960, 560, fifoEstanteria}
        << LessonImage{QStringLiteral("a1682/etiqueta-lote.webp"), 960, 600, etiquetaLote}
        << LessonImage{QStringLiteral("a1682/curva-abc.webp"), 960, 600, curvaAbc}
        << LessonImage{QStringLiteral("a1682/bases-tintometricas.webp"), 960, 600, basesTintometricas};
}

} // namespace pic
