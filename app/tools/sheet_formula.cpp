/*
 * Finds the cells a formula refers to and evaluates formulas against values supplied for those
 * cells. referenceCells scans the formula twice with regular expressions: first for ranges, which
 * it expands row by row and then cuts from the text, then for single cells. A set keyed by
 * position drops duplicates. Evaluation compiles the formula with FormulaProgram, fetches through
 * a position lookup each cell the program reads, and passes a packed value array with an index map
 * to run; evaluateFormula adapts a name-keyed hash to that lookup.
 */
#include "tools/sheet_formula.h"

#include "tools/formula_program.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

namespace corvessa {

namespace {

// The lookbehind rejects a letter, digit, "_" or "." before the range, so part of a longer word is
// not taken; each corner allows optional "$", one to three letters and a row of 1 to 999999 with
// no leading zero; the lookahead rejects a following name character or "(", so a function call is
// not read as a range.
const QRegularExpression& reRango() {
    static const QRegularExpression re(QStringLiteral(
        "(?<![A-Za-z0-9_.])(\\$?[A-Za-z]{1,3}\\$?[1-9][0-9]{0,5}):(\\$?[A-Za-z]{1,3}\\$?[1-9][0-9]{0,5})(?![A-Za-z0-9_(])"));
    return re;
}

// Besides the range rules, this also refuses a "$" or ":" before the match and a ":" or "." after
// it, so neither half of a range is matched alone; a leading "$" is part of the match rather than
// a blocker for it.
const QRegularExpression& reRef() {
    static const QRegularExpression re(
        QStringLiteral("(?<![A-Za-z0-9_.$:])(\\$?[A-Za-z]{1,3}\\$?[1-9][0-9]{0,5})(?![A-Za-z0-9_:.(])"));
    return re;
}

// Dollar signs only mark absolute references and never change the cell: "$B$2" and "B2" both parse
// as B2.
std::optional<CellRef> refWithoutDollars(const QString& text) {
    return parseRef(QString(text).remove(QLatin1Char('$')));
}

// Evaluates a compiled formula against a lookup by position.
CellResult runWith(const QString& formula, const CellLookup& lookup, int colLimit, int rowLimit) {
    // where[i] is the index in values of the i-th read cell, or -1 when the lookup had nothing;
    // for reads A1, B1, C1 with B1 absent, values holds A1 and C1 and where is 0, -1, 1. Both
    // vectors must outlive run, which gets only their raw pointers.
    const FormulaProgram program = FormulaProgram::compile(formula, colLimit, rowLimit);
    std::vector<CellValue> values;
    std::vector<int> where;
    values.reserve(program.reads().size());
    where.reserve(program.reads().size());
    for (const CellRef& ref : program.reads()) {
        const CellValue* v = lookup(ref.col, ref.row);
        where.push_back(v ? int(values.size()) : -1);
        if (v) values.push_back(*v);
    }
    return program.run(values.data(), where.data());
}

} // namespace

std::vector<CellRef> referenceCells(const QString& formula, int colLimit, int rowLimit) {
    // Only one leading "=" is removed; "==A1" still scans "=A1".
    QString work = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    std::vector<CellRef> out;
    QSet<quint64> seen;
    const auto add = [&](int col, int row) {
        // Column in the high 32 bits, row in the low 32, so every pair of ints gives its own key.
        const quint64 key = (quint64(quint32(col)) << 32) | quint32(row);
        if (!seen.contains(key)) {
            seen.insert(key);
            out.push_back(CellRef{col, row});
        }
    };
    const auto inside = [&](int col, int row) { return col >= 1 && col <= colLimit && row >= 1 && row <= rowLimit; };

    for (auto it = reRango().globalMatch(work); it.hasNext();) {
        const auto m = it.next();
        const auto a = refWithoutDollars(m.captured(1));
        const auto b = refWithoutDollars(m.captured(2));
        if (!a || !b) continue;
        // Corners are ordered, so B3:A1 covers the same cells as A1:B3.
        const int c0 = std::min(a->col, b->col), c1 = std::max(a->col, b->col);
        const int r0 = std::min(a->row, b->row), r1 = std::max(a->row, b->row);
        // A range with either corner outside the sheet is dropped whole, not clipped.
        if (!inside(c0, r0) || !inside(c1, r1)) continue;
        // Row-major order: A1:B2 adds A1, B1, A2, B2.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) add(c, r);
    }
    // Cut the ranges out so that their corners are not taken again as single cells.
    work.remove(reRango());
    for (auto it = reRef().globalMatch(work); it.hasNext();) {
        const auto ref = refWithoutDollars(it.next().captured(1));
        // A single cell outside the sheet is skipped, and one already added by a range is not
        // added again.
        if (ref && inside(ref->col, ref->row)) add(ref->col, ref->row);
    }
    return out;
}

QStringList referencias(const QString& formula, int colLimit, int rowLimit) {
    QStringList out;
    for (const CellRef& ref : referenceCells(formula, colLimit, rowLimit)) out << ref.id();
    return out;
}

CellResult evaluateFormula(const QString& formula, const FormulaValues& values, int colLimit, int rowLimit) {
    // Cells are looked up by their name from cellId; the returned pointer points into values, so
    // the hash must stay unchanged until the run finishes.
    const CellLookup byName = [&values](int col, int row) -> const CellValue* {
        const auto it = values.constFind(cellId(col, row));
        return it == values.constEnd() ? nullptr : &*it;
    };
    return runWith(formula, byName, colLimit, rowLimit);
}

CellResult evaluateFormulaAt(const QString& formula, const CellLookup& lookup, int colLimit, int rowLimit) {
    return runWith(formula, lookup, colLimit, rowLimit);
}

} // namespace corvessa
