#pragma once
// The formula language of the spreadsheet tool. A formula is evaluated against a table holding
// the values of exactly the cells it refers to; the workbook resolves those cells first (and so
// decides cycles and errors in references) before it evaluates the formula's own text.
//
// Language in brief: numbers, quoted texts ('…' or "…", no escapes), cell names (A1, $B$2) and
// ranges (A1:B3); operators by increasing precedence: comparisons = <> < > <= >=, then + -, then
// * /, then ^ (grouped left to right: 2^3^2 = 64), then unary signs (tighter than ^: -2^2 = 4).
// Argument separators are "," or ";". Functions have Spanish and English names (SUMA/SUM,
// PROMEDIO/AVERAGE/MEAN, CONTAR/COUNT, PRODUCTO/PRODUCT/PROD, REDONDEAR/ROUND, MAXIMO/MAX,
// MINIMO/MIN, RAIZ/SQRT, POTENCIA/POW, ABS, SI/IF), case-insensitive.
#include "tools/sheet_cells.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace corvessa {

// Cell id → value of a referenced cell. A cell without a value is entered as the empty text; a
// cell missing from the table reads as the empty text too.
using FormulaValues = QHash<QString, CellValue>;

// The distinct cell ids a formula refers to, ranges first (each expanded row by row), then single
// cells, each in order of first appearance. References outside 1…colLimit × 1…rowLimit are left
// out, and so is a whole range with a corner outside. Quoted texts are not skipped, so the
// formula =SUMA('A1') refers to A1. One leading "=" is ignored.
QStringList referencias(const QString& formula, int colLimit, int rowLimit);
// The same cells by position, for callers that keep cells by number rather than by name.
std::vector<CellRef> referenceCells(const QString& formula, int colLimit, int rowLimit);

// Evaluates a formula (one leading "=" is ignored) into a cell result: a number, a text (or
// truth value), the empty result, or an error code. Never throws; nesting too deep to evaluate
// gives "#ERROR".
CellResult evaluateFormula(const QString& formula, const FormulaValues& values, int colLimit, int rowLimit);

// The value of a referenced cell by its column and row; nullptr when there is none (the cell
// reads as the empty text). Lets a caller that knows its cells by position skip the cell names.
using CellLookup = std::function<const CellValue*(int col, int row)>;
CellResult evaluateFormulaAt(const QString& formula, const CellLookup& lookup, int colLimit, int rowLimit);

} // namespace corvessa
