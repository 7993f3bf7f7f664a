#pragma once
// Material icons by name, drawn from the shipped icon fonts (outlined or filled).
#include <QByteArrayView>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

namespace corvessa {

namespace icons {
// The glyph of a Material icon name ("storefront"), or an empty string when unknown.
QString glyph(const QString& name);
// Draws the icon centred in the box at the pixel size, in the painter's pen colour. The glyph's
// outline comes straight from the font file and is filled as a path: no font engine is set up
// for the icon faces, which cost milliseconds on the way to the first frame.
void draw(QPainter& painter, const QRectF& box, const QString& name, int pixelSize, bool filled = false);
QPixmap pixmap(const QString& name, int size, const QColor& color, bool filled = false, qreal dpr = 1.0);
// An icon drawn at whatever size and pixel ratio it is shown at.
QIcon icon(const QString& name, const QColor& color, bool filled = false);
// The code point of a name in the shipped code-point table (lines of «"name": hex,»).
std::optional<char32_t> codepointIn(QByteArrayView table, QLatin1String name);
} // namespace icons

// A fixed-size widget showing one icon.
class IconView : public QWidget {
    Q_OBJECT
public:
    IconView(const QString& name, int size, const QColor& color, bool filled = false, QWidget* parent = nullptr);
    void setIcon(const QString& name);
    void setColor(const QColor& color);
    QString name() const { return m_name; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    int m_size;
    QColor m_color;
    bool m_filled;
};

} // namespace corvessa
