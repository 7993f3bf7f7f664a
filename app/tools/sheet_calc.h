#pragma once
// The calculation state of one sheet of a workbook: every cell by number, with its raw text, its
// compiled formula, the cells it refers to and those that refer to it, its stored result, and the
// results that later resolutions may reuse.
//
// Resolution follows references depth first, with the set of cells on the current path (a cell
// met again is "#CICLO") and the number of hops (past kMaxHops the cell is "#ERROR"). Done
// naively, a cell reached along many paths is resolved along each of them, which is exponential
// for a diamond of references, and every edit resolves the whole tree below each dependent again.
// Results are therefore reused, but only where a reused result is exactly what a fresh resolution
// would give:
//
// - A cell on a reference cycle is never reused. Such a cell always resolves to an error, and its
//   evaluation stops at its first cyclic reference, so the walk through cyclic cells is a single
//   chain and stays cheap.
// - Any other cell cannot meet a cell of the current path below it (that would close a cycle
//   through it), so its result depends only on the texts below it and on the hop count at which
//   it is reached. When its walk never touched the hop limit, the result holds at every hop count
//   that leaves room for the walk's height, and is kept for those; otherwise it is kept per hop
//   count.
// - A kept result stays until the text of a cell below it changes: a new text drops what was kept
//   for that cell and for everything that depends on it, directly or through other cells. A full
//   recalculation starts from nothing.
#include "tools/formula_program.h"
#include "tools/sheet_cells.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace corvessa {

class SheetData;

class SheetCalc {
public:
    static constexpr int kMaxHops = 500;

    SheetCalc(int colLimit, int rowLimit) : m_colLimit(colLimit), m_rowLimit(rowLimit) {}

    // Takes every entry of the sheet, in entry order, once; later calls do nothing.
    void load(const SheetData& sheet);
    bool loaded() const { return m_loaded; }

    // A new raw text for a cell (an entry is created when there was none). Nothing is
    // recalculated; results kept for the cell and its dependents are dropped.
    void setText(const QString& id, const QString& text);
    // setText, then the cell and every cell depending on it, breadth first, each once; returns
    // their ids, the edited cell first.
    QStringList edit(const QString& id, const QString& text);

    // The stored result; nullptr when none is stored.
    const CellResult* result(const QString& id) const;
    // Resolves one cell and stores its result.
    void recalc(const QString& id);
    // Drops every kept result and resolves every entry, in entry order.
    void recalcAll();

    QStringList depsOf(const QString& id) const;
    QStringList dependentsOf(const QString& id);

private:
    struct Cell {
        QString id;
        bool entry = false;
        bool formula = false;
        QString raw;
        CellResult parsed;                        // parseCell of the raw text
        std::shared_ptr<const FormulaProgram> program;
        std::vector<int> refs;                    // cells referred to, in reference order
        std::vector<int> readRef;                 // per program read: index in refs, or -1
        std::vector<int> dependents;              // entries referring to this cell, in entry order

        bool stored = false;
        CellResult result;

        // Kept for reuse while nothing below changes.
        bool shared = false;
        int height = 0;
        CellResult sharedResult;
        QHash<int, CellResult> atDepth;

        bool cyclic = false;
        bool onPath = false;
        unsigned mark = 0;
    };

    struct Outcome {
        const CellResult* result = nullptr;
        int height = 0;
        bool hitLimit = false;
    };
    struct Frame {
        int cell = 0;
        int depth = 0;
        std::size_t next = 0;
        std::vector<CellValue> values; // of refs[0 … next)
        CellResult result;
        int height = 0;
        bool hitLimit = false;
    };

    int cellOf(const QString& id);      // creates the cell when unknown
    int cellAt(int col, int row);       // the same for a position inside the sheet
    int find(const QString& id) const;  // -1 when unknown
    void assign(int cell, const QString& text);
    // The cell and everything depending on it, breadth first (dependents in entry order).
    std::vector<int> closure(int cell);
    void forget(const std::vector<int>& cells);
    void ensureDependents();
    void ensureCycles();

    const CellResult& resolve(int cell);
    bool enter(int cell, int depth, Outcome& out);
    Outcome leave();

    int m_colLimit;
    int m_rowLimit;
    bool m_loaded = false;
    std::vector<Cell> m_cells;
    std::vector<int> m_entries;
    QHash<QString, int> m_byId;
    QHash<quint64, int> m_byPos;
    bool m_dependentsBuilt = false;
    bool m_cyclesBuilt = false;
    unsigned m_markGen = 0;

    std::vector<Frame> m_frames; // kept between resolutions so that their buffers are reused
    std::size_t m_top = 0;
    CellResult m_last;           // the latest result of a cyclic cell, which is not kept
};

} // namespace corvessa
