/*
 * Implements selectable text widgets that each lay out their own QTextDocument. rebuild clears the
 * document, sets the style's font, alignment, wrapping and line height, and lets the subclass fill
 * it: MdText through the markup runs from md, PlainText as a single run. It then resets the
 * selection and the size caches and updates focus and accessibility. Height for width is found by
 * setting the document's text width and caching the result per width; painting and hit testing
 * first lay out at the widget's current width. The mouse, keyboard and context menu handlers move
 * one QTextCursor that serves only as the selection.
 */
#include "render/md_text.h"

#include "lesson/markdown.h"
#include "ui/accessibility.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

namespace corvessa {

namespace {
// The grey behind inline code: 0xFF888888 at 10 %.
const QColor kCodeBackground(0x88, 0x88, 0x88, 26);
// Once this many widths are cached, the cache is emptied rather than grown.
constexpr int kMaxCachedWidths = 8;
} // namespace

QFont fontPx(qreal size, int weight, bool italic) {
    // Rounds to whole pixels with a floor of 1; e.g. 12.5 gives 13 because lround rounds halves
    // away from zero, and 0.3 gives 1.
    return TextStyles::font(std::max(1, int(std::lround(size))), weight, italic);
}

MdStyle MdStyle::body(qreal size) {
    MdStyle s;
    s.size = size;
    s.lineHeight = 1.62;
    return s;
}

QFont MdStyle::font() const {
    QFont f = fontPx(size, weight, italic);
    // Letter spacing is set only when nonzero, so the font keeps its default otherwise.
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

TextView::TextView(const MdStyle& style, QWidget* parent)
    : QWidget(parent), m_style(style), m_doc(new QTextDocument(this)) {
    // Undo history is off; the document is only rebuilt, never edited.
    m_doc->setUndoRedoEnabled(false);
    // Zero margin makes the text start at the widget's edges, so measured heights cover only the
    // text.
    m_doc->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height for width lets parent layouts ask heightForWidth for the wrapped height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Click focus keeps the text selectable with the mouse; updateReach may change the policy
    // later.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
}

void TextView::setStyle(const MdStyle& style) {
    m_style = style;
    rebuild();
}

QTextBlockFormat TextView::baseBlockFormat() const {
    QTextBlockFormat block;
    block.setAlignment(m_style.alignment);
    if (m_style.lineHeight > 0)
        block.setLineHeight(std::round(m_style.size * m_style.lineHeight), QTextBlockFormat::FixedHeight);
    return block;
}

void TextView::rebuild() {
    const QFont font = m_style.font();
    m_doc->clear();
    m_doc->setDefaultFont(font);
    QTextOption option = m_doc->defaultTextOption();
    option.setAlignment(m_style.alignment);
    // Long words with no break point wrap anywhere rather than overflow the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_doc->setDefaultTextOption(option);

    QTextCursor cursor(m_doc);
    cursor.setBlockFormat(baseBlockFormat());
    QTextCharFormat base;
    base.setFont(font);
    base.setForeground(m_style.color);
    // The block char format gives an empty first block the base font and colour as well.
    cursor.setBlockCharFormat(base);
    fill(cursor, base);

    // The selection becomes a collapsed cursor at the start of the new content.
    m_selection = QTextCursor(m_doc);
    // Cached heights and the natural width belong to the old text.
    m_heights.clear();
    m_naturalWidth = -1;
    setAccessibleName(plainText());
    updateReach();
    // Lays out at the current width only once the widget has one.
    if (width() > 0) layoutAt(width());
    updateGeometry();
    update();
}

void TextView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Checked again on show, because the ancestors can differ from those present at rebuild.
    updateReach();
}

void TextView::updateReach() {
    bool insideControl = false;
    // Any ancestor below the window whose focus policy includes Tab counts as a control.
    for (const QWidget* p = parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->focusPolicy() & Qt::TabFocus) {
            insideControl = true;
            break;
        }
    // A piece with no word in it (the full stop after a blank to fill) is no stop of its own.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]"));
    if (insideControl || !plainText().contains(word)) {
        // Still selectable with the mouse when there is something to select.
        setFocusPolicy(plainText().trimmed().isEmpty() ? Qt::NoFocus : Qt::ClickFocus);
        access::setRole(this, QAccessible::StaticText);
        return;
    }
    access::makeReadable(this, access::headingLevel(this));
}

MdText::MdText(const QString& text, const MdStyle& style, QWidget* parent) : TextView(style, parent), m_text(text) {
    rebuild();
}

void MdText::setText(const QString& text) {
    // Unchanged text skips rebuild, which keeps the current selection.
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void MdText::fill(QTextCursor& cursor, const QTextCharFormat& base) {
    // Each run is inserted with the base format plus the formatting of its kind, so markup only
    // adds to the caller's style.
    for (const MdRun& run : md(m_text)) {
        QTextCharFormat f = base;
        switch (run.kind) {
        case MdKind::Plain: break;
        case MdKind::Bold: f.setFontWeight(QFont::ExtraBold); break;
        case MdKind::Italic: f.setFontItalic(true); break;
        case MdKind::Code:
            f.setFontFamilies({AppTheme::monoFamily()});
            f.setFontWeight(QFont::DemiBold);
            f.setBackground(kCodeBackground);
            break;
        }
        cursor.insertText(run.text, f);
    }
}

PlainText::PlainText(const QString& text, const MdStyle& style, QWidget* parent) : TextView(style, parent), m_text(text) {
    rebuild();
}

void PlainText::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    rebuild();
}

void PlainText::fill(QTextCursor& cursor, const QTextCharFormat& base) { cursor.insertText(withBreakOpportunities(m_text), base); }

QString TextView::plainText() const { return m_doc->toPlainText(); }

// QTextCursor marks paragraph and line breaks with Unicode separators; they become newlines so
// that copied text has ordinary line breaks.
QString TextView::selectedText() const {
    QString text = m_selection.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void TextView::layoutAt(int width) const {
    // The text width is set only when it differs, so repeated calls at one width do not redo the
    // layout.
    if (m_doc->textWidth() != width) m_doc->setTextWidth(width);
}

// Widths below 1 count as 1. On a cache miss the document is laid out at that width and stays
// there until the next layoutAt, and the height is rounded up; e.g. 57.2 is stored as 58.
int TextView::heightForWidth(int width) const {
    width = std::max(1, width);
    const auto it = m_heights.constFind(width);
    if (it != m_heights.cend()) return *it;
    layoutAt(width);
    const int h = int(std::ceil(m_doc->size().height()));
    if (m_heights.size() >= kMaxCachedWidths) m_heights.clear();
    m_heights.insert(width, h);
    return h;
}

QSize TextView::sizeHint() const {
    // The natural width is computed once per rebuild: with no wrap width the ideal width is the
    // longest line. The previous text width is restored afterwards.
    if (m_naturalWidth < 0) {
        const qreal current = m_doc->textWidth();
        m_doc->setTextWidth(-1);
        m_naturalWidth = int(std::ceil(m_doc->idealWidth()));
        m_doc->setTextWidth(current);
    }
    const int w = std::max(1, m_naturalWidth);
    return {w, heightForWidth(w)};
}

QSize TextView::minimumSizeHint() const {
    // The minimum width is the natural width capped at 48, so long text can be squeezed and wrap;
    // e.g. a natural width of 300 gives 48. The height is taken at the current width when there is
    // one.
    const int w = std::min(std::max(1, sizeHint().width()), 48);
    return {w, heightForWidth(std::max(1, width() > 0 ? width() : w))};
}

void TextView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutAt(width());
}

void TextView::paintEvent(QPaintEvent* e) {
    // heightForWidth may have left the document at another width, so painting lays it out at the
    // widget's own width first.
    layoutAt(width());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(e->rect());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = e->rect();
    ctx.palette = palette();
    // Text is drawn in the style colour; a selection uses the palette's highlight colours.
    ctx.palette.setColor(QPalette::Text, m_style.color);
    if (m_selection.hasSelection()) {
        QAbstractTextDocumentLayout::Selection sel;
        sel.cursor = m_selection;
        sel.format.setBackground(palette().color(QPalette::Highlight));
        sel.format.setForeground(palette().color(QPalette::HighlightedText));
        ctx.selections.append(sel);
    }
    m_doc->documentLayout()->draw(&p, ctx);
}

int TextView::hitPosition(const QPoint& pos) const {
    layoutAt(width());
    // A fuzzy hit gives the nearest position; a negative result maps to the start.
    const int hit = m_doc->documentLayout()->hitTest(pos, Qt::FuzzyHit);
    return hit < 0 ? 0 : hit;
}

void TextView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    const int at = hitPosition(e->position().toPoint());
    // Shift extends the selection from its anchor; a plain press collapses it at the hit position.
    if (e->modifiers() & Qt::ShiftModifier) m_selection.setPosition(at, QTextCursor::KeepAnchor);
    else m_selection.setPosition(at);
    update();
}

void TextView::mouseMoveEvent(QMouseEvent* e) {
    // Drags extend the selection only while the left button is held.
    if (!(e->buttons() & Qt::LeftButton)) return;
    m_selection.setPosition(hitPosition(e->position().toPoint()), QTextCursor::KeepAnchor);
    update();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_selection.setPosition(hitPosition(e->position().toPoint()));
    m_selection.select(QTextCursor::WordUnderCursor);
    update();
}

void TextView::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        m_selection.select(QTextCursor::Document);
        update();
        return;
    }
    // Keys other than copy and select all go to QWidget's default handling.
    QWidget::keyPressEvent(e);
}

void TextView::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Copiar"));
    // Copy is enabled only with a selection; select all is always offered.
    copy->setEnabled(m_selection.hasSelection());
    QAction* all = menu.addAction(QStringLiteral("Seleccionar todo"));
    // exec blocks until an action is chosen or the menu is dismissed, which returns nullptr.
    QAction* chosen = menu.exec(e->globalPos());
    if (chosen == copy) copySelection();
    if (chosen == all) {
        m_selection.select(QTextCursor::Document);
        update();
    }
}

void TextView::copySelection() const {
    if (!m_selection.hasSelection()) return;
    if (auto* clipboard = QApplication::clipboard()) clipboard->setText(selectedText());
}

} // namespace corvessa
