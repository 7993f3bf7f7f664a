/*
 * Lays out at most one item, centred between the contents margins and no wider than maxWidth. Its
 * height is the item's height-for-width at that capped width. Adding a second item deletes the
 * first, and the layout deletes its item when destroyed.
 */
#pragma once
// A layout for one item: centred, at most maxWidth wide (0: no limit), inside the margins; its
// height follows the width, so wrapped texts inside are never cut.
#include <QLayout>

#include <algorithm>

namespace corvessa {

class CentredColumnLayout : public QLayout {
public:
    CentredColumnLayout(QWidget* parent, int maxWidth, const QMargins& margins) : QLayout(parent), m_max(maxWidth) {
        setContentsMargins(margins);
    }
    ~CentredColumnLayout() override { delete m_item; }
    void addItem(QLayoutItem* item) override {
        // Replacing deletes the earlier item, so count() is always 0 or 1.
        delete m_item;
        m_item = item;
    }
    int count() const override { return m_item ? 1 : 0; }
    QLayoutItem* itemAt(int i) const override { return i == 0 ? m_item : nullptr; }
    QLayoutItem* takeAt(int i) override {
        if (i != 0) return nullptr;
        auto* out = m_item;
        m_item = nullptr;
        return out;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        const int inner = innerWidth(width);
        // An item without height-for-width falls back to its size-hint height.
        const int h = !m_item ? 0 : m_item->hasHeightForWidth() ? m_item->heightForWidth(inner) : m_item->sizeHint().height();
        return h + m.top() + m.bottom();
    }
    QSize sizeHint() const override {
        const QMargins m = contentsMargins();
        const QSize s = m_item ? m_item->sizeHint() : QSize();
        // Example: item hint 900 wide, maxWidth 600, margins 16 each side: the hint is 600 + 32 =
        // 632 wide.
        return {std::min(s.width(), m_max > 0 ? m_max : s.width()) + m.left() + m.right(), s.height() + m.top() + m.bottom()};
    }
    QSize minimumSize() const override {
        const QMargins m = contentsMargins();
        const QSize s = m_item ? m_item->minimumSize() : QSize();
        // The minimum width ignores maxWidth; it is the item's own minimum plus the margins.
        return {s.width() + m.left() + m.right(), s.height() + m.top() + m.bottom()};
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        if (!m_item) return;
        const QMargins m = contentsMargins();
        const int inner = innerWidth(r.width());
        // Example: width 1000, margins 20 and 20, maxWidth 600. Inner is 600, and x = r.x() + 20 +
        // (960 − 600) / 2 = r.x() + 200.
        const int x = r.x() + m.left() + (r.width() - m.left() - m.right() - inner) / 2;
        m_item->setGeometry(QRect(x, r.y() + m.top(), inner, r.height() - m.top() - m.bottom()));
    }

private:
    int innerWidth(int width) const {
        const QMargins m = contentsMargins();
        // Clamped at 0 so margins wider than the rectangle never yield a negative width.
        const int inner = std::max(0, width - m.left() - m.right());
        return m_max > 0 ? std::min(inner, m_max) : inner;
    }
    QLayoutItem* m_item = nullptr;
    int m_max;
};

} // namespace corvessa
