/*
 * Parses a formula in x into a postfix program and evaluates that program for a given x.
 * GraphParser is a recursive-descent parser over sum, product, power, unary and atom. Each rule
 * emits its operands before its operator, and push tracks how high the evaluation stack will grow
 * so GraphFunction can size its buffer. parseExpressionDetailed turns a thrown ParseFailure into
 * an empty result with its message, and operator() runs the steps on a value stack and returns the
 * value left on top.
 */
#include "lesson/graph_expression.h"

#include <algorithm>
#include <cmath>

namespace corvessa {

namespace {

// Thrown anywhere inside the parser and caught only in parseExpressionDetailed, so a failure
// abandons the whole parse.
struct ParseFailure {
    QString message;
};

struct FunctionName {
    const char* name;
    GraphFunction::Op op;
};

// "log" is the natural logarithm too: lessons write it the way the store's calculators do.
constexpr FunctionName kFunctions[] = {
    {"abs", GraphFunction::Op::Abs},     {"sqrt", GraphFunction::Op::Sqrt}, {"sin", GraphFunction::Op::Sin},
    {"cos", GraphFunction::Op::Cos},     {"tan", GraphFunction::Op::Tan},   {"ln", GraphFunction::Op::Ln},
    {"log", GraphFunction::Op::Ln},      {"exp", GraphFunction::Op::Exp},   {"floor", GraphFunction::Op::Floor},
    {"ceil", GraphFunction::Op::Ceil},
};

// Nesting deeper than this is no formula a lesson writes; refusing it keeps the recursion bounded.
constexpr int kMaxNesting = 200;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

class GraphParser {
public:
    explicit GraphParser(const QString& text) : m_text(text) {}

    GraphFunction parse() {
        sum();
        skipBlanks();
        // There is no implicit multiplication, so "2x" stops after 2 and fails here with the
        // leftover "x".
        if (m_pos < m_text.size()) fail(QStringLiteral("texto sobrante: ") + m_text.mid(m_pos));
        // The greatest stack height seen while pushing becomes the size of the evaluation buffer.
        m_fn.m_depth = m_maxStack;
        return std::move(m_fn);
    }

private:
    [[noreturn]] void fail(const QString& message) { throw ParseFailure{message}; }

    void skipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t')) ++m_pos;
    }

    // The next character after blanks, or a null character at the end.
    QChar peek() {
        skipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }

    void push(GraphFunction::Op op, double value = 0) {
        using Op = GraphFunction::Op;
        m_fn.m_program.push_back({op, value});
        // Numbers and x add one value, and binary operators take two and leave one. Negation and
        // functions replace the top and leave the height alone. For 1+2*3 the program is 1 2 3 *
        // +, which reaches height 3.
        if (op == Op::Number || op == Op::X) {
            m_maxStack = std::max(m_maxStack, ++m_stack);
        } else if (op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow) {
            --m_stack;
        }
    }

    struct Nest {
        // Counts the depth of sum, power and unary calls and fails past kMaxNesting. The
        // destructor undoes the count on every exit; product has no guard of its own but always
        // passes through power.
        explicit Nest(GraphParser& p) : parser(p) {
            if (++parser.m_nesting > kMaxNesting) parser.fail(QStringLiteral("fórmula demasiado anidada"));
        }
        ~Nest() { --parser.m_nesting; }
        GraphParser& parser;
    };

    void sum() {
        Nest nest(*this);
        product();
        // The loop keeps folding onto the left operand, so 8-2-1 emits 8 2 - 1 - and groups from
        // the left, giving 5.
        for (;;) {
            const QChar c = peek();
            if (c != u'+' && c != u'-') return;
            ++m_pos;
            product();
            push(c == u'+' ? GraphFunction::Op::Add : GraphFunction::Op::Sub);
        }
    }

    void product() {
        power();
        for (;;) {
            const QChar c = peek();
            if (c != u'*' && c != u'/') return;
            ++m_pos;
            power();
            push(c == u'*' ? GraphFunction::Op::Mul : GraphFunction::Op::Div);
        }
    }

    void power() {
        Nest nest(*this);
        // Unary is parsed before the caret, so -2^2 becomes 2 neg 2 pow, which is 4.
        unary();
        if (peek() == u'^') {
            ++m_pos;
            power(); // right-grouping: 2^3^2 is 2^(3^2)
            push(GraphFunction::Op::Pow);
        }
    }

    void unary() {
        Nest nest(*this);
        const QChar c = peek();
        if (c == u'-') {
            ++m_pos;
            unary();
            push(GraphFunction::Op::Neg);
        } else if (c == u'+') {
            // A leading plus is skipped without emitting a step.
            ++m_pos;
            unary();
        } else {
            atom();
        }
    }

    void atom() {
        const QChar c = peek();
        // peek returns a null character at the end, so this position check is what catches empty
        // input such as "" or "2+".
        if (m_pos >= m_text.size()) fail(QStringLiteral("fin inesperado"));
        if (c == u'(') {
            ++m_pos;
            sum();
            if (peek() == u')') ++m_pos; // a missing closing parenthesis is accepted
            return;
        }
        if (isDigit(c) || c == u'.') {
            number();
            return;
        }
        if (isAsciiLetter(c)) {
            name();
            return;
        }
        fail(QStringLiteral("carácter inesperado: ") + c);
    }

    void number() {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (isDigit(m_text[m_pos]) || m_text[m_pos] == u'.')) ++m_pos;
        const QString run = m_text.mid(start, m_pos - start);
        // A decimal number: at least one digit and at most one point ("5.", ".5" and "5.25" are).
        const bool valid = run.count(u'.') <= 1 && run.size() > run.count(u'.');
        if (!valid) fail(QStringLiteral("número no válido: ") + run);
        bool ok = false;
        const double value = run.toDouble(&ok);
        if (!ok) fail(QStringLiteral("número no válido: ") + run);
        push(GraphFunction::Op::Number, value);
    }

    void name() {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isAsciiLetter(m_text[m_pos])) ++m_pos;
        const QString word = m_text.mid(start, m_pos - start);
        // x, pi and e are matched before any function lookup and take no parenthesis. Any other
        // word must be followed by "(", so "sin x" fails as an unknown identifier while "foo(x)"
        // fails as an unknown function.
        if (word == QLatin1String("x")) return push(GraphFunction::Op::X);
        if (word == QLatin1String("pi")) return push(GraphFunction::Op::Number, 3.141592653589793);
        if (word == QLatin1String("e")) return push(GraphFunction::Op::Number, 2.718281828459045);
        if (peek() != u'(') fail(QStringLiteral("identificador desconocido: ") + word);
        const auto* fn = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                      [&](const FunctionName& f) { return word == QLatin1String(f.name); });
        if (fn == std::end(kFunctions)) fail(QStringLiteral("función desconocida: ") + word);
        ++m_pos;
        sum();
        // The argument is a full sum, and a missing ")" is accepted as for grouping parentheses,
        // so "sqrt(x" parses.
        if (peek() == u')') ++m_pos;
        push(fn->op);
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    GraphFunction m_fn;
    int m_stack = 0;
    int m_maxStack = 0;
    int m_nesting = 0;
};

ParsedExpression parseExpressionDetailed(const QString& text) {
    try {
        return {GraphParser(text).parse(), {}};
    } catch (const ParseFailure& f) {
        return {std::nullopt, f.message};
    }
}

double GraphFunction::operator()(double x) const {
    // Small programs: a fixed buffer covers every formula a lesson writes.
    double fixed[32];
    std::vector<double> grown;
    double* stack = fixed;
    // m_depth is the height measured while parsing, so programs that need more than 32 values use
    // a heap buffer instead of the fixed one.
    if (m_depth > 32) {
        grown.resize(std::size_t(m_depth));
        stack = grown.data();
    }
    int top = -1;
    for (const Step& s : m_program) {
        switch (s.op) {
        case Op::Number: stack[++top] = s.value; break;
        case Op::X: stack[++top] = x; break;
        // Binary steps drop top by one and combine the two topmost values into the new top.
        // Division by zero and sqrt or log of negatives give infinity or NaN instead of errors.
        case Op::Add: --top; stack[top] += stack[top + 1]; break;
        case Op::Sub: --top; stack[top] -= stack[top + 1]; break;
        case Op::Mul: --top; stack[top] *= stack[top + 1]; break;
        case Op::Div: --top; stack[top] /= stack[top + 1]; break;
        case Op::Pow: --top; stack[top] = std::pow(stack[top], stack[top + 1]); break;
        case Op::Neg: stack[top] = -stack[top]; break;
        case Op::Abs: stack[top] = std::fabs(stack[top]); break;
        case Op::Sqrt: stack[top] = std::sqrt(stack[top]); break;
        case Op::Sin: stack[top] = std::sin(stack[top]); break;
        case Op::Cos: stack[top] = std::cos(stack[top]); break;
        case Op::Tan: stack[top] = std::tan(stack[top]); break;
        case Op::Ln: stack[top] = std::log(stack[top]); break;
        case Op::Exp: stack[top] = std::exp(stack[top]); break;
        case Op::Floor: stack[top] = std::floor(stack[top]); break;
        case Op::Ceil: stack[top] = std::ceil(stack[top]); break;
        }
    }
    // An empty program leaves top at -1 and yields NaN.
    return top >= 0 ? stack[top] : std::nan("");
}

} // namespace corvessa
