#pragma once
// The spreadsheet engine behind the spreadsheet tool: a workbook of named sheets, each a table of
// raw cell texts, with the evaluated result of every cell of the active sheet.
//
// Typical use by a screen:
//   SheetBook book(tool.colLimit(), tool.rowLimit(), SheetData::fromTool(tool.sheets));
//   book.result("B2").display;                       // what the grid shows
//   const QStringList changed = book.setQuiet("A1", text); // redraw exactly these cells
//   book.toCsv();                                     // the active sheet as CSV text
//
// Every operation reads and writes the active sheet only; a sheet's results are those of the
// last recalculation made while it was active. Results of the active sheet are complete after
// construction, addSheet, setActive and every setQuiet.
#include "data/models.h"
#include "tools/csv_style.h"
#include "tools/sheet_calc.h"
#include "tools/sheet_cells.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvessa {

// One sheet: a name and an insertion-ordered table cell id → raw text. Writing the empty text
// keeps an entry; entries are never removed.
class SheetData {
public:
    SheetData() = default;
    explicit SheetData(QString name) : m_name(std::move(name)) {}

    // The initial sheets of a spreadsheet tool, in order.
    static QList<SheetData> fromTool(const QList<ToolSheet>& sheets);

    const QString& name() const { return m_name; }
    // Cell ids with an entry, in the order they were first written.
    const QStringList& ids() const { return m_order; }
    bool has(const QString& id) const { return m_raw.contains(id); }
    // The raw text of a cell, or the empty text when it has no entry.
    QString raw(const QString& id) const { return m_raw.value(id); }
    // Stores a raw text; a new id is appended to the order, a known one keeps its place.
    void set(const QString& id, const QString& text);

private:
    QString m_name;
    QStringList m_order;
    QHash<QString, QString> m_raw;
};

class SheetBook {
public:
    // Reference chains longer than this many hops resolve as "#ERROR".
    static constexpr int kMaxHops = SheetCalc::kMaxHops;

    // colLimit × rowLimit is the sheet size that references must fall in. Without sheets the book
    // starts with one empty sheet "Hoja 1"; otherwise the first sheet is active and calculated.
    SheetBook(int colLimit, int rowLimit, QList<SheetData> sheets = {});

    int colLimit() const { return m_colLimit; }
    int rowLimit() const { return m_rowLimit; }
    int sheetCount() const { return int(m_sheets.size()); }
    const SheetData& sheet(int index) const { return m_sheets.at(index); }
    int active() const { return m_active; }
    const SheetData& activeSheet() const { return m_sheets.at(m_active); }

    // Appends an empty sheet, makes it active and calculates it. The book itself sets no limit on
    // the number of sheets; the screen applies the tool's own limit.
    void addSheet(const QString& name);
    // Makes sheet `index` active and recalculates it; an index outside the list is ignored.
    void setActive(int index);

    QString raw(const QString& id) const;
    // Stores a raw text without recalculating anything.
    void setRaw(const QString& id, const QString& text);
    // The stored result of a cell of the active sheet; the empty result when none is stored.
    CellResult result(const QString& id) const;

    // Resolves one cell afresh and stores its result.
    void recalc(const QString& id);
    // Resolves every cell with an entry, in entry order, and stores each result.
    void recalcAll();
    // The edit: stores the text, recomputes the cell and then, breadth first, every cell that
    // depends on it directly or through other cells, each once. Returns the recomputed ids, the
    // edited cell first; no other cell is recomputed.
    QStringList setQuiet(const QString& id, const QString& text);

    // The cells the cell's formula refers to (empty for a cell that is not a formula). Read once
    // per raw text, so unchanged cells do not re-run the reference patterns.
    QStringList depsOf(const QString& id);
    // The cells of the active sheet, in entry order, whose formulas refer to `id` directly.
    QStringList dependentsOf(const QString& id);

    // The active sheet as CSV: rows 1…largest row, columns 1…largest column of the cells that hold
    // text (within the sheet size; empty entries count for nothing); formulas give their displayed result, other cells their raw text. Fields
    // with a double quote, comma or line break are quoted; rows end with a line feed, no final one.
    // Every number is written in one form, typed or computed: its full digits with a decimal
    // point ("200,5" typed gives 200.5), or for a Spanish spreadsheet with a decimal comma, fields
    // separated by semicolons and a byte-order mark first. A number typed after a capital letter
    // ("A5", more likely a code than a price) keeps its text.
    QString toCsv(CsvStyle style = CsvStyle::Plain) const;

private:
    SheetCalc& calc() { return m_calcs[std::size_t(m_active)]; }
    const SheetCalc& calc() const { return m_calcs[std::size_t(m_active)]; }
    // Makes sure the active sheet's calculation state holds its texts.
    void loadActive();

    int m_colLimit;
    int m_rowLimit;
    QList<SheetData> m_sheets;
    int m_active = 0;
    std::vector<SheetCalc> m_calcs; // per sheet, beside m_sheets
};

} // namespace corvessa
