#include "ui/text_label.h"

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
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
}

TextLabel::~TextLabel() = default;

void TextLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text);
    invalidate();
}

void TextLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

void TextLabel::setMaxLines(int lines) {
    m_maxLines = lines;
    invalidate();
}

void TextLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void TextLabel::setLineHeight(qreal factor) {
    m_lineHeight = factor;
    invalidate();
}

void TextLabel::setFitHeight(bool on) {
    m_fitHeight = on;
    update();
}

void TextLabel::invalidate() {
    m_heights.clear();
    m_layout.reset();
    m_naturalWidth = -1;
    updateGeometry();
    update();
}

qreal TextLabel::lineStep() const {
    const QFontMetricsF fm(font());
    if (m_lineHeight > 0) return std::max<qreal>(1.0, font().pixelSize() > 0 ? font().pixelSize() * m_lineHeight
                                                                          : fm.height() * m_lineHeight);
    return fm.lineSpacing();
}

QTextLayout& TextLabel::textLayout() const {
    if (!m_layout) {
        QString text = m_text;
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_layout = std::make_unique<QTextLayout>(text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        m_brokenWidth = m_brokenLimit = -1;
    }
    return *m_layout;
}

// Lays the text out in lines of the width, stopping one line past the limit (0: no limit), and
// returns how many lines there are. The same width and limit again reuse the lines.
int TextLabel::breakLines(int width, int lineLimit) const {
    QTextLayout& layout = textLayout();
    if (width == m_brokenWidth && lineLimit == m_brokenLimit) return layout.lineCount();
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lineLimit > 0 && layout.lineCount() > lineLimit) break;
    }
    layout.endLayout();
    m_brokenWidth = width;
    m_brokenLimit = lineLimit;
    return layout.lineCount();
}

QList<TextLabel::Line> TextLabel::layoutLines(int width, int lineLimit) const {
    QList<Line> out;
    if (m_text.isEmpty() || width <= 0) return out;
    const int count = breakLines(width, lineLimit);
    const QTextLayout& layout = *m_layout;
    const QString& text = layout.text();
    const QFontMetricsF fm(font());
    auto place = [&](const QString& s, qreal natural, int laidOut) {
        Line l;
        l.text = s;
        l.laidOut = laidOut;
        if (m_alignment & Qt::AlignHCenter) l.x = (width - natural) / 2.0;
        else if (m_alignment & Qt::AlignRight) l.x = width - natural;
        out.push_back(l);
    };
    const bool cut = lineLimit > 0 && count > lineLimit;
    const int shown = cut ? lineLimit : count;
    for (int i = 0; i < shown; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (cut && i == shown - 1) {
            QString rest = text.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            const QString elided = fm.elidedText(rest.simplified(), Qt::ElideRight, width);
            place(elided, fm.horizontalAdvance(elided), -1);
        } else {
            QString piece = text.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator)) piece.chop(1);
            place(piece, line.naturalTextWidth(), i);
        }
    }
    return out;
}

int TextLabel::heightForWidth(int width) const {
    if (m_text.isEmpty()) return 0;
    // A layout may offer more than the label can take (an aligned label keeps its maximum width).
    width = std::min(width, maximumWidth());
    const auto it = m_heights.constFind(width);
    if (it != m_heights.constEnd()) return *it;
    const int lines = int(layoutLines(width, m_maxLines).size());
    const int h = int(std::ceil(lines * lineStep()));
    if (m_heights.size() > 64) m_heights.clear();
    m_heights.insert(width, h);
    return h;
}

QSize TextLabel::sizeHint() const {
    if (m_naturalWidth < 0) {
        // One line per paragraph: the widest is the width the text wants.
        qreal widest = 0;
        if (!m_text.isEmpty()) {
            const int lines = breakLines(1 << 20, 0);
            for (int i = 0; i < lines; ++i) widest = std::max(widest, m_layout->lineAt(i).naturalTextWidth());
        }
        m_naturalWidth = int(std::ceil(widest)) + 1;
    }
    const int w = std::clamp(m_naturalWidth, 1, std::max(1, maximumWidth()));
    return {w, heightForWidth(w)};
}

QSize TextLabel::minimumSizeHint() const {
    const int w = std::min(std::max(1, sizeHint().width()), 60);
    return {w, m_text.isEmpty() ? 0 : int(std::ceil(lineStep()))};
}

int TextLabel::linesThatFit() const {
    int limit = m_maxLines;
    if (m_fitHeight) {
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
    return !lines.isEmpty() && lines.back().endsWith(QChar(0x2026)) && !m_text.endsWith(QChar(0x2026));
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(m_color);
    const QFontMetricsF fm(font());
    const qreal step = lineStep();
    const qreal pad = (step - fm.height()) / 2.0;
    qreal y = 0;
    const qreal baseline = pad + fm.ascent();
    for (const Line& l : layoutLines(width(), linesThatFit())) {
        if (l.laidOut < 0) {
            p.drawText(QPointF(l.x, y + baseline), l.text);
        } else {
            // The glyphs shaped for the layout, placed where the line's own text would be drawn.
            const QTextLine line = m_layout->lineAt(l.laidOut);
            line.draw(&p, QPointF(l.x - line.x(), y + baseline - line.ascent() - line.y()));
        }
        y += step;
    }
}

void TextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) invalidate();
    QWidget::changeEvent(event);
}

void TextLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

} // namespace corvessa
