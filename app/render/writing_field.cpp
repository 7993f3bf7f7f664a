#include "render/writing_field.h"

#include "app_theme.h"
#include "render/md_text.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QtMath>
#include <QTextBlock>

namespace corvessa {

namespace {
constexpr int kPadX = 14;
constexpr int kPadY = 10;
} // namespace

WritingField::WritingField(const QString& placeholder, int minLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent), m_minLines(minLines), m_maxLines(std::max(minLines, maxLines)) {
    setObjectName(QStringLiteral("WritingField"));
    setPlaceholderText(placeholder);
    setFont(fontPx(16));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
    setStyleSheet(QStringLiteral("#WritingField { background: white; border: none; border-radius: 12px; padding: %1px %2px; }"
                                 "#WritingField:focus { border: none; }")
                      .arg(kPadY)
                      .arg(kPadX));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &WritingField::fit);
    fit();
}

// The layout places lines at the font's fractional spacing: rounding down would cut the last one.
int WritingField::lineHeight() const { return qCeil(QFontMetricsF(font()).lineSpacing()); }

void WritingField::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    fit(); // wrapping depends on the width
}

void WritingField::fit() {
    // The plain-text layout measures its height in lines, wrapped lines included.
    int wrapped = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        wrapped += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    const int lines = std::clamp(wrapped, m_minLines, m_maxLines);
    if (lines == m_lines) return;
    m_lines = lines;
    // Everything around the text: the style sheet's padding (contents margins once polished),
    // viewport margins, a drawn frame if any, and the document's own margin.
    const QMargins contents = contentsMargins();
    const QMargins view = viewportMargins();
    const int frame = frameShape() == QFrame::NoFrame ? 0 : 2 * frameWidth();
    // The edit keeps the document margin above and below, and its first block carries the top
    // margin once more when it decides whether the last line fits.
    const int chrome = frame + contents.top() + contents.bottom() + view.top() + view.bottom() +
                       int(document()->documentMargin() * 3);
    setFixedHeight(lines * lineHeight() + chrome);
}

bool WritingField::event(QEvent* e) {
    const bool done = QPlainTextEdit::event(e);
    // The style sheet's padding is known only once the widget is polished: measure again then.
    if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) {
        m_lines = 0;
        fit();
    }
    return done;
}

} // namespace corvessa
