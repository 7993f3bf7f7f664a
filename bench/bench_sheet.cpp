// Recalculation of sheets: a 500-hop chain, a 50 × 10 sheet where every cell adds the two cells
// above it, 1,000 × 10 values summed over whole columns, a diamond of references 30 levels deep
// (2^30 paths to the top cells) and a 50 × 10 grid where every cell sums the row above. Prints
// the median time of a full recalculation and of an edit of A1, which recomputes every
// dependent. The first three sheets are also run in HyperFormula (Node.js, bench/hyperformula)
// in the same run, with the ratio. On a diamond small enough for it, the same recalculation done
// by plain recursion (every path walked) is the baseline for the shared results.
#include "benchkit.h"
#include "tools/sheet.h"
#include "tools/sheet_formula.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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

// A1 is a value; every further cell of column A adds 1 to the one above it.
SheetData chain(int length) {
    SheetData s(QStringLiteral("Cadena"));
    s.set(QStringLiteral("A1"), QStringLiteral("1"));
    for (int r = 2; r <= length; ++r) s.set(cellId(1, r), QStringLiteral("=A%1+1").arg(r - 1));
    return s;
}

// Rows 1 and 2 hold values; every further cell adds the two cells above it.
SheetData twoAbove(int rows, int cols) {
    SheetData s(QStringLiteral("Dos arriba"));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            s.set(cellId(c, r), r <= 2 ? QString::number(c + r)
                                       : QStringLiteral("=%1%2+%1%3").arg(colToName(c)).arg(r - 2).arg(r - 1));
    return s;
}

// rows × cols values, then one row summing each whole column.
SheetData columnSums(int rows, int cols) {
    SheetData s(QStringLiteral("Columnas"));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) s.set(cellId(c, r), QString::number((r * 7 + c * 13) % 100));
    for (int c = 1; c <= cols; ++c)
        s.set(cellId(c, rows + 1), QStringLiteral("=SUMA(%1%2:%1%3)").arg(colToName(c)).arg(1).arg(rows));
    return s;
}

struct Timing {
    double full = 0;
    double edit = 0;
};

// The comparison engine's medians for the chain, two-above and column-sum sheets, keyed by name;
// empty when Node.js or the package is not there (it is installed on the first run when npm is).
QJsonObject baseline(int runs) {
    const QString dir = QStringLiteral(CORVESSA_BENCH_DIR "/hyperformula");
    if (!QFileInfo::exists(dir + QStringLiteral("/node_modules/hyperformula"))) {
        QProcess npm;
        npm.setWorkingDirectory(dir);
        npm.start(QStringLiteral("npm"), {QStringLiteral("ci"), QStringLiteral("--no-audit"), QStringLiteral("--no-fund")});
        if (!npm.waitForFinished(300000) || npm.exitCode() != 0) return {};
    }
    QProcess node;
    node.setWorkingDirectory(dir);
    node.start(QStringLiteral("node"), {QStringLiteral("run.js"), QString::number(runs)});
    if (!node.waitForFinished(600000) || node.exitCode() != 0) return {};
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

Timing report(const char* name, const SheetData& sheet, int runs, int rowLimit = 50) {
    SheetBook book(10, rowLimit, {sheet});
    const double full = benchkit::medianMs(runs, [&] { book.recalcAll(); });
    int flip = 0;
    qsizetype recomputed = 0;
    const double edit = benchkit::medianMs(runs, [&] { recomputed = book.setQuiet(QStringLiteral("A1"), QString::number(++flip % 7)).size(); });
    std::printf("%-26s %5lld cells  full recalculation %8.3f ms  edit of A1 (%lld cells) %8.3f ms\n", name,
                static_cast<long long>(sheet.ids().size()), full, static_cast<long long>(recomputed), edit);
    return {full, edit};
}

void compare(const char* name, const Timing& ours, const QJsonObject& theirs) {
    const double full = theirs.value(QStringLiteral("full")).toDouble();
    const double edit = theirs.value(QStringLiteral("edit")).toDouble();
    std::printf("%-26s HyperFormula full %8.3f ms (%.1fx ours)  edit %8.3f ms (%.1fx ours)  ours / HyperFormula: "
                "full %.3f, edit %.3f\n",
                name, full, full / ours.full, edit, ours.edit > 0 ? edit / ours.edit : 0.0,
                full > 0 ? ours.full / full : 0.0, edit > 0 ? ours.edit / edit : 0.0);
}

} // namespace

int main() {
    const int runs = 21;
    std::printf("Median of %d runs. A ratio \"x ours\" above 1 means HyperFormula took longer; \"ours / HyperFormula\"\n"
                "is the inverse, below 1 when this engine is faster.\n",
                runs);
    const Timing chainT = report("chain, 500 hops", chain(500), runs, 500);
    const Timing twoT = report("50 x 10, two cells above", twoAbove(50, 10), runs);
    const Timing sumsT = report("1000 x 10, column sums", columnSums(1000, 10), runs, 1001);
    const QJsonObject theirs = baseline(runs);
    if (theirs.isEmpty()) {
        std::printf("HyperFormula: not run (needs Node.js and npm; the package installs into bench/hyperformula)\n");
    } else {
        compare("chain, 500 hops", chainT, theirs.value(QStringLiteral("chain")).toObject());
        compare("50 x 10, two cells above", twoT, theirs.value(QStringLiteral("twoAbove")).toObject());
        compare("1000 x 10, column sums", sumsT, theirs.value(QStringLiteral("columnSums")).toObject());
    }
    report("diamond, 30 levels", diamond(30), runs);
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
