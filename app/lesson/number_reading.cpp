#include "lesson/number_reading.h"

#include "lesson/activity_rules.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace corvessa::activity {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Spaces that may group thousands: the typed one, and the no-break ones a pasted amount carries.
bool isGroupSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

bool isSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(',') || isGroupSpace(c); }

bool isSign(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('+') || c == QChar(0x2212); }

// One run of digits and single separators between them, as found in the text.
struct Candidate {
    QChar sign;        // '-', '+' or none
    QStringList runs;  // digit runs; runs[0] may be empty for ".5"
    QList<QChar> seps; // seps[k] stands between runs[k] and runs[k + 1]
    QString exponent;  // digits with an optional sign, or empty
};

// "." and "," group nothing alike: every space-like separator counts as one kind.
QChar kindOf(QChar sep) { return isGroupSpace(sep) ? QLatin1Char(' ') : sep; }

bool isFirstGroup(const QString& run) { return !run.isEmpty() && run.size() <= 3 && run.front() != QLatin1Char('0'); }

// runs[0 .. count) grouped in threes by one kind of separator seps[0 .. count-1), which must be
// "." or a space.
bool groupedWhole(const Candidate& c, qsizetype count, QChar& kind) {
    if (count < 2 || !isFirstGroup(c.runs[0])) return false;
    kind = kindOf(c.seps[0]);
    if (kind == QLatin1Char(',')) return false;
    for (qsizetype k = 1; k < count; ++k)
        if (c.runs[k].size() != 3 || kindOf(c.seps[k - 1]) != kind) return false;
    return true;
}

double valueOf(const Candidate& c, const QString& whole, const QString& fraction) {
    QString text = (c.sign == QLatin1Char('-') || c.sign == QChar(0x2212)) ? QStringLiteral("-") : QString();
    text += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
    if (!c.exponent.isEmpty()) text += QLatin1Char('e') + c.exponent;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (ok) return v;
    // The text is well formed, so a refusal means out of range: huge, or tiny when the exponent
    // is negative. Either is still a number, and simply wrong.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (c.exponent.startsWith(QLatin1Char('-'))) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
}

// Every value the candidate may mean as one number; none when its separators fit no reading.
QList<double> readingsOf(const Candidate& c) {
    QList<double> out;
    auto add = [&](const QString& whole, const QString& fraction) {
        const double v = valueOf(c, whole, fraction);
        if (!out.contains(v)) out << v;
    };
    const qsizetype n = c.runs.size();
    if (n == 1) {
        add(c.runs[0], {});
    } else {
        // A decimal part after a single "." or ",": "12,5", "2.50", "1.250".
        if (n == 2 && kindOf(c.seps[0]) != QLatin1Char(' ')) add(c.runs[0], c.runs[1]);
        QChar kind;
        // Grouped thousands: "576.000", "1 250 000".
        if (groupedWhole(c, n, kind)) add(c.runs.mid(0, n).join(QString()), {});
        // Grouped thousands with a decimal part: "1.000,5", "12 500.5" (never "1.000.5").
        if (n >= 3 && groupedWhole(c, n - 1, kind)) {
            const QChar decimal = kindOf(c.seps[n - 2]);
            if (decimal != QLatin1Char(' ') && decimal != kind) add(c.runs.mid(0, n - 1).join(QString()), c.runs[n - 1]);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The candidates of the text, in order. A digit glued to a letter before it belongs to a word.
QList<Candidate> candidatesOf(const QString& t) {
    QList<Candidate> out;
    const qsizetype size = t.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = t.at(i);
        const bool prevDigit = i > 0 && isDigit(t.at(i - 1));
        const bool prevLetter = i > 0 && t.at(i - 1).isLetter();
        const bool leadingPoint = (c == QLatin1Char('.') || c == QLatin1Char(',')) && !prevDigit && !prevLetter &&
                                  i + 1 < size && isDigit(t.at(i + 1));
        if (isDigit(c) && prevLetter) {
            while (i < size && (isDigit(t.at(i)) || t.at(i).isLetter())) ++i;
            continue;
        }
        if (!isDigit(c) && !leadingPoint) {
            ++i;
            continue;
        }
        Candidate cand;
        if (i > 0 && isSign(t.at(i - 1))) cand.sign = t.at(i - 1);
        qsizetype j = i;
        if (leadingPoint) {
            cand.runs << QString();
            cand.seps << t.at(j);
            ++j;
        }
        for (;;) {
            const qsizetype start = j;
            while (j < size && isDigit(t.at(j))) ++j;
            cand.runs << t.mid(start, j - start);
            if (j + 1 < size && isSeparator(t.at(j)) && isDigit(t.at(j + 1))) {
                cand.seps << t.at(j);
                ++j;
                continue;
            }
            break;
        }
        // An exponent glued to the digits: "1e400", "1,5e-2".
        if (j + 1 < size && (t.at(j) == QLatin1Char('e') || t.at(j) == QLatin1Char('E'))) {
            qsizetype k = j + 1;
            QString exponent;
            if (k < size && (t.at(k) == QLatin1Char('-') || t.at(k) == QLatin1Char('+'))) exponent += t.at(k++);
            const qsizetype digits = k;
            while (k < size && isDigit(t.at(k))) exponent += t.at(k++);
            if (k > digits) {
                cand.exponent = exponent;
                j = k;
            }
        }
        out << cand;
        i = j;
    }
    return out;
}

} // namespace

NumberReading readNumber(const QString& typed) {
    NumberReading reading;
    const QList<Candidate> candidates = candidatesOf(typed);
    if (candidates.isEmpty()) return reading;
    reading.status = NumberReading::Status::NotOne;
    if (candidates.size() > 1) return reading;
    reading.values = readingsOf(candidates.front());
    if (!reading.values.isEmpty()) reading.status = NumberReading::Status::Number;
    return reading;
}

bool numberAccepted(const NumberReading& reading, double expected, double tolerance) {
    if (!reading.isNumber()) return false;
    return std::any_of(reading.values.cbegin(), reading.values.cend(),
                       [&](double v) { return withinTolerance(v, expected, tolerance); });
}

QString numberHint() { return QStringLiteral("Escribe un número, por ejemplo 12,5"); }

} // namespace corvessa::activity
