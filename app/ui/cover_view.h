#pragma once
// A cover picture of the content package, cropped to fill its box. The picture is decoded off the
// GUI thread (and cached for the run); until it arrives, and for good when it is missing, the box
// shows its fill colour.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace corvessa {

class CoverView : public QWidget {
    Q_OBJECT
public:
    enum Corners { AllCorners, TopCorners };
    CoverView(const QString& assetPath, const QColor& fill, QWidget* parent = nullptr);

    // Width ÷ height; when set the view takes its height from its width.
    void setAspect(qreal widthOverHeight);
    void setRadius(int radius, Corners corners = AllCorners);
    void setFill(const QColor& fill);
    QColor fill() const { return m_fill; }
    QString assetPath() const { return m_path; }
    // True once the picture has arrived; false while loading and when it is missing.
    bool hasPicture() const { return !m_image.isNull(); }
    bool isSettled() const { return m_settled; }

    bool hasHeightForWidth() const override { return m_aspect > 0; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_path;
    QColor m_fill;
    QImage m_image;
    QPixmap m_scaled; // the crop for the current size
    qreal m_aspect = 0;
    int m_radius = 0;
    Corners m_corners = AllCorners;
    bool m_settled = false;
};

} // namespace corvessa
