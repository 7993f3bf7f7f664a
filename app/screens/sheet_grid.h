#pragma once
// _Rejilla: the spreadsheet grid. A white rounded box that scrolls sideways, with the column
// header on the page colour and, under it, a 460-pixel area that scrolls the numbered rows. Each
// cell is a borderless one-line input showing its value, and its raw text (the formula) while it
// is being edited; under a formula cell its result shows in small heavy type, red for an error
// and navy otherwise.
#include "app_theme.h"
#include "screens/tool_parts.h"

#include <QColor>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace corvessa {

class SheetBook;
struct CellResult;
class Rejilla;
class Fila;

// One cell input. Not being edited it shows the cell's value and the arrows move between cells;
// F2, Enter, a double click or typing start editing, which shows the raw text (typing replaces
// it). While editing, Enter commits and moves down, Escape puts back the text from before, and
// the arrows move between cells (left and right only once the caret has reached the edge).
class CellInput : public QLineEdit {
    Q_OBJECT
public:
    CellInput(Rejilla* grid, int row, int col, QWidget* parent);
    int row() const { return m_row; }
    int col() const { return m_col; }
    Rejilla* grid() const { return m_grid; }
    // The cell's raw text and what it shows while not being edited. A cell being edited keeps its
    // text unless the raw text changed under it (another sheet shown).
    void setCell(const QString& raw, const QString& shown);
    const QString& raw() const { return m_raw; }
    bool isEditing() const { return m_editing; }
    // Starts editing with the raw text (caret at its end), or with an empty text to type over.
    void beginEditing(bool keepText);
    // Ends editing, storing the text, and shows the value again.
    void endEditing();
    // Puts back the raw text from before the editing began, then ends it.
    void cancelEditing();
    // Where the caret is drawn, for a reader that asks where each character stands.
    QRect caretRect() const { return cursorRect(); }
    // Names the cell for a screen reader: "F4, 43,34, fórmula =B4*C4", "A1, Pintura", "A2, vacía".
    void setSpokenName(const QString& display);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setEditable(bool editable);
    void showValue();
    void store();

    Rejilla* m_grid;
    int m_row, m_col;
    QString m_raw;
    QString m_shown;
    QString m_before;
    bool m_editing = false;
};

class Rejilla : public ToolBox {
    Q_OBJECT
public:
    static constexpr int columnWidth = 132;
    static constexpr int numberWidth = 44;
    static constexpr int rowHeight = 34;
    static constexpr int areaHeight = 460;

    Rejilla(int columns, int rows, QWidget* parent = nullptr);

    int columns() const { return m_columns; }
    int rows() const { return int(m_rows.size()); }
    // Adds or removes rows at the end.
    void setRows(int rows);

    // The input of a cell id such as "B7"; nullptr outside the rows shown.
    CellInput* cellInput(const QString& id) const;
    CellInput* cellInput(int row, int col) const;
    // The result line shown under a cell (empty when none) and its colour.
    QString resultLine(const QString& id) const;
    QColor resultColor(const QString& id) const;

    // Shows the values and results of the book's active sheet in every cell.
    void display(const SheetBook& book);
    // Refreshes the values and result lines of these cells.
    void displayResults(const QStringList& ids, const SheetBook& book);
    // What a cell shows while not being edited: a formula's result (long numbers shortened),
    // anything else as typed.
    static QString shownText(const QString& raw, const CellResult& result);

    // Moves the focus to a cell and scrolls it into view; false when there is no such cell.
    bool focusCell(int row, int col);
    // Scrolls so that the whole cell input shows.
    void revealCell(QWidget* cell);
    // The inputs row by row, for the Tab order.
    QList<QWidget*> inputs() const;
    // The current cell: the one Tab stops at, which a reader hears as the grid's selection.
    CellInput* currentCell() const { return m_tabStop; }

    QScrollArea* sideScroll() const { return m_sideScroll; }
    QScrollArea* area() const { return m_area; }

signals:
    // The user changed a cell's raw text; text is the whole new text.
    void edited(const QString& id, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateResult(const QString& id, const SheetBook& book);
    int contentWidth() const { return numberWidth + m_columns * columnWidth; }
    void fitHeights();

    int m_columns;
    // The one cell that Tab stops at: the grid is one stop, the arrows move inside it.
    QPointer<CellInput> m_tabStop;
    friend class CellInput;
    QScrollArea* m_sideScroll;
    QWidget* m_content;
    QScrollArea* m_area;
    QWidget* m_rowsWidget;
    QVBoxLayout* m_rowsLayout;
    QList<Fila*> m_rows;
};

} // namespace corvessa
