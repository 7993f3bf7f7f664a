/*
 * Places cards absolutely in equal-width columns, chosen from the width, one row at a time.
 * arrange does both jobs: it measures for heightForWidth and sizeHint, and it applies geometry on
 * add, resize and layout requests. Measurement and placement therefore use the same arithmetic.
 */
#include "ui/responsive_grid.h"

#include <QEvent>
#include <cmath>

namespace corvessa {

int ResponsiveGrid::columnsFor(qreal width) {
    if (width > 980) return 4;
    if (width > 660) return 3;
    if (width > 440) return 2;
    return 1;
}

qreal ResponsiveGrid::cardWidth(qreal width) {
    const int c = columnsFor(width);
    // At 700 wide there are 3 columns, each (700 − 28) ÷ 3 = 224 wide.
    return (width - (c - 1) * gap) / c;
}

ResponsiveGrid::ResponsiveGrid(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ResponsiveGrid::addCard(QWidget* card) {
    card->setParent(this);
    m_cards.push_back(card);
    // A widget given a new parent stays hidden until it is shown.
    card->show();
    updateGeometry();
    arrange(width(), true);
}

QList<QWidget*> ResponsiveGrid::cards() const {
    QList<QWidget*> out;
    for (const auto& c : m_cards)
        if (c) out << c.data();
    return out;
}

int ResponsiveGrid::arrange(int width, bool apply) const {
    const QList<QWidget*> all = cards();
    // With no cards, or no width yet, the grid measures 0 and moves nothing.
    if (all.isEmpty() || width <= 0) return 0;
    const int columns = columnsFor(width);
    const qreal cw = cardWidth(width);
    // Whole-pixel edges that add up to the full width.
    auto left = [&](int col) { return int(std::lround(col * (cw + gap))); };
    // At 701 wide cw is 224.33: column 1 spans 238 to 463 and column 2 ends exactly at 701, so
    // rounding leaves no gap at the right.
    auto right = [&](int col) { return int(std::lround(col * (cw + gap) + cw)); };
    int y = 0;
    for (int start = 0; start < all.size(); start += columns) {
        int rowHeight = 0;
        for (int i = start; i < std::min<int>(start + columns, all.size()); ++i) {
            QWidget* card = all.at(i);
            const int w = right(i - start) - left(i - start);
            // Cards that wrap are measured at their actual column width.
            const int h = card->hasHeightForWidth() ? card->heightForWidth(w) : card->sizeHint().height();
            rowHeight = std::max(rowHeight, h);
        }
        if (apply) {
            for (int i = start; i < std::min<int>(start + columns, all.size()); ++i) {
                const int col = i - start;
                all.at(i)->setGeometry(left(col), y, right(col) - left(col), rowHeight);
            }
        }
        y += rowHeight + gap;
    }
    // This drops the gap after the last row.
    return y - gap;
}

int ResponsiveGrid::heightForWidth(int width) const { return arrange(width, false); }

QSize ResponsiveGrid::sizeHint() const { return {600, heightForWidth(600)}; }

QSize ResponsiveGrid::minimumSizeHint() const { return {120, 0}; }

void ResponsiveGrid::resizeEvent(QResizeEvent*) { arrange(width(), true); }

bool ResponsiveGrid::event(QEvent* event) {
    // A card whose content changed (a picture arrived, a text grew) asks for a new arrangement.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::event(event);
}

} // namespace corvessa
