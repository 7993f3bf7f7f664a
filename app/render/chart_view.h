#pragma once
// The bars of a chart: one row per category with its label, its bar over a track and its value.
// Painted as one widget so that a lesson of many charts stays light.
#include "lesson/visual_fields.h"

#include <QColor>
#include <QWidget>

namespace corvessa {

class ChartView : public QWidget {
    Q_OBJECT
public:
    static constexpr int labelColumn = 96;
    static constexpr int valueColumn = 42;
    static constexpr int barHeight = 20;
    static constexpr int barRadius = 6;

    ChartView(std::vector<ChartRow> rows, const QColor& main, const QColor& light, QWidget* parent = nullptr);
    const std::vector<ChartRow>& rows() const { return m_rows; }
    // The track and the bar of a row, inside the widget.
    QRectF trackRect(int row) const;
    QRectF barRect(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<ChartRow> m_rows;
    QColor m_main;
    QColor m_light;
};

} // namespace corvessa
