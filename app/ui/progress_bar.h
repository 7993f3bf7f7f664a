#pragma once
// A rounded progress bar: determinate for a fraction, an endless sweep when indeterminate.
#include <QColor>
#include <QWidget>

class QPainter;
class QRectF;
class QVariantAnimation;

namespace corvessa {

// Draws a determinate bar (rounded track, filled share) into box: the bar of ProgressBar, also
// used by charts that draw many bars in one widget.
void paintProgress(QPainter& painter, const QRectF& box, double fraction, const QColor& fill, const QColor& track);

class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    // Fraction 0..1; std::nullopt-like negative value means indeterminate.
    void setValue(double fraction);
    void setIndeterminate(bool on);
    bool isIndeterminate() const { return m_indeterminate; }
    double value() const { return m_value; }
    void setColors(const QColor& fill, const QColor& track);
    void setBarHeight(int h);
    QSize sizeHint() const override { return {200, m_height}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_value = 0.0;
    bool m_indeterminate = false;
    int m_height = 8;
    QColor m_fill;
    QColor m_track;
    QVariantAnimation* m_sweep = nullptr;
    double m_phase = 0.0;
};

} // namespace corvessa
