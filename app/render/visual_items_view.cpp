/*
 * Paints the items of one scene in a single widget, as centred rows that wrap. heightForWidth and
 * paintEvent each measure every top-level item at the current width and pass the sizes to
 * centredFlow through flowOf. flowOf drops zero-sized items and records the original index of each
 * kept rectangle. A group repeats the same measure-and-flow step inside its own rectangle.
 * Pictures load asynchronously and measure as zero until they arrive, so each arrival asks for
 * geometry and a repaint again.
 */
#include "render/visual_items_view.h"

#include "app_theme.h"
#include "render/block_box.h"
#include "render/centred_flow.h"
#include "render/md_text.h"
#include "ui/asset_images.h"

#include <QFontMetricsF>
#include <QPainter>

namespace corvessa {

namespace {

// Top-level items use kItemGap across and kLineGap between rows. kShapeGap separates the shapes of
// one item, and kGroupGap spaces group members both ways.
constexpr qreal kItemGap = 16;
constexpr qreal kLineGap = 12;
constexpr qreal kShapeGap = 6;
constexpr qreal kGroupGap = 8;
constexpr qreal kShapeRadius = 4;
const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

bool is(const VisualItem& item, const char* kind) { return item.kind == QLatin1String(kind); }

// Drops the boxes that take no space, keeping the positions of the others.
CentredFlow flowOf(const std::vector<QSizeF>& sizes, qreal width, qreal hGap, qreal vGap, std::vector<int>* placed) {
    std::vector<QSizeF> shown;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // A box with zero or negative width or height is skipped, so placed maps flow rectangle k
        // to item placed[k]. Sizes {a, 0x0, b} give placed {0, 2}.
        if (sizes[i].width() <= 0 || sizes[i].height() <= 0) continue;
        shown.push_back(sizes[i]);
        placed->push_back(int(i));
    }
    return centredFlow(shown, width, hGap, vGap);
}

} // namespace

VisualItemsView::VisualItemsView(std::vector<VisualItem> items, const QColor& main, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_main(main) {
    setObjectName(QStringLiteral("VisualItems"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    requestPictures(m_items);
}

void VisualItemsView::requestPictures(const std::vector<VisualItem>& items) {
    for (const VisualItem& item : items) {
        if (is(item, "group")) requestPictures(item.items);
        // Groups are searched recursively for their pictures. A src already in m_pictures is
        // skipped, so each distinct src is requested once.
        if (!is(item, "image") || item.src.isEmpty() || m_pictures.contains(item.src)) continue;
        const auto path = assetPath(item.src);
        // The null placeholder is inserted before loading starts, which marks the src as requested
        // and makes m_pending count it once.
        m_pictures.insert(item.src, QImage());
        ++m_pending;
        // The fitting box is given in device pixels. At ratio 2 it is 1400 by 140, which is 700 by
        // imageHeight in logical pixels.
        const qreal dpr = std::max<qreal>(1.0, devicePixelRatioF());
        AssetImages::loadFitted(*path, QSize(int(700 * dpr), int(imageHeight * dpr)), this, [this, src = item.src](QImage image) {
            m_pictures.insert(src, image);
            --m_pending;
            // The picture changes the measured sizes, so the widget's height for its width has to
            // be asked for again, then the widget is repainted.
            updateGeometry();
            update();
        });
    }
}

QFont VisualItemsView::fontOf(const VisualItem& item) const {
    if (is(item, "emoji")) {
        // Emoji and numbers grow 6 px per size step from 22, so size 1 gives 28 px, with a floor
        // of 1 px. The emoji family is tried first and the default family is the fallback.
        QFont f = fontPx(std::max(1.0, 22 + 6 * item.size));
        f.setFamilies({kEmojiFamily, f.family()});
        return f;
    }
    if (is(item, "number")) return fontPx(std::max(1.0, 22 + 6 * item.size), QFont::Black);
    return fontPx(std::max(1.0, 15 + 3 * item.size), QFont::Bold);
}

// Size 2 gives a side of 32. Size -3 would give -8 and is clamped to 1.
qreal VisualItemsView::shapeSide(const VisualItem& item) { return std::max(1.0, 16 + 8 * item.size); }

std::vector<QSizeF> VisualItemsView::sizesOf(const std::vector<VisualItem>& items, qreal maxWidth) const {
    std::vector<QSizeF> sizes;
    sizes.reserve(items.size());
    for (const VisualItem& item : items) sizes.push_back(measure(item, maxWidth));
    return sizes;
}

QSizeF VisualItemsView::measure(const VisualItem& item, qreal maxWidth) const {
    maxWidth = std::max<qreal>(maxWidth, 1);
    if (is(item, "shape")) {
        const qreal side = shapeSide(item);
        // With maxWidth 100 and side 24, (100+6)/(24+6) truncates to 3 per line. A count of 7 then
        // gives 3 across in 3 lines, 84 by 84. A count of 0 gives a negative width, which flowOf
        // drops.
        const int perLine = std::max(1, int((maxWidth + kShapeGap) / (side + kShapeGap)));
        const int across = std::min(item.count, perLine);
        const int lines = (item.count + perLine - 1) / perLine;
        return {across * side + (across - 1) * kShapeGap, lines * side + (lines - 1) * kShapeGap};
    }
    if (is(item, "group")) {
        std::vector<int> placed;
        const std::vector<QSizeF> sizes = sizesOf(item.items, maxWidth);
        qreal natural = 0;
        for (const QSizeF& s : sizes)
            if (s.width() > 0) natural += s.width() + kGroupGap;
        const qreal width = std::min(maxWidth, std::max<qreal>(0, natural - kGroupGap));
        // A group whose members all take no space takes no space itself.
        if (width <= 0) return {};
        const CentredFlow flow = flowOf(sizes, width, kGroupGap, kGroupGap, &placed);
        return {width, flow.height};
    }
    if (is(item, "image") && !item.src.isEmpty()) {
        const QImage image = m_pictures.value(item.src);
        if (image.isNull()) return {}; // missing, or not here yet
        // The image keeps its aspect at imageHeight: 200x100 becomes 140x70. If 140 exceeds
        // maxWidth, say 100, it shrinks to 100x50.
        const qreal width = imageHeight * qreal(image.width()) / image.height();
        if (width <= maxWidth) return {width, qreal(imageHeight)};
        return {maxWidth, maxWidth * image.height() / image.width()};
    }
    // Text-like kinds ("emoji", "number", an image without "src", and any other kind).
    if (item.content.isEmpty()) return {};
    const QFont font = is(item, "image") ? fontPx(15) : fontOf(item);
    const QFontMetricsF fm(font);
    const qreal lineHeight = is(item, "emoji") ? font.pixelSize() * 1.0 : fm.height();
    const qreal natural = fm.horizontalAdvance(item.content);
    // Text that fits takes its rounded-up advance plus one pixel. Longer text wraps at maxWidth
    // and takes the wrapped height.
    if (natural <= maxWidth) return {std::ceil(natural) + 1, std::max(lineHeight, fm.height() * 0.9)};
    const QRectF wrapped = fm.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::TextWordWrap, item.content);
    return {maxWidth, wrapped.height()};
}

void VisualItemsView::draw(QPainter& p, const VisualItem& item, const QRectF& rect) const {
    if (is(item, "shape")) {
        const qreal side = shapeSide(item);
        // The rect is exactly the measured width, for example 84 for three shapes of side 24, so
        // (84+6)/30 lands on 3. The extra 0.5 stops a result just under 3 from truncating to 2.
        const int perLine = std::max(1, int((rect.width() + kShapeGap + 0.5) / (side + kShapeGap)));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < item.count; ++i) {
            const QRectF r(rect.left() + (i % perLine) * (side + kShapeGap), rect.top() + (i / perLine) * (side + kShapeGap),
                           side, side);
            // Alpha cycles through 0.25, 0.40, 0.55 and 0.70, one step per shape.
            p.setBrush(withAlpha(m_main, 0.25 + 0.15 * (i % 4)));
            if (item.circle)
                p.drawEllipse(r);
            else
                p.drawRoundedRect(r, kShapeRadius, kShapeRadius);
        }
        return;
    }
    if (is(item, "group")) {
        std::vector<int> placed;
        // Members are measured again at the group's rect width, which is the width measure
        // returned, so the flow matches the one used for sizing. The member rects are relative to
        // the group and are shifted to its corner.
        const CentredFlow flow = flowOf(sizesOf(item.items, rect.width()), rect.width(), kGroupGap, kGroupGap, &placed);
        for (std::size_t k = 0; k < placed.size(); ++k)
            draw(p, item.items[std::size_t(placed[k])], flow.rects[k].translated(rect.topLeft()));
        return;
    }
    if (is(item, "image") && !item.src.isEmpty()) {
        const QImage image = m_pictures.value(item.src);
        // A picture that has not arrived draws nothing, and its slot has zero size anyway.
        if (!image.isNull()) p.drawImage(rect, image);
        return;
    }
    const QFont font = is(item, "image") ? fontPx(15) : fontOf(item);
    p.setFont(font);
    p.setPen(is(item, "number") ? m_main : Palette::ink);
    p.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, item.content);
}

int VisualItemsView::heightForWidth(int width) const {
    std::vector<int> placed;
    // It uses the same flow and gaps as paintEvent, so the height reported is the height painted.
    return int(std::ceil(flowOf(sizesOf(m_items, width), width, kItemGap, kLineGap, &placed).height));
}

QSize VisualItemsView::sizeHint() const { return {480, heightForWidth(480)}; }

QSize VisualItemsView::minimumSizeHint() const { return {60, 0}; }

void VisualItemsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    std::vector<int> placed;
    // Layout is worked out again at the current width on every paint, and nothing is cached.
    const CentredFlow flow = flowOf(sizesOf(m_items, width()), width(), kItemGap, kLineGap, &placed);
    for (std::size_t k = 0; k < placed.size(); ++k) draw(p, m_items[std::size_t(placed[k])], flow.rects[k]);
}

} // namespace corvessa
