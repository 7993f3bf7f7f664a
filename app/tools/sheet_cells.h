#pragma once
// Vocabulary of the spreadsheet tool: column and cell names, how a raw cell text is classified,
// how numbers typed with currency signs, percent signs and separators are read, and how a number
// is written for display. Everything here is a pure function of its arguments.
#include <QString>
#include <optional>
#include <variant>

namespace corvessa {

// ---- Names ----

// Column number of a column name ("A" → 1, "AA" → 27, either case); 0 when the text holds
// anything but the letters A–Z. Names too long for an int saturate at INT_MAX, which lies outside
// every sheet, so an absurd name reads as a reference off the sheet rather than wrapping around.
int nameToCol(const QString& letters);

// Column name of n in bijective base 26 (1 → "A", 27 → "AA", 703 → "AAA"); empty for n < 1.
QString colToName(int n);

// Cell id: column name followed by the decimal row ("C12"). Ids are always upper case.
QString cellId(int col, int row);

struct CellRef {
    int col = 0;
    int row = 0;
    QString id() const { return cellId(col, row); }
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// Reads a cell name such as " b7 " (letters of either case, then a row without leading zero).
// "$" is not accepted: callers that allow $A$1 remove every "$" first. Rows too long for an int
// saturate at INT_MAX, like columns.
std::optional<CellRef> parseRef(const QString& text);

// ---- Cell results ----

enum class CellKind { Empty, Formula, Error, Number, Text };

// Nothing, a number, a text, or a truth value (a formula may produce one).
using CellValue = std::variant<std::monostate, double, QString, bool>;

// The six error codes a cell can hold, typed or computed.
namespace CellError {
inline const QString ciclo = QStringLiteral("#CICLO");
inline const QString error = QStringLiteral("#ERROR");
inline const QString nombre = QStringLiteral("#NOMBRE");
inline const QString ref = QStringLiteral("#REF");
inline const QString div0 = QStringLiteral("#DIV/0");
inline const QString valor = QStringLiteral("#VALOR");
} // namespace CellError

// The outcome of classifying or evaluating one cell.
//   Empty:   no value, display "".
//   Formula: value and display are the trimmed raw text, "=" included (only from parseCell; a
//            workbook always stores the evaluated result instead).
//   Error:   value and display are the error code.
//   Number:  the number; display is the typed text or the number display.
//   Text:    the text, or a truth value from a formula (display "VERDADERO" / "FALSO").
struct CellResult {
    CellKind kind = CellKind::Empty;
    CellValue value;
    QString display;

    static CellResult empty() { return {}; }
    static CellResult formula(const QString& text) { return {CellKind::Formula, text, text}; }
    static CellResult errorOf(const QString& code) { return {CellKind::Error, code, code}; }
    static CellResult number(double v, const QString& display) { return {CellKind::Number, v, display}; }
    static CellResult text(const QString& t) { return {CellKind::Text, t, t}; }
    static CellResult truth(bool b);

    bool isError() const { return kind == CellKind::Error; }
    // The kind as the texts "empty", "formula", "error", "number", "text".
    QString kindName() const;
    // The error code of an error result, else the empty text.
    QString errorCode() const;

    friend bool operator==(const CellResult&, const CellResult&) = default;
};

// Classifies a raw cell text: empty, formula (starts with "=" after trimming), a typed error code
// (any case), a number (with an optional currency prefix, percent sign, thousands separators or
// decimal comma), or else text.
CellResult parseCell(const QString& raw);

// Reads a number written with digits, points, commas and perhaps a leading minus, deciding which
// mark is the decimal one ("1.250,50", "1,250.50", "12,5", "12,500"). Nothing when the text does
// not read or the number is not finite.
std::optional<double> toNumber(const QString& text);

// What the grid shows for a computed number: the number display, except that a fraction is cut
// to ten significant digits ("200.1666667" for 200.16666666666666, "0.3" for 0.1 + 0.2). Only the
// text is shorter: results and exports keep every digit.
QString shortNumber(double x);

// Helpers private to the spreadsheet unit (shared by its files and visible to its tests).
namespace detail {
// Display text of a number: whole numbers below 10^15 without point; otherwise the shortest
// digits that read back as the same number, plain below 10^21 (".0" after a whole value),
// exponent form from 10^21, and six fixed decimals for magnitudes below 10^-6.
QString numero(double x);
// Shortest round-trip exponent form without zero padding in the exponent: "1e+21", "1e-7".
QString shortestExponent(double x);
// Shortest round-trip positional form: "0.30000000000000004", "1000" (no ".0" added).
QString shortestPlain(double x);
} // namespace detail

} // namespace corvessa
