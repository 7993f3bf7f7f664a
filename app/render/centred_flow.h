#pragma once
// Places boxes left to right, wrapping onto new lines, each line centred across the width and its
// boxes centred on each other vertically. Used by the drawings that paint their own pieces
// (formula tokens, the items of a visual explanation).
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace corvessa {

struct CentredFlow {
    std::vector<QRectF> rects; // one per box, in the given order
    qreal height = 0;
};

inline CentredFlow centredFlow(const std::vector<QSizeF>& sizes, qreal width, qreal hGap, qreal vGap) {
    CentredFlow out;
    out.rects.resize(sizes.size());
    std::size_t lineStart = 0;
    qreal lineWidth = 0, lineHeight = 0, y = 0;
    auto flush = [&](std::size_t end) {
        qreal x = (width - lineWidth) / 2;
        if (x < 0) x = 0;
        for (std::size_t i = lineStart; i < end; ++i) {
            const QSizeF s = sizes[i];
            out.rects[i] = QRectF(QPointF(x, y + (lineHeight - s.height()) / 2), s);
            x += s.width() + hGap;
        }
        y += lineHeight;
    };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QSizeF s = sizes[i];
        if (i > lineStart && lineWidth + hGap + s.width() > width) {
            flush(i);
            y += vGap;
            lineStart = i;
            lineWidth = 0;
            lineHeight = 0;
        }
        lineWidth += (i > lineStart ? hGap : 0) + s.width();
        lineHeight = std::max(lineHeight, s.height());
    }
    if (lineStart < sizes.size()) flush(sizes.size());
    out.height = y;
    return out;
}

} // namespace corvessa
