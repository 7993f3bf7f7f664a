/*
 * Builds the spreadsheet grid out of a sideways scroll area holding a painted column header above
 * a vertical scroll area of Fila rows, each row carrying one CellInput per column. Every text,
 * caret or selection change in a cell emits the grid's edited signal with the cell id and whole
 * text. The caller answers with display (the whole book) or displayResults (some ids), which set
 * the result lines under formula cells and the spoken names, then fitHeights resizes the areas.
 * Keyboard focus roves: only the current cell is a Tab stop, and arrows and Enter move through
 * focusCell, which scrolls every enclosing area to show the cell.
 */
#include "screens/sheet_grid.h"

#include "screens/sheet_grid_accessibility.h"
#include "tools/sheet.h"
#include "tools/sheet_cells.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// Extra height of a row that has any result line; with rowHeight 34 and the 1-pixel rule, such a
// row is 34 + 18 + 1 = 53 pixels tall instead of 35.
constexpr int resultHeight = 18;
// Room left for a scroll bar: added to the width when rows overflow vertically, and to the height
// when the grid must scroll sideways.
constexpr int scrollbarGutter = 8;
const QColor navyResult{0x1B, 0x24, 0x38};
const QColor columnRule{0xF0, 0xEE, 0xE8}; // a quieter hairline between columns

QFont numberFont() { return TextStyles::font(12, QFont::Medium); }
QFont headerFont() { return TextStyles::font(12, QFont::ExtraBold); }
QFont resultFont() { return TextStyles::font(12, QFont::ExtraBold); }

// _Encabezado: an empty corner, then the column names centred in their slots. The page-coloured
// band behind it is painted by the grid, so it follows the box's rounded corners.
class Encabezado : public QWidget {
public:
    // Same width as a Fila so the column slots line up: with 3 columns, 44 + 3 × 132 = 440 pixels
    // wide and 34 tall.
    Encabezado(int columns, QWidget* parent) : QWidget(parent), m_columns(columns) {
        setObjectName(QStringLiteral("Encabezado"));
        setFixedSize(Rejilla::numberWidth + columns * Rejilla::columnWidth, Rejilla::rowHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(headerFont());
        // Columns are 1-based here; column 1 starts at x = 44, column 2 at 176, each with a
        // hairline on its left edge and the name colToName gives for c centred in its slot.
        for (int c = 1; c <= m_columns; ++c) {
            const int x = Rejilla::numberWidth + (c - 1) * Rejilla::columnWidth;
            p.fillRect(QRect(x, 0, 1, height()), Palette::hairline);
            p.setPen(Palette::secondaryGrey);
            p.drawText(QRect(x, 0, Rejilla::columnWidth, height()), Qt::AlignCenter, colToName(c));
        }
    }

private:
    int m_columns;
};

// Scrolls the area just enough to show all of w (a widget inside it) with margin around it.
void revealWhole(QScrollArea* area, QWidget* w, int margin) {
    // Without a content widget there is nothing to map the cell into, so nothing scrolls.
    if (!area->widget()) return;
    // The cell's rectangle in the content widget's coordinates, mapped through every widget in
    // between.
    const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
    const QSize view = area->viewport()->size();
    QScrollBar* v = area->verticalScrollBar();
    QScrollBar* h = area->horizontalScrollBar();
    // Scrolls up to put the top, minus margin, at the view's top, or down to put the bottom, plus
    // margin, at its foot; QRect::bottom is top + height − 1, hence the + 1. Example: top 200,
    // height 34 (bottom 233), view 100 high, margin 24, value 0 gives 233 + 1 + 24 − 100 = 158.
    if (r.top() - margin < v->value()) v->setValue(r.top() - margin);
    else if (r.bottom() + margin > v->value() + view.height()) v->setValue(r.bottom() + 1 + margin - view.height());
    // Scrolling left stops numberWidth pixels short of the cell's left edge; for column 1, whose
    // input starts at 46, that is 2. QScrollBar clamps a value below its minimum.
    if (r.left() < h->value()) h->setValue(r.left() - Rejilla::numberWidth);
    else if (r.right() > h->value() + view.width()) h->setValue(r.right() + 1 - view.width());
}

} // namespace

// _Fila: the row number, the cell inputs, and the result lines under formula cells.
class Fila : public QWidget {
public:
    // Results and colours are sized to the column count so indexes col − 1 always exist. Each
    // input sits 2 pixels right of its column rule and is 3 narrower than the slot: column 2 spans
    // x 178 to 306, the next rule is at 308.
    Fila(Rejilla* grid, int row, int columns, QWidget* parent) : QWidget(parent), m_row(row) {
        setObjectName(QStringLiteral("Fila"));
        setFixedWidth(Rejilla::numberWidth + columns * Rejilla::columnWidth);
        m_results.resize(columns);
        m_colors.resize(columns);
        m_inputs.reserve(columns);
        for (int c = 1; c <= columns; ++c) {
            auto* input = new CellInput(grid, row, c, this);
            input->setGeometry(Rejilla::numberWidth + (c - 1) * Rejilla::columnWidth + 2, 0, Rejilla::columnWidth - 3,
                               Rejilla::rowHeight);
            m_inputs << input;
        }
        // The first call always sets the height, to 35 while there are no results.
        updateHeight();
    }

    // value() turns an out-of-range column into a null input, an empty string or an invalid colour
    // instead of failing.
    CellInput* input(int col) const { return m_inputs.value(col - 1); }
    const QVector<CellInput*>& inputs() const { return m_inputs; }
    QString result(int col) const { return m_results.value(col - 1); }
    QColor color(int col) const { return m_colors.value(col - 1); }

    // Returns true when the row's height changed.
    bool setResult(int col, const QString& text, const QColor& color) {
        // Out-of-range columns and unchanged results return false without repainting or resizing.
        if (col < 1 || col > m_results.size()) return false;
        if (m_results[col - 1] == text && m_colors[col - 1] == color) return false;
        m_results[col - 1] = text;
        m_colors[col - 1] = color;
        // The tooltip carries the whole result, since paintEvent elides it to the slot width; an
        // empty result clears it.
        m_inputs[col - 1]->setToolTip(text.isEmpty() ? QString() : text);
        update();
        // Reports whether the whole row's height changed; the grid refits its areas afterwards
        // through fitHeights.
        return updateHeight();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The bottom pixel row is the hairline under the row; the column rules stop just above it.
        p.fillRect(QRect(0, height() - 1, width(), 1), Palette::hairline);
        for (int c = 0; c < m_inputs.size(); ++c)
            p.fillRect(QRect(Rejilla::numberWidth + c * Rejilla::columnWidth, 0, 1, height() - 1), columnRule);
        p.setFont(numberFont());
        p.setPen(Palette::faintGrey);
        // The row number is centred in the top 34 pixels, so it stays beside the inputs when a
        // result line makes the row taller.
        p.drawText(QRect(0, 0, Rejilla::numberWidth, Rejilla::rowHeight), Qt::AlignCenter, QString::number(m_row));
        p.setFont(resultFont());
        const QFontMetrics fm(p.font());
        for (int c = 0; c < m_results.size(); ++c) {
            if (m_results[c].isEmpty()) continue;
            // Result lines start 4 pixels above the input's bottom, 11 pixels into the slot and
            // 114 wide: for column 1 that is x 55, y 30, 18 high.
            const QRect r(Rejilla::numberWidth + c * Rejilla::columnWidth + 11, Rejilla::rowHeight - 4,
                          Rejilla::columnWidth - 18, resultHeight);
            p.setPen(m_colors[c]);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop, fm.elidedText(m_results[c], Qt::ElideRight, r.width()));
        }
    }

private:
    bool updateHeight() {
        bool any = false;
        // One non-empty result makes the whole row taller, so every cell in a row shares the same
        // height.
        for (const QString& r : std::as_const(m_results)) any = any || !r.isEmpty();
        const int h = Rejilla::rowHeight + (any ? resultHeight : 0) + 1;
        // m_sized makes the first call set a fixed height even when the default height happens to
        // equal it.
        if (h == height() && m_sized) return false;
        m_sized = true;
        setFixedHeight(h);
        return true;
    }

    int m_row;
    QVector<CellInput*> m_inputs;
    QVector<QString> m_results;
    QVector<QColor> m_colors;
    bool m_sized = false;
};

// ---- CellInput ----

CellInput::CellInput(Rejilla* grid, int row, int col, QWidget* parent)
    : QLineEdit(parent), m_grid(grid), m_row(row), m_col(col) {
    // The object name matches the QLineEdit#Celda selector of the style sheet set on the rows
    // widget.
    setObjectName(QStringLiteral("Celda"));
    const QString id = cellId(col, row);
    // Starts as empty; setSpokenName rewrites it once the cell has text or a result.
    setAccessibleName(id + QStringLiteral(", vacía"));
    setFrame(false);
    // Only the grid's current cell is a Tab stop; a click or the arrows reach the others.
    setFocusPolicy(Qt::ClickFocus);
    // The id is fixed at construction. Because caret and selection changes also emit edited,
    // listeners see the caret too. display blocks the grid's signals, so its own setText never
    // reaches them.
    auto store = [this, id] { emit m_grid->edited(id, text()); };
    connect(this, &QLineEdit::textChanged, this, store);
    connect(this, &QLineEdit::cursorPositionChanged, this, store);
    connect(this, &QLineEdit::selectionChanged, this, store);
}

// Hands the single Tab stop to this cell: the previous one drops to ClickFocus, so Tab leaving the
// grid and Shift+Tab back land on the last cell used.
void CellInput::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_grid->m_tabStop != this) {
        if (m_grid->m_tabStop) m_grid->m_tabStop->setFocusPolicy(Qt::ClickFocus);
        m_grid->m_tabStop = this;
        setFocusPolicy(Qt::StrongFocus);
    }
    // Only Tab and Backtab scroll here; a click leaves the scroll position alone, and focusCell
    // reveals the cell itself as well.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) m_grid->revealCell(this);
}

// Example: the text "=B4*C4" with display "43,34" gives "F4, 43,34, fórmula =B4*C4"; display is
// ignored for non-formula text, which is spoken untrimmed.
void CellInput::setSpokenName(const QString& display) {
    const QString id = cellId(m_col, m_row);
    const QString raw = text().trimmed();
    QString name = id + QStringLiteral(", ");
    if (raw.isEmpty()) name += QStringLiteral("vacía");
    else if (raw.startsWith(QLatin1Char('='))) name += display + QStringLiteral(", fórmula ") + raw;
    else name += text();
    // Assigned only on a change, so screen readers are not told about a name that stayed the same.
    if (accessibleName() != name) setAccessibleName(name);
}

void CellInput::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The result line is empty for non-formula cells, which setSpokenName does not use anyway.
    setSpokenName(m_grid->resultLine(cellId(m_col, m_row)));
    setCursorPosition(0); // back to the beginning of a long text once the cell is left
}

void CellInput::keyPressEvent(QKeyEvent* event) {
    // Arrows with Shift, Ctrl or Alt fall through to the line edit, so Shift+arrow still extends a
    // selection inside the cell.
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The text is already stored with every change; Enter moves on like in any sheet.
        m_grid->focusCell(m_row + 1, m_col);
        event->accept();
        return;
    case Qt::Key_Up:
        if (plain && m_grid->focusCell(m_row - 1, m_col)) return event->accept();
        break;
    case Qt::Key_Down:
        if (plain && m_grid->focusCell(m_row + 1, m_col)) return event->accept();
        break;
    case Qt::Key_Left:
        // Left leaves the cell only with the caret at 0 and nothing selected, and Right only at
        // the end of the text; at the grid's edge focusCell returns false and the line edit
        // handles the key.
        if (plain && cursorPosition() == 0 && !hasSelectedText() && m_grid->focusCell(m_row, m_col - 1)) return event->accept();
        break;
    case Qt::Key_Right:
        if (plain && cursorPosition() == text().size() && !hasSelectedText() && m_grid->focusCell(m_row, m_col + 1))
            return event->accept();
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- Rejilla ----

Rejilla::Rejilla(int columns, int rows, QWidget* parent)
    : ToolBox(Palette::white, Palette::hairline, parent, Radii::button), m_columns(std::max(1, columns)) {
    setObjectName(QStringLiteral("Rejilla"));
    installGridAccessibility(); // before the first cell is made: a reader meets a table of cells
    setAccessibleName(QStringLiteral("Hoja de cálculo"));
    setAccessibleDescription(QStringLiteral("Las flechas se mueven entre celdas; Tab sale de la hoja."));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    // Only sideways scrolling here: the header and the rows area move left and right together,
    // while the rows scroll vertically inside m_area, under the header.
    m_sideScroll = new QScrollArea(this);
    m_sideScroll->setObjectName(QStringLiteral("RejillaLateral"));
    m_sideScroll->setFrameShape(QFrame::NoFrame);
    // Not resizable, so the content keeps the fixed size fitHeights gives it and the bar appears
    // when the box is narrower.
    m_sideScroll->setWidgetResizable(false);
    m_sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_sideScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sideScroll->setFocusPolicy(Qt::NoFocus);
    // Transparent so the white box and header band painted by the grid show through.
    m_sideScroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_sideScroll);

    // Created without a parent; setWidget on the side scroll takes it over below.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("RejillaContenido"));
    auto* col = new QVBoxLayout(m_content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new Encabezado(m_columns, m_content));

    m_area = new QScrollArea(m_content);
    m_area->setObjectName(QStringLiteral("RejillaFilas"));
    m_area->setFrameShape(QFrame::NoFrame);
    // Resizable so the rows widget follows the area's width; the horizontal bar is off because the
    // outer area does the sideways scrolling.
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->viewport()->setAutoFillBackground(false);
    m_rowsWidget = new QWidget;
    m_rowsWidget->setObjectName(QStringLiteral("RejillaCeldas"));
    // One style sheet for every cell input: set once here rather than on hundreds of widgets.
    m_rowsWidget->setStyleSheet(
        QStringLiteral("QLineEdit#Celda { border: 1.5px solid transparent; border-radius: 4px; background: transparent;"
                       " padding: 0 7px; color: %1; selection-background-color: %2; selection-color: white; }"
                       "QLineEdit#Celda:focus { border-color: %2; background: white; }")
            .arg(hex(Palette::ink), hex(Palette::navy)));
    m_rowsWidget->setFont(TextStyles::font(14));
    m_rowsLayout = new QVBoxLayout(m_rowsWidget);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // The stretch stays last: rows are inserted before it, so they pack at the top.
    m_rowsLayout->addStretch(1);
    m_area->setWidget(m_rowsWidget);
    col->addWidget(m_area);
    m_sideScroll->setWidget(m_content);

    setRows(rows);
}

void Rejilla::setRows(int rows) {
    // Negative counts mean none. Deleting a Fila deletes its inputs, and m_tabStop, a QPointer,
    // becomes null when its cell goes.
    rows = std::max(0, rows);
    while (m_rows.size() > rows) delete m_rows.takeLast();
    while (m_rows.size() < rows) {
        // New rows are numbered from the current count: setRows(5) on 3 rows adds rows 4 and 5.
        auto* rowWidget = new Fila(this, int(m_rows.size()) + 1, m_columns, m_rowsWidget);
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, rowWidget);
        rowWidget->show();
        m_rows << rowWidget;
    }
    // The first cell becomes the Tab stop when there is none, after construction or after the
    // stop's row was removed.
    if (!m_tabStop && !m_rows.isEmpty() && !m_rows.first()->inputs().isEmpty()) {
        m_tabStop = m_rows.first()->inputs().first();
        m_tabStop->setFocusPolicy(Qt::StrongFocus);
    }
    fitHeights();
}

void Rejilla::fitHeights() {
    // Example: 20 rows without results total 700 pixels, more than 460, so the area is 460 high
    // with an 8-pixel gutter and the content 494 high.
    int rowsHeight = 0;
    for (const Fila* rowWidget : std::as_const(m_rows)) rowsHeight += rowWidget->height();
    const int area = std::min(areaHeight, rowsHeight);
    const int gutter = rowsHeight > areaHeight ? scrollbarGutter : 0;
    m_area->setFixedSize(contentWidth() + gutter, area);
    m_content->setFixedSize(contentWidth() + gutter, rowHeight + area);
    // Sideways scrolling is needed when the viewport or the box's width less its two 1-pixel
    // margins is narrower than the content; the extra height then makes room for the horizontal
    // bar.
    const bool sideways = m_sideScroll->viewport()->width() < m_content->width() || width() - 2 < m_content->width();
    m_sideScroll->setFixedHeight(m_content->height() + (sideways ? scrollbarGutter : 0));
    // The 2 pixels are the outer layout's margins, so the box never grows wider than the grid.
    setMaximumWidth(m_content->width() + 2);
    updateGeometry();
}

void Rejilla::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const qreal radius = Radii::button;
    // Inset half a pixel so the 1-pixel outline falls on whole pixels.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(shape, Palette::white);
    p.save();
    p.setClipPath(shape);
    // The band covers the 1-pixel top margin plus the header row and is clipped to the rounded
    // shape, so its corners follow the box.
    p.fillRect(QRect(0, 0, width(), 1 + rowHeight), Palette::page);
    p.fillRect(QRect(0, 1 + rowHeight, width(), 1), Palette::hairline);
    p.restore();
    p.setPen(QPen(Palette::hairline, 1.0));
    p.drawPath(shape);
}

void Rejilla::resizeEvent(QResizeEvent* event) {
    ToolBox::resizeEvent(event);
    // The sideways check in fitHeights depends on the width, so it is rerun on every resize.
    fitHeights();
}

CellInput* Rejilla::cellInput(int row, int col) const {
    // Rows and columns are 1-based; anything outside the grid gives nullptr.
    if (row < 1 || row > m_rows.size() || col < 1 || col > m_columns) return nullptr;
    return m_rows.at(row - 1)->input(col);
}

CellInput* Rejilla::cellInput(const QString& id) const {
    const auto ref = parseRef(id);
    return ref ? cellInput(ref->row, ref->col) : nullptr;
}

QString Rejilla::resultLine(const QString& id) const {
    const auto ref = parseRef(id);
    if (!ref || ref->row < 1 || ref->row > m_rows.size()) return {};
    // Only the row is checked here; Fila::result returns an empty string for a column out of
    // range.
    return m_rows.at(ref->row - 1)->result(ref->col);
}

QColor Rejilla::resultColor(const QString& id) const {
    const auto ref = parseRef(id);
    if (!ref || ref->row < 1 || ref->row > m_rows.size()) return {};
    return m_rows.at(ref->row - 1)->color(ref->col);
}

void Rejilla::updateResult(const QString& id, const SheetBook& book) {
    const auto ref = parseRef(id);
    if (!ref || ref->row < 1 || ref->row > m_rows.size() || ref->col < 1 || ref->col > m_columns) return;
    const CellResult r = book.result(id);
    // Only raw text that starts with '=' after trimming shows a result line; the colour is still
    // set, red for an error and navy otherwise.
    const bool formula = book.raw(id).trimmed().startsWith(QLatin1Char('='));
    const QString line = formula ? r.display : QString();
    m_rows.at(ref->row - 1)->setResult(ref->col, line, r.isError() ? Palette::red : navyResult);
    // The cell being typed in keeps its name until it is left: a reader would repeat it per key.
    if (CellInput* input = cellInput(ref->row, ref->col); input && !input->hasFocus()) input->setSpokenName(r.display);
}

void Rejilla::display(const SheetBook& book) {
    // Blocking the grid's signals stops the store lambdas of every input from emitting edited
    // while texts and carets are set.
    const QSignalBlocker block(this); // programmatic changes of the inputs are not edits
    for (Fila* rowWidget : std::as_const(m_rows)) {
        for (CellInput* input : rowWidget->inputs()) {
            const QString id = cellId(input->col(), input->row());
            const QString raw = book.raw(id);
            // Unchanged texts are left alone, so their caret and selection survive a redisplay.
            if (input->text() != raw) {
                input->setText(raw);
                input->setCursorPosition(0); // a long text shows its beginning
            }
            updateResult(id, book);
        }
    }
    // Heights are fitted once after every row has its results, rather than per cell.
    fitHeights();
}

void Rejilla::displayResults(const QStringList& ids, const SheetBook& book) {
    // Ids outside the grid are ignored by updateResult.
    for (const QString& id : ids) updateResult(id, book);
    fitHeights();
}

bool Rejilla::focusCell(int row, int col) {
    CellInput* cell = cellInput(row, col);
    if (!cell) return false;
    // TabFocusReason makes focusInEvent hand this cell the Tab stop; the false return for no cell
    // lets key handlers fall back to the line edit.
    cell->setFocus(Qt::TabFocusReason);
    revealCell(cell);
    return true;
}

// The whole cell comes into view in the rows area, sideways, and in every page around the grid
// (QScrollArea::ensureWidgetVisible would only bring its caret).
void Rejilla::revealCell(QWidget* cell) {
    // No margin inside the grid's own areas, 24 pixels in each scroll area that holds the grid,
    // such as the page around it.
    revealWhole(m_area, cell, 0);
    revealWhole(m_sideScroll, cell, 0);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) revealWhole(scroll, cell, 24);
}

QList<QWidget*> Rejilla::inputs() const {
    QList<QWidget*> out;
    // Cells come row by row and left to right within a row, matching the accessibility child
    // order.
    out.reserve(m_rows.size() * m_columns);
    for (const Fila* rowWidget : m_rows)
        for (CellInput* input : rowWidget->inputs()) out << input;
    return out;
}

} // namespace corvessa
