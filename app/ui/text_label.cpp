/*
 * Lays out the text with QTextLayout at a given width, wrapping at word boundaries or anywhere,
 * and cuts it to a line limit with an elided last line. heightForWidth counts the lines,
 * multiplies by lineStep and caches the result per width. sizeHint takes its natural width from
 * the widest paragraph. When a prepared pixmap is set and fits the width, sizing and painting use
 * it instead of laying out text. Setters drop the pixmap or the caches when they change what is
 * drawn, and invalidate clears the cached heights and natural width and asks for new geometry.
 */
#include "ui/text_label.h"

#include "ui/app_mark.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace corvessa {

TextLabel::TextLabel(const QString& text, const QFont& font, const QColor& color, int maxLines, QWidget* parent)
    : QWidget(parent), m_text(text), m_color(color), m_maxLines(maxLines) {
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Mouse events go through to the widget below, and the accessible name follows the text.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
}

void TextLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    m_prepared = QPixmap();
    setAccessibleName(text);
    invalidate();
}

void TextLabel::setColor(const QColor& color) {
    // The picture holds the colour, so a new colour drops it; the size does not change, so update
    // is enough.
    if (color != m_color) m_prepared = QPixmap();
    m_color = color;
    update();
}

void TextLabel::setMaxLines(int lines) {
    m_maxLines = lines;
    invalidate();
}

void TextLabel::setAlignment(Qt::Alignment alignment) {
    if (alignment != m_alignment) m_prepared = QPixmap();
    m_alignment = alignment;
    update();
}

void TextLabel::setLineHeight(qreal factor) {
    if (factor != m_lineHeight) m_prepared = QPixmap();
    m_lineHeight = factor;
    invalidate();
}

// Only linesThatFit reads this, for painting and shownLines; heightForWidth does not, so the
// geometry stays the same.
void TextLabel::setFitHeight(bool on) {
    m_fitHeight = on;
    update();
}

void TextLabel::setPrepared(const QPixmap& picture) {
    m_prepared = picture;
    invalidate();
}

bool TextLabel::showsPrepared(int width) const {
    // The picture is preparedInkRoom wider than the text it holds: a picture 103 pixels wide fits
    // any width from 100 up.
    return !m_prepared.isNull() && width >= m_prepared.deviceIndependentSize().toSize().width() - preparedInkRoom;
}

bool TextLabel::drawsPrepared() const {
    return showsPrepared(width()) && appmark::suits(m_prepared, devicePixelRatioF());
}

void TextLabel::invalidate() {
    m_heights.clear();
    m_naturalWidth = -1;
    updateGeometry();
    update();
}

qreal TextLabel::lineStep() const {
    const QFontMetricsF fm(font());
    // With a pixel-sized font the step is the pixel size times the factor (16 px at 1.45 gives
    // 23.2), otherwise the font height times it, and never less than one pixel.
    if (m_lineHeight > 0) return std::max<qreal>(1.0, font().pixelSize() > 0 ? font().pixelSize() * m_lineHeight
                                                                          : fm.height() * m_lineHeight);
    return fm.lineSpacing();
}

QList<TextLabel::Line> TextLabel::layoutLines(int width, int lineLimit) const {
    QTextLayout layout;
    return layoutLines(width, lineLimit, layout);
}

QList<TextLabel::Line> TextLabel::layoutLines(int width, int lineLimit, QTextLayout& layout) const {
    QList<Line> out;
    if (m_text.isEmpty() || width <= 0) return out;
    QString text = m_text;
    // Newlines become line separators so QTextLayout breaks lines there.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    struct Span {
        int start, length;
        qreal natural;
    };
    QList<Span> spans;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        spans.push_back({line.textStart(), line.textLength(), line.naturalTextWidth()});
        // One line past the limit is laid out; that extra line is how a cut is detected below.
        if (lineLimit > 0 && spans.size() > lineLimit) break;
    }
    layout.endLayout();

    const QFontMetricsF fm(font());
    auto place = [&](const QString& s, qreal natural, int laidOut) {
        Line l;
        l.text = s;
        l.laidOut = laidOut;
        // Left alignment keeps x at 0; a centred line gets half the spare width, so 30 px of text
        // in 100 px starts at 35.
        if (m_alignment & Qt::AlignHCenter) l.x = (width - natural) / 2.0;
        else if (m_alignment & Qt::AlignRight) l.x = width - natural;
        out.push_back(l);
    };
    const bool cut = lineLimit > 0 && spans.size() > lineLimit;
    const int shown = cut ? lineLimit : int(spans.size());
    for (int i = 0; i < shown; ++i) {
        const Span& s = spans.at(i);
        // The last shown line of a cut text takes all the remaining text, joined onto one line and
        // elided to the width. It is drawn from its string (laidOut -1) because no layout line
        // holds it.
        if (cut && i == shown - 1) {
            QString rest = text.mid(s.start);
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            const QString elided = fm.elidedText(rest.simplified(), Qt::ElideRight, width);
            place(elided, fm.horizontalAdvance(elided), -1);
        } else {
            QString piece = text.mid(s.start, s.length);
            while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator)) piece.chop(1);
            place(piece, s.natural, i);
        }
    }
    return out;
}

int TextLabel::heightForWidth(int width) const {
    if (m_text.isEmpty()) return 0;
    // A layout may offer more than the label can take (an aligned label keeps its maximum width).
    width = std::min(width, maximumWidth());
    // One line high at any width when it fits or when one line is all it shows.
    if (!m_prepared.isNull() && (showsPrepared(width) || m_maxLines == 1)) return m_prepared.deviceIndependentSize().toSize().height();
    const auto it = m_heights.constFind(width);
    if (it != m_heights.constEnd()) return *it;
    const int lines = int(layoutLines(width, m_maxLines).size());
    // For example, 3 lines at a 23.2 px step give ceil(69.6) = 70.
    const int h = int(std::ceil(lines * lineStep()));
    // The cache is emptied once it holds more than 64 widths, which keeps its size bounded.
    if (m_heights.size() > 64) m_heights.clear();
    m_heights.insert(width, h);
    return h;
}

QSize TextLabel::sizeHint() const {
    // With a picture, the natural width is its width less the ink room, so sizeHint and
    // showsPrepared agree on what fits.
    if (m_naturalWidth < 0 && !m_prepared.isNull()) m_naturalWidth = m_prepared.deviceIndependentSize().toSize().width() - preparedInkRoom;
    if (m_naturalWidth < 0) {
        const QFontMetricsF fm(font());
        qreal widest = 0;
        for (const QString& paragraph : m_text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(paragraph));
        // The widest paragraph is rounded up, then one pixel is added.
        m_naturalWidth = int(std::ceil(widest)) + 1;
    }
    // The natural width is capped at maximumWidth and kept at least 1.
    const int w = std::clamp(m_naturalWidth, 1, std::max(1, maximumWidth()));
    return {w, heightForWidth(w)};
}

QSize TextLabel::minimumSizeHint() const {
    // The minimum width is at most 60 px so the label can shrink and wrap. The minimum height is
    // one line step, or the picture's height.
    const int w = std::min(std::max(1, sizeHint().width()), 60);
    if (m_text.isEmpty()) return {w, 0};
    return {w, m_prepared.isNull() ? int(std::ceil(lineStep())) : m_prepared.deviceIndependentSize().toSize().height()};
}

int TextLabel::linesThatFit() const {
    int limit = m_maxLines;
    if (m_fitHeight) {
        // Whole lines that fit the height, with half a pixel of tolerance and at least one: 70 px
        // at a 23.2 step gives floor(3.04) = 3.
        const int fit = std::max(1, int(std::floor((height() + 0.5) / lineStep())));
        limit = limit > 0 ? std::min(limit, fit) : fit;
    }
    return limit;
}

QStringList TextLabel::shownLines() const {
    QStringList out;
    for (const Line& l : layoutLines(width(), linesThatFit())) out << l.text;
    return out;
}

bool TextLabel::isElided() const {
    const QStringList lines = shownLines();
    // Counts as elided only when the last shown line ends in an ellipsis that the text itself does
    // not end with.
    return !lines.isEmpty() && lines.back().endsWith(QChar(0x2026)) && !m_text.endsWith(QChar(0x2026));
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (drawsPrepared()) {
        // The picture holds the text where a label of its own width puts it.
        const int room = width() - m_prepared.deviceIndependentSize().toSize().width();
        // Spare width beside the picture is placed like the text: right alignment puts it all on
        // the left, centring splits it.
        const int x = m_alignment & Qt::AlignRight ? room : m_alignment & Qt::AlignHCenter ? room / 2 : 0;
        p.drawPixmap(x, 0, m_prepared);
        return;
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(m_color);
    const QFontMetricsF fm(font());
    const qreal step = lineStep();
    // Any leading beyond the font height is split above and below, so each line sits in the middle
    // of its step.
    const qreal pad = (step - fm.height()) / 2.0;
    qreal y = 0;
    const qreal baseline = pad + fm.ascent();
    // Drawn from the layout's own glyphs: shaping each line again to draw it cost as much as the
    // layout itself.
    QTextLayout layout;
    for (const Line& l : layoutLines(width(), linesThatFit(), layout)) {
        if (l.laidOut < 0) {
            // A cut line has no layout line, so it is drawn as plain text on the baseline.
            p.drawText(QPointF(l.x, y + baseline), l.text);
        } else {
            const QTextLine line = layout.lineAt(l.laidOut);
            // The offset cancels the layout line's own position and ascent so it lands at l.x on
            // the shared baseline.
            line.draw(&p, QPointF(l.x - line.x(), y + baseline - line.ascent() - line.y()));
        }
        y += step;
    }
}

void TextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // A new font drops the picture and every measured size.
        m_prepared = QPixmap();
        invalidate();
    }
    QWidget::changeEvent(event);
}

void TextLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Repaints on resize because line breaks depend on the width.
    update();
}

} // namespace corvessa
