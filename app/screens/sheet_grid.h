#pragma once
// _Rejilla: the spreadsheet grid. A white rounded box that scrolls sideways, with the column
// header on the page colour and, under it, a 460-pixel area that scrolls the numbered rows. Each
// cell is a borderless one-line input showing the raw text; under a formula cell its result shows
// in small heavy type, red for an error and navy otherwise.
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
class Rejilla;
class Fila;

// One cell input. Enter commits and moves down; the arrows move between cells (left and right
// only once the caret has reached the edge of the text).
class CellInput : public QLineEdit {
    Q_OBJECT
public:
    CellInput(Rejilla* grid, int row, int col, QWidget* parent);
    int row() const { return m_row; }
    int col() const { return m_col; }
    Rejilla* grid() const { return m_grid; }
    // Where the caret is drawn, for a reader that asks where each character stands.
    QRect caretRect() const { return cursorRect(); }
    // Names the cell for a screen reader: "F4, 43,34, fórmula =B4*C4", "A1, Pintura", "A2, vacía".
    void setSpokenName(const QString& display);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Rejilla* m_grid;
    int m_row, m_col;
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

    // Shows the raw texts and results of the book's active sheet in every cell.
    void display(const SheetBook& book);
    // Refreshes the result lines of these cells.
    void displayResults(const QStringList& ids, const SheetBook& book);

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
    // The user changed a cell's text, caret or selection; text is the input's whole text.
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
