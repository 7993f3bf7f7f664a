#pragma once
// The bars of a chart: one row per category with its label, its bar over a track and its value.
// Painted as one widget so that a lesson of many charts stays light. The label column takes the
// width of the longest label up to 40 % of the chart; a longer label wraps onto a second line.
#include "lesson/visual_fields.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace corvessa {

class ChartView : public QWidget {
    Q_OBJECT
public:
    static constexpr int valueColumn = 42;
    static constexpr int barHeight = 20;
    static constexpr int barRadius = 6;
    static constexpr qreal maxLabelShare = 0.4;

    ChartView(std::vector<ChartRow> rows, const QColor& main, const QColor& light, QWidget* parent = nullptr);
    const std::vector<ChartRow>& rows() const { return m_rows; }
    // The width of the label column at the chart's current width.
    int labelColumn() const { return labelColumnFor(width()); }
    int labelColumnFor(int width) const;
    // A row's label as drawn at the current width, one entry per line ("…" ends a cut line).
    QStringList labelLines(int row) const;
    // The whole row (label, track and value), and its track and bar, inside the widget.
    QRect rowRect(int row) const;
    QRectF trackRect(int row) const;
    QRectF barRect(int row) const;
    // What a screen reader says for a row: the full label and the value.
    QString rowName(int row) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QStringList wrapLabel(const QString& label, int column) const;
    QList<int> rowTops(int width, int* total = nullptr) const;

    std::vector<ChartRow> m_rows;
    QColor m_main;
    QColor m_light;
    int m_naturalLabel = 0; // the longest label on one line
};

} // namespace corvessa
