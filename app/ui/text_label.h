#pragma once
// Plain text laid out for the width it is given: it wraps at word boundaries, stops after a
// number of lines with an ellipsis, and reports its height for a width so that long scrolling
// columns size it correctly (word-wrapped QLabels do not).
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QTextLayout;

namespace corvessa {

class TextLabel : public QWidget {
    Q_OBJECT
public:
    // maxLines 0 means no limit.
    TextLabel(const QString& text, const QFont& font, const QColor& color, int maxLines = 0, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    void setAlignment(Qt::Alignment alignment);
    // Distance between baselines as a multiple of the font's pixel size; 0 keeps the font's own.
    void setLineHeight(qreal factor);
    // Shows only the lines that fit in the height it is given, the last one cut with an ellipsis.
    void setFitHeight(bool on);
    bool fitsHeight() const { return m_fitHeight; }

    // The lines as drawn at the current width (the last one ends with "…" when cut).
    QStringList shownLines() const;

    // A picture of the text as this label draws it on one line (appmark::lineImage), shown instead
    // of the text wherever the line fits: sizing and drawing then need no font engine, which the
    // first frame of a screen would otherwise set up. Dropped when the text, colour, font,
    // alignment or line height changes; a null pixmap draws the text again.
    void setPrepared(const QPixmap& picture);
    // The picture is this much wider than the label's natural width: room for letters whose ink
    // reaches past their advance.
    static constexpr int preparedInkRoom = 3;
    bool hasPrepared() const { return !m_prepared.isNull(); }
    // Whether painting now shows the picture rather than the text.
    bool drawsPrepared() const;
    bool isElided() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Line {
        QString text;
        qreal x = 0;
        int laidOut = -1; // the line of the layout it draws, or -1 for a cut line drawn from its text
    };
    // The lines at a width, laid out in `layout`, which painting draws from.
    QList<Line> layoutLines(int width, int lineLimit, QTextLayout& layout) const;
    QList<Line> layoutLines(int width, int lineLimit) const;
    qreal lineStep() const;
    int linesThatFit() const;
    void invalidate();
    // Whether there is a prepared picture and its line fits in this width.
    bool showsPrepared(int width) const;

    QString m_text;
    QColor m_color;
    int m_maxLines;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    qreal m_lineHeight = 0;
    bool m_fitHeight = false;
    mutable QHash<int, int> m_heights; // width → height
    mutable int m_naturalWidth = -1;
    QPixmap m_prepared;
};

} // namespace corvessa
