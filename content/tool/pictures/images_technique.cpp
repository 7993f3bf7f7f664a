// Lesson images of the application technique area (a1678).
#include "pictures.h"

namespace pic {

namespace {

// Function-local static, so the area's colours are looked up once, on the first call, and every
// picture below shares that one copy.
const AreaColors& colors() {
    static const AreaColors c = areaColors(QStringLiteral("a1678"));
    return c;
}

// Leaves the painter with no pen and the given brush and does not save or restore. Later plain
// drawRect calls in the same picture rely on that to draw shapes without outlines. A radius of 0
// gives square corners, which the full-width backgrounds use.
void panel(QPainter& p, const QRectF& r, const QColor& fill, double radius = 14) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Where the damp comes from: through the roof, up from the ground, or from the air inside.
void tiposHumedad(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // sky, ground and the cut of a one-storey house
    panel(p, QRectF(0, 0, 960, 470), QColor(0xE6, 0xF1, 0xF8), 0);
    panel(p, QRectF(0, 470, 960, 130), QColor(0x9C, 0x7A, 0x55), 0);
    p.setBrush(QColor(0x8A, 0x8A, 0x86));
    p.drawRect(QRectF(90, 130, 780, 26));   // slab
    p.drawRect(QRectF(90, 156, 28, 314));   // walls
    p.drawRect(QRectF(842, 156, 28, 314));
    p.drawRect(QRectF(520, 156, 22, 314));  // inner wall
    p.setBrush(Ink::wall);
    // Wall colour fills the two rooms between the grey walls: x 118–520 to the left of the inner
    // wall (520–542) and x 542–842 to the right of it.
    p.drawRect(QRectF(118, 156, 402, 314));
    p.drawRect(QRectF(542, 156, 300, 314));
    // 1 leak: rain through a crack of the slab
    p.setPen(QPen(Ink::ink, 3));
    // The zigzag crack runs from the top of the slab (y 130) to its underside (y 156), which is
    // where the falling drops below continue.
    p.drawPolyline(QPolygonF({QPointF(300, 130), QPointF(310, 140), QPointF(302, 148), QPointF(312, 156)}));
    p.setPen(Qt::NoPen);
    // Six drops above the slab. x steps by 24 px from 250, and the height cycles through 50, 68
    // and 86 with i % 3.
    for (int i = 0; i < 6; ++i) drop(p, QRectF(250 + i * 24, 50 + (i % 3) * 18, 14, 20), QColor(0x3F, 0x8F, 0xCF));
    drop(p, QRectF(303, 170, 14, 20), QColor(0x3F, 0x8F, 0xCF));
    drop(p, QRectF(306, 205, 12, 17), QColor(0x3F, 0x8F, 0xCF));
    // A translucent stain on the ceiling, just under the crack.
    p.setBrush(alpha(QColor(0x6B, 0x5B, 0x3E), 0.35));
    p.drawEllipse(QRectF(262, 152, 100, 30));
    tag(p, QPointF(400, 100), QStringLiteral("1 · Filtración"), 20, c.main, Qt::white);
    // 2 rising damp at the foot of the wall, with salts
    p.setBrush(alpha(QColor(0x6B, 0x5B, 0x3E), 0.3));
    p.drawRect(QRectF(118, 380, 140, 90));
    p.setBrush(Qt::white);
    // The fixed seed makes the scattered dots identical on every render. The same generator is
    // reused for the dark dots further down, so changing the count or ranges here also moves those
    // dots.
    QRandomGenerator rng(5);
    // Forty dots in a 130 × 14 strip along the top edge of the damp patch at y 380.
    for (int i = 0; i < 40; ++i) p.drawEllipse(QPointF(122 + rng.bounded(130), 380 + rng.bounded(14)), 2.5, 2);
    // Three arrows at x 100, 116 and 132 rise from the ground at y 540 to y 400, over the left
    // outer wall.
    for (int i = 0; i < 3; ++i) arrow(p, QPointF(100 + i * 16, 540), QPointF(100 + i * 16, 400), QColor(0x3F, 0x8F, 0xCF), 4, 12);
    tag(p, QPointF(200, 520), QStringLiteral("2 · Capilaridad"), 20, c.main, Qt::white);
    // 3 condensation in a bathroom without a window
    p.setPen(QPen(alpha(Ink::grey, 0.7), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Three S-shaped strokes, 50 px apart, rise from the bathtub at y 440 to y 320.
    for (int i = 0; i < 3; ++i) {
        QPainterPath steam;
        steam.moveTo(640 + i * 50, 440);
        steam.cubicTo(620 + i * 50, 400, 660 + i * 50, 370, 640 + i * 50, 320);
        p.drawPath(steam);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The bathtub is drawn after the steam so that it covers the lower ends of the strokes.
    p.drawRoundedRect(QRectF(600, 420, 180, 50), 20, 20); // bathtub
    // Ten droplets along the ceiling of the right room, alternating 6 px in height.
    for (int i = 0; i < 10; ++i) drop(p, QRectF(560 + i * 28, 160 + (i % 2) * 6, 9, 13), QColor(0x3F, 0x8F, 0xCF));
    p.setBrush(QColor(0x22, 0x26, 0x22));
    // Multiplying two uniform draws skews the offset toward 0. The dark dots therefore crowd
    // against x 835, next to the right outer wall, and thin out over 60 px to the left; y spans
    // 162–222, just below the slab.
    for (int i = 0; i < 45; ++i) p.drawEllipse(QPointF(835 - rng.bounded(60.0) * rng.bounded(1.0), 162 + rng.bounded(60)), 2.5, 2.5);
    tag(p, QPointF(700, 230), QStringLiteral("3 · Condensación"), 20, c.main, Qt::white);
}

// Five sandpaper grits from coarse to fine, and a magnifier on 40 and 400.
void granosDeLija(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    title(p, cv.width(), QStringLiteral("Del grano grueso al fino"), c.dark);
    // One label per sheet. The loop below indexes this array with i, so its length has to match
    // the loop's count of 5.
    const int grits[] = {40, 80, 150, 220, 400};
    QRandomGenerator rng(3);
    for (int i = 0; i < 5; ++i) {
        // Sheets sit at x 40 + i·180 and are 160 wide, leaving 20 px gaps; the fifth sheet ends at
        // x 920.
        const QRectF sheet(40 + i * 180, 80, 160, 250);
        // darker(100) leaves the colour unchanged, so sheet 0 shows the base tone and each
        // following sheet is 4 % darker than the previous one.
        panel(p, sheet, QColor(0xC9, 0xA8, 0x72).darker(100 + i * 4), 8);
        // Grain radius shrinks while the count grows. For i 0 that is radius 7 with 60 grains; for
        // i 4 it is radius 1.6 with 420 grains.
        const double dot = 7.0 - i * 1.35;
        const int count = 60 + i * 90;
        p.setBrush(QColor(0x5A, 0x45, 0x2A));
        // Grain centres stay 8 px inside the sheet (144 = 160 − 16, 234 = 250 − 16). The generator
        // continues from sheet to sheet, so every sheet's pattern depends on the ones before it.
        for (int k = 0; k < count; ++k) p.drawEllipse(QPointF(sheet.left() + 8 + rng.bounded(144), sheet.top() + 8 + rng.bounded(234)), dot, dot * 0.8);
        badge(p, QPointF(sheet.center().x(), 370), 38, QString::number(grits[i]), c.main);
    }
    text(p, QRectF(40, 420, 340, 30), QStringLiteral("← grueso: quita material"), 20, Ink::grey, QFont::Bold, Qt::AlignLeft);
    text(p, QRectF(580, 420, 340, 30), QStringLiteral("fino: alisa entre manos →"), 20, Ink::grey, QFont::Bold, Qt::AlignRight);
    // magnified comparison
    for (int i = 0; i < 2; ++i) {
        const QPointF at(330 + i * 300, 505);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC9, 0xA8, 0x72));
        p.drawEllipse(at, 50, 50);
        p.setBrush(QColor(0x5A, 0x45, 0x2A));
        const double dot = i == 0 ? 12 : 3;
        for (int k = 0; k < (i == 0 ? 14 : 120); ++k) {
            // Taking the square root of a uniform value before scaling to the 40 px radius spreads
            // the grains evenly over the disc's area instead of bunching them at the centre. The
            // angle covers about one full turn.
            const double a = rng.bounded(6.283), r = std::sqrt(rng.bounded(1.0)) * 40;
            p.drawEllipse(at + QPointF(std::cos(a) * r, std::sin(a) * r), dot, dot * 0.8);
        }
        magnifier(p, at, 52, Ink::ink);
        text(p, QRectF(at.x() + 70, at.y() - 20, 120, 40), i == 0 ? QStringLiteral("40") : QStringLiteral("400"), 24, c.dark);
    }
}

// Wall-coloured rounded panel with a zigzag crack kept near the horizontal centre. The middle
// points are fixed offsets from the top, so only the last segment, which ends 20 px above the
// bottom, stretches with the panel's height.
void wallPanel(QPainter& p, const QRectF& r) {
    panel(p, r, Ink::wall, 12);
    p.setPen(QPen(Ink::ink, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(r.center().x() - 20, r.top() + 20), QPointF(r.center().x() + 6, r.top() + 70),
                              QPointF(r.center().x() - 12, r.top() + 120), QPointF(r.center().x() + 14, r.top() + 170),
                              QPointF(r.center().x() - 4, r.bottom() - 20)}));
}

// Crack repair in four steps.
void reparacionFisura(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // Captions, indexed by the loop counter, one per step.
    const QStringList steps = {QStringLiteral("Abrir en V"), QStringLiteral("Quitar el polvo"), QStringLiteral("Sellador elástico"),
                               QStringLiteral("Malla y pintura")};
    for (int i = 0; i < 4; ++i) {
        // Cells sit at x 25 + i·235 and are 215 wide with 20 px gaps; the fourth cell ends at x
        // 945.
        const QRectF cell(25 + i * 235, 70, 215, 380);
        wallPanel(p, cell);
        // Clipping to the cell keeps each step's tool drawing from spilling into its neighbour.
        // The outer restore removes the clip before the badge and the caption are drawn, because
        // the caption sits below the cell and would otherwise be cut off.
        p.save();
        p.setClipRect(cell);
        const QPointF mid(cell.center().x(), cell.center().y());
        switch (i) {
        case 0:
            // The inner save/restore confines the translate and the −35° rotation to the spatula,
            // which is drawn around the new origin.
            p.save();
            p.translate(mid + QPointF(10, -10));
            p.rotate(-35);
            spatula(p, QRectF(-30, -110, 60, 150), c.dark);
            p.restore();
            break;
        case 1:
            brush(p, QRectF(mid.x() + 10, mid.y() - 90, 50, 150), c.dark, QColor(0xE8, 0xD9, 0xB8));
            p.setPen(Qt::NoPen);
            p.setBrush(alpha(Ink::grey, 0.6));
            // Nine small grey dots in three staggered rows below the middle of the cell.
            for (int k = 0; k < 9; ++k) p.drawEllipse(mid + QPointF(-40 + k * 7, 70 + (k % 3) * 8), 3, 3);
            break;
        case 2: {
            // A thick, white, round-capped line over the upper half of the crack, ending at the
            // cell centre.
            p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(mid.x() - 8, cell.top() + 30), QPointF(mid.x() + 2, mid.y()));
            p.setPen(Qt::NoPen);
            p.setBrush(c.main);
            p.drawRoundedRect(QRectF(mid.x() + 10, mid.y() - 30, 86, 44), 10, 10);
            p.setBrush(Ink::ink);
            p.drawPolygon(QPolygonF({QPointF(mid.x() + 10, mid.y() - 16), QPointF(mid.x() - 14, mid.y() - 4), QPointF(mid.x() + 10, mid.y() + 4)}));
            p.drawRect(QRectF(mid.x() + 50, mid.y() + 14, 18, 60));
            break;
        }
        case 3:
            p.setPen(QPen(alpha(Ink::grey, 0.8), 1.5));
            for (int k = 0; k < 12; ++k) {
                p.drawLine(QPointF(mid.x() - 40 + k * 7, cell.top() + 20), QPointF(mid.x() - 40 + k * 7, cell.bottom() - 20));
            }
            for (int k = 0; k < 48; ++k) p.drawLine(QPointF(mid.x() - 40, cell.top() + 20 + k * 7), QPointF(mid.x() + 37, cell.top() + 20 + k * 7));
            p.setPen(Qt::NoPen);
            // A translucent band over the upper 150 px of the cell, across its full width and on
            // top of the grid.
            p.setBrush(alpha(c.main, 0.55));
            p.drawRect(QRectF(cell.left(), cell.top() + 20, cell.width(), 150));
            roller(p, QPointF(mid.x() - 60, cell.top() + 140), 0.9, c.main);
            break;
        }
        p.restore();
        // Drawn after the restore so neither the badge nor the caption is clipped; the step number
        // is 1-based.
        badge(p, QPointF(cell.left() + 28, cell.top() + 28), 20, QString::number(i + 1), c.main);
        text(p, QRectF(cell.left(), cell.bottom() + 12, cell.width(), 60), steps.at(i), 22, c.dark);
    }
}

// Brush types with their sizes.
void pincelesTipos(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    const QColor bristles(0xE8, 0xD9, 0xB8);
    // These fields drive the loop. width is the brush width passed to brush(), angled slants its
    // tip, and round switches to the hand-drawn pointed brush.
    struct Tool { QString name; QString size; double width; bool angled; bool round; };
    const QList<Tool> tools = {{QStringLiteral("Pincel recto"), QStringLiteral("2\""), 70, false, false},
                               {QStringLiteral("Pincel angular"), QStringLiteral("1½\""), 56, true, false},
                               {QStringLiteral("Pincel redondo"), QStringLiteral("n.º 12"), 40, false, true},
                               {QStringLiteral("Brocha ancha"), QStringLiteral("4\""), 130, false, false}};
    // Columns sit at x 120, 305, 490 and 675. The last brush is 130 px wide and reaches x 740,
    // short of the detail panel at 790.
    for (int i = 0; i < tools.size(); ++i) {
        const Tool& t = tools.at(i);
        const double cx = 120 + i * 185;
        // brush() only draws flat or slanted tips. The round brush is therefore built here from a
        // narrow handle, a steel ferrule, and a pointed tip made of two cubic curves that meet at
        // (cx, 430).
        if (t.round) {
            p.setPen(Qt::NoPen);
            p.setBrush(c.dark);
            p.drawRoundedRect(QRectF(cx - 12, 90, 24, 200), 10, 10);
            p.setBrush(Ink::steel);
            p.drawRect(QRectF(cx - 16, 280, 32, 50));
            p.setBrush(bristles);
            QPainterPath tip;
            tip.moveTo(cx - 16, 330);
            tip.cubicTo(cx - 18, 390, cx - 4, 420, cx, 430);
            tip.cubicTo(cx + 4, 420, cx + 18, 390, cx + 16, 330);
            p.drawPath(tip);
        } else {
            // Centres a brush of the given width on cx. Its height of 340 gives y 90–430, the same
            // range as the round brush.
            brush(p, QRectF(cx - t.width / 2, 90, t.width, 340), c.dark, bristles, t.angled);
        }
        text(p, QRectF(cx - 90, 450, 180, 34), t.name, 21, Ink::ink);
        tag(p, QPointF(cx, 508), t.size, 20, c.main, Qt::white);
    }
    // detail: ferrule and flagged tips
    panel(p, QRectF(790, 90, 150, 340), c.light, 16);
    p.setBrush(Ink::steel);
    p.drawRect(QRectF(815, 130, 100, 70));
    p.setPen(QPen(bristles.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
    // Eleven strokes, 9 px apart (x 820–910), hang below the ferrule. Each ends in two short
    // strokes that fork 5 px to the left and right.
    for (int k = 0; k < 11; ++k) {
        const double x = 820 + k * 9;
        p.drawLine(QPointF(x, 200), QPointF(x, 360));
        p.drawLine(QPointF(x, 360), QPointF(x - 5, 378));
        p.drawLine(QPointF(x, 360), QPointF(x + 5, 378));
    }
    text(p, QRectF(790, 100, 150, 30), QStringLiteral("virola"), 18, c.dark);
    text(p, QRectF(790, 385, 150, 40), QStringLiteral("puntas abiertas"), 18, c.dark);
}

// Roller covers by pile length, each on the surface it suits.
void rodillosPelo(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    title(p, cv.width(), QStringLiteral("Largo de pelo según la superficie"), c.dark);
    const QStringList piles = {QStringLiteral("Espuma"), QStringLiteral("6 mm"), QStringLiteral("12 mm"), QStringLiteral("22 mm")};
    const QStringList surfaces = {QStringLiteral("Puerta lisa"), QStringLiteral("Pared enduida"), QStringLiteral("Revoque fino"),
                                  QStringLiteral("Revoque grueso")};
    // Radial pile length in px for each column. The 0 for foam is never read, because column 0
    // takes the solid-disc branch.
    const double pile[] = {0, 8, 16, 28};
    // Fixed seed shared by the pile jitter and the surface bumps. Both stay the same between
    // renders, but each depends on how many draws the other makes.
    QRandomGenerator rng(9);
    for (int i = 0; i < 4; ++i) {
        // Columns sit at x 125, 360, 595 and 830.
        const double cx = 125 + i * 235;
        const QPointF centre(cx, 230);
        const double core = 38;
        // cut of the cover: core, fabric and pile
        p.setPen(Qt::NoPen);
        if (i == 0) {
            p.setBrush(QColor(0xF0, 0xC9, 0x6A));
            p.drawEllipse(centre, core + 22, core + 22);
        } else {
            p.setPen(QPen(c.main, 3.5, Qt::SolidLine, Qt::RoundCap));
            // 48 strokes, one every π/24 (7.5°). Each starts at radius 44 and reaches 44 + pile +
            // 0–4 px; for the 28 px pile that means 44 out to 72–76.
            for (int k = 0; k < 48; ++k) {
                const double a = k * M_PI / 24;
                const QPointF dir(std::cos(a), std::sin(a));
                p.drawLine(centre + dir * (core + 6), centre + dir * (core + 6 + pile[i] + rng.bounded(4)));
            }
            p.setPen(Qt::NoPen);
            // The fabric ring of radius 44 is drawn after the strokes so that it covers their
            // rounded inner ends.
            p.setBrush(c.main.darker(120));
            p.drawEllipse(centre, core + 6, core + 6);
        }
        // The white core and the steel axle go on top in both branches.
        p.setBrush(Qt::white);
        p.drawEllipse(centre, core, core);
        p.setBrush(Ink::steel);
        p.drawEllipse(centre, 8, 8);
        text(p, QRectF(cx - 100, 320, 200, 34), piles.at(i), 24, c.dark, QFont::Black);
        // the surface below
        const QRectF surf(cx - 100, 380, 200, 90);
        QColor base = i == 0 ? QColor(0xC9, 0x9A, 0x64) : QColor(0xDD, 0xD8, 0xCE);
        panel(p, surf, base, 8);
        p.setBrush(base.darker(118));
        // The bump count grows with the square of the column index: 0, 30, 120 and 270, each of
        // radius i. Rougher surfaces therefore get both more and larger dots.
        const int bumps = i * i * 30;
        for (int k = 0; k < bumps; ++k) p.drawEllipse(QPointF(surf.left() + 6 + rng.bounded(188), surf.top() + 6 + rng.bounded(78)), i, i);
        // Only the smooth door gets grain lines: four slightly sloping lines, each rising 4 px
        // across the panel.
        if (i == 0) {
            p.setPen(QPen(base.darker(125), 2));
            for (int k = 0; k < 4; ++k) p.drawLine(QPointF(surf.left() + 10, surf.top() + 18 + k * 18), QPointF(surf.right() - 10, surf.top() + 22 + k * 18));
        }
        text(p, QRectF(cx - 110, 478, 220, 34), surfaces.at(i), 20, Ink::ink);
    }
}

// The W pattern on a 1 m square, then the next square on a wet edge.
void tecnicaW(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // A background panel spanning the image. panel() leaves the pen off, but the next line sets a
    // dashed pen.
    panel(p, QRectF(0, 0, 960, 600), Ink::wall, 0);
    const QRectF sq(90, 90, 400, 400);
    p.setPen(QPen(c.dark, 3, Qt::DashLine));
    p.setBrush(alpha(c.main, 0.12));
    p.drawRect(sq);
    tag(p, QPointF(sq.center().x(), sq.top() - 30), QStringLiteral("1 m × 1 m"), 20, c.dark, Qt::white);
    // The five points of the W; the loop joins each consecutive pair with one of four arrows.
    const QList<QPointF> w = {QPointF(130, 130), QPointF(200, 460), QPointF(290, 210), QPointF(370, 460), QPointF(450, 130)};
    for (int i = 0; i + 1 < w.size(); ++i) {
        arrow(p, w.at(i), w.at(i + 1), c.main, 9, 22);
        const QPointF mid = (w.at(i) + w.at(i + 1)) / 2;
        // Badges sit 30 px left of the first two strokes and 30 px right of the last two. They go
        // 40 px above the midpoint for even i and 40 px below for odd i. Example: segment 0 runs
        // from (130,130) to (200,460), so its midpoint is (165,295) and its badge lands at
        // (135,255).
        badge(p, mid + QPointF(i < 2 ? -30 : 30, i % 2 ? 40 : -40), 17, QString::number(i + 1), c.dark);
    }
    // fill with horizontal passes, then lay off from top to bottom
    for (int i = 0; i < 3; ++i) arrow(p, QPointF(560, 140 + i * 50), QPointF(680, 140 + i * 50), Ink::amber, 5, 14);
    text(p, QRectF(540, 90, 180, 40), QStringLiteral("rellenar →"), 20, Ink::amber.darker(120));
    for (int i = 0; i < 3; ++i) arrow(p, QPointF(580 + i * 45, 270), QPointF(580 + i * 45, 420), QColor(0x2D, 0x5B, 0xFF), 5, 14);
    text(p, QRectF(540, 430, 180, 40), QStringLiteral("emparejar ↓"), 20, QColor(0x2D, 0x5B, 0xFF));
    // next square overlapping the wet edge
    p.setPen(QPen(Ink::faint, 3, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The next square (x 750–940) is only outlined. The translucent band at x 740–770 straddles
    // its left edge to show the overlap.
    p.drawRect(QRectF(750, 90, 190, 400));
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(c.main, 0.35));
    p.drawRect(QRectF(740, 90, 30, 400));
    tag(p, QPointF(845, 300), QStringLiteral("borde húmedo"), 20, c.main, Qt::white);
}

// Condensation on a cold metal sheet and the dew-point rule.
void puntoDeRocio(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors& c = colors();
    // The sheet and its drops are drawn in a frame moved to (120, 360) and turned −14°, so the
    // drops follow the tilt. The restore returns to image coordinates before the caption is drawn.
    p.save();
    p.translate(120, 360);
    p.rotate(-14);
    // The gradient runs along the sheet's 420 px length in local coordinates. The face sits above
    // the local x axis, and a darker 12 px edge sits below it.
    QLinearGradient g(0, 0, 420, 0);
    g.setColorAt(0, QColor(0xB7, 0xC0, 0xC7));
    g.setColorAt(1, QColor(0x8E, 0x99, 0xA2));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, -40, 420, 40));
    p.setBrush(QColor(0x6E, 0x79, 0x82));
    p.drawRect(QRectF(0, 0, 420, 12));
    QRandomGenerator rng(2);
    // Drop positions stay on the face in the sheet's own frame: x 10–410, with tops from y −36 to
    // −17.
    for (int i = 0; i < 26; ++i) drop(p, QRectF(10 + rng.bounded(400), -36 + rng.bounded(20), 8, 11), alpha(QColor(0x3F, 0x8F, 0xCF), 0.9));
    p.restore();
    text(p, QRectF(110, 430, 460, 34), QStringLiteral("chapa fría: el aire húmedo se condensa"), 20, Ink::grey);
    // thermometer and hygrometer
    thermometer(p, QRectF(640, 80, 60, 300), 0.35, Ink::red);
    tag(p, QPointF(670, 420), QStringLiteral("12 °C"), 24, Ink::red, Qt::white);
    p.setPen(QPen(Ink::ink, 5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(830, 200), 80, 80);
    p.setPen(QPen(QColor(0x3F, 0x8F, 0xCF), 12, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt arcs take sixteenths of a degree, and negative spans run clockwise. 80 % of a 270° dial
    // is 216°, so the arc starts at 225° and sweeps 216° clockwise, matching the 80 % label.
    p.drawArc(QRectF(765, 135, 130, 130), 225 * 16, -int(270 * 0.8) * 16);
    text(p, QRectF(750, 170, 160, 60), QStringLiteral("80 %"), 30, Ink::ink, QFont::Black);
    text(p, QRectF(750, 285, 160, 30), QStringLiteral("humedad"), 18, Ink::grey);
    // the rule
    panel(p, QRectF(80, 500, 800, 70), c.main, 14);
    text(p, QRectF(80, 500, 800, 70), QStringLiteral("Pintar solo si: superficie ≥ punto de rocío + 3 °C"), 26, Qt::white, QFont::Black);
}

} // namespace

// Appends seven entries, in this order, each pairing an output path with a width, a height and the
// function that paints it. The functions use fixed coordinates, so a size changed here has to be
// matched in the drawing code.
void addTechniqueImages(QList<LessonImage>& out) {
    out << LessonImage{QStringLiteral("a1678/tipos-humedad.webp"), 960, 600, tiposHumedad}
        << LessonImage{QStringLiteral("a1678/granos-de-lija.webp"), 960, 600, granosDeLija}
        << LessonImage{QStringLiteral("a1678/reparacion-fisura.webp"), 960, 560, reparacionFisura}
        << LessonImage{QStringLiteral("a1678/pinceles-tipos.webp"), 960, 560, pincelesTipos}
        << LessonImage{QStringLiteral("a1678/rodillos-pelo.webp"), 960, 540, rodillosPelo}
        << LessonImage{QStringLiteral("a1678/tecnica-w.webp"), 960, 560, tecnicaW}
        << LessonImage{QStringLiteral("a1678/punto-de-rocio.webp"), 960, 600, puntoDeRocio};
}

} // namespace pic
