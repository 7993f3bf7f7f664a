/*
 * Paints a package cover inside a clip shape. It shows the fill colour while no image is held,
 * then the image scaled to cover the widget and centre-cropped. The constructor takes a cached
 * image or asks AssetImages::load. The load callback stores the result, drops the old crop and
 * marks the view settled even when the image is null. The crop is kept in m_scaled and rebuilt
 * only when the device-pixel size changes.
 */
#include "ui/cover_view.h"

#include "ui/asset_images.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace corvessa {

CoverView::CoverView(const QString& assetPath, const QColor& fill, QWidget* parent)
    : QWidget(parent), m_path(assetPath), m_fill(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A picture decoded earlier in the run shows at once, without a flash of the fill.
    m_image = AssetImages::cached(assetPath);
    m_settled = !m_image.isNull();
    if (!m_settled) {
        AssetImages::load(assetPath, this, [this](QImage image) {
            m_image = std::move(image);
            // Clearing the crop makes paintEvent rebuild it from the new image.
            m_scaled = QPixmap();
            m_settled = true;
            update();
        });
    }
}

void CoverView::setAspect(qreal widthOverHeight) {
    m_aspect = widthOverHeight;
    QSizePolicy policy = sizePolicy();
    // Height-for-width is turned on only for a positive aspect; 0 or less turns it off again.
    policy.setHeightForWidth(m_aspect > 0);
    setSizePolicy(policy);
    updateGeometry();
}

void CoverView::setRadius(int radius, Corners corners) {
    m_radius = radius;
    m_corners = corners;
    update();
}

void CoverView::setFill(const QColor& fill) {
    m_fill = fill;
    update();
}

int CoverView::heightForWidth(int width) const {
    // Example: aspect 1.6 at width 320 gives lround(200) = 200.
    return m_aspect > 0 ? int(std::lround(width / m_aspect)) : QWidget::heightForWidth(width);
}

QSize CoverView::sizeHint() const {
    if (m_aspect > 0) return {320, heightForWidth(320)};
    return QWidget::sizeHint();
}

void CoverView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath shape;
    if (m_radius <= 0) {
        shape.addRect(r);
    } else if (m_corners == AllCorners) {
        shape.addRoundedRect(r, m_radius, m_radius);
    } else {
        // Rounded at the top only: the card below continues the frame.
        shape.addRoundedRect(r, m_radius, m_radius);
        // The square lower half is joined to the rounded rectangle. Winding fill plus simplified()
        // merges them, so only the top corners stay round.
        shape.addRect(r.adjusted(0, r.height() / 2, 0, 0));
        shape.setFillRule(Qt::WindingFill);
        shape = shape.simplified();
    }
    p.setClipPath(shape);
    if (m_image.isNull()) {
        p.fillRect(r, m_fill);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // The target is sized in device pixels, so the crop stays sharp on high-density screens.
    const QSize target = (size() * dpr);
    if (m_scaled.isNull() || m_scaled.size() != target) {
        // Crop to fill: scale to cover the box, keep the centre.
        const QImage scaled = m_image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Example: a 1000×500 image for a 400×300 target scales to 600×300, and the crop starts at
        // x 100, y 0.
        const QRect crop((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2,
                         target.width(), target.height());
        m_scaled = QPixmap::fromImage(scaled.copy(crop));
        m_scaled.setDevicePixelRatio(dpr);
    }
    p.drawPixmap(QPointF(0, 0), m_scaled);
}

} // namespace corvessa
