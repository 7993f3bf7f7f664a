#include "tools/sheet_formula.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

namespace corvessa {

namespace {

// ---- Values during evaluation ----

// A number; CONTAR/COUNT and an empty PROMEDIO give whole-number values, which behave as numbers
// everywhere and only write themselves without a point.
struct Num {
    double v = 0;
    bool whole = false;
};

struct Value;
using RangeItems = std::shared_ptr<const std::vector<Value>>;

struct Value {
    std::variant<std::monostate, Num, QString, bool, RangeItems> v;

    bool isText() const { return std::holds_alternative<QString>(v); }
    const Num* num() const { return std::get_if<Num>(&v); }
};

Value floating(double x) { return Value{Num{x, false}}; }
Value wholeNumber(double x) { return Value{Num{x, true}}; }
Value text(const QString& s) { return Value{s}; }

// The failure of an evaluation, carrying its error code.
struct Falla {
    QString code;
};

[[noreturn]] void falla(const QString& code) { throw Falla{code}; }

// Signs and parentheses recurse; past this many nested levels the formula is "#ERROR" instead of
// exhausting the stack (the resolution chain of the workbook shares the same stack).
constexpr int kMaxNesting = 100;

// ---- Text forms ----

QString textForm(const Value& value);

QString numberText(const Num& n) {
    if (n.whole && std::isfinite(n.v)) return QString::number(std::int64_t(n.v));
    const double x = n.v;
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double magnitude = std::fabs(x);
    if (magnitude >= 1e21 || (x != 0 && magnitude < 1e-6)) return detail::shortestExponent(x);
    QString s = detail::shortestPlain(x);
    if (x == std::trunc(x)) s += QStringLiteral(".0");
    return s;
}

QString textForm(const Value& value) {
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const Num& n) const { return numberText(n); }
        QString operator()(const QString& s) const { return s; }
        QString operator()(bool b) const { return b ? QStringLiteral("true") : QStringLiteral("false"); }
        QString operator()(const RangeItems& items) const {
            QStringList parts;
            for (const Value& item : *items) parts << textForm(item);
            return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
    };
    return std::visit(Visitor{}, value.v);
}

// ---- Numbers of function arguments ----

const QRegularExpression& reReal() {
    static const QRegularExpression re(
        QStringLiteral("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"));
    return re;
}

// A finite number, or a text that reads in full as one ("1e3" counts; "12,5" does not).
std::optional<double> esReal(const Value& value) {
    if (const Num* n = value.num()) {
        if (std::isfinite(n->v)) return n->v;
        return std::nullopt;
    }
    if (const auto* s = std::get_if<QString>(&value.v)) {
        if (!reReal().match(*s).hasMatch()) return std::nullopt;
        const double x = s->trimmed().toDouble(); // an underflow reads as 0, an overflow as infinity
        if (std::isfinite(x)) return x;
    }
    return std::nullopt;
}

void collectNumbers(const Value& value, std::vector<double>& out) {
    if (const auto* items = std::get_if<RangeItems>(&value.v)) {
        for (const Value& item : **items) collectNumbers(item, out);
        return;
    }
    if (const auto x = esReal(value)) out.push_back(*x);
}

std::vector<double> numeros(const std::vector<Value>& args) {
    std::vector<double> out;
    for (const Value& a : args) collectNumbers(a, out);
    return out;
}

bool truthOf(const Value& value) {
    struct Visitor {
        bool operator()(std::monostate) const { return false; }
        bool operator()(const Num& n) const { return n.v != 0 && !std::isnan(n.v); }
        bool operator()(const QString& s) const { return !s.isEmpty(); }
        bool operator()(bool b) const { return b; }
        bool operator()(const RangeItems&) const { return true; }
    };
    return std::visit(Visitor{}, value.v);
}

// round(v × 10^d) / 10^d with halves away from zero; d ≤ 18 uses the exact whole factor.
double redondear(double v, double places) {
    const int d = int(std::clamp(std::trunc(places), -400.0, 400.0));
    double f = 1;
    if (d >= 0 && d <= 18) {
        std::int64_t exact = 1;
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

Value funcion(const QString& name, const std::vector<Value>& args) {
    const QString n = name.toUpper();
    const auto is = [&n](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&n](const char* x) { return n == QLatin1String(x); });
    };
    if (is({"SUMA", "SUM"})) {
        double sum = 0;
        for (double x : numeros(args)) sum += x;
        return floating(sum);
    }
    if (is({"PROMEDIO", "AVERAGE", "MEAN"})) {
        const auto xs = numeros(args);
        if (xs.empty()) return wholeNumber(0);
        double sum = 0;
        for (double x : xs) sum += x;
        return floating(sum / double(xs.size()));
    }
    if (is({"CONTAR", "COUNT"})) return wholeNumber(double(numeros(args).size()));
    if (is({"PRODUCTO", "PRODUCT", "PROD"})) {
        double product = 1;
        for (double x : numeros(args)) product *= x;
        return floating(product);
    }
    if (is({"REDONDEAR", "ROUND"})) {
        const auto xs = numeros(args);
        return floating(redondear(xs.empty() ? 0 : xs[0], xs.size() < 2 ? 0 : xs[1]));
    }
    if (is({"MAXIMO", "MAX"})) {
        double best = -std::numeric_limits<double>::infinity();
        for (double x : numeros(args)) best = std::max(best, x);
        return floating(best);
    }
    if (is({"MINIMO", "MIN"})) {
        double best = std::numeric_limits<double>::infinity();
        for (double x : numeros(args)) best = std::min(best, x);
        return floating(best);
    }
    if (is({"RAIZ", "SQRT"})) {
        const auto xs = numeros(args);
        if (xs.empty() || xs[0] < 0) falla(CellError::error);
        return floating(std::sqrt(xs[0]));
    }
    if (is({"POTENCIA", "POW"})) {
        const auto xs = numeros(args);
        if (xs.size() < 2) falla(CellError::error);
        return floating(std::pow(xs[0], xs[1]));
    }
    if (is({"ABS"})) {
        const auto xs = numeros(args);
        if (xs.empty()) falla(CellError::error);
        return floating(std::fabs(xs[0]));
    }
    if (is({"SI", "IF"})) {
        if (args.size() < 2) falla(CellError::error);
        if (truthOf(args[0])) return args[1];
        return args.size() > 2 ? args[2] : text(QString());
    }
    falla(CellError::nombre);
}

// ---- Operators ----

double asNumber(const Value& v) {
    const Num* n = v.num();
    return n ? n->v : 0; // a truth value or a range counts as 0 in a comparison
}

Value comparar2(const Value& a, const QString& op, const Value& b) {
    int order = 0;
    bool equal = false, less = false, greater = false;
    if (!a.isText() && !b.isText()) {
        const double x = asNumber(a), y = asNumber(b);
        equal = x == y;
        less = x < y;
        greater = x > y;
    } else {
        order = QString::compare(textForm(a), textForm(b), Qt::CaseSensitive);
        equal = order == 0;
        less = order < 0;
        greater = order > 0;
    }
    if (op == QLatin1String("=")) return Value{equal};
    if (op == QLatin1String("<>")) return Value{!equal};
    if (op == QLatin1String("<")) return Value{less};
    if (op == QLatin1String(">")) return Value{greater};
    if (op == QLatin1String("<=")) return Value{less || equal};
    return Value{greater || equal}; // ">="
}

double numberOrFail(const Value& v) {
    const Num* n = v.num();
    if (!n) falla(CellError::error);
    return n->v;
}

// ---- Normalisation and tokens ----

QString normaliza(const QString& formula) {
    QString s = formula;
    QChar quote;
    for (QChar& c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            c = QLatin1Char(',');
        }
    }
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        if (s.at(i).isSpace()) {
            qsizetype j = i;
            while (j < s.size() && s.at(j).isSpace()) ++j;
            if (j - i >= 2) out += QLatin1Char(' ');
            else out += s.at(i);
            i = j;
        } else {
            out += s.at(i++);
        }
    }
    return out.trimmed();
}

struct Token {
    enum Kind { Number, Str, Op, Id, Fin };
    Kind kind = Fin;
    QString text;
    double number = 0;
};

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

const QRegularExpression& reNumberToken() {
    static const QRegularExpression re(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re;
}

std::vector<Token> lexer(const QString& s) {
    std::vector<Token> tokens;
    const QString singles = QStringLiteral("+-*/^%()=<>,:");
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char(' ')) {
            ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = s.indexOf(c, i + 1);
            if (end < 0) falla(CellError::error);
            tokens.push_back({Token::Str, s.mid(i + 1, end - i - 1), 0});
            i = end + 1;
        } else if (isAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < s.size() && isAsciiDigit(s.at(i + 1)))) {
            qsizetype j = i;
            while (j < s.size() && (isAsciiDigit(s.at(j)) || s.at(j) == QLatin1Char('.'))) ++j;
            const QString run = s.mid(i, j - i);
            if (!reNumberToken().match(run).hasMatch()) falla(CellError::error);
            tokens.push_back({Token::Number, run, run.toDouble()}); // an overflow reads as infinity
            i = j;
        } else if (isAsciiLetter(c) || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            qsizetype j = i;
            while (j < s.size() && (isAsciiLetter(s.at(j)) || isAsciiDigit(s.at(j)) || s.at(j) == QLatin1Char('_') ||
                                    s.at(j) == QLatin1Char('$')))
                ++j;
            tokens.push_back({Token::Id, s.mid(i, j - i), 0});
            i = j;
        } else {
            const QString two = s.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                tokens.push_back({Token::Op, two, 0});
                i += 2;
            } else if (singles.contains(c)) {
                tokens.push_back({Token::Op, QString(c), 0});
                ++i;
            } else {
                falla(CellError::error);
            }
        }
    }
    tokens.push_back({Token::Fin, QString(), 0});
    return tokens;
}

// ---- Grammar ----

struct Evaluator {
    int colLimit = 0;
    int rowLimit = 0;
    const CellLookup& lookup;

    bool within(int col, int row) const { return col >= 1 && col <= colLimit && row >= 1 && row <= rowLimit; }

    Value cellValue(int col, int row) const {
        const CellValue* it = lookup(col, row);
        if (!it) return text(QString());
        struct Visitor {
            Value operator()(std::monostate) const { return text(QString()); }
            Value operator()(double x) const { return floating(x); }
            Value operator()(const QString& s) const { return text(s); }
            Value operator()(bool b) const { return Value{b}; }
        };
        return std::visit(Visitor{}, *it);
    }
};

class Parser {
public:
    Parser(std::vector<Token> tokens, const Evaluator& ev) : m_tokens(std::move(tokens)), m_ev(ev) {}

    Value parse() {
        Value v = comparar();
        if (cur().kind != Token::Fin) falla(CellError::error);
        return v;
    }

private:
    struct NestingGuard {
        explicit NestingGuard(int& depth) : m_depth(depth) {
            if (++m_depth > kMaxNesting) falla(CellError::error);
        }
        ~NestingGuard() { --m_depth; }
        int& m_depth;
    };

    const Token& cur() const { return m_tokens[m_pos]; }
    const Token& peek() const { return m_tokens[std::min(m_pos + 1, m_tokens.size() - 1)]; }
    void advance() {
        if (m_pos + 1 < m_tokens.size()) ++m_pos;
    }
    bool atOp(const char* op) const { return cur().kind == Token::Op && cur().text == QLatin1String(op); }
    void espera(const char* op) {
        if (!atOp(op)) falla(CellError::error);
        advance();
    }

    Value comparar() {
        NestingGuard guard(m_depth);
        Value v = suma();
        while (atOp("=") || atOp("<>") || atOp("<") || atOp(">") || atOp("<=") || atOp(">=")) {
            const QString op = cur().text;
            advance();
            v = comparar2(v, op, suma());
        }
        return v;
    }

    Value suma() {
        Value v = producto();
        while (atOp("+") || atOp("-")) {
            const bool plus = atOp("+");
            advance();
            const Value r = producto();
            if (plus && (v.isText() || r.isText())) {
                v = text(textForm(v) + textForm(r));
            } else {
                const double a = numberOrFail(v), b = numberOrFail(r);
                v = floating(plus ? a + b : a - b);
            }
        }
        return v;
    }

    Value producto() {
        Value v = potencia();
        while (atOp("*") || atOp("/")) {
            const bool times = atOp("*");
            advance();
            const Value r = potencia();
            const double a = numberOrFail(v), b = numberOrFail(r);
            if (!times && b == 0) falla(CellError::div0);
            v = floating(times ? a * b : a / b);
        }
        return v;
    }

    Value potencia() {
        Value v = unario();
        while (atOp("^")) {
            advance();
            const Value r = unario();
            v = floating(std::pow(numberOrFail(v), numberOrFail(r)));
        }
        return v;
    }

    Value unario() {
        NestingGuard guard(m_depth);
        if (atOp("-") || atOp("+")) {
            const bool minus = atOp("-");
            advance();
            Value v = unario();
            const double x = numberOrFail(v);
            return minus ? floating(-x) : v;
        }
        return primario();
    }

    Value primario() {
        const Token t = cur();
        switch (t.kind) {
        case Token::Number: advance(); return floating(t.number);
        case Token::Str: advance(); return text(t.text);
        case Token::Op:
            if (t.text == QLatin1String("(")) {
                advance();
                Value v = comparar();
                espera(")");
                return v;
            }
            falla(CellError::error);
        case Token::Id: return nombre(t.text);
        case Token::Fin: break;
        }
        falla(CellError::error);
    }

    Value nombre(const QString& name) {
        advance();
        if (atOp("(")) {
            advance();
            std::vector<Value> args;
            if (!atOp(")")) {
                args.push_back(comparar());
                while (atOp(",")) {
                    advance();
                    args.push_back(comparar());
                }
            }
            espera(")");
            return funcion(name, args);
        }
        const auto first = parseRef(QString(name).remove(QLatin1Char('$')));
        if (!first) falla(CellError::nombre);
        if (atOp(":")) {
            advance();
            if (cur().kind != Token::Id) falla(CellError::error);
            const auto second = parseRef(QString(cur().text).remove(QLatin1Char('$')));
            if (!second) falla(CellError::nombre);
            advance();
            return rango(*first, *second);
        }
        return celda(*first);
    }

    Value celda(const CellRef& ref) const {
        if (!m_ev.within(ref.col, ref.row)) falla(CellError::ref);
        return m_ev.cellValue(ref.col, ref.row);
    }

    Value rango(const CellRef& a, const CellRef& b) const {
        const int c0 = std::min(a.col, b.col), c1 = std::max(a.col, b.col);
        const int r0 = std::min(a.row, b.row), r1 = std::max(a.row, b.row);
        if (!m_ev.within(c0, r0) || !m_ev.within(c1, r1)) falla(CellError::ref);
        auto items = std::make_shared<std::vector<Value>>();
        items->reserve(std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 1));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) items->push_back(m_ev.cellValue(c, r));
        return Value{RangeItems(std::move(items))};
    }

    std::vector<Token> m_tokens;
    const Evaluator& m_ev;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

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
        CellResult operator()(const RangeItems&) const { return CellResult::errorOf(CellError::valor); }
    };
    return std::visit(Visitor{}, value.v);
}

// ---- References ----

const QRegularExpression& reRango() {
    static const QRegularExpression re(QStringLiteral(
        "(?<![A-Za-z0-9_.])(\\$?[A-Za-z]{1,3}\\$?[1-9][0-9]{0,5}):(\\$?[A-Za-z]{1,3}\\$?[1-9][0-9]{0,5})(?![A-Za-z0-9_(])"));
    return re;
}

const QRegularExpression& reRef() {
    static const QRegularExpression re(
        QStringLiteral("(?<![A-Za-z0-9_.$:])(\\$?[A-Za-z]{1,3}\\$?[1-9][0-9]{0,5})(?![A-Za-z0-9_:.(])"));
    return re;
}

std::optional<CellRef> refWithoutDollars(const QString& text) {
    return parseRef(QString(text).remove(QLatin1Char('$')));
}

} // namespace

QStringList referencias(const QString& formula, int colLimit, int rowLimit) {
    QString work = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    QStringList out;
    QSet<QString> seen;
    const auto add = [&](const QString& id) {
        if (!seen.contains(id)) {
            seen.insert(id);
            out << id;
        }
    };
    const auto inside = [&](int col, int row) { return col >= 1 && col <= colLimit && row >= 1 && row <= rowLimit; };

    for (auto it = reRango().globalMatch(work); it.hasNext();) {
        const auto m = it.next();
        const auto a = refWithoutDollars(m.captured(1));
        const auto b = refWithoutDollars(m.captured(2));
        if (!a || !b) continue;
        const int c0 = std::min(a->col, b->col), c1 = std::max(a->col, b->col);
        const int r0 = std::min(a->row, b->row), r1 = std::max(a->row, b->row);
        if (!inside(c0, r0) || !inside(c1, r1)) continue;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) add(cellId(c, r));
    }
    // Cut the ranges out so that their corners are not taken again as single cells.
    work.remove(reRango());
    for (auto it = reRef().globalMatch(work); it.hasNext();) {
        const auto ref = refWithoutDollars(it.next().captured(1));
        if (ref && inside(ref->col, ref->row)) add(ref->id());
    }
    return out;
}

CellResult evaluateFormula(const QString& formula, const FormulaValues& values, int colLimit, int rowLimit) {
    const CellLookup byName = [&values](int col, int row) -> const CellValue* {
        const auto it = values.constFind(cellId(col, row));
        return it == values.constEnd() ? nullptr : &*it;
    };
    return evaluateFormulaAt(formula, byName, colLimit, rowLimit);
}

CellResult evaluateFormulaAt(const QString& formula, const CellLookup& lookup, int colLimit, int rowLimit) {
    try {
        const QString body = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
        const Evaluator ev{colLimit, rowLimit, lookup};
        Parser parser(lexer(normaliza(body)), ev);
        return terminar(parser.parse());
    } catch (const Falla& f) {
        return CellResult::errorOf(f.code);
    } catch (...) {
        return CellResult::errorOf(CellError::error);
    }
}

} // namespace corvessa
