/*
 * Paints a rounded bar. It either fills a clamped fraction of its width or, while indeterminate,
 * sweeps a segment driven by a looping animation that is created the first time it is needed.
 * paintProgress does the determinate drawing and is shared with other widgets. setValue also
 * reports the fraction as a percentage for assistive technology.
 */
#include "ui/progress_bar.h"

#include <algorithm>
#include "ui/accessibility.h"

#include "app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace corvessa {

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent), m_fill(Palette::navy), m_track(Palette::track) {
    setFixedHeight(m_height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Progreso"));
}

void ProgressBar::setValue(double fraction) {
    // Out-of-range input is clamped: 1.3 draws a full bar and reports 100.
    m_value = std::clamp(fraction, 0.0, 1.0);
    access::setValue(this, m_value * 100.0);
    update();
}

void ProgressBar::setIndeterminate(bool on) {
    if (on == m_indeterminate) return;
    m_indeterminate = on;
    if (on) {
        if (!m_sweep) {
            m_sweep = new QVariantAnimation(this);
            m_sweep->setStartValue(0.0);
            m_sweep->setEndValue(1.0);
            m_sweep->setDuration(1400);
            // A loop count of -1 repeats forever; each 1400 ms cycle takes m_phase from 0 to 1 and
            // repaints.
            m_sweep->setLoopCount(-1);
            connect(m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                m_phase = v.toDouble();
                update();
            });
        }
        m_sweep->start();
    } else if (m_sweep) {
        m_sweep->stop();
    }
    update();
}

void ProgressBar::setColors(const QColor& fill, const QColor& track) {
    m_fill = fill;
    m_track = track;
    update();
}

void ProgressBar::setBarHeight(int h) {
    m_height = h;
    setFixedHeight(h);
    update();
}

void paintProgress(QPainter& p, const QRectF& r, double fraction, const QColor& fill, const QColor& track) {
    const qreal radius = r.height() / 2.0;
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(clip);
    p.fillRect(r, track);
    // A fraction of zero draws only the track. Otherwise the share is a rounded rectangle of width
    // × fraction, so 0.25 of a 200-wide box fills 50.
    if (fraction > 0) {
        QPainterPath share;
        share.addRoundedRect(QRectF(r.left(), r.top(), r.width() * std::min(1.0, fraction), r.height()), radius, radius);
        p.fillPath(share, fill);
    }
    p.restore();
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const qreal radius = r.height() / 2.0;
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    p.setClipPath(clip);
    p.fillRect(r, m_track);
    if (m_indeterminate) {
        // A segment that travels across and wraps.
        const qreal w = r.width() * 0.35;
        // Phase 0 puts the segment just off the left edge and phase 1 just past the right edge: on
        // a 200-wide bar w is 70, and phase 0.5 gives x = 65.
        const qreal x = -w + (r.width() + w) * m_phase;
        p.fillRect(QRectF(x, 0, w, r.height()), m_fill);
    } else {
        // paintProgress sets and restores its own clip and repaints the track itself.
        p.setClipping(false);
        paintProgress(p, r, m_value, m_fill, m_track);
    }
}

} // namespace corvessa
