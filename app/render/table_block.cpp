// The table: optional caption band, a header row and plain body cells, columns of equal width.
#include "app_theme.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "render/static_drawings.h"

#include <QPainter>
#include <QPainterPath>

namespace corvessa::drawings {

namespace {

// Padding inside each cell and around the caption: 12 across and 9 down, so every row is 18 taller
// than its tallest cell.
constexpr int kCellX = 12;
constexpr int kCellY = 9;
constexpr qreal kRadius = 12;

// Lays its cells out itself: columns share the width equally, each row is as tall as its
// tallest cell at that width.
class TableView : public QWidget {
public:
    TableView(const QString& caption, const QStringList& columns, const QList<QStringList>& rows, const BlockColors& c,
              QWidget* parent)
        : QWidget(parent), m_colors(c), m_columns(int(columns.size())) {
        setObjectName(QStringLiteral("Table"));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Height-for-width lets the parent layout ask heightForWidth for the table's height at the
        // width it offers.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        if (!caption.isEmpty()) {
            MdStyle s;
            s.size = 15;
            s.weight = QFont::Bold;
            s.color = c.main;
            m_caption = new PlainText(caption, s, this);
        }
        MdStyle head;
        head.size = 14.5;
        head.weight = QFont::Bold;
        head.color = c.main;
        head.lineHeight = 1.35;
        QList<PlainText*> header;
        for (const QString& name : columns) header << new PlainText(name, head, this);
        // The header is row 0 of m_rows, which is why place and paintEvent treat r == 0 as the
        // header band.
        m_rows << header;
        MdStyle body;
        body.size = 15;
        body.lineHeight = 1.45;
        for (const QStringList& row : rows) {
            QList<PlainText*> cells;
            for (const QString& cell : row) cells << new PlainText(cell, body, this);
            m_rows << cells;
        }
    }

    bool hasHeightForWidth() const override { return true; }
    // Measures only: with apply false, place computes the height without moving any child or
    // touching the band positions.
    int heightForWidth(int width) const override { return place(width, false); }
    // Preferred size assumes a width of 480 and reports the height the cells need at that width.
    QSize sizeHint() const override { return {480, heightForWidth(480)}; }
    // 40 per column, so 3 columns need at least 120 across.
    QSize minimumSizeHint() const override { return {m_columns * 40, 40}; }

protected:
    // Cells move only here, on each resize, which also refreshes m_headerTop, m_bodyTop and
    // m_rowLines for paintEvent.
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel so the 1-pixel border falls on pixel centres and is not blurred
        // across two pixels.
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(outer, kRadius, kRadius);
        p.fillPath(shape, Palette::white);
        p.save();
        // Clipping to the rounded shape stops the bands and lines from painting over the corners;
        // restoring before the border keeps its stroke from being clipped to half width.
        p.setClipPath(shape);
        if (m_caption) p.fillRect(QRectF(0, 0, width(), m_headerTop), m_colors.light);
        // The header band runs from m_headerTop to m_bodyTop at 70 % of the light colour.
        p.fillRect(QRectF(0, m_headerTop, width(), m_bodyTop - m_headerTop), withAlpha(m_colors.light, 0.7));
        p.setPen(QPen(Palette::hairline, 1));
        for (int y : m_rowLines) p.drawLine(QPointF(0, y + 0.5), QPointF(width(), y + 0.5));
        p.restore();
        p.setPen(QPen(Palette::hairline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }

private:
    // Positions the cells for a width (when apply) and returns the total height.
    int place(int width, bool apply) const {
        int y = 0;
        if (m_caption) {
            // The caption is measured at the full width minus both side paddings.
            const int h = m_caption->heightForWidth(width - 2 * kCellX);
            if (apply) m_caption->setGeometry(kCellX, kCellY, width - 2 * kCellX, h);
            y = h + 2 * kCellY;
        }
        if (apply) {
            m_headerTop = y;
            m_rowLines.clear();
        }
        // Example: width 480 with 3 columns gives colWidth 160, so every cell is 136 wide (160 −
        // 24) and column 1 starts at x 160 with its text at 172.
        const qreal colWidth = m_columns > 0 ? qreal(width) / m_columns : width;
        for (int r = 0; r < m_rows.size(); ++r) {
            int rowHeight = 0;
            for (int c = 0; c < m_rows[r].size(); ++c)
                rowHeight = std::max(rowHeight, m_rows[r][c]->heightForWidth(std::max(1, int(colWidth) - 2 * kCellX)));
            if (apply) {
                // A line at the top of each row after the header; the first falls on m_bodyTop and
                // separates header from body.
                if (r > 0) m_rowLines << y;
                for (int c = 0; c < m_rows[r].size(); ++c) {
                    // Each left edge is rounded from the exact fractional width, so rounding error
                    // never builds up across columns.
                    const int x = int(std::round(c * colWidth));
                    m_rows[r][c]->setGeometry(x + kCellX, y + kCellY, std::max(1, int(colWidth) - 2 * kCellX), rowHeight);
                }
            }
            y += rowHeight + 2 * kCellY;
            if (apply && r == 0) m_bodyTop = y;
        }
        return y;
    }

    BlockColors m_colors;
    int m_columns;
    PlainText* m_caption = nullptr;
    QList<QList<PlainText*>> m_rows; // header first
    // Mutable because place is const, as heightForWidth calls it, yet writes these when apply is
    // true.
    mutable int m_headerTop = 0;
    mutable int m_bodyTop = 0;
    mutable QList<int> m_rowLines;
};

} // namespace

QWidget* table(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const QStringList columns = f.texts("columns");
    // No columns means nothing is drawn, so a TableView is only ever built with at least one
    // column.
    if (columns.isEmpty()) return nullptr;
    return new TableView(f.str("caption"), columns, tableRows(f.block(), int(columns.size())), c, parent);
}

} // namespace corvessa::drawings
