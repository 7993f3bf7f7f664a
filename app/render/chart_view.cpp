/*
 * Paints a horizontal bar chart as one widget. Each row has a label column on the left, a rounded
 * track with a bar in the middle and the value right-aligned at the end. rowTops wraps each label
 * at the current label column and stacks the rows with a gap. rowRect, trackRect and barRect all
 * derive from those tops, and heightForWidth reports their total so the parent layout can size the
 * chart. For screen readers, a factory gives each chart an accessible object whose children are
 * per-row interfaces made on demand and named with the full label and value.
 */
#include "render/chart_view.h"

#include "app_theme.h"
#include "render/md_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QWindow>

namespace corvessa {

namespace {
// A row is at least this tall, even when its label is one short line.
constexpr int kRowHeight = 26;
constexpr int kRowGap = 8;
constexpr int kColumnGap = 10;
constexpr int kMinLabelColumn = 60;
constexpr int kLabelLineGap = 1;

QFont labelFont() { return fontPx(14); }

// One row of the chart as a screen reader sees it: the whole label and the value.
class ChartRowAccessible : public QAccessibleInterface {
public:
    // The row holds the chart through a QPointer, so once the chart is gone it reports itself
    // invalid and returns empty text and an empty rect.
    ChartRowAccessible(ChartView* chart, int row) : m_chart(chart), m_row(row) {}
    int row() const { return m_row; }
    bool isValid() const override { return !m_chart.isNull(); }
    // No QObject backs a row; its index alone identifies it inside its chart.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_chart ? m_chart->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_chart.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return m_chart && t == QAccessible::Name ? m_chart->rowName(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!m_chart) return {};
        const QRect r = m_chart->rowRect(m_row);
        // Accessibility rects are in global coordinates, so the row's top-left corner is mapped
        // out of the widget.
        return QRect(m_chart->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<ChartView> m_chart;
    int m_row;
};

class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(ChartView* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
    // The chart's accessible object deletes every row interface it registered, through
    // QAccessible, when it goes away.
    ~ChartAccessible() override {
        for (auto id : std::as_const(m_ids)) QAccessible::deleteAccessibleInterface(id);
    }
    ChartView* chart() const { return static_cast<ChartView*>(widget()); }
    int childCount() const override { return int(chart()->rows().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Each index is registered once and its id is cached, so repeated queries return the same
        // interface.
        if (const auto id = m_ids.value(index)) return QAccessible::accessibleInterface(id);
        auto* iface = new ChartRowAccessible(chart(), index);
        m_ids.insert(index, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Any interface not made as a chart row yields -1.
        const auto* row = dynamic_cast<const ChartRowAccessible*>(child);
        return row ? row->row() : -1;
    }

private:
    mutable QHash<int, QAccessible::Id> m_ids;
};

QAccessibleInterface* chartFactory(const QString&, QObject* object) {
    // Null is returned for every other object, so the other factories handle it.
    if (auto* chart = qobject_cast<ChartView*>(object)) return new ChartAccessible(chart);
    return nullptr;
}

} // namespace

ChartView::ChartView(std::vector<ChartRow> rows, const QColor& main, const QColor& light, QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows)), m_main(main), m_light(light) {
    // The local static installs the factory only once per process, when the first chart is built.
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("ChartView"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The height depends on the width because labels wrap at a column that grows with the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const QFontMetrics fm(labelFont());
    QStringList spoken;
    for (const ChartRow& r : m_rows) {
        spoken << r.label + QStringLiteral(": ") + chartValueText(r.value);
        // The +1 keeps a label at exactly its natural column on one line, since wrapLabel wraps
        // unless the advance is strictly smaller than the column.
        m_naturalLabel = std::max(m_naturalLabel, fm.horizontalAdvance(r.label) + 1);
    }
    setAccessibleName(QStringLiteral("Gráfico de barras"));
    setAccessibleDescription(spoken.join(QStringLiteral("; ")));
}

int ChartView::labelColumnFor(int width) const {
    // For example, at width 480 the cap is max(60, 192) = 192, so a 150 px widest label gets 150
    // and a 250 px one gets 192. Below width 150 the cap stays at 60.
    const int cap = std::max(kMinLabelColumn, int(width * maxLabelShare));
    return std::min(m_naturalLabel, cap);
}

// Word-wrapped onto at most two lines; a second line that still does not fit ends with "…".
QStringList ChartView::wrapLabel(const QString& label, int column) const {
    const QFont font = labelFont();
    const QFontMetrics fm(font);
    if (fm.horizontalAdvance(label) < column) return {label};
    QTextLayout layout(label, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    // The lines.size() < 1 test stops after one laid-out line, and everything past it becomes the
    // second line.
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < 1; line = layout.createLine()) {
        line.setLineWidth(column);
        lines << label.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    const QString rest = label.mid(consumed).trimmed();
    // The remainder is elided at the column width, however long it is.
    if (!rest.isEmpty()) lines << fm.elidedText(rest, Qt::ElideRight, column);
    return lines;
}

QStringList ChartView::labelLines(int row) const {
    if (row < 0 || row >= int(m_rows.size())) return {};
    return wrapLabel(m_rows[std::size_t(row)].label, labelColumn());
}

QList<int> ChartView::rowTops(int width, int* total) const {
    const int column = labelColumnFor(width);
    const int lineStep = QFontMetrics(labelFont()).height() + kLabelLineGap;
    QList<int> tops;
    int y = 0;
    for (const ChartRow& r : m_rows) {
        // The gap goes only between rows, not above the first row.
        if (!tops.isEmpty()) y += kRowGap;
        tops << y;
        const int lines = int(wrapLabel(r.label, column).size());
        // A row is as tall as its wrapped label or the minimum row height, whichever is larger.
        // For example, two lines at a line step of 18 give 36 instead of 26.
        y += std::max(kRowHeight, lines * lineStep);
    }
    tops << y; // the bottom of the last row
    if (total) *total = y;
    return tops;
}

int ChartView::heightForWidth(int width) const {
    int total = 0;
    rowTops(width, &total);
    return total;
}

QSize ChartView::sizeHint() const { return {480, heightForWidth(480)}; }

QSize ChartView::minimumSizeHint() const {
    // The narrowest layout is the minimum label column, the value column, both gaps and 40 px of
    // track, which is 162 px.
    return {kMinLabelColumn + valueColumn + 2 * kColumnGap + 40, heightForWidth(kMinLabelColumn + valueColumn + 2 * kColumnGap + 40)};
}

QRect ChartView::rowRect(int row) const {
    const QList<int> tops = rowTops(width());
    if (row < 0 || row + 1 >= tops.size()) return {};
    // tops[row + 1] is the next row's top, which includes the gap, so the gap is taken off. For
    // the last row that entry is the plain total.
    const int bottom = row + 2 < tops.size() ? tops[row + 1] - kRowGap : tops[row + 1];
    return QRect(0, tops[row], width(), bottom - tops[row]);
}

QRectF ChartView::trackRect(int row) const {
    const qreal left = labelColumn() + kColumnGap;
    // The width is clamped to zero, so a very narrow widget gives an empty track instead of a
    // negative width.
    const qreal width = std::max<qreal>(0, this->width() - left - kColumnGap - valueColumn);
    const QRect line = rowRect(row);
    const qreal top = line.top() + (line.height() - barHeight) / 2.0;
    return {left, top, width, qreal(barHeight)};
}

QRectF ChartView::barRect(int row) const {
    const QRectF track = trackRect(row);
    const ChartRow& r = m_rows.at(std::size_t(row));
    // The bar length is fraction times the track width; for example, 0.5 on a 300 px track gives a
    // 150 px bar.
    const qreal length = r.fraction * track.width();
    // Negative values grow from the right end of the track.
    const qreal left = r.value < 0 ? track.right() - length : track.left();
    return {left, track.top(), length, track.height()};
}

QString ChartView::rowName(int row) const {
    if (row < 0 || row >= int(m_rows.size())) return {};
    const ChartRow& r = m_rows[std::size_t(row)];
    return r.label + QStringLiteral(": ") + chartValueText(r.value);
}

void ChartView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The label column and the wrapped lines follow the width, and so does the height.
    if (heightForWidth(width()) != height()) updateGeometry();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont label = labelFont();
    const QFont valueFont = fontPx(14, QFont::Bold);
    const int lineStep = QFontMetrics(label).height() + kLabelLineGap;
    const int column = labelColumn();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const ChartRow& r = m_rows[std::size_t(i)];
        const QRect line = rowRect(i);
        const QStringList lines = labelLines(i);
        p.setFont(label);
        p.setPen(Palette::secondaryGrey);
        // This centres the block of label lines in the row. Adding one line gap back offsets the
        // gap counted after the last line.
        const int textTop = line.top() + (line.height() - int(lines.size()) * lineStep + kLabelLineGap) / 2;
        for (int k = 0; k < lines.size(); ++k)
            p.drawText(QRect(0, textTop + k * lineStep, column, lineStep - kLabelLineGap), Qt::AlignLeft | Qt::AlignVCenter,
                       lines[k]);
        p.setPen(Qt::NoPen);
        p.setBrush(m_light);
        p.drawRoundedRect(trackRect(i), barRadius, barRadius);
        const QRectF bar = barRect(i);
        if (bar.width() > 0) {
            p.setBrush(r.value < 0 ? Palette::amber : m_main);
            // The horizontal corner radius is capped at half the bar width, so a very short bar
            // still forms a valid rounded shape.
            p.drawRoundedRect(bar, std::min<qreal>(barRadius, bar.width() / 2), barRadius);
        }
        p.setFont(valueFont);
        p.setPen(Palette::ink);
        // The value sits in the last valueColumn pixels, right-aligned and centred on the whole
        // row's height.
        p.drawText(QRect(width() - valueColumn, line.top(), valueColumn, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                   chartValueText(r.value));
    }
}

} // namespace corvessa
