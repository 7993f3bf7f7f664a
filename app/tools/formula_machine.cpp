// Running a FormulaProgram: the values a formula works with, the functions and the operators.
#include "tools/formula_program.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

namespace corvessa {

namespace {

// A number; CONTAR/COUNT and an empty PROMEDIO give whole-number values, which behave as numbers
// everywhere and only write themselves without a point.
struct Num {
    // whole is set only by wholeNumber; every arithmetic result is built by floating, so
    // COUNT(1,2)+0 drops it.
    double v = 0;
    bool whole = false;
};

// The cells of a range, read in place from the values the run was given: a sum over a thousand
// cells then copies no cell at all.
struct RangeView {
    // reads points into the program's m_rangeReads, count entries long; each entry is a read index
    // resolved through the run's where table.
    const int* reads = nullptr;
    int count = 0;
};

struct Value {
    // monostate is an empty value; a RangeView comes only from a range reference and can serve as
    // a function argument but not as a cell's final result.
    std::variant<std::monostate, Num, QString, bool, RangeView> v;

    bool isText() const { return std::holds_alternative<QString>(v); }
    const Num* num() const { return std::get_if<Num>(&v); }
};

Value floating(double x) { return Value{Num{x, false}}; }
Value wholeNumber(double x) { return Value{Num{x, true}}; }
Value text(const QString& s) { return Value{s}; }

// The failure of a run, carrying its error code.
struct Falla {
    // Thrown from any depth of a run and caught only in FormulaProgram::run.
    QString code;
};

[[noreturn]] void fail(const QString& code) { throw Falla{code}; }

// The text form of a number when it is joined to text or compared with text. A whole-number value
// prints as an integer: COUNT over three numbers gives "3".
QString numberText(const Num& n) {
    if (n.whole && std::isfinite(n.v)) return QString::number(std::int64_t(n.v));
    const double x = n.v;
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double magnitude = std::fabs(x);
    // Very large or very small magnitudes take the exponent form; zero stays plain.
    if (magnitude >= 1e21 || (x != 0 && magnitude < 1e-6)) return detail::shortestExponent(x);
    QString s = detail::shortestPlain(x);
    // A value without the whole flag and with no fraction gets ".0" after its plain digits, which
    // keeps it apart from whole-number values.
    if (x == std::trunc(x)) s += QStringLiteral(".0");
    return s;
}

const QRegularExpression& reReal() {
    static const QRegularExpression re(
        QStringLiteral("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
    return re;
}

// A finite number, or a text that reads in full as one ("1e3" counts; "12,5" does not).
std::optional<double> realOfText(const QString& s) {
    if (!reReal().match(s).hasMatch()) return std::nullopt;
    const double x = s.trimmed().toDouble(); // an underflow reads as 0, an overflow as infinity
    // A text like "1e400" matches but reads as infinity, so it counts as no number.
    if (std::isfinite(x)) return x;
    return std::nullopt;
}

// round(v × 10^d) / 10^d with halves away from zero; d ≤ 18 uses the exact whole factor.
double roundTo(double v, double places) {
    // A NaN number of places gives NaN as the result.
    if (std::isnan(places)) return places;
    // Places are cut toward zero and held within -400..400, so 2.9 places rounds to 2 and the loop
    // below stays short.
    const int d = int(std::clamp(std::trunc(places), -400.0, 400.0));
    double f = 1;
    if (d >= 0 && d <= 18) {
        std::int64_t exact = 1;
        // 10^d is built exactly up to 10^18, which int64 still holds; beyond that std::pow is
        // used. Example: 3.14159 with 2 places has f = 100, scaled 314.159 rounds to 314, result
        // 3.14; 1234.5 with -2 has f = 0.01, 12.345 rounds to 12, result 1200.
        for (int i = 0; i < d; ++i) exact *= 10;
        f = double(exact);
    } else {
        f = std::pow(10.0, d);
    }
    if (f == 0) return 0; // a power of ten beyond any number: everything rounds to zero
    const double scaled = v * f;
    // Overflow means the number has no digits at that place: it is already rounded.
    if (!std::isfinite(scaled) || !std::isfinite(f)) return v;
    return std::round(scaled) / f;
}

// Only numbers pass; text, truth values, ranges and empty values fail with the error code, so
// "a"*2 fails.
double numberOrFail(const Value& v) {
    const Num* n = v.num();
    if (!n) fail(CellError::error);
    return n->v;
}

double asNumber(const Value& v) {
    const Num* n = v.num();
    return n ? n->v : 0; // a truth value or a range counts as 0 in a comparison
}

// Turns the last value on the stack into the cell's result: NaN becomes the error code and either
// infinity the div0 code; a range left as the whole result gives the valor code.
CellResult terminar(const Value& value) {
    struct Visitor {
        CellResult operator()(std::monostate) const { return CellResult::empty(); }
        CellResult operator()(const Num& n) const {
            if (std::isnan(n.v)) return CellResult::errorOf(CellError::error);
            if (std::isinf(n.v)) return CellResult::errorOf(CellError::div0);
            return CellResult::number(n.v, detail::numero(n.v));
        }
        CellResult operator()(const QString& s) const { return CellResult::text(s); }
        CellResult operator()(bool b) const { return CellResult::truth(b); }
        CellResult operator()(const RangeView&) const { return CellResult::errorOf(CellError::valor); }
    };
    return std::visit(Visitor{}, value.v);
}

} // namespace

// One run: the program, the cell values it reads and a stack of values.
class FormulaMachine {
public:
    // where maps each read index of the program to a slot in values, or to a negative number for a
    // cell with no value; both arrays are borrowed for the run.
    FormulaMachine(const FormulaProgram& program, const CellValue* values, const int* where)
        : m_p(program), m_values(values), m_where(where) {}

    CellResult run() {
        using Op = FormulaProgram::Op;
        std::vector<Value> stack;
        // m_maxStack from compilation is the deepest the stack gets, so the pushes below do not
        // reallocate.
        stack.reserve(std::size_t(m_p.m_maxStack) + 1);
        for (const FormulaProgram::Instr& in : m_p.m_code) {
            switch (in.op) {
            case Op::Number: stack.push_back(floating(in.number)); break;
            case Op::Text: stack.push_back(text(m_p.m_texts[std::size_t(in.a)])); break;
            case Op::Cell: stack.push_back(cellValue(in.a)); break;
            // The range names its place in the program's list by offset a and count b; no cell is
            // read yet.
            case Op::Range: stack.push_back(Value{RangeView{m_p.m_rangeReads.data() + in.a, in.b}}); break;
            case Op::Neg: {
                const double x = numberOrFail(stack.back());
                stack.back() = floating(-x);
                break;
            }
            case Op::Pos: numberOrFail(stack.back()); break;
            case Op::Add:
            case Op::Sub: {
                const Value r = std::move(stack.back());
                stack.pop_back();
                Value& v = stack.back();
                // "+" joins texts when either side is text, using each side's text form: "n=" +
                // COUNT(1,2,3) gives "n=3". "-" always needs two numbers.
                if (in.op == Op::Add && (v.isText() || r.isText())) {
                    v = text(textForm(v) + textForm(r));
                } else {
                    const double a = numberOrFail(v), b = numberOrFail(r);
                    v = floating(in.op == Op::Add ? a + b : a - b);
                }
                break;
            }
            case Op::Mul:
            case Op::Div: {
                const double b = numberOrFail(stack.back());
                stack.pop_back();
                const double a = numberOrFail(stack.back());
                // Only a zero divisor fails here; infinities from overflow pass on, and terminar
                // reports them as div0.
                if (in.op == Op::Div && b == 0) fail(CellError::div0);
                stack.back() = floating(in.op == Op::Mul ? a * b : a / b);
                break;
            }
            case Op::Pow: {
                const double b = numberOrFail(stack.back());
                stack.pop_back();
                // pow's NaN, as from (-8)^0.5, reaches terminar and becomes the error code.
                stack.back() = floating(std::pow(numberOrFail(stack.back()), b));
                break;
            }
            case Op::Compare: {
                const Value r = std::move(stack.back());
                stack.pop_back();
                // The left operand's slot receives the truth value.
                stack.back() = comparar2(stack.back(), FormulaProgram::Cmp(in.sub), r);
                break;
            }
            case Op::Call: {
                // The arguments are the top in.a values in push order; the function reads them
                // where they lie before the stack is cut back to first.
                const std::size_t first = stack.size() - std::size_t(in.a);
                Value out = funcion(FormulaProgram::Fn(in.sub), stack.data() + first, in.a);
                stack.resize(first);
                stack.push_back(std::move(out));
                break;
            }
            // Fail is emitted last by the compiler and throws the code stored at compilation.
            case Op::Fail: fail(m_p.m_texts[std::size_t(in.a)]);
            }
        }
        if (stack.empty()) fail(CellError::error);
        return terminar(stack.back());
    }

private:
    // The value of read `index`: a cell without a value reads as the empty text.
    const CellValue* cell(int index) const {
        const int slot = m_where[index];
        return slot < 0 ? nullptr : &m_values[slot];
    }

    Value cellValue(int index) const {
        const CellValue* it = cell(index);
        if (!it) return text(QString());
        struct Visitor {
            Value operator()(std::monostate) const { return text(QString()); }
            // A number read from a cell never carries the whole flag.
            Value operator()(double x) const { return floating(x); }
            Value operator()(const QString& s) const { return text(s); }
            Value operator()(bool b) const { return Value{b}; }
        };
        return std::visit(Visitor{}, *it);
    }

    QString textForm(const Value& value) const {
        struct Visitor {
            const FormulaMachine& m;
            QString operator()(std::monostate) const { return {}; }
            QString operator()(const Num& n) const { return numberText(n); }
            QString operator()(const QString& s) const { return s; }
            QString operator()(bool b) const { return b ? QStringLiteral("true") : QStringLiteral("false"); }
            QString operator()(const RangeView& range) const {
                QStringList parts;
                // A range as text lists its cells' text forms in brackets: text cells "a", empty
                // and "b" give "[a, , b]".
                for (int i = 0; i < range.count; ++i) parts << m.textForm(m.cellValue(range.reads[i]));
                return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
            }
        };
        return std::visit(Visitor{*this}, value.v);
    }

    // The numbers of a function's arguments, ranges cell by cell, in order; texts count when they
    // read in full as a number, truth values never.
    std::vector<double> numeros(const Value* args, int count) const {
        std::vector<double> out;
        for (int i = 0; i < count; ++i) {
            const Value& a = args[i];
            if (const auto* range = std::get_if<RangeView>(&a.v)) {
                out.reserve(out.size() + std::size_t(range->count));
                for (int k = 0; k < range->count; ++k) {
                    const CellValue* c = cell(range->reads[k]);
                    if (!c) continue; // the empty text is no number
                    // Infinite or NaN cell numbers are skipped, and so are truth values: a range
                    // holding 1, "2", true and "x" yields 1 and 2.
                    if (const double* x = std::get_if<double>(c)) {
                        if (std::isfinite(*x)) out.push_back(*x);
                    } else if (const auto* s = std::get_if<QString>(c)) {
                        if (const auto x = realOfText(*s)) out.push_back(*x);
                    }
                }
            } else if (const Num* n = a.num()) {
                if (std::isfinite(n->v)) out.push_back(n->v);
            } else if (const auto* s = std::get_if<QString>(&a.v)) {
                if (const auto x = realOfText(*s)) out.push_back(*x);
            }
        }
        return out;
    }

    // NaN counts as false, any range as true.
    static bool truthOf(const Value& value) {
        struct Visitor {
            bool operator()(std::monostate) const { return false; }
            bool operator()(const Num& n) const { return n.v != 0 && !std::isnan(n.v); }
            bool operator()(const QString& s) const { return !s.isEmpty(); }
            bool operator()(bool b) const { return b; }
            bool operator()(const RangeView&) const { return true; }
        };
        return std::visit(Visitor{}, value.v);
    }

    Value comparar2(const Value& a, FormulaProgram::Cmp op, const Value& b) const {
        bool equal = false, less = false, greater = false;
        // Values that are not texts compare as numbers, with truth values, ranges and empty values
        // as 0; a NaN makes equal, less and greater all false, so "=" gives false and "<>" true.
        if (!a.isText() && !b.isText()) {
            const double x = asNumber(a), y = asNumber(b);
            equal = x == y;
            less = x < y;
            greater = x > y;
        } else {
            // Once either side is text, both compare by text form, case-sensitively, so "abc" =
            // "ABC" is false.
            const int order = QString::compare(textForm(a), textForm(b), Qt::CaseSensitive);
            equal = order == 0;
            less = order < 0;
            greater = order > 0;
        }
        using Cmp = FormulaProgram::Cmp;
        switch (op) {
        case Cmp::Eq: return Value{equal};
        case Cmp::Ne: return Value{!equal};
        case Cmp::Lt: return Value{less};
        case Cmp::Gt: return Value{greater};
        case Cmp::Le: return Value{less || equal};
        // Ge falls through to the return below, so every path returns a value.
        case Cmp::Ge: break;
        }
        return Value{greater || equal};
    }

    Value funcion(FormulaProgram::Fn fn, const Value* args, int count) const {
        using Fn = FormulaProgram::Fn;
        switch (fn) {
        case Fn::Suma: {
            double sum = 0;
            for (double x : numeros(args, count)) sum += x;
            return floating(sum);
        }
        case Fn::Promedio: {
            const auto xs = numeros(args, count);
            // An average of no numbers is the whole number 0, not a division by zero.
            if (xs.empty()) return wholeNumber(0);
            double sum = 0;
            for (double x : xs) sum += x;
            return floating(sum / double(xs.size()));
        }
        case Fn::Contar: return wholeNumber(double(numeros(args, count).size()));
        case Fn::Producto: {
            double product = 1;
            for (double x : numeros(args, count)) product *= x;
            return floating(product);
        }
        case Fn::Redondear: {
            const auto xs = numeros(args, count);
            // The first number is the value and the second the places; missing ones count as 0, so
            // ROUND() gives 0.
            return floating(roundTo(xs.empty() ? 0 : xs[0], xs.size() < 2 ? 0 : xs[1]));
        }
        case Fn::Maximo: {
            double best = -std::numeric_limits<double>::infinity();
            for (double x : numeros(args, count)) best = std::max(best, x);
            return floating(best);
        }
        case Fn::Minimo: {
            double best = std::numeric_limits<double>::infinity();
            for (double x : numeros(args, count)) best = std::min(best, x);
            return floating(best);
        }
        case Fn::Raiz: {
            const auto xs = numeros(args, count);
            // Only the first number counts; a negative one fails.
            if (xs.empty() || xs[0] < 0) fail(CellError::error);
            return floating(std::sqrt(xs[0]));
        }
        case Fn::Potencia: {
            const auto xs = numeros(args, count);
            if (xs.size() < 2) fail(CellError::error);
            return floating(std::pow(xs[0], xs[1]));
        }
        case Fn::Abs: {
            const auto xs = numeros(args, count);
            if (xs.empty()) fail(CellError::error);
            return floating(std::fabs(xs[0]));
        }
        case Fn::Si:
            // Every argument was computed before the call, so an error in the branch not taken
            // still stops the formula. The chosen argument comes back as it is, ranges included; a
            // missing third argument gives the empty text.
            if (count < 2) fail(CellError::error);
            if (truthOf(args[0])) return args[1];
            return count > 2 ? args[2] : text(QString());
        case Fn::Unknown: break;
        }
        // Fn::Unknown arrives here, so an unlisted function name gives the nombre code.
        fail(CellError::nombre);
    }

    const FormulaProgram& m_p;
    const CellValue* m_values;
    const int* m_where;
};

// A Falla keeps its code; any other exception during the run gives the generic error code.
CellResult FormulaProgram::run(const CellValue* values, const int* where) const {
    try {
        return FormulaMachine(*this, values, where).run();
    } catch (const Falla& f) {
        return CellResult::errorOf(f.code);
    } catch (...) {
        return CellResult::errorOf(CellError::error);
    }
}

} // namespace corvessa
