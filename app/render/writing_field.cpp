#include "render/writing_field.h"

#include "app_theme.h"
#include "render/md_text.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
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

int WritingField::lineHeight() const { return fontMetrics().lineSpacing(); }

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
    const int frame = 2 * frameWidth();
    setFixedHeight(lines * lineHeight() + 2 * kPadY + frame + int(document()->documentMargin() * 2));
}

} // namespace corvessa
