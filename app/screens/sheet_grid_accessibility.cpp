/*
 * Installs a Qt accessibility factory that gives Rejilla a table interface and each CellInput a
 * table-cell interface that is also its editable text. Column and row headers, which no widget
 * stands behind, are made on demand by the grid's interface, registered with QAccessible by id and
 * deleted with it. Reading and editing go through the line edit's public functions, so a screen
 * reader's change fires textChanged and reaches the grid's edited signal like typing. The table's
 * one selected cell is the grid's current Tab-stop cell.
 */
#include "screens/sheet_grid_accessibility.h"

#include "screens/sheet_grid.h"
#include "tools/sheet_cells.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QFontMetrics>
#include <QPointer>

#include <algorithm>

namespace corvessa {

namespace {

// A column letter or a row number. Painted by the grid, so no widget stands behind it: the
// object lives as long as the grid's own interface, which made it.
class AccessibleHeader : public QAccessibleInterface {
public:
    // The index is 0-based; the grid is held in a QPointer so the header turns invalid once the
    // grid is gone.
    AccessibleHeader(Rejilla* grid, Qt::Orientation o, int index) : m_grid(grid), m_orientation(o), m_index(index) {}

    bool isValid() const override {
        if (!m_grid || m_index < 0) return false;
        // Checked against the current size, so a row header becomes invalid when setRows shrinks
        // the grid below it.
        return m_index < (m_orientation == Qt::Horizontal ? m_grid->columns() : m_grid->rows());
    }
    QObject* object() const override { return nullptr; }
    // Window and parent are borrowed from the grid's own interface.
    QWindow* window() const override {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data())->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        // Index 0 names column colToName(1) or row "1"; other texts are empty.
        return m_orientation == Qt::Horizontal ? colToName(m_index + 1) : QString::number(m_index + 1);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        if (m_orientation == Qt::Horizontal) {
            // The header band is found by its object name; column index 1 covers local x 176 to
            // 308 and is mapped to screen coordinates.
            const QWidget* band = m_grid->findChild<QWidget*>(QStringLiteral("Encabezado"));
            if (!band) return {};
            const QRect local(Rejilla::numberWidth + m_index * Rejilla::columnWidth, 0, Rejilla::columnWidth, Rejilla::rowHeight);
            return local.translated(band->mapToGlobal(QPoint(0, 0)));
        }
        // The number sits at the start of its row, left of the first cell.
        const QWidget* row = m_grid->cellInput(m_index + 1, 1)->parentWidget();
        return QRect(row->mapToGlobal(QPoint(0, 0)), QSize(Rejilla::numberWidth, Rejilla::rowHeight));
    }
    QAccessible::Role role() const override {
        return m_orientation == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        // Hidden when invalid or while the grid itself is not visible.
        if (!isValid() || !m_grid->isVisible()) s.invisible = true;
        return s;
    }

private:
    QPointer<Rejilla> m_grid;
    Qt::Orientation m_orientation;
    int m_index;
};

// The grid: a table of rows × columns whose children are the cells, row by row. The current
// cell (the one Tab stops at) is its selection.
class AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleGrid(Rejilla* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~AccessibleGrid() override {
        // The headers are registered with QAccessible, which owns them by id, so they are removed
        // here together with the grid's interface.
        for (QAccessible::Id id : std::as_const(m_headers)) QAccessible::deleteAccessibleInterface(id);
    }
    Rejilla* grid() const { return static_cast<Rejilla*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The header object of a column or a row (0-based), made on first use.
    QAccessibleInterface* header(Qt::Orientation o, int index) const {
        // The key keeps both orientations apart: column 3 maps to 6 and row 3 to 7. An id of 0
        // from value() means not yet made.
        if (index < 0 || index >= (o == Qt::Horizontal ? columnCount() : rowCount())) return nullptr;
        const int key = (o == Qt::Horizontal ? 0 : 1) + 2 * index;
        if (QAccessible::Id id = m_headers.value(key)) return QAccessible::accessibleInterface(id);
        auto* made = new AccessibleHeader(grid(), o, index);
        m_headers.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // ---- the tree: cells only, row by row ----
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int cols = columnCount();
        if (index < 0 || index >= childCount() || cols == 0) return nullptr;
        // Example with 3 columns: index 7 is cellAt(2, 1), the input at row 3, column 2.
        return cellAt(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* cell = child ? qobject_cast<CellInput*>(child->object()) : nullptr;
        // A cell from another grid, or a non-cell, gives −1.
        if (!cell || grid()->cellInput(cell->row(), cell->col()) != cell) return -1;
        return (cell->row() - 1) * columnCount() + (cell->col() - 1);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Walks up from the deepest widget under the point, so a point on a row number or the
        // header band finds no cell.
        QWidget* under = grid()->childAt(grid()->mapFromGlobal(QPoint(x, y)));
        for (QWidget* w = under; w && w != grid(); w = w->parentWidget())
            if (auto* cell = qobject_cast<CellInput*>(w)) return QAccessible::queryAccessibleInterface(cell);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        auto* cell = qobject_cast<CellInput*>(QApplication::focusWidget());
        // Only a focused cell that belongs to this grid counts.
        if (cell && grid()->cellInput(cell->row(), cell->col()) == cell) return QAccessible::queryAccessibleInterface(cell);
        return nullptr;
    }

    // ---- the table ----
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        CellInput* cell = grid()->cellInput(row + 1, column + 1);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
    // The selection is the current Tab-stop cell alone: zero or one cell.
    int selectedCellCount() const override { return grid()->currentCell() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        if (CellInput* cell = grid()->currentCell()) return {QAccessible::queryAccessibleInterface(cell)};
        return {};
    }
    QString columnDescription(int column) const override {
        // Arguments are 0-based and names 1-based, as in the header objects.
        return column >= 0 && column < columnCount() ? colToName(column + 1) : QString();
    }
    QString rowDescription(int row) const override {
        return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
    }
    int columnCount() const override { return grid()->columns(); }
    int rowCount() const override { return grid()->rows(); }
    // One cell at a time is chosen; whole rows and columns are not.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable QHash<int, QAccessible::Id> m_headers;
};

// The grid's own interface, which keeps the header objects.
AccessibleGrid* accessibleGridOf(const Rejilla* grid) {
    // dynamic_cast because the interface may come from elsewhere, which gives nullptr; const_cast
    // because the query takes a non-const object.
    return dynamic_cast<AccessibleGrid*>(QAccessible::queryAccessibleInterface(const_cast<Rejilla*>(grid)));
}

// One cell: a table cell that is also the editable text of its input, read and changed through
// the line edit's own public functions, so every change reaches the sheet as typing would.
class AccessibleCell : public QAccessibleWidget,
                       public QAccessibleTableCellInterface,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit AccessibleCell(CellInput* cell) : QAccessibleWidget(cell, QAccessible::Cell) {}
    CellInput* cell() const { return static_cast<CellInput*>(widget()); }
    Rejilla* grid() const { return cell()->grid(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        switch (t) {
        case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
        default: return QAccessibleWidget::interface_cast(t);
        }
    }

    // The table itself is the parent, so the tree skips the Fila and scroll areas between grid and
    // cell, matching the grid's child list.
    QAccessibleInterface* parent() const override { return table(); }
    QAccessible::State state() const override {
        // Editable and read-only follow the line edit; selected means this is the grid's current
        // cell.
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !cell()->isReadOnly();
        s.readOnly = cell()->isReadOnly();
        s.selectableText = true;
        s.selectable = true;
        s.selected = isSelected();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        // The value is the raw text, while the name stays the one setSpokenName gives.
        if (t == QAccessible::Value) return cell()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        // Replacing the whole value goes through replaceText, so it is an undoable edit like
        // typing.
        replaceText(0, characterCount(), text);
    }

    // ---- the cell ----
    bool isSelected() const override { return grid()->currentCell() == cell(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        AccessibleGrid* t = accessibleGridOf(grid());
        // Without the grid's own interface the cell has no header objects.
        QAccessibleInterface* h = t ? t->header(Qt::Horizontal, columnIndex()) : nullptr;
        return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        AccessibleGrid* t = accessibleGridOf(grid());
        QAccessibleInterface* h = t ? t->header(Qt::Vertical, rowIndex()) : nullptr;
        return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override { return cell()->col() - 1; }
    int rowIndex() const override { return cell()->row() - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return QAccessible::queryAccessibleInterface(grid()); }

    // ---- the text ----
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Only one selection exists; for any other index, or with nothing selected, both offsets
        // stay 0.
        if (selectionIndex != 0 || !cell()->hasSelectedText()) return;
        *startOffset = cell()->selectionStart();
        *endOffset = cell()->selectionEnd();
    }
    int selectionCount() const override { return cell()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) cell()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        startOffset = bounded(startOffset);
        endOffset = bounded(endOffset);
        // Offsets are clamped to the text; an end before the start gives a negative length, which
        // QLineEdit takes as a selection to the left.
        cell()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return cell()->cursorPosition(); }
    void setCursorPosition(int position) override { cell()->setCursorPosition(bounded(position)); }
    QString text(int startOffset, int endOffset) const override {
        startOffset = bounded(startOffset);
        endOffset = bounded(endOffset);
        // Empty when the clamped end is not past the start.
        return endOffset > startOffset ? cell()->text().mid(startOffset, endOffset - startOffset) : QString();
    }
    int characterCount() const override { return int(cell()->text().size()); }
    // Measured from the caret, which already carries the input's sideways scroll.
    QRect characterRect(int offset) const override {
        const QString text = cell()->text();
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics fm(cell()->font());
        const QRect caret = cell()->caretRect();
        const int caretX = caret.center().x();
        // The caret's centre is shifted by the advance between the caret and the offset. Example:
        // caret at 3 with centre x 60, offset 5 gives x = 60 + width of the first 5 characters −
        // width of the first 3.
        const int x = caretX + fm.horizontalAdvance(text.left(offset)) - fm.horizontalAdvance(text.left(cell()->cursorPosition()));
        // At least 1 pixel wide, so a zero-width character still has a rectangle.
        const QRect local(x, caret.top(), std::max(1, fm.horizontalAdvance(text.mid(offset, 1))), caret.height());
        return local.translated(cell()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = cell()->mapFromGlobal(point);
        // Points outside the input give −1.
        if (!cell()->rect().contains(local)) return -1;
        return cell()->cursorPositionAt(local);
    }
    // The whole cell is revealed, whatever the range.
    void scrollToSubstring(int, int) override { grid()->revealCell(cell()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // One run of plain text: no attributes anywhere in it.
        *startOffset = 0;
        *endOffset = characterCount();
        Q_UNUSED(offset);
        return {};
    }

    // ---- editing, as typing would: undoable, and stored and recalculated like any edit ----
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (cell()->isReadOnly()) return;
        startOffset = bounded(startOffset);
        // The end is clamped and never before the start. Example: "=A1" with replaceText(1, 3,
        // "B2") selects "A1" and insert gives "=B2".
        endOffset = std::max(startOffset, bounded(endOffset));
        cell()->setSelection(startOffset, endOffset - startOffset);
        if (text.isEmpty()) {
            // Empty text over an empty range changes nothing; otherwise the selected range is
            // deleted or replaced by insert, both undoable line-edit edits.
            if (endOffset > startOffset) cell()->del();
        } else {
            cell()->insert(text);
        }
        // A change made while the reader is elsewhere is named at once; the cell being typed in
        // keeps its name until it is left, as with the keyboard.
        if (!cell()->hasFocus()) cell()->setSpokenName(grid()->resultLine(cellId(cell()->col(), cell()->row())));
    }

private:
    // Keeps any offset within 0 and the text's length.
    int bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    // Cells are checked first; any other object gives nullptr and keeps Qt's usual interface.
    if (auto* cell = qobject_cast<CellInput*>(object)) return new AccessibleCell(cell);
    if (auto* grid = qobject_cast<Rejilla*>(object)) return new AccessibleGrid(grid);
    return nullptr;
}

} // namespace

void installGridAccessibility() {
    // The static flag installs the factory once per process, however many grids are made.
    static bool done = false;
    if (done) return;
    done = true;
    QAccessible::installFactory(factory);
}

} // namespace corvessa
