// Lesson images of the sales (a1673) and marketing (a1675) areas.
#include "pictures.h"

namespace pic {

namespace {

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
    const QRectF room(90, 80, 780, 470);
    p.setPen(QPen(Ink::ink, 8));
    p.setBrush(Ink::wall);
    p.drawRect(room);
    // door gap at the bottom left
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::wall);
    p.drawRect(QRectF(170, room.bottom() - 6, 120, 14));
    p.setPen(QPen(Ink::grey, 3));
    p.setBrush(Qt::NoBrush);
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
        p.setBrush(wheelColors().at(i * 2));
        p.drawRoundedRect(QRectF(145 + i * 24, 175, 20, 70), 4, 4);
    }
    text(p, QRectF(140, 250, 160, 50), QStringLiteral("Cartas de color"), 17, Ink::grey);
    panel(p, QRectF(310, 175, 90, 70), Ink::steel, 6);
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
    const QList<QPair<QString, QColor>> layers = {
        {QStringLiteral("Revoque"), QColor(0xA7, 0xA2, 0x98)},
        {QStringLiteral("Sellador"), QColor(0xE4, 0xE1, 0xD6)},
        {QStringLiteral("Fondo"), QColor(0xF4, 0xF1, 0xE9)},
        {QStringLiteral("1.ª mano"), mix(c.main, Qt::white, 0.45)},
        {QStringLiteral("2.ª mano"), c.main},
    };
    // a block seen from the front with each layer stopping short of the one below
    for (int i = 0; i < layers.size(); ++i) {
        const double left = 80 + i * 95;
        p.setPen(Qt::NoPen);
        p.setBrush(layers.at(i).second);
        p.drawRect(QRectF(left, 120 + i * 14, 640 - i * 95, 330 - i * 14));
        p.setBrush(layers.at(i).second.darker(112));
        p.drawRect(QRectF(left, 450, 640 - i * 95, 40));
        text(p, QRectF(left, 500, 95, 50), layers.at(i).first, 19, Ink::ink);
        p.setPen(QPen(Ink::grey, 2));
        p.drawLine(QPointF(left + 47, 455), QPointF(left + 47, 495));
    }
    // speckles of the render
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8C, 0x87, 0x7D));
    QRandomGenerator rng(7);
    for (int i = 0; i < 40; ++i) p.drawEllipse(QPointF(85 + rng.bounded(85), 130 + rng.bounded(310)), 2, 2);
    // the three cans of the system
    can(p, QRectF(770, 150, 100, 110), Ink::steel.lighter(115), layers.at(1).second.darker(105));
    can(p, QRectF(770, 280, 100, 110), Ink::steel.lighter(115), layers.at(2).second.darker(108));
    can(p, QRectF(770, 410, 100, 110), Ink::steel.lighter(115), c.main);
}

// Oblique view of the room: x along the 4 m front, y into the picture, z up.
QPointF iso(double x, double y, double z) {
    const double s = 85;
    return QPointF(170 + x * s + y * s * 0.42, 520 - z * s - y * s * 0.35);
}

// The room to paint, with its dimensions and the openings that are subtracted.
void ambienteMedidas(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1673"));
    title(p, cv.width(), QStringLiteral("Superficie a pintar: paredes menos aberturas"), c.dark);
    const double L = 4, W = 3, H = 2.6;
    auto face = [&](QList<QPointF> pts, const QColor& fill) {
        p.setPen(QPen(Ink::ink, 2.5));
        p.setBrush(fill);
        p.drawPolygon(QPolygonF(pts));
    };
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
    hatch({iso(1.2, W, 0.9), iso(2.7, W, 0.9), iso(2.7, W, 2.1), iso(1.2, W, 2.1)});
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
    text(p, QRectF(660, 90, 290, 110), QStringLiteral("(4 + 3 + 4 + 3) × 2,60 = 36,4 m²\n− aberturas 3,4 m² = 33 m²"), 20, Ink::ink, QFont::Bold, Qt::AlignLeft);
}

// Six frequent paint failures, each drawn as a close-up.
void fallasPintura(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1673"));
    const QStringList names = {QStringLiteral("Ampollado"), QStringLiteral("Descascarado"), QStringLiteral("Eflorescencia"),
                               QStringLiteral("Hongos"), QStringLiteral("Cuarteado"), QStringLiteral("Arrugado")};
    QRandomGenerator rng(11);
    for (int i = 0; i < 6; ++i) {
        const QRectF cell(30 + (i % 3) * 305, 25 + (i / 3) * 290, 290, 230);
        const QColor wall = mix(c.light, Qt::white, 0.1);
        p.setPen(QPen(Ink::line, 2));
        p.setBrush(i == 2 ? QColor(0xB5, 0x6A, 0x4B) : wall);
        p.drawRoundedRect(cell, 14, 14);
        p.save();
        p.setClipRect(cell.adjusted(2, 2, -2, -2));
        p.setPen(Qt::NoPen);
        switch (i) {
        case 0: // blisters
            for (int k = 0; k < 14; ++k) {
                const QPointF at(cell.left() + 30 + rng.bounded(230), cell.top() + 30 + rng.bounded(170));
                const double r = 8 + rng.bounded(16);
                QRadialGradient g(at - QPointF(r * 0.3, r * 0.3), r * 1.2);
                g.setColorAt(0, Qt::white);
                g.setColorAt(1, wall.darker(118));
                p.setBrush(g);
                p.drawEllipse(at, r, r);
            }
            break;
        case 1: { // peeling: irregular patches where the render shows, with lifted light edges
            auto blob = [&](QPointF at, double r) {
                QPolygonF poly;
                for (int k = 0; k < 9; ++k) {
                    const double a = k * 2 * M_PI / 9;
                    const double rr = r * (0.6 + rng.bounded(0.6));
                    poly << at + QPointF(std::cos(a) * rr, std::sin(a) * rr * 0.8);
                }
                return poly;
            };
            for (int k = 0; k < 6; ++k) {
                const QPolygonF patch = blob(QPointF(cell.left() + 50 + (k % 3) * 95 + rng.bounded(20), cell.top() + 60 + (k / 3) * 105 + rng.bounded(20)), 30 + rng.bounded(14));
                p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(QColor(0xA7, 0xA2, 0x98));
                p.drawPolygon(patch);
                p.setPen(QPen(wall.darker(140), 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawPolygon(patch.translated(3, 3));
            }
            break;
        }
        case 2: // white powdery salts on brick
            p.setPen(QPen(QColor(0x9A, 0x55, 0x3A), 4));
            for (int row = 0; row < 6; ++row) {
                p.drawLine(QPointF(cell.left(), cell.top() + row * 40), QPointF(cell.right(), cell.top() + row * 40));
                for (int col = 0; col < 4; ++col)
                    p.drawLine(QPointF(cell.left() + col * 90 + (row % 2) * 45, cell.top() + row * 40),
                               QPointF(cell.left() + col * 90 + (row % 2) * 45, cell.top() + row * 40 + 40));
            }
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 120; ++k) {
                p.setBrush(alpha(Qt::white, 0.5 + rng.bounded(0.4)));
                p.drawEllipse(QPointF(cell.left() + rng.bounded(290), cell.top() + 100 + rng.bounded(130)), 2 + rng.bounded(5), 2 + rng.bounded(4));
            }
            break;
        case 3: // black mould spots spreading from a corner
            for (int k = 0; k < 420; ++k) {
                const double d = rng.bounded(1.0);
                const double spread = d * d;
                p.setBrush(alpha(QColor(0x1E, 0x22, 0x1E), 0.95 - spread * 0.55));
                p.drawEllipse(QPointF(cell.right() - 6 - spread * 250 - rng.bounded(14), cell.top() + 6 + rng.bounded(1.0) * (30 + spread * 190)), 1.5 + rng.bounded(3.5), 1.5 + rng.bounded(3.0));
            }
            break;
        case 4: { // crazing: a net of fine cracks over the whole film
            const int n = 8;
            QPointF pts[n + 1][n + 1];
            for (int r = 0; r <= n; ++r)
                for (int k = 0; k <= n; ++k)
                    pts[r][k] = QPointF(cell.left() + k * cell.width() / n + rng.bounded(22) - 11, cell.top() + r * cell.height() / n + rng.bounded(22) - 11);
            p.setPen(QPen(wall.darker(175), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            for (int r = 0; r <= n; ++r)
                for (int k = 0; k <= n; ++k) {
                    if (k < n) p.drawLine(pts[r][k], (pts[r][k] + pts[r][k + 1]) / 2 + QPointF(rng.bounded(8) - 4, rng.bounded(8) - 4));
                    if (k < n) p.drawLine((pts[r][k] + pts[r][k + 1]) / 2, pts[r][k + 1]);
                    if (r < n) p.drawLine(pts[r][k], pts[r + 1][k]);
                }
            break;
        }
        case 5: { // wrinkling: enamel that skinned over and puckered
            const QColor enamel(0x2C, 0x5E, 0x8A);
            p.setBrush(enamel);
            p.drawRoundedRect(cell, 14, 14);
            for (int row = 0; row < 14; ++row) {
                QPainterPath wave;
                const double y0 = cell.top() + 10 + row * 16;
                wave.moveTo(cell.left(), y0);
                for (int k = 0; k < 12; ++k) {
                    const double amp = 4 + rng.bounded(7.0);
                    wave.quadTo(cell.left() + k * 26 + 13, y0 + (k % 2 ? amp : -amp), cell.left() + (k + 1) * 26, y0 + rng.bounded(6.0) - 3);
                }
                p.setPen(QPen(enamel.lighter(150), 3, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                p.drawPath(wave);
                p.setPen(QPen(enamel.darker(150), 2, Qt::SolidLine, Qt::RoundCap));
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
    panel(p, QRectF(100, 40, 760, 500), Ink::ink, 8);
    panel(p, win, QColor(0xF4, 0xF1, 0xEA), 4);
    // eye-level band (1.20 to 1.70 m)
    p.setBrush(alpha(Ink::amber, 0.18));
    p.drawRect(QRectF(win.left(), 170, win.width(), 120));
    text(p, QRectF(win.left() + 10, 172, 300, 30), QStringLiteral("altura de la vista: 1,20 a 1,70 m"), 17, Ink::amber.darker(130), QFont::Bold, Qt::AlignLeft);
    for (int i = 1; i < 3; ++i) {
        dashedLine(p, QPointF(win.left() + win.width() * i / 3, win.top()), QPointF(win.left() + win.width() * i / 3, win.bottom()), Ink::faint, 2.5);
        dashedLine(p, QPointF(win.left(), win.top() + win.height() * i / 3), QPointF(win.right(), win.top() + win.height() * i / 3), Ink::faint, 2.5);
    }
    // focal point: a small roof model with its membrane
    const QPointF focus(win.center().x(), 300);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB5, 0x6A, 0x4B));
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
    p.drawEllipse(focus + QPointF(0, 5), 150, 120);
    tag(p, QPointF(focus.x(), 548), QStringLiteral("punto focal al centro"), 18, Ink::amber, Qt::white);
}

// A gondola with the four shelf levels and what goes on each.
void gondolaNiveles(Canvas& cv) {
    QPainter& p = cv.p();
    const AreaColors c = areaColors(QStringLiteral("a1675"));
    const double top = 40, bottom = 560, left = 330, right = 900;
    auto y = [&](double metres) { return bottom - metres / 2.1 * (bottom - top); };
    panel(p, QRectF(left - 10, top, right - left + 20, bottom - top), QColor(0xE9, 0xE5, 0xDC), 6);
    const double levels[] = {0.05, 0.8, 1.2, 1.7};
    for (double m : levels) panel(p, QRectF(left - 10, y(m) - 6, right - left + 20, 12), c.dark, 3);
    // products per level
    for (int k = 0; k < 5; ++k) bucket(p, QRectF(left + 15 + k * 112, y(0.05) - 112, 96, 104), c.main, Ink::paper);
    for (int k = 0; k < 7; ++k) can(p, QRectF(left + 12 + k * 80, y(0.8) - 84, 66, 76), Ink::steel.lighter(115), mix(c.main, Ink::mustard, k % 2 ? 0.6 : 0));
    for (int k = 0; k < 8; ++k) can(p, QRectF(left + 14 + k * 70, y(1.2) - 112, 60, 104), Ink::steel.lighter(112), k % 3 ? c.main : Ink::teal);
    for (int k = 0; k < 12; ++k) can(p, QRectF(left + 10 + k * 46, y(1.7) - 52, 36, 44), Ink::steel.lighter(115), wheelColors().at(k % 12));
    // ruler with the named levels
    p.setPen(QPen(Ink::ink, 3));
    p.drawLine(QPointF(290, y(0)), QPointF(290, y(2.1)));
    for (double m : {0.0, 0.8, 1.2, 1.7}) {
        p.drawLine(QPointF(280, y(m)), QPointF(300, y(m)));
        text(p, QRectF(200, y(m) - 14, 74, 28), QString::number(m, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" m"), 16, Ink::grey, QFont::Bold, Qt::AlignRight);
    }
    const QList<QPair<QString, QPair<double, double>>> zones = {
        {QStringLiteral("Superior"), {1.7, 2.1}}, {QStringLiteral("Ojos"), {1.2, 1.7}},
        {QStringLiteral("Manos"), {0.8, 1.2}}, {QStringLiteral("Piso"), {0.0, 0.8}}};
    for (const auto& z : zones) {
        const bool best = z.first == QLatin1String("Ojos");
        tag(p, QPointF(110, (y(z.second.first) + y(z.second.second)) / 2), z.first, 22, best ? Ink::amber : c.main, Qt::white);
    }
}

} // namespace

void addSalesImages(QList<LessonImage>& out) {
    out << LessonImage{QStringLiteral("a1673/mostrador-zonas.webp"), 960, 600, mostradorZonas}
        << LessonImage{QStringLiteral("a1673/sistema-capas.webp"), 960, 600, sistemaCapas}
        << LessonImage{QStringLiteral("a1673/ambiente-medidas.webp"), 960, 600, ambienteMedidas}
        << LessonImage{QStringLiteral("a1673/fallas-pintura.webp"), 960, 600, fallasPintura}
        << LessonImage{QStringLiteral("a1675/vidriera-zonas.webp"), 960, 600, vidrieraZonas}
        << LessonImage{QStringLiteral("a1675/gondola-niveles.webp"), 960, 600, gondolaNiveles};
}

} // namespace pic
