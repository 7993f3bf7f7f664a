// Lesson images of the sales (a1673) and marketing (a1675) areas.
#include "pictures.h"

namespace pic {

namespace {

// Fills a rounded rectangle with no outline, using the same radius on both axes. It leaves the
// painter's pen set to Qt::NoPen and its brush set to fill, and some callers draw their next shape
// relying on that state.
void panel(QPainter& p, const QRectF& r, const QColor& fill, double radius = 14) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Floor plan of a paint store: door, counter, waiting area with the colour cards.
void mostradorZonas(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1673"));
    title(p, cv.width(), QStringLiteral("Zonas del local, vistas desde arriba"), c.dark);
    // The room is stroked with an 8 px ink pen, so its bottom wall line is centred on y 550 and
    // spans about 546 to 554.
    const QRectF room(90, 80, 780, 470);
    p.setPen(QPen(Ink::ink, 8));
    p.setBrush(Ink::wall);
    p.drawRect(room);
    // door gap at the bottom left
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::wall);
    // Paints wall colour over the bottom wall line from x 170 to 290 to open the doorway. The
    // strip runs from room.bottom() - 6 to + 8, so it covers the whole 8 px stroke.
    p.drawRect(QRectF(170, room.bottom() - 6, 120, 14));
    p.setPen(QPen(Ink::grey, 3));
    p.setBrush(Qt::NoBrush);
    // The arc angles are in sixteenths of a degree, so 90 * 16 is a quarter turn from 3 o'clock to
    // 12 o'clock. The bounding square is centred on (170, 550) with radius 110, so the swing runs
    // from (280, 550) up to (170, 440), inside the room.
    p.drawArc(QRectF(170 - 110, room.bottom() - 110, 220, 220), 0, 90 * 16);
    tag(p, QPointF(230, room.bottom() + 28), QStringLiteral("Entrada"), 20, Ink::ink, Qt::white);
    // counter along the top right
    panel(p, QRectF(470, 120, 360, 70), c.main, 10);
    text(p, QRectF(470, 120, 360, 70), QStringLiteral("Mostrador de atención"), 22, Qt::white);
    badge(p, QPointF(650, 100), 18, QString(), c.dark);     // seller behind
    badge(p, QPointF(650, 215), 18, QString(), Ink::amber); // customer in front
    text(p, QRectF(690, 200, 170, 30), QStringLiteral("cliente"), 18, Ink::grey, QFont::Bold, Qt::AlignLeft);
    text(p, QRectF(690, 85, 170, 30), QStringLiteral("vendedor"), 18, Ink::grey, QFont::Bold, Qt::AlignLeft);
    // waiting area with the colour-card stand and the systems display
    panel(p, QRectF(120, 120, 300, 250), alpha(c.main, 0.12), 16);
    text(p, QRectF(120, 126, 300, 30), QStringLiteral("Zona de espera"), 20, c.dark);
    for (int i = 0; i < 6; ++i) {
        // Takes every second entry, indices 0, 2, … 10, so wheelColors() must hold at least 11
        // colours.
        p.setBrush(wheelColors().at(i * 2));
        p.drawRoundedRect(QRectF(145 + i * 24, 175, 20, 70), 4, 4);
    }
    text(p, QRectF(140, 250, 160, 50), QStringLiteral("Cartas de color"), 17, Ink::grey);
    panel(p, QRectF(310, 175, 90, 70), Ink::steel, 6);
    // Three stacked swatches 21 px apart inside the steel display, each mixed from c.main with mix
    // factors 0, 0.2 and 0.4.
    for (int i = 0; i < 3; ++i) panel(p, QRectF(318, 183 + i * 21, 74, 15), mix(c.main, Qt::white, 0.2 * i), 3);
    text(p, QRectF(290, 250, 130, 50), QStringLiteral("Muestrario de sistemas"), 17, Ink::grey);
    // path from the door to the counter
    arrow(p, QPointF(230, 520), QPointF(600, 250), Ink::amber, 6, 20);
    tag(p, QPointF(470, 420), QStringLiteral("10 segundos"), 22, Ink::amber, Qt::white);
}

// Stepped layers of a paint system on a rendered wall, with the matching cans.
void sistemaCapas(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1673"));
    title(p, cv.width(), QStringLiteral("Un sistema completo, capa por capa"), c.dark);
    // Listed bottom to top. The loop below draws them in this order, so each later layer paints
    // over the one before it.
    const QList<QPair<QString, QColor>> layers = {
        {QStringLiteral("Revoque"), QColor(0xA7, 0xA2, 0x98)},
        {QStringLiteral("Sellador"), QColor(0xE4, 0xE1, 0xD6)},
        {QStringLiteral("Fondo"), QColor(0xF4, 0xF1, 0xE9)},
        {QStringLiteral("1.ª mano"), mix(c.main, Qt::white, 0.45)},
        {QStringLiteral("2.ª mano"), c.main},
    };
    // a block seen from the front with each layer stopping short of the one below
    for (int i = 0; i < layers.size(); ++i) {
        // Each layer starts 95 px further right and 14 px lower but keeps its right edge at 720,
        // so the layers show as steps. For i = 4: left 460, width 640 - 380 = 260, right 720.
        const double left = 80 + i * 95;
        p.setPen(Qt::NoPen);
        p.setBrush(layers.at(i).second);
        // The height shrinks by the same 14 px that the top moves down, so every layer ends at y
        // 450 where the base strip starts.
        p.drawRect(QRectF(left, 120 + i * 14, 640 - i * 95, 330 - i * 14));
        p.setBrush(layers.at(i).second.darker(112));
        p.drawRect(QRectF(left, 450, 640 - i * 95, 40));
        // The label box is 95 px wide, one step, so each name sits under the part of its layer
        // that stays visible.
        text(p, QRectF(left, 500, 95, 50), layers.at(i).first, 19, Ink::ink);
        p.setPen(QPen(Ink::grey, 2));
        // The tick at left + 47 is roughly the centre of the 95 px step and joins the label to its
        // strip.
        p.drawLine(QPointF(left + 47, 455), QPointF(left + 47, 495));
    }
    // speckles of the render
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8C, 0x87, 0x7D));
    // A fixed seed gives the same speckles on every render.
    QRandomGenerator rng(7);
    // x stays in 85 to 169, inside the first step (80 to 175), so the speckles only mark the part
    // where the bottom layer is still exposed.
    for (int i = 0; i < 40; ++i) p.drawEllipse(QPointF(85 + rng.bounded(85), 130 + rng.bounded(310)), 2, 2);
    // the three cans of the system
    can(p, QRectF(770, 150, 100, 110), Ink::steel.lighter(115), layers.at(1).second.darker(105));
    can(p, QRectF(770, 280, 100, 110), Ink::steel.lighter(115), layers.at(2).second.darker(108));
    can(p, QRectF(770, 410, 100, 110), Ink::steel.lighter(115), c.main);
}

// Oblique view of the room: x along the 4 m front, y into the picture, z up.
QPointF iso(double x, double y, double z) {
    // 85 px per metre. Depth y moves a point right by 0.42 and up by 0.35 of that scale, and
    // height z moves it straight up. Example: iso(4, 3, 0) = (170 + 340 + 107.1, 520 - 89.25) =
    // (617.1, 430.75).
    const double s = 85;
    return QPointF(170 + x * s + y * s * 0.42, 520 - z * s - y * s * 0.35);
}

// The room to paint, with its dimensions and the openings that are subtracted.
void ambienteMedidas(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1673"));
    title(p, cv.width(), QStringLiteral("Superficie a pintar: paredes menos aberturas"), c.dark);
    // Length, depth and height in metres, fed through iso(). The dimension labels and the area
    // text below restate these numbers as fixed strings, so they must be edited along with them.
    const double L = 4, W = 3, H = 2.6;
    auto face = [&](QList<QPointF> pts, const QColor& fill) {
        p.setPen(QPen(Ink::ink, 2.5));
        p.setBrush(fill);
        p.drawPolygon(QPolygonF(pts));
    };
    // Faces are drawn back to front, floor then back then left wall. The right wall comes last and
    // is translucent so the room stays visible through it.
    face({iso(0, 0, 0), iso(L, 0, 0), iso(L, W, 0), iso(0, W, 0)}, QColor(0xD9, 0xCF, 0xBE));  // floor
    face({iso(0, W, 0), iso(L, W, 0), iso(L, W, H), iso(0, W, H)}, mix(c.light, Qt::white, 0.3)); // back wall
    face({iso(0, 0, 0), iso(0, W, 0), iso(0, W, H), iso(0, 0, H)}, c.light);                       // left wall
    face({iso(L, 0, 0), iso(L, W, 0), iso(L, W, H), iso(L, 0, H)}, alpha(c.light, 0.35));          // right wall, see-through
    // window on the back wall (1.50 × 1.20) and door on the left wall (0.80 × 2)
    auto hatch = [&](QList<QPointF> pts) {
        p.setPen(QPen(Ink::red, 2.5));
        p.setBrush(QBrush(alpha(Ink::red, 0.6), Qt::BDiagPattern));
        p.drawPolygon(QPolygonF(pts));
    };
    // Window on the back wall (y = W): x from 1.2 to 2.7 and z from 0.9 to 2.1, giving 1.50 × 1.20
    // m.
    hatch({iso(1.2, W, 0.9), iso(2.7, W, 0.9), iso(2.7, W, 2.1), iso(1.2, W, 2.1)});
    // Door on the left wall (x = 0): y from 0.5 to 1.3 and z from 0 to 2, giving 0.80 × 2 m.
    hatch({iso(0, 0.5, 0), iso(0, 1.3, 0), iso(0, 1.3, 2.0), iso(0, 0.5, 2.0)});
    tag(p, iso(1.95, W, 2.1) + QPointF(0, -22), QStringLiteral("ventana 1,50 × 1,20 m"), 18, Ink::red, Qt::white);
    tag(p, iso(0, 0.9, 2.0) + QPointF(0, -22), QStringLiteral("puerta 0,80 × 2 m"), 18, Ink::red, Qt::white);
    // dimensions
    auto dim = [&](QPointF a, QPointF b, const QString& label, QPointF offset) {
        p.setPen(QPen(c.dark, 2.5));
        p.drawLine(a + offset, b + offset);
        p.drawLine(a + offset * 0.6, a + offset * 1.4);
        p.drawLine(b + offset * 0.6, b + offset * 1.4);
        tag(p, (a + b) / 2 + offset * 1.9, label, 20, c.dark, Qt::white);
    };
    dim(iso(0, 0, 0), iso(L, 0, 0), QStringLiteral("4 m"), QPointF(0, 26));
    dim(iso(L, 0, 0), iso(L, W, 0), QStringLiteral("3 m"), QPointF(26, 6));
    dim(iso(L, W, 0), iso(L, W, H), QStringLiteral("2,60 m"), QPointF(30, 0));
    // Perimeter 14 m × 2.6 m = 36.4 m². The openings are 1.5 × 1.2 = 1.8 m² plus 0.8 × 2 = 1.6 m²,
    // together 3.4 m², leaving 33 m².
    text(p, QRectF(660, 90, 290, 110), QStringLiteral("(4 + 3 + 4 + 3) × 2,60 = 36,4 m²\n− aberturas 3,4 m² = 33 m²"), 20, Ink::ink, QFont::Bold, Qt::AlignLeft);
}

// Six frequent paint failures, each drawn as a close-up.
void fallasPintura(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1673"));
    const QStringList names = {QStringLiteral("Ampollado"), QStringLiteral("Descascarado"), QStringLiteral("Eflorescencia"),
                               QStringLiteral("Hongos"), QStringLiteral("Cuarteado"), QStringLiteral("Arrugado")};
    // One generator with a fixed seed feeds all six cells in order. Changing how many random
    // values one case draws also changes every later cell's picture.
    QRandomGenerator rng(11);
    for (int i = 0; i < 6; ++i) {
        // Three columns 305 px apart and two rows 290 px apart. For i = 4 the cell is at column 1,
        // row 1, origin (335, 315). The 60 px between rows leaves room for the label under each
        // cell.
        const QRectF cell(30 + (i % 3) * 305, 25 + (i / 3) * 290, 290, 230);
        const QColor wall = mix(c.light, Qt::white, 0.1);
        p.setPen(QPen(Ink::line, 2));
        // Cell 2 starts from its own base colour instead of the wall colour, as the background for
        // the bricks.
        p.setBrush(i == 2 ? QColor(0xB5, 0x6A, 0x4B) : wall);
        p.drawRoundedRect(cell, 14, 14);
        p.save();
        // Clipping to the inset cell keeps the random shapes and the oversize grids below inside
        // the rounded frame. save() and restore() bracket it so the label after the switch is not
        // clipped.
        p.setClipRect(cell.adjusted(2, 2, -2, -2));
        p.setPen(Qt::NoPen);
        switch (i) {
        case 0: // blisters
            for (int k = 0; k < 14; ++k) {
                const QPointF at(cell.left() + 30 + rng.bounded(230), cell.top() + 30 + rng.bounded(170));
                const double r = 8 + rng.bounded(16);
                // The gradient centre is moved up and left by 0.3 r and its radius is 1.2 r, so
                // each blister shows a highlight toward the top left.
                QRadialGradient g(at - QPointF(r * 0.3, r * 0.3), r * 1.2);
                g.setColorAt(0, Qt::white);
                g.setColorAt(1, wall.darker(118));
                p.setBrush(g);
                p.drawEllipse(at, r, r);
            }
            break;
        // The braces are required because the lambda is a local initialised inside a case. Without
        // them the later case labels would jump past its initialisation.
        case 1: { // peeling: irregular patches where the render shows, with lifted light edges
            auto blob = [&](QPointF at, double r) {
                QPolygonF poly;
                for (int k = 0; k < 9; ++k) {
                    const double a = k * 2 * M_PI / 9;
                    // The radius of each of the 9 vertices varies from 0.6 to 1.2 times r, and y
                    // is squashed to 0.8, giving an irregular, wider-than-tall patch.
                    const double rr = r * (0.6 + rng.bounded(0.6));
                    poly << at + QPointF(std::cos(a) * rr, std::sin(a) * rr * 0.8);
                }
                return poly;
            };
            for (int k = 0; k < 6; ++k) {
                // Six patches on a 3 × 2 grid spaced 95 × 105 px, each moved 0 to 19 px and sized
                // 30 to 43 px.
                const QPolygonF patch = blob(QPointF(cell.left() + 50 + (k % 3) * 95 + rng.bounded(20), cell.top() + 60 + (k / 3) * 105 + rng.bounded(20)), 30 + rng.bounded(14));
                p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(QColor(0xA7, 0xA2, 0x98));
                p.drawPolygon(patch);
                p.setPen(QPen(wall.darker(140), 1.5));
                p.setBrush(Qt::NoBrush);
                // The same outline repeated 3 px down and right in a darker colour reads as a
                // shadow under the lifted edge.
                p.drawPolygon(patch.translated(3, 3));
            }
            break;
        }
        case 2: // white powdery salts on brick
            p.setPen(QPen(QColor(0x9A, 0x55, 0x3A), 4));
            for (int row = 0; row < 6; ++row) {
                // Rows every 40 px. Six rows reach 240 px, past the 230 px cell, and the clip
                // trims the excess.
                p.drawLine(QPointF(cell.left(), cell.top() + row * 40), QPointF(cell.right(), cell.top() + row * 40));
                for (int col = 0; col < 4; ++col)
                    p.drawLine(QPointF(cell.left() + col * 90 + (row % 2) * 45, cell.top() + row * 40),
                               QPointF(cell.left() + col * 90 + (row % 2) * 45, cell.top() + row * 40 + 40));
            }
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 120; ++k) {
                p.setBrush(alpha(Qt::white, 0.5 + rng.bounded(0.4)));
                // The salts fall only in the lower part of the cell, from 100 to 229 px below its
                // top.
                p.drawEllipse(QPointF(cell.left() + rng.bounded(290), cell.top() + 100 + rng.bounded(130)), 2 + rng.bounded(5), 2 + rng.bounded(4));
            }
            break;
        case 3: // black mould spots spreading from a corner
            for (int k = 0; k < 420; ++k) {
                const double d = rng.bounded(1.0);
                // Squaring a uniform value in [0, 1) favours small values, so most spots stay
                // close to the top right corner. Their opacity drops from 0.95 toward 0.40 as
                // spread grows.
                const double spread = d * d;
                p.setBrush(alpha(QColor(0x1E, 0x22, 0x1E), 0.95 - spread * 0.55));
                // spread pushes a spot up to 250 px left and widens its vertical range from 30 px
                // to 220 px, so the stain fans out from the corner.
                p.drawEllipse(QPointF(cell.right() - 6 - spread * 250 - rng.bounded(14), cell.top() + 6 + rng.bounded(1.0) * (30 + spread * 190)), 1.5 + rng.bounded(3.5), 1.5 + rng.bounded(3.0));
            }
            break;
        case 4: { // crazing: a net of fine cracks over the whole film
            const int n = 8;
            // A 9 × 9 grid of points for n = 8. Each point is moved up to 11 px either way so the
            // cracks do not line up.
            QPointF pts[n + 1][n + 1];
            for (int r = 0; r <= n; ++r)
                for (int k = 0; k <= n; ++k)
                    pts[r][k] = QPointF(cell.left() + k * cell.width() / n + rng.bounded(22) - 11, cell.top() + r * cell.height() / n + rng.bounded(22) - 11);
            p.setPen(QPen(wall.darker(175), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            for (int r = 0; r <= n; ++r)
                for (int k = 0; k <= n; ++k) {
                    // Each horizontal edge is drawn as two segments meeting near its midpoint. The
                    // first segment ends at a midpoint moved by up to 4 px, so the cracks bend.
                    if (k < n) p.drawLine(pts[r][k], (pts[r][k] + pts[r][k + 1]) / 2 + QPointF(rng.bounded(8) - 4, rng.bounded(8) - 4));
                    if (k < n) p.drawLine((pts[r][k] + pts[r][k + 1]) / 2, pts[r][k + 1]);
                    if (r < n) p.drawLine(pts[r][k], pts[r + 1][k]);
                }
            break;
        }
        case 5: { // wrinkling: enamel that skinned over and puckered
            const QColor enamel(0x2C, 0x5E, 0x8A);
            p.setBrush(enamel);
            // Fills the whole cell with the enamel colour over the wall colour drawn earlier.
            p.drawRoundedRect(cell, 14, 14);
            for (int row = 0; row < 14; ++row) {
                QPainterPath wave;
                // 14 ridges 16 px apart, starting 10 px below the top.
                const double y0 = cell.top() + 10 + row * 16;
                wave.moveTo(cell.left(), y0);
                for (int k = 0; k < 12; ++k) {
                    const double amp = 4 + rng.bounded(7.0);
                    // Twelve 26 px quad segments make 312 px, wider than the 290 px cell, and the
                    // clip trims the overflow. The control point alternates above and below the
                    // line by 4 to 11 px, and each end point moves up to 3 px.
                    wave.quadTo(cell.left() + k * 26 + 13, y0 + (k % 2 ? amp : -amp), cell.left() + (k + 1) * 26, y0 + rng.bounded(6.0) - 3);
                }
                p.setPen(QPen(enamel.lighter(150), 3, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                p.drawPath(wave);
                p.setPen(QPen(enamel.darker(150), 2, Qt::SolidLine, Qt::RoundCap));
                // A light stroke followed by a dark copy 4 px lower gives each ridge a lit top and
                // a shaded underside.
                p.drawPath(wave.translated(0, 4));
            }
            break;
        }
        }
        p.restore();
        text(p, QRectF(cell.left(), cell.bottom() + 4, cell.width(), 40), names.at(i), 22, c.dark);
    }
}

// A shop window divided in thirds, with the eye-level band and the focal point.
void vidrieraZonas(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1675"));
    const QRectF win(120, 60, 720, 460);
    // A dark 20 px margin around the 720 × 460 glass acts as the window frame.
    panel(p, QRectF(100, 40, 760, 500), Ink::ink, 8);
    panel(p, win, QColor(0xF4, 0xF1, 0xEA), 4);
    // eye-level band (1.20 to 1.70 m)
    p.setBrush(alpha(Ink::amber, 0.18));
    p.drawRect(QRectF(win.left(), 170, win.width(), 120));
    text(p, QRectF(win.left() + 10, 172, 300, 30), QStringLiteral("altura de la vista: 1,20 a 1,70 m"), 17, Ink::amber.darker(130), QFont::Bold, Qt::AlignLeft);
    for (int i = 1; i < 3; ++i) {
        // Divides the glass at x 360 and 600 and at y ≈ 213.3 and 366.7, splitting it into thirds.
        dashedLine(p, QPointF(win.left() + win.width() * i / 3, win.top()), QPointF(win.left() + win.width() * i / 3, win.bottom()), Ink::faint, 2.5);
        dashedLine(p, QPointF(win.left(), win.top() + win.height() * i / 3), QPointF(win.right(), win.top() + win.height() * i / 3), Ink::faint, 2.5);
    }
    // focal point: a small roof model with its membrane
    const QPointF focus(win.center().x(), 300);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB5, 0x6A, 0x4B));
    // The roof triangle has its apex at (480, 230) and eaves at y 320. The polygon after it lies
    // on the left slope as the membrane.
    p.drawPolygon(QPolygonF({focus + QPointF(-110, 20), focus + QPointF(0, -70), focus + QPointF(110, 20)}));
    p.setBrush(c.main);
    p.drawPolygon(QPolygonF({focus + QPointF(-104, 16), focus + QPointF(0, -66), focus + QPointF(0, -40), focus + QPointF(-70, 16)}));
    p.setPen(QPen(Ink::grey, 2));
    p.setBrush(QColor(0xE2, 0xDA, 0xCB));
    p.drawRect(QRectF(focus.x() - 85, focus.y() + 20, 170, 90));
    p.setBrush(alpha(Ink::sky, 0.8));
    p.drawRect(QRectF(focus.x() - 20, focus.y() + 45, 40, 40));
    p.setPen(Qt::NoPen);
    // supporting cans in a triangle
    bucket(p, QRectF(190, 380, 100, 110), c.main, Qt::white);
    can(p, QRectF(300, 420, 70, 72), Ink::steel.lighter(115), c.dark);
    bucket(p, QRectF(670, 380, 100, 110), c.main, Qt::white);
    can(p, QRectF(590, 420, 70, 72), Ink::steel.lighter(115), c.dark);
    // the benefit sign
    panel(p, QRectF(560, 80, 250, 70), c.main, 10);
    text(p, QRectF(560, 80, 250, 70), QStringLiteral("Techo seco\ntodo el invierno"), 20, Qt::white);
    p.setPen(QPen(Ink::amber, 4));
    p.setBrush(Qt::NoBrush);
    // The 300 × 240 ring centred 5 px below the focus surrounds both the roof model and the house
    // body under it.
    p.drawEllipse(focus + QPointF(0, 5), 150, 120);
    tag(p, QPointF(focus.x(), 548), QStringLiteral("punto focal al centro"), 18, Ink::amber, Qt::white);
}

// A gondola with the four shelf levels and what goes on each.
void gondolaNiveles(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1675"));
    const double top = 40, bottom = 560, left = 330, right = 900;
    // Maps metres to y pixels: 0 m lands on bottom (560) and 2.1 m on top (40), about 247.6 px per
    // metre. Example: y(1.2) = 560 - 1.2 / 2.1 × 520 ≈ 262.9.
    auto y = [&](double metres) { return bottom - metres / 2.1 * (bottom - top); };
    panel(p, QRectF(left - 10, top, right - left + 20, bottom - top), QColor(0xE9, 0xE5, 0xDC), 6);
    const double levels[] = {0.05, 0.8, 1.2, 1.7};
    // Each shelf is a 12 px bar centred on its height. The lowest one is at 0.05 m so it stays
    // just above the floor line.
    for (double m : levels) panel(p, QRectF(left - 10, y(m) - 6, right - left + 20, 12), c.dark, 3);
    // products per level
    for (int k = 0; k < 5; ++k) bucket(p, QRectF(left + 15 + k * 112, y(0.05) - 112, 96, 104), c.main, Ink::paper);
    for (int k = 0; k < 7; ++k) can(p, QRectF(left + 12 + k * 80, y(0.8) - 84, 66, 76), Ink::steel.lighter(115), mix(c.main, Ink::mustard, k % 2 ? 0.6 : 0));
    for (int k = 0; k < 8; ++k) can(p, QRectF(left + 14 + k * 70, y(1.2) - 112, 60, 104), Ink::steel.lighter(112), k % 3 ? c.main : Ink::teal);
    // Indices 0 to 11, so wheelColors() must hold at least 12 colours.
    for (int k = 0; k < 12; ++k) can(p, QRectF(left + 10 + k * 46, y(1.7) - 52, 36, 44), Ink::steel.lighter(115), wheelColors().at(k % 12));
    // ruler with the named levels
    p.setPen(QPen(Ink::ink, 3));
    p.drawLine(QPointF(290, y(0)), QPointF(290, y(2.1)));
    // The ruler marks 0 m rather than the 0.05 m bottom shelf, so its ticks match the zone limits
    // below.
    for (double m : {0.0, 0.8, 1.2, 1.7}) {
        p.drawLine(QPointF(280, y(m)), QPointF(300, y(m)));
        // Two decimals with a comma as separator: 1.7 becomes "1,70 m".
        text(p, QRectF(200, y(m) - 14, 74, 28), QString::number(m, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" m"), 16, Ink::grey, QFont::Bold, Qt::AlignRight);
    }
    const QList<QPair<QString, QPair<double, double>>> zones = {
        {QStringLiteral("Superior"), {1.7, 2.1}}, {QStringLiteral("Ojos"), {1.2, 1.7}},
        {QStringLiteral("Manos"), {0.8, 1.2}}, {QStringLiteral("Piso"), {0.0, 0.8}}};
    for (const auto& z : zones) {
        const bool best = z.first == QLatin1String("Ojos");
        // Each tag sits halfway between its two limits. For "Ojos" that is (262.9 + 139.0) / 2 ≈
        // 201, and only that zone gets the amber colour.
        tag(p, QPointF(110, (y(z.second.first) + y(z.second.second)) / 2), z.first, 22, best ? Ink::amber : c.main, Qt::white);
    }
}

// The camera screen of a phone held level, showing a painted living room with the thirds grid: the
// sofa, the main subject, sits on the lower left crossing and not in the middle.
void reglaTercios(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1675"));
    const QRectF body(50, 50, 860, 420);
    panel(p, body, Ink::ink, 46);
    // The screen is inset 40 px at the sides and 28 px at the top and bottom: (90, 78) to (870,
    // 442), 780 × 364 px.
    const QRectF screen = body.adjusted(40, 28, -40, -28);
    p.setPen(QPen(Ink::grey, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(body.left() + 20, body.center().y()), 7, 7);              // front camera
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Three concentric discs of radius 12, 8 and 6 in white, ink and white draw the shutter as a
    // ring around a button.
    p.drawEllipse(QPointF(body.right() - 20, body.center().y()), 12, 12);           // shutter
    p.setBrush(Ink::ink);
    p.drawEllipse(QPointF(body.right() - 20, body.center().y()), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(body.right() - 20, body.center().y()), 6, 6);

    p.save();
    QPainterPath clip;
    clip.addRoundedRect(screen, 14, 14);
    // Everything up to restore() is clipped to the rounded screen. The arrow and tag after
    // restore() can then reach outside the phone.
    p.setClipPath(clip);
    // the room: a freshly painted sage wall, a skirting board and a wooden floor
    const double floorY = screen.top() + screen.height() * 0.74;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA9, 0xBF, 0xA4));
    p.drawRect(QRectF(screen.left(), screen.top(), screen.width(), floorY - screen.top()));
    p.setBrush(QColor(0xC9, 0xA7, 0x7E));
    p.drawRect(QRectF(screen.left(), floorY, screen.width(), screen.bottom() - floorY));
    p.setPen(QPen(QColor(0xB0, 0x8D, 0x64), 2));
    for (int k = 1; k < 5; ++k) p.drawLine(QPointF(screen.left(), floorY + k * 24), QPointF(screen.right(), floorY + k * 24));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::paper);
    // The skirting board is a 10 px strip directly above the floor line.
    p.drawRect(QRectF(screen.left(), floorY - 10, screen.width(), 10));
    // a framed print and a window on the wall, a rug, the sofa and a plant
    const QRectF print(screen.left() + screen.width() * 0.72, screen.top() + 40, 120, 88);
    p.setBrush(QColor(0x8A, 0x6A, 0x4A));
    p.drawRect(print);
    p.setBrush(QColor(0xF3, 0xEE, 0xE2));
    p.drawRect(print.adjusted(9, 9, -9, -9));
    p.setBrush(mix(c.main, Qt::white, 0.35));
    p.drawEllipse(print.topLeft() + QPointF(40, 30), 14, 14);
    p.setBrush(QColor(0x7E, 0x9C, 0x86));
    p.drawPolygon(QPolygonF({print.bottomLeft() + QPointF(9, -9), print.center() + QPointF(0, -8), print.bottomRight() + QPointF(-9, -9)}));
    // The lower left grid intersection: (90 + 260, 78 + 242.7) = (350, ≈320.7). The rug, sofa,
    // cushions and plant are all placed relative to this point.
    const QPointF crossing(screen.left() + screen.width() / 3, screen.top() + screen.height() * 2 / 3);
    p.setBrush(QColor(0xE9, 0xDF, 0xCF));
    p.drawEllipse(QRectF(crossing.x() - 170, floorY + 10, 340, 50));
    // The sofa rectangle is centred horizontally on the crossing, 125 px on each side.
    sofa(p, QRectF(crossing.x() - 125, crossing.y() - 58, 250, 118), QColor(0x2F, 0x5F, 0x73));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::mustard);
    p.drawRoundedRect(QRectF(crossing.x() - 92, crossing.y() - 34, 42, 32), 8, 8);
    p.drawRoundedRect(QRectF(crossing.x() + 50, crossing.y() - 34, 42, 32), 8, 8);
    plant(p, QRectF(crossing.x() + 150, floorY - 118, 76, 146));

    // the grid the camera draws over the picture
    for (int i = 1; i < 3; ++i) {
        const double x = screen.left() + screen.width() * i / 3;
        const double y = screen.top() + screen.height() * i / 3;
        p.setPen(QPen(alpha(Qt::white, 0.9), 3));
        p.drawLine(QPointF(x, screen.top()), QPointF(x, screen.bottom()));
        p.drawLine(QPointF(screen.left(), y), QPointF(screen.right(), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 1; i < 3; ++i)
        for (int k = 1; k < 3; ++k) p.drawEllipse(QPointF(screen.left() + screen.width() * i / 3, screen.top() + screen.height() * k / 3), 7, 7);
    p.setPen(QPen(Ink::amber, 7));
    p.setBrush(Qt::NoBrush);
    // This ring, radius 40, marks the crossing. The arrow below stops at crossing + 46, just under
    // the ring.
    p.drawEllipse(crossing, 40, 40);
    p.restore();

    arrow(p, QPointF(crossing.x(), 540), crossing + QPointF(0, 46), Ink::amber, 5, 18);
    tag(p, QPointF(crossing.x() + 170, 548), QStringLiteral("el elemento principal, sobre una intersección"), 20, Ink::amber, Qt::white);
}

// One house front drawn twice from the same place: before, the paint peels and the wall is stained;
// after, it is painted. before picks which.
void fachada(QPainter& p, const QRectF& frame, bool before) {
    // The generator is created on every call, so a given before value draws the same damp line,
    // patches, crack and mould on each render. Only the before branch takes random values.
    QRandomGenerator rng(23); // the same cracks and patches for the same wall
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(frame, 14, 14);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(Ink::sky, Qt::white, 0.45));
    p.drawRect(frame);
    sun(p, frame.topRight() + QPointF(-48, 46), 20, Ink::yellow); // same light, same hour
    const double x = frame.left(), y = frame.top();
    // pavement
    p.setBrush(QColor(0xC9, 0xC5, 0xBC));
    // The pavement takes the bottom 70 px of a 420 px frame, from 350 px down.
    p.drawRect(QRectF(x, y + 350, frame.width(), frame.height() - 350));
    p.setPen(QPen(QColor(0xB3, 0xAE, 0xA4), 2));
    for (int k = 0; k < 6; ++k) p.drawLine(QPointF(x + k * 80 + 20, y + 350), QPointF(x + k * 80, y + frame.height()));
    // the wall, its cornice and its stone base
    const QRectF wall(x + 40, y + 100, frame.width() - 80, 250);
    const QColor paint = before ? QColor(0xD9, 0xD0, 0xBC) : QColor(0xF0, 0xC0, 0x78);
    p.setPen(Qt::NoPen);
    p.setBrush(paint);
    p.drawRect(wall);
    if (before) {
        // damp rising from the base, with a tide mark
        QPainterPath damp;
        damp.moveTo(wall.left(), wall.bottom() - 34);
        // A 24-segment line about 62 px above the wall bottom, waved by a sine of amplitude 6 plus
        // up to 6 px of noise, forms the top of the damp. The base drawn later covers its lower 34
        // px.
        for (int k = 0; k <= 24; ++k) damp.lineTo(wall.left() + k * wall.width() / 24, wall.bottom() - 62 - 6 * std::sin(k * 0.9) - rng.bounded(6));
        damp.lineTo(wall.right(), wall.bottom() - 34);
        damp.closeSubpath();
        p.setBrush(alpha(QColor(0x7A, 0x6A, 0x52), 0.3));
        p.drawPath(damp);
        // patches where the paint came off and the render shows, with lifted light edges
        const QList<QPointF> spots = {QPointF(26, 34), QPointF(150, 24), QPointF(300, 30), QPointF(140, 150),
                                      QPointF(250, 200), QPointF(338, 196), QPointF(70, 78), QPointF(230, 36)};
        for (const QPointF& spot : spots) {
            const QPointF at = wall.topLeft() + spot;
            QPolygonF patch;
            const double r = 16 + rng.bounded(12);
            for (int j = 0; j < 9; ++j) {
                const double a = j * 2 * M_PI / 9;
                const double rr = r * (0.55 + rng.bounded(0.6));
                // The patch is stretched to 1.2 horizontally and squashed to 0.8 vertically, with
                // radii from 16 to 27 px scaled by 0.55 to 1.15.
                patch << at + QPointF(std::cos(a) * rr * 1.2, std::sin(a) * rr * 0.8);
            }
            p.setPen(QPen(QColor(0xF4, 0xF0, 0xE6), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0xA3, 0x9E, 0x94));
            p.drawPolygon(patch);
            p.setPen(QPen(QColor(0x7D, 0x78, 0x6E), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(patch.translated(2, 2));
        }
        // Clears the outline pen from the patches so the cornice, base, door and window have no
        // stroke.
        p.setPen(Qt::NoPen);
    }
    p.setBrush(before ? QColor(0xB9, 0xB1, 0x9F) : Ink::paper);
    // The cornice overhangs the wall by 10 px on each side and overlaps the wall's top by 2 px.
    p.drawRect(QRectF(wall.left() - 10, wall.top() - 22, wall.width() + 20, 24));
    p.setBrush(before ? QColor(0x8F, 0x8A, 0x80) : QColor(0x6E, 0x6A, 0x64));
    p.drawRect(QRectF(wall.left(), wall.bottom() - 34, wall.width(), 34));
    // door and window
    const QRectF door(wall.left() + 36, wall.top() + 100, 74, 150);
    const QRectF window(wall.left() + 170, wall.top() + 62, 140, 108);
    p.setBrush(before ? QColor(0x8C, 0x6F, 0x56) : Ink::petrol);
    p.drawRect(door);
    p.setBrush(before ? QColor(0x9C, 0x80, 0x66) : Ink::petrol.lighter(130));
    // Two inset panels, each 58 px tall: the upper one from 12 px down and the lower one ending 12
    // px above the door's bottom.
    p.drawRect(door.adjusted(10, 12, -10, -80));
    p.drawRect(door.adjusted(10, 80, -10, -12));
    p.setBrush(Ink::ink);
    p.drawEllipse(QPointF(door.right() - 14, door.center().y()), 4, 4);
    p.setBrush(before ? QColor(0x9A, 0x5A, 0x34) : Ink::paper); // frame: rusted, or painted white
    p.drawRect(window);
    p.setBrush(alpha(Ink::sky, 0.9));
    p.drawRect(window.adjusted(10, 10, -10, -10));
    p.setPen(QPen(before ? QColor(0x7A, 0x46, 0x2A) : Ink::ink, 4));
    // Four bars at 24 px steps across the 120 px glass, dividing it into five panes.
    for (int k = 1; k < 5; ++k) p.drawLine(QPointF(window.left() + 10 + k * 24, window.top() + 10), QPointF(window.left() + 10 + k * 24, window.bottom() - 10));
    p.setPen(Qt::NoPen);
    p.setBrush(before ? QColor(0xA9, 0xA3, 0x97) : Ink::paper);
    p.drawRect(QRectF(window.left() - 8, window.bottom(), window.width() + 16, 10)); // sill

    if (before) {
        // a crack running down from the window's corner to the base, and mould in the top corner
        p.setPen(QPen(QColor(0x5E, 0x56, 0x4A), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The crack starts just past the window's lower right corner and ends at the top of the
        // stone base, wall.bottom() - 34.
        p.drawPolyline(QPolygonF({window.bottomRight() + QPointF(8, 10), window.bottomRight() + QPointF(20, 26), window.bottomRight() + QPointF(16, 40),
                                  window.bottomRight() + QPointF(30, 58), QPointF(window.right() + 34, wall.bottom() - 34)}));
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 70; ++k) {
            // As with the mould cell, squaring d keeps most spots near the top right corner of the
            // wall.
            const double d = rng.bounded(1.0);
            p.setBrush(alpha(QColor(0x2A, 0x2E, 0x2A), 0.8 - d * 0.5));
            p.drawEllipse(QPointF(wall.right() - 4 - d * d * 60 - rng.bounded(8), wall.top() + 4 + rng.bounded(1.0) * (8 + d * 40)), 1.2 + rng.bounded(2.0), 1.2 + rng.bounded(1.6));
        }
    }
    p.restore();
}

// Before and after of the same front, taken from the same point, height and hour.
void antesDespues(Canvas& cv) {
    QPainter& p = cv.p();
    // Two 440 × 420 frames with a 20 px gap. Both end at y 450, leaving room below for the phones.
    const QRectF left(30, 30, 440, 420), right(490, 30, 440, 420);
    // Both calls get the same frame size, so the two houses line up. Only the paint and the damage
    // differ.
    fachada(p, left, true);
    fachada(p, right, false);
    tag(p, left.topLeft() + QPointF(70, 34), QStringLiteral("Antes"), 24, Ink::red, Qt::white);
    tag(p, right.topLeft() + QPointF(86, 34), QStringLiteral("Después"), 24, Ink::green, Qt::white);
    // the phone, level, on the same mark of the pavement for both pictures
    for (const QRectF& frame : {left, right}) {
        const QPointF at(frame.center().x(), 500);
        phone(p, QRectF(at.x() - 42, at.y() - 24, 84, 48), Ink::ink);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink::ink);
        p.drawEllipse(QPointF(at.x() - 30, at.y()), 4, 4);
        p.setPen(QPen(Ink::amber, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(-14, 42), at + QPointF(14, 66));
        p.drawLine(at + QPointF(14, 42), at + QPointF(-14, 66));
    }
    tag(p, QPointF(480, 540), QStringLiteral("mismo punto, misma altura, misma hora"), 20, Ink::amber, Qt::white);
}

} // namespace

// Appends eight entries, each with an area-prefixed path, a size of 960 × 600 and its drawing
// function. The pictures place their shapes at fixed pixel positions laid out within 960 × 600,
// and title() is the only call that uses the canvas width.
void addSalesImages(QList<LessonImage>& out) {
    out << LessonImage{QStringLiteral("a1673/mostrador-zonas.webp"), 960, 600, mostradorZonas}
        << LessonImage{QStringLiteral("a1673/sistema-capas.webp"), 960, 600, sistemaCapas}
        << LessonImage{QStringLiteral("a1673/ambiente-medidas.webp"), 960, 600, ambienteMedidas}
        << LessonImage{QStringLiteral("a1673/fallas-pintura.webp"), 960, 600, fallasPintura}
        << LessonImage{QStringLiteral("a1675/vidriera-zonas.webp"), 960, 600, vidrieraZonas}
        << LessonImage{QStringLiteral("a1675/gondola-niveles.webp"), 960, 600, gondolaNiveles}
        << LessonImage{QStringLiteral("a1675/regla-tercios.webp"), 960, 600, reglaTercios}
        << LessonImage{QStringLiteral("a1675/antes-despues.webp"), 960, 600, antesDespues};
}

} // namespace pic
