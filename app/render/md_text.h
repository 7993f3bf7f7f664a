#pragma once
// Paragraphs of lesson text drawn from their own QTextDocument so that they wrap correctly inside
// long scrolling columns (height for width, cached per width). Documents are built run by run
// with character formats; content text is never read as HTML. Text is selectable with the mouse
// and copied with the usual shortcut.
#include "app_theme.h"

#include <QHash>
#include <QTextCursor>
#include <QWidget>

class QTextDocument;

namespace corvessa {

// The base style a caller chooses; markup runs add weight, italic or the code look to it.
struct MdStyle {
    qreal size = 17.5; // pixels
    int weight = QFont::Normal;
    bool italic = false;
    QColor color = Palette::ink;
    qreal lineHeight = 0;    // multiple of the size; 0 keeps the font's own spacing
    qreal letterSpacing = 0; // pixels
    Qt::Alignment alignment = Qt::AlignLeft;

    // Ink text of size 17.5 with line height 1.62, the reading style of lesson blocks.
    static MdStyle body(qreal size = 17.5);
    MdStyle& withSize(qreal s) { size = s; return *this; }
    MdStyle& withWeight(int w) { weight = w; return *this; }
    MdStyle& withColor(const QColor& c) { color = c; return *this; }
    MdStyle& withItalic(bool on = true) { italic = on; return *this; }
    MdStyle& withLineHeight(qreal h) { lineHeight = h; return *this; }
    MdStyle& withLetterSpacing(qreal s) { letterSpacing = s; return *this; }
    MdStyle& withAlignment(Qt::Alignment a) { alignment = a; return *this; }
    QFont font() const;
};

// A font at a fractional pixel size (rounded to whole pixels).
QFont fontPx(qreal size, int weight = QFont::Normal, bool italic = false);

// A selectable paragraph drawn from its own document; subclasses say what goes into it.
class TextView : public QWidget {
    Q_OBJECT
public:
    const MdStyle& style() const { return m_style; }
    void setStyle(const MdStyle& style);
    QTextDocument* document() const { return m_doc; }
    // What a reader sees.
    QString plainText() const;
    QString selectedText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TextView(const MdStyle& style, QWidget* parent);
    // Fills the empty document; the first block already has the base block format.
    virtual void fill(QTextCursor& cursor, const QTextCharFormat& base) = 0;
    // Rebuilds the document; subclasses call it once constructed and whenever their text changes.
    void rebuild();
    QTextBlockFormat baseBlockFormat() const;

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    void layoutAt(int width) const;
    int hitPosition(const QPoint& p) const;
    void copySelection() const;
    // A paragraph of its own is a stop for Tab and a static text for screen readers; text inside
    // a control (a card, a result box, a button) is read as part of that control instead.
    void updateReach();

    MdStyle m_style;
    QTextDocument* m_doc;
    QTextCursor m_selection;
    mutable QHash<int, int> m_heights; // width → height
    mutable int m_naturalWidth = -1;
};

// Text with inline markup.
class MdText : public TextView {
    Q_OBJECT
public:
    MdText(const QString& text, const MdStyle& style, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }

protected:
    void fill(QTextCursor& cursor, const QTextCharFormat& base) override;

private:
    QString m_text;
};

// Text drawn exactly as written (names, cells, captions that take no markup).
class PlainText : public TextView {
    Q_OBJECT
public:
    PlainText(const QString& text, const MdStyle& style, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }

protected:
    void fill(QTextCursor& cursor, const QTextCharFormat& base) override;

private:
    QString m_text;
};

} // namespace corvessa
