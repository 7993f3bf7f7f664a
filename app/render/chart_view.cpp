#include "render/chart_view.h"

#include "app_theme.h"
#include "render/md_text.h"

#include <QPainter>

namespace corvessa {

namespace {
constexpr int kRowHeight = 26;
constexpr int kRowGap = 8;
constexpr int kColumnGap = 10;
} // namespace

ChartView::ChartView(std::vector<ChartRow> rows, const QColor& main, const QColor& light, QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows)), m_main(main), m_light(light) {
    setObjectName(QStringLiteral("ChartView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QStringList spoken;
    for (const ChartRow& r : m_rows) spoken << r.label + QStringLiteral(": ") + chartValueText(r.value);
    setAccessibleName(QStringLiteral("Gráfico de barras"));
    setAccessibleDescription(spoken.join(QStringLiteral("; ")));
}

QSize ChartView::sizeHint() const {
    const int n = int(m_rows.size());
    return {480, n * kRowHeight + std::max(0, n - 1) * kRowGap};
}

QSize ChartView::minimumSizeHint() const { return {labelColumn + valueColumn + 2 * kColumnGap + 40, sizeHint().height()}; }

QRectF ChartView::trackRect(int row) const {
    const qreal left = labelColumn + kColumnGap;
    const qreal width = std::max<qreal>(0, this->width() - left - kColumnGap - valueColumn);
    const qreal top = row * (kRowHeight + kRowGap) + (kRowHeight - barHeight) / 2.0;
    return {left, top, width, qreal(barHeight)};
}

QRectF ChartView::barRect(int row) const {
    const QRectF track = trackRect(row);
    const ChartRow& r = m_rows.at(std::size_t(row));
    const qreal length = r.fraction * track.width();
    // Negative values grow from the right end of the track.
    const qreal left = r.value < 0 ? track.right() - length : track.left();
    return {left, track.top(), length, track.height()};
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont labelFont = fontPx(14);
    const QFont valueFont = fontPx(14, QFont::Bold);
    const QFontMetrics labelMetrics(labelFont);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const ChartRow& r = m_rows[std::size_t(i)];
        const QRectF line(0, i * (kRowHeight + kRowGap), width(), kRowHeight);
        p.setFont(labelFont);
        p.setPen(Palette::secondaryGrey);
        p.drawText(QRectF(line.left(), line.top(), labelColumn, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   labelMetrics.elidedText(r.label, Qt::ElideRight, labelColumn));
        p.setPen(Qt::NoPen);
        p.setBrush(m_light);
        p.drawRoundedRect(trackRect(i), barRadius, barRadius);
        const QRectF bar = barRect(i);
        if (bar.width() > 0) {
            p.setBrush(r.value < 0 ? Palette::amber : m_main);
            p.drawRoundedRect(bar, std::min<qreal>(barRadius, bar.width() / 2), barRadius);
        }
        p.setFont(valueFont);
        p.setPen(Palette::ink);
        p.drawText(QRectF(width() - valueColumn, line.top(), valueColumn, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                   chartValueText(r.value));
    }
}

} // namespace corvessa
