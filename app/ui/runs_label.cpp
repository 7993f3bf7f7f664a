/*
 * Draws several text runs on one shared baseline, each with its own font, colour and leading
 * space. Their joined text serves as the accessible name.
 */
#include "ui/runs_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace corvessa {

RunsLabel::RunsLabel(const QList<TextRun>& runs, QWidget* parent) : QWidget(parent) {
    // The label only displays text, so clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setRuns(runs);
}

void RunsLabel::setRuns(const QList<TextRun>& runs) {
    m_runs = runs;
    setAccessibleName(text());
    // New runs change the size hint, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QString RunsLabel::text() const {
    QString out;
    for (const TextRun& r : m_runs) {
        // Room drawn as space reads as a space.
        if (r.spaceBefore > 0 && !out.isEmpty() && !out.endsWith(QLatin1Char(' '))) out += QLatin1Char(' ');
        out += r.text;
    }
    return out;
}

QSize RunsLabel::sizeHint() const {
    qreal w = 0, ascent = 0, descent = 0;
    for (const TextRun& r : m_runs) {
        const QFontMetricsF fm(r.font);
        w += r.spaceBefore + fm.horizontalAdvance(r.text);
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
    }
    // Widths are rounded up. The height fits the tallest ascent plus the deepest descent across
    // all fonts.
    return {int(std::ceil(w)) + 1, int(std::ceil(ascent + descent))};
}

void RunsLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    qreal ascent = 0, descent = 0;
    for (const TextRun& r : m_runs) {
        const QFontMetricsF fm(r.font);
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
    }
    // Centres the combined line: a height of 20 with ascent 12 and descent 4 gives a baseline of
    // 14.
    const qreal baseline = (height() - (ascent + descent)) / 2.0 + ascent;
    qreal x = 0;
    for (const TextRun& r : m_runs) {
        x += r.spaceBefore;
        p.setFont(r.font);
        p.setPen(r.color);
        p.drawText(QPointF(x, baseline), r.text);
        x += QFontMetricsF(r.font).horizontalAdvance(r.text);
    }
}

} // namespace corvessa
