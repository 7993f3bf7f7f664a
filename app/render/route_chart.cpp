/*
 * Paints a TeamReport as horizontal bars inside a widget. A one-row legend of route colours comes
 * first, then one group per learner with a bar and a percentage for each of that learner's route
 * entries. setReport copies the report, writes the same figures into the accessible description,
 * and asks for a new geometry and repaint. heightForWidth derives the height from the route and
 * learner counts alone, and the layout uses it because hasHeightForWidth returns true.
 */
#include "render/route_chart.h"

#include "app_theme.h"
#include "render/report_pdf.h"
#include "ui/progress_bar.h"

#include <QPainter>

namespace corvessa {

namespace {

constexpr int kChartNameWidth = 150;
constexpr int kBarHeight = 14;
constexpr int kBarGap = 4;
constexpr int kGroupGap = 14;
constexpr int kLegendHeight = 26;

} // namespace


RouteChart::RouteChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RouteChart"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(QStringLiteral("Gráfico del avance en cada ruta por persona"));
}

// Six colours cycled by index: route 6 reuses the first colour.
QColor RouteChart::routeColour(int index) {
    static const QColor colours[] = {QColor(0x24, 0x70, 0x5C), QColor(0x40, 0x52, 0x96), QColor(0xB0, 0x3E, 0x68),
                                     QColor(0x8A, 0x5A, 0x24), QColor(0x56, 0x3C, 0x84), QColor(0x2A, 0x76, 0x84)};
    return colours[index % int(std::size(colours))];
}

void RouteChart::setReport(const TeamReport& report) {
    m_report = report;
    // The same figures as words, for a reader that cannot see the bars.
    QStringList lines;
    for (const LearnerFigures& f : report.rows) {
        QStringList parts;
        for (const RouteShare& r : f.routes) parts << QStringLiteral("%1: %2").arg(r.route, reportpdf::percent(r.fraction()));
        lines << f.learner.name + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    setAccessibleDescription(lines.join(QStringLiteral(". ")));
    // The preferred height depends on the new row and route counts, so the layout must ask again.
    updateGeometry();
    update();
}

int RouteChart::heightForWidth(int) const {
    // The width is not used. With no routes, groups still take one bar's height. For example, 3
    // routes give 3 × 14 + 2 × 4 = 50 per group, and 4 learners give 26 + 200 + 42 + 8 = 276.
    const int routes = std::max<int>(1, int(m_report.routeNames.size()));
    const int group = routes * kBarHeight + (routes - 1) * kBarGap;
    const int rows = int(m_report.rows.size());
    return kLegendHeight + rows * group + std::max(0, rows - 1) * kGroupGap + 8;
}

QSize RouteChart::sizeHint() const { return {600, heightForWidth(600)}; }

void RouteChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont label = TextStyles::font(13);
    const QFont small = TextStyles::font(12);
    // Legend.
    int x = 0;
    p.setFont(small);
    for (int i = 0; i < m_report.routeNames.size(); ++i) {
        p.setBrush(routeColour(i));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(x, 6, 12, 12), 3, 3);
        p.setPen(Palette::secondaryGrey);
        const QString name = m_report.routeNames.at(i);
        const int w = p.fontMetrics().horizontalAdvance(name);
        p.drawText(QRect(x + 18, 0, w + 2, 24), Qt::AlignVCenter, name);
        // The legend runs on a single line without wrapping; each entry takes its text width plus
        // 36 pixels of swatch and spacing.
        x += 18 + w + 18;
    }
    const int routes = std::max<int>(1, int(m_report.routeNames.size()));
    const int group = routes * kBarHeight + (routes - 1) * kBarGap;
    // The name column is 150 pixels or a third of the width, whichever is smaller, and the bars
    // never get narrower than 40 pixels.
    const int nameWidth = std::min(kChartNameWidth, width() / 3);
    const int barsLeft = nameWidth + 12;
    const int percentWidth = 48;
    const int barsWidth = std::max(40, width() - barsLeft - percentWidth);
    int y = kLegendHeight;
    for (const LearnerFigures& f : m_report.rows) {
        p.setFont(label);
        p.setPen(Palette::ink);
        p.drawText(QRect(0, y, nameWidth, group), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(f.learner.name, Qt::ElideRight, nameWidth));
        p.setFont(small);
        // Bars are drawn for this learner's own route entries, while the group height comes from
        // the report's route names.
        for (int i = 0; i < f.routes.size(); ++i) {
            const QRectF track(barsLeft, y + i * (kBarHeight + kBarGap), barsWidth, kBarHeight);
            paintProgress(p, track, f.routes.at(i).fraction(), routeColour(i), Palette::track);
            p.setPen(Palette::secondaryGrey);
            p.drawText(QRectF(track.right() + 6, track.top() - 2, percentWidth - 6, track.height() + 4),
                       Qt::AlignLeft | Qt::AlignVCenter, reportpdf::percent(f.routes.at(i).fraction()));
        }
        y += group + kGroupGap;
    }
}

} // namespace corvessa
