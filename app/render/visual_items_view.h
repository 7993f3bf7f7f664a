#pragma once
// The items of one scene of a visual explanation (glyphs, numbers, shapes, small pictures and
// groups of them), painted by one widget: centred, flowing left to right and wrapping.
#include "lesson/visual_fields.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

namespace corvessa {

class VisualItemsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int imageHeight = 70;

    VisualItemsView(std::vector<VisualItem> items, const QColor& main, QWidget* parent = nullptr);
    const std::vector<VisualItem>& items() const { return m_items; }

    // The drawn size of an item when at most maxWidth is available (zero: it takes no space).
    QSizeF measure(const VisualItem& item, qreal maxWidth) const;
    // The font a text-like item is drawn in; its pixel size carries the item's "size".
    QFont fontOf(const VisualItem& item) const;
    // Side of one shape of a "shape" item.
    static qreal shapeSide(const VisualItem& item);
    // True once every picture the items name has arrived or is known to be missing.
    bool picturesSettled() const { return m_pending == 0; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void requestPictures(const std::vector<VisualItem>& items);
    void draw(QPainter& p, const VisualItem& item, const QRectF& rect) const;
    std::vector<QSizeF> sizesOf(const std::vector<VisualItem>& items, qreal maxWidth) const;

    std::vector<VisualItem> m_items;
    QColor m_main;
    QHash<QString, QImage> m_pictures; // by "src"; a null image when missing
    int m_pending = 0;
};

} // namespace corvessa
