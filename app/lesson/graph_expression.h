#pragma once
// Formulas of x for the function graph: parsed once into a small program, evaluated at every
// sample. The language: + - * / ^ (right-grouping), unary signs binding tighter than ^, numbers,
// x, pi, e and the functions abs sqrt sin cos tan ln log exp floor ceil. QtCore only.
#include <QString>
#include <optional>
#include <vector>

namespace corvessa {

// A parsed formula: a real function of the real x.
class GraphFunction {
public:
    double operator()(double x) const;

    enum class Op : unsigned char {
        Number, X, Add, Sub, Mul, Div, Pow, Neg,
        Abs, Sqrt, Sin, Cos, Tan, Ln, Exp, Floor, Ceil,
    };
    struct Step {
        Op op;
        double value = 0; // for Number
    };

private:
    friend class GraphParser;
    std::vector<Step> m_program; // postfix
    int m_depth = 0;             // stack slots the program needs
};

// Outcome of a parse: the function, or the reason it failed (never shown to the reader; a
// curve that fails is simply left out).
struct ParsedExpression {
    std::optional<GraphFunction> function;
    QString error;
};

ParsedExpression parseExpressionDetailed(const QString& text);

// The function the text denotes, or nothing when it is not a complete, valid formula.
inline std::optional<GraphFunction> parseExpression(const QString& text) {
    return parseExpressionDetailed(text).function;
}

} // namespace corvessa
