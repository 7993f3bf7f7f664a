/*
 * Shows a package picture fitted inside its box without cropping. request asks
 * AssetImages::loadFitted for a copy no larger than the maximum box in device pixels. The callback
 * records the aspect, caches the image in a shared QCache keyed by path and bounds, and emits
 * settled only the first time. paintEvent draws from that cache and asks again when the entry has
 * been evicted; m_loading keeps it to one request at a time. Until the aspect is known, sizing
 * uses a default proportion.
 */
#include "ui/fitted_picture.h"

#include "ui/asset_images.h"

#include <QCache>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace corvessa {

namespace {

// Room for a few screens of lesson pictures at the size they are drawn.
constexpr qsizetype kBudget = 32 * 1024 * 1024;
// Proportions assumed until the picture arrives: those of most lesson pictures.
constexpr qreal kDefaultAspect = 1.6;

QCache<QString, QImage>& shown() {
    // Costs are image bytes, so the cache drops its least recently used pictures once their total
    // passes kBudget. Widgets sharing a path and bounds share one entry.
    static QCache<QString, QImage> pictures(kBudget);
    return pictures;
}

} // namespace

FittedPicture::FittedPicture(const QString& assetPath, Mode mode, int maxHeight, int maxWidth, int radius, QWidget* parent)
    : QWidget(parent), m_path(assetPath), m_mode(mode), m_maxHeight(maxHeight), m_maxWidth(maxWidth), m_radius(radius) {
    QSizePolicy policy = mode == Mode::FillWidth ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred)
                                                 : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHeightForWidth(mode == Mode::FillWidth);
    setSizePolicy(policy);
    // FixedHeight fixes the height now; the width is fixed once the picture's aspect is known.
    if (mode == Mode::FixedHeight) setFixedHeight(maxHeight);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    request();
}

qsizetype FittedPicture::budgetBytes() { return kBudget; }

qsizetype FittedPicture::keptBytes() { return shown().totalCost(); }

QString FittedPicture::key() const {
    return m_path + QLatin1Char('@') + QString::number(m_maxWidth) + QLatin1Char('x') + QString::number(m_maxHeight);
}

void FittedPicture::request() {
    if (m_loading) return;
    m_loading = true;
    const qreal dpr = std::max<qreal>(1.0, devicePixelRatioF());
    // Example: maxWidth 600 and maxHeight 400 on a 2× screen give a 1200×800 bound. The ratio is
    // never taken below 1.
    const QSize bound(int(m_maxWidth * dpr), int(m_maxHeight * dpr));
    AssetImages::loadFitted(m_path, bound, this, [this](QImage image) {
        m_loading = false;
        // first stays false on decodes after an eviction, so settled is emitted once per widget.
        const bool first = !m_settled;
        m_settled = true;
        if (image.isNull()) {
            // A null result sets aspect 0, so isMissing() is true and paintEvent draws nothing;
            // nothing is cached.
            m_aspect = 0;
        } else {
            const qreal before = m_aspect;
            m_aspect = qreal(image.width()) / qreal(image.height());
            // The cost is clamped to INT_MAX because QCache takes an int cost.
            const int cost = int(std::min<qsizetype>(image.sizeInBytes(), INT_MAX));
            shown().insert(key(), new QImage(std::move(image)), cost);
            // Layout is redone only when the proportions change, so a repeat decode after an
            // eviction does not relayout.
            if (before != m_aspect) {
                if (m_mode == Mode::FixedHeight) setFixedWidth(sizeHint().width());
                updateGeometry();
            }
        }
        update();
        if (first) emit settled(m_aspect > 0);
    });
}

int FittedPicture::heightForWidth(int width) const {
    const qreal aspect = m_aspect > 0 ? m_aspect : kDefaultAspect;
    // Example: width 500 at aspect 2 gives 250, then capped at maxHeight.
    return std::min(m_maxHeight, int(std::round(width / aspect)));
}

QSize FittedPicture::sizeHint() const {
    const qreal aspect = m_aspect > 0 ? m_aspect : kDefaultAspect;
    // A FixedHeight widget asks for width 0 until its aspect is known.
    if (m_mode == Mode::FixedHeight) return {m_aspect > 0 ? int(std::round(m_maxHeight * aspect)) : 0, m_maxHeight};
    return {m_maxWidth, heightForWidth(m_maxWidth)};
}

QRectF FittedPicture::pictureRect() const {
    const qreal aspect = m_aspect > 0 ? m_aspect : kDefaultAspect;
    QSizeF size(width(), width() / aspect);
    // Example: a 400×200 widget at aspect 1.6 first tries 400×250. That is too tall, so it becomes
    // 320×200, centred at x 40.
    if (size.height() > height()) size = QSizeF(height() * aspect, height());
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void FittedPicture::paintEvent(QPaintEvent*) {
    if (m_settled && m_aspect <= 0) return; // missing: the caller shows its placeholder
    const QImage* image = shown().object(key());
    if (!image) {
        // Before settling, a decode is already in flight, so only a settled widget asks again.
        if (m_settled) request(); // evicted while out of view: decode again
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = pictureRect();
    // A texture brush gives the rounded corners antialiased edges (a clip path would not).
    QBrush brush(*image);
    QTransform toRect;
    toRect.translate(r.x(), r.y());
    // The brush transform maps the image's pixels onto r, so the rounded rectangle is filled with
    // the scaled picture.
    toRect.scale(r.width() / image->width(), r.height() / image->height());
    brush.setTransform(toRect);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawRoundedRect(r, m_radius, m_radius);
}

} // namespace corvessa
