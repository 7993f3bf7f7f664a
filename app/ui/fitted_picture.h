#pragma once
// A package picture scaled to fit its box without cropping, with rounded corners. The picture is
// decoded off the GUI thread at most as large as the box can ever draw it, and only the pictures
// recently painted stay decoded (a shared budget): a long lesson scrolled to the end does not
// keep every picture it passed. A picture evicted from the budget is decoded again when it next
// paints.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace corvessa {

class FittedPicture : public QWidget {
    Q_OBJECT
public:
    enum class Mode {
        FillWidth,  // as wide as the layout gives, at most maxHeight tall, centred
        FixedHeight // exactly maxHeight tall, as wide as the picture's proportions ask
    };
    // maxWidth bounds the decoded size in FillWidth mode (the widest the box is ever drawn).
    FittedPicture(const QString& assetPath, Mode mode, int maxHeight, int maxWidth, int radius, QWidget* parent = nullptr);

    QString assetPath() const { return m_path; }
    bool isSettled() const { return m_settled; }
    bool isMissing() const { return m_settled && !m_aspect; }
    // Width ÷ height of the picture once known (0 before).
    qreal aspect() const { return m_aspect; }
    // The rectangle the picture is drawn in, inside the widget.
    QRectF pictureRect() const;

    bool hasHeightForWidth() const override { return m_mode == Mode::FillWidth; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Bytes the shared budget may keep decoded.
    static qsizetype budgetBytes();
    // Bytes of decoded pictures kept now.
    static qsizetype keptBytes();

signals:
    // Once, when the picture has arrived (found) or is known to be missing or broken.
    void settled(bool found);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void request();
    QString key() const;

    QString m_path;
    Mode m_mode;
    int m_maxHeight;
    int m_maxWidth;
    int m_radius;
    qreal m_aspect = 0;
    bool m_settled = false;
    bool m_loading = false;
};

} // namespace corvessa
