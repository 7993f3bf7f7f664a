/*
 * Draws a turning arc over a faint full ring. A looping animation runs from 0 to 1 every 1.1
 * seconds, and each value becomes the phase that painting reads. Showing the widget starts the
 * animation and hiding it stops it.
 */
#include "ui/spinner.h"

#include <QPainter>
#include <cmath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace corvessa {

Spinner::Spinner(QWidget* parent, int size, const QColor& color) : QWidget(parent), m_size(size), m_color(color) {
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Cargando"));
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(1100);
    // A loop count of -1 repeats until hideEvent stops it.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toDouble();
        update();
    });
}

void Spinner::setColor(const QColor& color) {
    m_color = color;
    update();
}

QWidget* Spinner::centred(QWidget* parent, const QColor& color) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(new Spinner(page, 36, color), 0, Qt::AlignCenter);
    layout->addStretch(1);
    return page;
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is a tenth of the size but at least 3 pixels, and the ring is inset by it so the
    // pen stays inside the widget.
    const qreal stroke = std::max(3.0, m_size / 10.0);
    const QRectF r = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QColor track = m_color;
    track.setAlphaF(0.12);
    p.setPen(QPen(track, stroke));
    p.drawEllipse(r);
    QPen pen(m_color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The arc grows and shrinks while it turns.
    const qreal sweep = 40 + 200 * (0.5 - 0.5 * std::cos(m_phase * 2 * M_PI));
    // Each loop makes two full turns: at phase 0.5 the start is -360 degrees and the sweep peaks
    // at 40 + 200 = 240. drawArc takes sixteenths of a degree.
    const qreal start = -m_phase * 720.0;
    p.drawArc(r, int(start * 16), int(sweep * 16));
}

void Spinner::showEvent(QShowEvent*) { m_spin->start(); }
void Spinner::hideEvent(QHideEvent*) { m_spin->stop(); }

} // namespace corvessa
