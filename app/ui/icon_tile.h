#pragma once
// A rounded tile in one colour holding an icon in another (area tiles, route and tool tiles,
// the brand tile).
#include <QColor>
#include <QWidget>

namespace corvessa {

class IconTile : public QWidget {
    Q_OBJECT
public:
    IconTile(const QString& icon, int size, int iconSize, const QColor& background, const QColor& color,
             QWidget* parent = nullptr, int radius = 10, bool filled = false);
    QString icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    int m_iconSize;
    QColor m_background, m_color;
    int m_radius;
    bool m_filled;
};

} // namespace corvessa
