/*
 * Classifies and formats the raw text of spreadsheet cells. parseCell trims the text and checks
 * for a formula or a typed error code. Otherwise it strips a currency prefix, a trailing percent
 * sign and blanks, reads the rest with toNumber, and falls back to text. Number displays come from
 * numero and shortNumber, and names convert through nameToCol, colToName and cellId. Each regular
 * expression is built once as a function-local static and shared by every later call.
 */
#include "tools/sheet_cells.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace corvessa {

namespace {

// Currency prefixes: capital letters, "$", "€", "¥" and "¡" (the last stands where keyboards
// without a pound key put their currency mark). Lower-case letters are never a prefix.
const QString kPrefix = QStringLiteral("[A-Z$\u20AC\u00A5\u00A1]");

const QRegularExpression& reRef() {
    static const QRegularExpression re(QStringLiteral("^([A-Za-z]+)([1-9][0-9]*)$"));
    return re;
}

// Matches in any case; parseCell upper-cases the text it accepts, so "#div/0" is stored as
// "#DIV/0".
const QRegularExpression& reError() {
    static const QRegularExpression re(QStringLiteral("^#(CICLO|ERROR|NOMBRE|REF|DIV/0|VALOR)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// \s follows Unicode here so that a no-break space after a currency sign counts as a blank;
// digits are spelled out because Unicode \d would also take other scripts' digits.
const QRegularExpression& reTyped1() {
    // A prefix before the minus ("$-5") or, in reTyped2, after it ("-$5"). Neither pattern accepts
    // a trailing "%", so a percent entry is never treated as typed.
    static const QRegularExpression re(QStringLiteral("^") + kPrefix + QStringLiteral("?\\s*-?[0-9.,]+$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& reTyped2() {
    static const QRegularExpression re(QStringLiteral("^-?") + kPrefix + QStringLiteral("?\\s*[0-9.,]+$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& rePrefix() {
    static const QRegularExpression re(QStringLiteral("^") + kPrefix + QStringLiteral("\\s*"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& rePercent() {
    static const QRegularExpression re(QStringLiteral("\\s*%$"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& reBlank() {
    static const QRegularExpression re(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& reNumeric() {
    static const QRegularExpression re(QStringLiteral("^-?[0-9.,]+$"));
    return re;
}

// Checked after toNumber has turned the decimal mark into a point; accepts "5.", ".5" and a
// leading sign, but not a second point.
const QRegularExpression& reDecimal() {
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re;
}

// Decimal digits to an int, saturating instead of overflowing.
int saturatedInt(QStringView digits) {
    std::int64_t v = 0;
    for (const QChar c : digits) {
        // v is at most INT_MAX before each step, so v * 10 + 9 still fits in 64 bits and the check
        // can run after the step.
        v = v * 10 + (c.unicode() - '0');
        if (v > INT_MAX) return INT_MAX;
    }
    return int(v);
}

} // namespace

int nameToCol(const QString& letters) {
    const QString upper = letters.toUpper();
    std::int64_t v = 0;
    for (const QChar c : upper) {
        const auto code = c.unicode();
        if (code < 'A' || code > 'Z') return 0;
        // code - 64 maps 'A' to 1; INT_MAX * 26 + 26 fits in 64 bits, so saturation never
        // overflows.
        v = v * 26 + (code - 64);
        if (v > INT_MAX) v = INT_MAX; // keep scanning: a later non-letter still gives 0
    }
    return int(v);
}

QString colToName(int n) {
    QString name;
    while (n >= 1) {
        // Bijective step: for 27, (26 % 26) gives 'A' and n becomes 1, which gives another 'A', so
        // the result is "AA".
        name.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
        n = (n - 1) / 26;
    }
    return name;
}

QString cellId(int col, int row) {
    // Built in one buffer: ranges make thousands of these per recalculation.
    char16_t letters[8];
    int k = 0;
    // A positive int needs at most seven letters, because 26^7 exceeds INT_MAX; the buffer holds
    // eight.
    for (int n = col; n >= 1; n = (n - 1) / 26) letters[k++] = char16_t(u'A' + (n - 1) % 26);
    char16_t out[32];
    int len = 0;
    while (k > 0) out[len++] = letters[--k];
    // Widened so that negating INT_MIN cannot overflow.
    long long r = row;
    if (r < 0) {
        out[len++] = u'-';
        r = -r;
    }
    char16_t digits[20];
    int d = 0;
    // do-while so that row 0 still writes one digit.
    do {
        digits[d++] = char16_t(u'0' + r % 10);
        r /= 10;
    } while (r > 0);
    while (d > 0) out[len++] = digits[--d];
    return QString(reinterpret_cast<const QChar*>(out), len);
}

std::optional<CellRef> parseRef(const QString& text) {
    const auto m = reRef().match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return CellRef{nameToCol(m.captured(1)), saturatedInt(m.capturedView(2))};
}

CellResult CellResult::truth(bool b) {
    return {CellKind::Text, b, b ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO")};
}

QString CellResult::kindName() const {
    switch (kind) {
    case CellKind::Empty: return QStringLiteral("empty");
    case CellKind::Formula: return QStringLiteral("formula");
    case CellKind::Error: return QStringLiteral("error");
    case CellKind::Number: return QStringLiteral("number");
    case CellKind::Text: return QStringLiteral("text");
    }
    return {};
}

QString CellResult::errorCode() const {
    if (kind != CellKind::Error) return {};
    if (const auto* s = std::get_if<QString>(&value)) return *s;
    return display;
}

CellResult parseCell(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.isEmpty()) return CellResult::empty();
    if (t.startsWith(QLatin1Char('='))) return CellResult::formula(t);
    if (reError().match(t).hasMatch()) return CellResult::errorOf(t.toUpper());

    // Tested on the trimmed text before stripping, so "12,5 %" counts as percent while rePercent
    // removes the blank too.
    const bool percent = t.endsWith(QLatin1Char('%'));
    const bool typed = reTyped1().match(t).hasMatch() || reTyped2().match(t).hasMatch();
    QString c = t;
    const auto prefix = rePrefix().match(c);
    if (prefix.hasMatch()) c.remove(0, prefix.capturedLength());
    c.remove(rePercent());
    c.remove(reBlank());
    // "$1.250,50": the prefix goes, toNumber gives 1250.5, and the display keeps "$1.250,50".
    // "12,5 %" becomes "12,5", then 12.5, then 0.125, and the display is numero(0.125), "0.125".
    if (!c.isEmpty() && reNumeric().match(c).hasMatch()) {
        if (const auto n = toNumber(c)) {
            const double value = percent ? *n / 100 : *n;
            return CellResult::number(value, typed && !percent ? t : detail::numero(value));
        }
    }
    return CellResult::text(t);
}

std::optional<double> toNumber(const QString& text) {
    QString s = text;
    const bool hasComma = s.contains(QLatin1Char(','));
    const bool hasPoint = s.contains(QLatin1Char('.'));
    // With both marks, the one that appears last is the decimal mark.
    if (hasComma && hasPoint) {
        if (s.lastIndexOf(QLatin1Char('.')) < s.lastIndexOf(QLatin1Char(','))) {
            s.remove(QLatin1Char('.'));
            // Only the first comma becomes a point: "1.2,3,4" turns into "12.3,4", which reDecimal
            // rejects.
            s[s.indexOf(QLatin1Char(','))] = QLatin1Char('.');
        } else {
            s.remove(QLatin1Char(','));
        }
    } else if (hasComma) {
        const QStringList pieces = s.split(QLatin1Char(','));
        // Exactly two pieces with a tail that is not three digits long is a decimal comma ("12,5"
        // gives 12.5). Otherwise the commas are thousands separators ("12,500" gives 12500,
        // "1,2,3" gives 123).
        s = pieces.size() == 2 && pieces[1].size() != 3 ? pieces.join(QLatin1Char('.')) : pieces.join(QString());
    }
    if (!reDecimal().match(s).hasMatch()) return std::nullopt;
    const double v = s.toDouble(); // overflow reads as infinity, rejected below
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

namespace detail {

QString shortestExponent(double x) {
    QString text = QString::number(x, 'e', QLocale::FloatingPointShortest);
    const int e = text.indexOf(QLatin1Char('e'));
    // Nothing to strip when there is no exponent or no digit after its sign.
    if (e < 0 || e + 2 >= text.size()) return text;
    // Qt pads the exponent to two digits (1e-07); the display never pads.
    int first = e + 2;
    while (first < text.size() - 1 && text.at(first) == QLatin1Char('0')) ++first;
    // Skips leading zeros but keeps the last digit: "1e-07" becomes "1e-7" and "1e+00" becomes
    // "1e+0".
    return text.left(e + 2) + text.mid(first);
}

QString shortestPlain(double x) { return QString::number(x, 'f', QLocale::FloatingPointShortest); }

QString numero(double x) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double magnitude = std::fabs(x);
    // The int64 conversion holds because the magnitude is below 1e15.
    if (x == std::trunc(x) && magnitude < 1e15) return QString::number(std::int64_t(x)); // -0 → "0"
    if (magnitude >= 1e21) return detail::shortestExponent(x);
    // Zero never reaches here because it is handled above; 1e-7 gives "0.000000".
    if (magnitude < 1e-6) return QString::number(x, 'f', 6);
    QString text = detail::shortestPlain(x);
    // Reached only by whole values from 1e15 up to 1e21, so 1e15 gives "1000000000000000.0".
    if (x == std::trunc(x)) text += QStringLiteral(".0");
    return text;
}

} // namespace detail

QString shortNumber(double x) {
    constexpr int significant = 10;
    const double magnitude = std::fabs(x);
    // Whole numbers, the tiny and the huge already have a short, exact form.
    if (!std::isfinite(x) || x == std::trunc(x) || magnitude < 1e-6 || magnitude >= 1e15) return detail::numero(x);
    const int exponent = int(std::floor(std::log10(magnitude)));
    // 9 - exponent decimals leave ten significant digits: 200.1666… has exponent 2, so 7 decimals
    // give "200.1666667".
    QString text = QString::number(x, 'f', std::max(0, significant - 1 - exponent));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

} // namespace corvessa
