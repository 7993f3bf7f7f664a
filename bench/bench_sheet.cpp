// Recalculation of sheets whose formulas reach the same cells along many paths: a diamond of
// references 30 levels deep (2^30 paths to the top cells) and a 50 × 10 grid where every cell sums
// the row above. Prints the median time of a full recalculation and of an edit of the top-left
// cell, which recomputes every dependent; and, on a diamond small enough for it, the same
// recalculation done by plain recursion (every path walked) as the baseline.
#include "benchkit.h"
#include "tools/sheet.h"
#include "tools/sheet_formula.h"

#include <QSet>
#include <cstdio>
#include <vector>

using namespace corvessa;

namespace {

SheetData diamond(int levels) {
    SheetData s(QStringLiteral("Diamante"));
    s.set(QStringLiteral("A1"), QStringLiteral("1"));
    s.set(QStringLiteral("B1"), QStringLiteral("1"));
    for (int r = 2; r <= levels; ++r) {
        s.set(cellId(1, r), QStringLiteral("=A%1+B%1").arg(r - 1));
        s.set(cellId(2, r), QStringLiteral("=A%1*2-B%1").arg(r - 1));
    }
    return s;
}

SheetData grid(int rows, int cols) {
    SheetData s(QStringLiteral("Rejilla"));
    for (int c = 1; c <= cols; ++c) s.set(cellId(c, 1), QString::number(c));
    for (int r = 2; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            s.set(cellId(c, r), QStringLiteral("=SUMA(A%1:%2%1)").arg(QString::number(r - 1), colToName(cols)));
    return s;
}

// Every cell resolved anew along every path, as a workbook without shared results would.
CellResult plainResolve(const SheetData& sheet, const QString& id, QSet<QString>& visiting, int depth) {
    if (visiting.contains(id)) return CellResult::errorOf(CellError::ciclo);
    if (depth > SheetBook::kMaxHops) return CellResult::errorOf(CellError::error);
    const CellResult r = parseCell(sheet.raw(id));
    if (r.kind != CellKind::Formula) return r;
    const QString formula = std::get<QString>(r.value);
    visiting.insert(id);
    FormulaValues values;
    for (const QString& ref : referencias(formula, 10, 50)) {
        const CellResult c = plainResolve(sheet, ref, visiting, depth + 1);
        if (c.isError()) {
            visiting.remove(id);
            return CellResult::errorOf(c.errorCode());
        }
        values.insert(ref, std::holds_alternative<std::monostate>(c.value) ? CellValue(QString()) : c.value);
    }
    visiting.remove(id);
    return evaluateFormula(formula, values, 10, 50);
}

void report(const char* name, const SheetData& sheet, int runs) {
    SheetBook book(10, 50, {sheet});
    const double full = benchkit::medianMs(runs, [&] { book.recalcAll(); });
    int flip = 0;
    qsizetype recomputed = 0;
    const double edit = benchkit::medianMs(runs, [&] { recomputed = book.setQuiet(QStringLiteral("A1"), QString::number(++flip % 7)).size(); });
    std::printf("%-26s %4lld cells  full recalculation %8.3f ms  edit of A1 (%lld cells) %8.3f ms\n", name,
                static_cast<long long>(sheet.ids().size()), full, static_cast<long long>(recomputed), edit);
}

} // namespace

int main() {
    std::printf("Median of several runs.\n");
    report("diamond, 30 levels", diamond(30), 21);
    report("grid 50 x 10, row sums", grid(50, 10), 21);

    const int levels = 16;
    const SheetData small = diamond(levels);
    SheetBook book(10, 50, {small});
    const double shared = benchkit::medianMs(21, [&] { book.recalcAll(); });
    const double plain = benchkit::medianMs(3, [&] {
        for (const QString& id : small.ids()) {
            QSet<QString> visiting;
            plainResolve(small, id, visiting, 0);
        }
    });
    std::printf("diamond, %d levels: plain recursion %.3f ms, shared results %.3f ms, %.0fx faster\n", levels, plain,
                shared, plain / shared);
    return 0;
}
