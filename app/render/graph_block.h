#pragma once
// The function graph block: formulas of x parsed once when the block is built, drawn over fixed
// ranges with a light grid, the axes, one coloured curve per formula, axis labels and a legend.
#include "data/json.h"
#include "lesson/graph_fields.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace corvessa {

// Draws the plot of prepared curves into a W × H area: grid, axes, curves (pen lifted at gaps
// and jumps, clipped to the area) and axis labels.
class GraphPainter {
public:
    GraphPainter(std::vector<GraphCurve> curves, GraphRange x, GraphRange y, QString xLabel, QString yLabel);
    void paint(QPainter& p, const QSizeF& size) const;
    // Where the curves are drawn inside a drawing of this size: the room around it holds the
    // numbers of the ticks and the axes' names, so nothing is written over a curve.
    QRectF plotRect(const QSizeF& size) const;
    // Where the x axis's name is written, below the plot (empty without a name).
    QRectF xLabelRect(const QSizeF& size) const;

    const std::vector<GraphCurve>& curves() const { return m_curves; }
    GraphRange xRange() const { return m_x; }
    GraphRange yRange() const { return m_y; }
    // Teal, orange, violet, brick red by the curve's slot.
    static QColor curveColor(int slot);

private:
    std::vector<GraphCurve> m_curves;
    GraphRange m_x;
    GraphRange m_y;
    QString m_xLabel;
    QString m_yLabel;
};

// The plot area, 1.6 times as wide as tall. Its drawing is kept for its size and drawn again only
// when the size, the ranges or the curves change.
class GraphPlot : public QWidget {
    Q_OBJECT
public:
    GraphPlot(GraphPainter painter, QWidget* parent = nullptr);
    void setPainter(GraphPainter painter);
    const GraphPainter& painter() const { return m_painter; }
    // How many times the curves were sampled and drawn (for checks that repaints reuse it).
    int renderCount() const { return m_renders; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    GraphPainter m_painter;
    QPixmap m_drawn;
    int m_renders = 0;
};

class GraphBlock : public QWidget {
    Q_OBJECT
public:
    // nullptr when no curve survives parsing (the block takes no space). Throws when "curves"
    // holds a value of the wrong kind.
    static GraphBlock* create(const Json& block, QWidget* parent = nullptr);
    GraphPlot* plot() const { return m_plot; }
    // The legend's labels, in drawing order.
    QStringList legend() const;

private:
    GraphBlock(GraphData data, QWidget* parent);
    GraphPlot* m_plot;
    QStringList m_labels;
};

} // namespace corvessa
