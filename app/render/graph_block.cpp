/*
 * Draws graphs of functions of x inside a card. GraphPainter sizes the plot rectangle so the tick
 * numbers and axis names fit around it, then paints the grid, axes, ticks, zero lines, the curves
 * given by traceCurve, and the labels. GraphPlot keeps that drawing in a pixmap at device-pixel
 * size and repaints it only when its size, pixel ratio or painter changes; its height follows its
 * width. GraphBlock reads the graph from JSON and stacks an optional title, the plot and a
 * wrapping legend with one entry per curve.
 */
#include "render/graph_block.h"

#include "app_theme.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "ui/flow_layout.h"

#include <QPainter>
#include <QPolygonF>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// Width over height for the plot: heightForWidth(640) = 640 / 1.6 = 400.
constexpr qreal kAspect = 1.6;
const QColor kGrid(0xE3, 0xE0, 0xD8);
const QColor kCurveColors[4] = {QColor(0x1B, 0x7F, 0x79), QColor(0xE0, 0x8A, 0x1E), QColor(0x6A, 0x4C, 0xE0),
                                QColor(0xB5, 0x43, 0x2A)};

// One legend entry: a short thick line in the curve's colour and its label.
class LegendEntry : public QWidget {
public:
    LegendEntry(const QColor& color, const QString& label, QWidget* parent) : QWidget(parent), m_color(color), m_label(label) {
        setObjectName(QStringLiteral("GraphLegendEntry"));
        setAccessibleName(label);
        setFont(fontPx(13));
        // The entry is fixed at its hint so the flow layout always places it at its natural size.
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        // The swatch, the gap and the label, plus 1 px; the height is at least 18 even for smaller
        // fonts.
        return {kSwatch + kGap + fm.horizontalAdvance(m_label) + 1, std::max(fm.height(), 18)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // A bar 3.5 px thick, centred vertically against the label.
        p.drawRoundedRect(QRectF(0, (height() - 3.5) / 2, kSwatch, 3.5), 1.5, 1.5);
        p.setPen(Palette::secondaryGrey);
        p.drawText(QRect(kSwatch + kGap, 0, width() - kSwatch - kGap, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    static constexpr int kSwatch = 16;
    static constexpr int kGap = 6;
    QColor m_color;
    QString m_label;
};

} // namespace

GraphPainter::GraphPainter(std::vector<GraphCurve> curves, GraphRange x, GraphRange y, QString xLabel, QString yLabel)
    : m_curves(std::move(curves)), m_x(x), m_y(y), m_xLabel(std::move(xLabel)), m_yLabel(std::move(yLabel)) {}

// The second modulo brings negative slots into range: slot -1 gives -1 % 4 = -1, then (-1 + 4) % 4
// = 3; slot 5 gives 1.
QColor GraphPainter::curveColor(int slot) { return kCurveColors[((slot % 4) + 4) % 4]; }

namespace {

QFont tickFont() { return fontPx(11); }
constexpr qreal kTick = 4;    // the mark outside the axis
constexpr qreal kTextGap = 3; // between a mark and its number

} // namespace

QRectF GraphPainter::plotRect(const QSizeF& size) const {
    const QFontMetricsF fm(tickFont());
    const GraphTicks yTicks = graphTicks(m_y);
    const GraphTicks xTicks = graphTicks(m_x);
    qreal yText = 0;
    // The left margin is as wide as the widest y tick number plus the gap and the mark.
    for (double v : yTicks.values) yText = std::max(yText, fm.horizontalAdvance(graphTickText(v, yTicks.step)));
    // X tick numbers are centred on their marks, so only half of the last one reaches past the
    // plot's right edge.
    qreal lastX = xTicks.values.empty() ? 0 : fm.horizontalAdvance(graphTickText(xTicks.values.back(), xTicks.step));
    const qreal left = yText + kTextGap + kTick + 1;
    // Without a y label, half a line is enough for the top tick number to stay inside; with one, a
    // full line plus 6 px leaves room for it.
    const qreal top = m_yLabel.isEmpty() ? fm.height() / 2 : fm.height() + 6;
    const qreal right = std::max<qreal>(4, lastX / 2 + 1);
    const qreal bottom = kTick + kTextGap + fm.height() + (m_xLabel.isEmpty() ? 0 : fm.height() + 2);
    // Each side is kept at least 1 px, even when the widget is smaller than its margins.
    return QRectF(left, top, std::max<qreal>(1, size.width() - left - right), std::max<qreal>(1, size.height() - top - bottom));
}

QRectF GraphPainter::xLabelRect(const QSizeF& size) const {
    if (m_xLabel.isEmpty()) return {};
    const QFontMetricsF fm(tickFont());
    const QRectF plot = plotRect(size);
    const qreal tw = fm.horizontalAdvance(m_xLabel) + 1;
    // Right-aligned with the plot, one line below the tick numbers plus 2 px, matching the room
    // plotRect leaves at the bottom.
    return QRectF(plot.right() - tw, plot.bottom() + kTick + kTextGap + fm.height() + 2, tw, fm.height());
}

void GraphPainter::paint(QPainter& p, const QSizeF& size) const {
    const QRectF plot = plotRect(size);
    const qreal dx = m_x.max - m_x.min;
    const qreal dy = m_y.max - m_y.min;
    // Maps values to pixels: for x from -5 to 5 on a plot starting at 30 and 200 wide, x = 0 lands
    // at 30 + 5 / 10 × 200 = 130; py counts upward from the bottom edge.
    auto px = [&](double x) { return plot.left() + (x - m_x.min) / dx * plot.width(); };
    auto py = [&](double y) { return plot.bottom() - (y - m_y.min) / dy * plot.height(); };
    const GraphTicks xTicks = graphTicks(m_x);
    const GraphTicks yTicks = graphTicks(m_y);
    const QFont font = tickFont();
    const QFontMetricsF fm(font);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor grid = kGrid;
    // The grid is drawn at 55 % opacity so it stays fainter than the axes.
    grid.setAlphaF(0.55f);
    p.setPen(QPen(grid, 1.0));
    for (double v : xTicks.values) p.drawLine(QPointF(px(v), plot.top()), QPointF(px(v), plot.bottom()));
    for (double v : yTicks.values) p.drawLine(QPointF(plot.left(), py(v)), QPointF(plot.right(), py(v)));

    // The axes along the plot's left and bottom edges, with their marks and numbers outside.
    p.setPen(QPen(Palette::faintGrey, 1.0));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setFont(font);
    for (double v : xTicks.values) {
        const qreal x = px(v);
        p.setPen(QPen(Palette::faintGrey, 1.0));
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTick));
        const QString text = graphTickText(v, xTicks.step);
        const qreal tw = fm.horizontalAdvance(text);
        p.setPen(Palette::secondaryGrey);
        p.drawText(QRectF(x - tw / 2 - 1, plot.bottom() + kTick + kTextGap, tw + 2, fm.height()), Qt::AlignCenter, text);
    }
    for (double v : yTicks.values) {
        const qreal y = py(v);
        p.setPen(QPen(Palette::faintGrey, 1.0));
        p.drawLine(QPointF(plot.left() - kTick, y), QPointF(plot.left(), y));
        const QString text = graphTickText(v, yTicks.step);
        p.setPen(Palette::secondaryGrey);
        p.drawText(QRectF(0, y - fm.height() / 2, plot.left() - kTick - kTextGap, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   text);
    }

    p.setPen(QPen(Palette::faintGrey, 1.4));
    // Zero lines are drawn only when 0 lies strictly inside a range; at an edge, the axis already
    // drawn is that line.
    if (m_y.min < 0 && 0 < m_y.max) p.drawLine(QPointF(plot.left(), py(0)), QPointF(plot.right(), py(0)));
    if (m_x.min < 0 && 0 < m_x.max) p.drawLine(QPointF(px(0), plot.top()), QPointF(px(0), plot.bottom()));

    // Clipping keeps curves that leave the ranges out of the margins where numbers are written.
    p.setClipRect(plot);
    QPolygonF line;
    for (const GraphCurve& curve : m_curves) {
        QPen pen(curveColor(curve.colorIndex), 2.4);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Each run from traceCurve is drawn separately, so the pen is lifted between runs; runs of
        // a single point are skipped.
        for (const auto& run : traceCurve(curve.function, m_x, m_y)) {
            line.clear();
            // One polygon is reused for every run, so its storage is reserved again instead of
            // allocated each time.
            line.reserve(qsizetype(run.size()));
            for (const QPointF& pt : run) line.append(QPointF(px(pt.x()), py(pt.y())));
            if (line.size() > 1) p.drawPolyline(line);
        }
    }
    // Clipping is turned off before the labels, since they sit outside the plot.
    p.setClipping(false);

    // The axes' names outside the plot: y above its numbers, x under the numbers at the right.
    p.setPen(Palette::secondaryGrey);
    if (!m_xLabel.isEmpty())
        p.drawText(xLabelRect(size), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, m_xLabel);
    if (!m_yLabel.isEmpty())
        p.drawText(QRectF(0, 0, size.width(), fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_yLabel);
    p.restore();
}

GraphPlot::GraphPlot(GraphPainter painter, QWidget* parent) : QWidget(parent), m_painter(std::move(painter)) {
    setObjectName(QStringLiteral("GraphPlot"));
    // Preferred, not Fixed: a fixed height would be the hint's, not the one for the given width.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With height-for-width, the layout asks heightForWidth for the height at the width it gives.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GraphPlot::setPainter(GraphPainter painter) {
    m_painter = std::move(painter);
    // Clearing the pixmap makes the next paintEvent draw the new curves, even at an unchanged
    // size.
    m_drawn = QPixmap();
    update();
}

int GraphPlot::heightForWidth(int width) const { return int(std::round(width / kAspect)); }

QSize GraphPlot::sizeHint() const { return {640, heightForWidth(640)}; }

QSize GraphPlot::minimumSizeHint() const { return {160, heightForWidth(160)}; }

void GraphPlot::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // The cached drawing is reused unless the device size or pixel ratio changed: a 400 × 250
    // widget at ratio 2 needs an 800 × 500 pixmap.
    if (m_drawn.size() != pixels || m_drawn.devicePixelRatio() != dpr) {
        m_drawn = QPixmap(pixels);
        m_drawn.setDevicePixelRatio(dpr);
        m_drawn.fill(Qt::transparent);
        QPainter into(&m_drawn);
        // Painting uses the logical size; the pixmap's pixel ratio scales it up to the device
        // pixels.
        m_painter.paint(into, QSizeF(size()));
        // Counts only actual redraws; repaints from the cache leave this count unchanged.
        ++m_renders;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_drawn);
}

GraphBlock* GraphBlock::create(const Json& block, QWidget* parent) {
    GraphData data = readGraph(block);
    // With no curves, no block is built and the caller gets nullptr.
    if (data.curves.empty()) return nullptr;
    return new GraphBlock(std::move(data), parent);
}

GraphBlock::GraphBlock(GraphData data, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraphBlock"));
    BoxLook look;
    look.fill = Palette::white;
    look.border = Palette::hairline;
    look.borderWidth = 1;
    look.radius = Radii::card;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new BlockBox(look, this);
    outer->addWidget(card);
    QVBoxLayout* column = card->column();
    column->setSpacing(10);
    if (!data.title.isEmpty()) {
        MdStyle title = MdStyle::body(16.5);
        title.weight = QFont::Bold;
        title.lineHeight = 1.35;
        column->addWidget(new PlainText(data.title, title, card));
    }
    // The labels are copied before the curves are moved into the painter below.
    for (const GraphCurve& c : data.curves) m_labels << c.label;
    auto* legend = new FlowBox(14, 6, card);
    legend->setObjectName(QStringLiteral("GraphLegend"));
    for (const GraphCurve& c : data.curves)
        legend->flow()->addWidget(new LegendEntry(GraphPainter::curveColor(c.colorIndex), c.label, legend));
    // data.curves is moved here, so nothing after this line reads the curves; the ranges and
    // labels are still copied.
    m_plot = new GraphPlot(GraphPainter(std::move(data.curves), data.x, data.y, data.xLabel, data.yLabel), card);
    m_plot->setAccessibleName(data.title.isEmpty() ? QStringLiteral("Gráfica de funciones") : data.title);
    // A screen reader hears every curve's label, separated by semicolons.
    m_plot->setAccessibleDescription(QStringLiteral("Curvas: ") + m_labels.join(QStringLiteral("; ")));
    column->addWidget(m_plot);
    // Added after the plot, so the legend sits under it.
    column->addWidget(legend);
}

QStringList GraphBlock::legend() const { return m_labels; }

} // namespace corvessa
