/*
 * Arranges child layout items in rows that wrap at the available width, and reports the height
 * that wrapping needs so that parents can size a FlowBox by its width. Every query goes through
 * arrange(): heightForWidth and sizeHint call it without moving anything, and setGeometry calls it
 * to place the items. The layout owns its items and deletes them when it is destroyed. FlowBox is
 * a plain widget whose layout is a FlowLayout, and it passes its own size questions to that
 * layout.
 */
#include "ui/flow_layout.h"

namespace corvessa {

FlowLayout::FlowLayout(int hSpacing, int vSpacing, QWidget* parent) : QLayout(parent), m_h(hSpacing), m_v(vSpacing) {
    // Spacing between items comes only from the two spacing values, unless a caller sets margins
    // later.
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, so each one still held is taken out and deleted here.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// A dry run of arrange() at this width; the rectangle's zero height is never read, because lines
// grow downward without a bottom limit.
int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        // An item that wraps to its width can narrow as far as 60 px and asks for no height of its
        // own, so a long wrapping text never forces a wide minimum.
        const QSize m = item->hasHeightForWidth() ? QSize(std::min(item->minimumSize().width(), 60), 0)
                                                  : item->minimumSize();
        size = size.expandedTo(m);
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    int w = 0;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) w += item->sizeHint().width() + m_h;
    // Each visible item adds its spacing after itself, so the last spacing is removed: three items
    // 40 px wide with spacing 8 give 144 - 8 = 136.
    w = std::max(0, w - m_h);
    // The height is taken at the one-line width; the max avoids asking for width zero when no item
    // is visible.
    return {w, heightForWidth(std::max(w, 1))};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // One past the last pixel, so with x 0 and width 100, right is 100 and an item may end exactly
    // at 100.
    const int right = area.right() + 1;
    struct Placed {
        QLayoutItem* item;
        QRect r;
    };
    QList<Placed> line;
    int x = area.x(), y = area.y(), lineHeight = 0;
    auto flush = [&] {
        if (apply) {
            for (const Placed& p : line) {
                QRect r = p.r;
                // flush() runs before y moves on, so y is still this line's top: with lineHeight
                // 30 an item 20 high moves down by 5.
                if (m_centre) r.moveTop(y + (lineHeight - r.height()) / 2);
                p.item->setGeometry(r);
            }
        }
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // An item wider than the area is clipped to the area's width, and a wrapping item then
        // gets a height for that width.
        int w = std::min(hint.width(), area.width());
        int h = item->hasHeightForWidth() ? item->heightForWidth(w) : hint.height();
        // Wraps only when the line already holds something, so an item as wide as the area starts
        // its own line and is never pushed past an empty one. Width 100, items 40, spacing 8: 0 to
        // 40 and 48 to 88 fit; the third, at 96 to 136, wraps.
        if (x > area.x() && x + w > right) {
            flush();
            y += lineHeight + m_v;
            x = area.x();
            lineHeight = 0;
        }
        line.append({item, QRect(x, y, w, h)});
        x += w + m_h;
        lineHeight = std::max(lineHeight, h);
    }
    flush();
    const QMargins margins = contentsMargins();
    // y started below the top margin, so the result counts both margins; with no visible items it
    // is the two margins alone.
    return y + lineHeight - rect.y() + margins.bottom();
}

// Giving the layout this widget as parent makes it the widget's layout, and the height-for-width
// policy makes parent layouts ask heightForWidth.
FlowBox::FlowBox(int hSpacing, int vSpacing, QWidget* parent) : QWidget(parent), m_flow(new FlowLayout(hSpacing, vSpacing, this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int FlowBox::heightForWidth(int width) const { return m_flow->heightForWidth(width); }

QSize FlowBox::sizeHint() const { return m_flow->sizeHint(); }

} // namespace corvessa
