// Reading a formula text into a FormulaProgram: normalisation, tokens and the grammar. The
// grammar emits each operation at the point where a left-to-right evaluation would perform it.
#include "tools/formula_program.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace corvessa {

namespace {

// Reading stops with this error code.
struct Stop {
    // The error code the formula reports instead of a value, one of the CellError codes.
    QString code;
};

// Throwing unwinds every level of the recursive descent at once; only FormulaCompiler::compile
// catches it.
[[noreturn]] void stop(const QString& code) { throw Stop{code}; }

// Signs and parentheses recurse; past this many nested levels the formula is "#ERROR" instead of
// exhausting the stack.
constexpr int kMaxNesting = 100;

// Semicolons outside quotes become commas, so "SUMA(1;2)" reads as "SUMA(1,2)"; a quote opens a
// string that only the same quote character closes, and the text inside keeps its semicolons.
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
    // Runs of two or more whitespace characters collapse to one plain space; a single whitespace
    // character is kept as it is.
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

// text holds the literal run, the string's body without quotes, the operator or the identifier;
// number is set only for Number tokens.
struct Token {
    enum Kind { Number, Str, Op, Id, End };
    Kind kind = End;
    QString text;
    double number = 0;
};

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

const QRegularExpression& reNumberToken() {
    // The digit-and-dot run may hold at most one dot: "5." and ".5" pass, "1.2.3" stops the
    // formula.
    static const QRegularExpression re(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return re;
}

// Splits the normalised text into tokens and ends with one End token; a character it cannot place,
// or an unclosed quote, stops with the error code.
std::vector<Token> lexer(const QString& s) {
    std::vector<Token> tokens;
    const QString singles = QStringLiteral("+-*/^%()=<>,:");
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char(' ')) {
            ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A string ends at the next identical quote character, so the other quote character
            // may appear inside it.
            const qsizetype end = s.indexOf(c, i + 1);
            if (end < 0) stop(CellError::error);
            tokens.push_back({Token::Str, s.mid(i + 1, end - i - 1), 0});
            i = end + 1;
        } else if (isAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < s.size() && isAsciiDigit(s.at(i + 1)))) {
            qsizetype j = i;
            while (j < s.size() && (isAsciiDigit(s.at(j)) || s.at(j) == QLatin1Char('.'))) ++j;
            const QString run = s.mid(i, j - i);
            if (!reNumberToken().match(run).hasMatch()) stop(CellError::error);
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
            // The two-character comparisons are tried before the single characters, so "<=" is not
            // read as "<" followed by "=".
            const QString two = s.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                tokens.push_back({Token::Op, two, 0});
                i += 2;
            } else if (singles.contains(c)) {
                tokens.push_back({Token::Op, QString(c), 0});
                ++i;
            } else {
                stop(CellError::error);
            }
        }
    }
    tokens.push_back({Token::End, QString(), 0});
    return tokens;
}

// Spanish and English names map to the same function, matched without regard to case; an unlisted
// name yields Fn::Unknown, which compiles and fails only when run.
FormulaProgram::Fn functionOf(const QString& name) {
    using Fn = FormulaProgram::Fn;
    static const QHash<QString, Fn> names{
        {QStringLiteral("SUMA"), Fn::Suma},          {QStringLiteral("SUM"), Fn::Suma},
        {QStringLiteral("PROMEDIO"), Fn::Promedio},  {QStringLiteral("AVERAGE"), Fn::Promedio},
        {QStringLiteral("MEAN"), Fn::Promedio},      {QStringLiteral("CONTAR"), Fn::Contar},
        {QStringLiteral("COUNT"), Fn::Contar},       {QStringLiteral("PRODUCTO"), Fn::Producto},
        {QStringLiteral("PRODUCT"), Fn::Producto},   {QStringLiteral("PROD"), Fn::Producto},
        {QStringLiteral("REDONDEAR"), Fn::Redondear}, {QStringLiteral("ROUND"), Fn::Redondear},
        {QStringLiteral("MAXIMO"), Fn::Maximo},      {QStringLiteral("MAX"), Fn::Maximo},
        {QStringLiteral("MINIMO"), Fn::Minimo},      {QStringLiteral("MIN"), Fn::Minimo},
        {QStringLiteral("RAIZ"), Fn::Raiz},          {QStringLiteral("SQRT"), Fn::Raiz},
        {QStringLiteral("POTENCIA"), Fn::Potencia},  {QStringLiteral("POW"), Fn::Potencia},
        {QStringLiteral("ABS"), Fn::Abs},            {QStringLiteral("SI"), Fn::Si},
        {QStringLiteral("IF"), Fn::Si},
    };
    return names.value(name.toUpper(), Fn::Unknown);
}

} // namespace

// Recursive descent over the tokens. Each rule leaves exactly one value on the machine's stack;
// the deepest the stack gets is tracked so that a run can reserve it once.
class FormulaCompiler {
public:
    FormulaCompiler(FormulaProgram& out, int colLimit, int rowLimit)
        : m_out(out), m_colLimit(colLimit), m_rowLimit(rowLimit) {}

    // Whatever stops the reading, the program ends up holding the instructions emitted so far
    // followed by one Fail instruction.
    void compile(const QString& formula) {
        try {
            // Only one leading "=" is removed.
            const QString body = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
            m_tokens = lexer(normaliza(body));
            comparar();
            // Text left after a complete expression is an error: in "1 2" the 1 is read and then a
            // Number stands where End should be.
            if (cur().kind != Token::End) stop(CellError::error);
        } catch (const Stop& s) {
            fail(s.code);
        } catch (...) {
            // Any other exception, such as a failed allocation, gives the generic error code.
            fail(CellError::error);
        }
    }

private:
    using Op = FormulaProgram::Op;
    using Instr = FormulaProgram::Instr;

    // Counts the comparar and unario calls now active; the 101st stops the formula, so each
    // parenthesis and each sign uses up levels.
    struct NestingGuard {
        explicit NestingGuard(int& depth) : m_depth(depth) {
            if (++m_depth > kMaxNesting) stop(CellError::error);
        }
        ~NestingGuard() { --m_depth; }
        int& m_depth;
    };

    const Token& cur() const { return m_tokens[m_pos]; }
    void advance() {
        // Never moves past the End token, so a rule that reads beyond the text keeps seeing End
        // and stops there.
        if (m_pos + 1 < m_tokens.size()) ++m_pos;
    }
    bool atOp(const char* op) const { return cur().kind == Token::Op && cur().text == QLatin1String(op); }
    void espera(const char* op) {
        if (!atOp(op)) stop(CellError::error);
        advance();
    }

    // Appends an instruction that changes the stack depth by `effect`.
    void put(Instr instr, int effect) {
        // m_depth is the stack depth a run will have after this instruction; for "1+2*3" the
        // depths go 1, 2, 3, 2, 1, so m_maxStack becomes 3.
        m_out.m_code.push_back(instr);
        m_depth += effect;
        m_out.m_maxStack = std::max(m_out.m_maxStack, m_depth);
    }
    void emitOp(Op op, int effect, std::uint8_t sub = 0, int a = 0) { put(Instr{op, sub, a, 0, 0}, effect); }
    int textIndex(const QString& text) {
        m_out.m_texts.push_back(text);
        return int(m_out.m_texts.size()) - 1;
    }
    // The code is stored as a text that the Fail instruction names by index; it changes no depth,
    // since the run stops there.
    void fail(const QString& code) { emitOp(Op::Fail, 0, 0, textIndex(code)); }

    int readIndex(int col, int row) {
        // Column in the high 32 bits and row in the low ones give each cell one key, so "A1+A1",
        // or a range overlapping a single reference, reuses one entry of m_reads.
        const quint64 key = (quint64(quint32(col)) << 32) | quint32(row);
        const auto it = m_readAt.constFind(key);
        if (it != m_readAt.constEnd()) return *it;
        m_out.m_reads.push_back(CellRef{col, row});
        const int index = int(m_out.m_reads.size()) - 1;
        m_readAt.insert(key, index);
        return index;
    }

    // Lowest precedence. Comparisons chain from the left: "1<2<3" compares 1 with 2, then that
    // truth value with 3.
    void comparar() {
        NestingGuard guard(m_nesting);
        suma();
        using Cmp = FormulaProgram::Cmp;
        static const std::pair<const char*, Cmp> ops[] = {{"=", Cmp::Eq}, {"<>", Cmp::Ne}, {"<", Cmp::Lt},
                                                          {">", Cmp::Gt}, {"<=", Cmp::Le}, {">=", Cmp::Ge}};
        for (;;) {
            const auto op = std::find_if(std::begin(ops), std::end(ops), [this](const auto& o) { return atOp(o.first); });
            if (op == std::end(ops)) return;
            advance();
            suma();
            emitOp(Op::Compare, -1, std::uint8_t(op->second));
        }
    }

    // Left-associative: "5-2-1" emits 5, 2, Sub, 1, Sub and gives 2.
    void suma() {
        producto();
        while (atOp("+") || atOp("-")) {
            const bool plus = atOp("+");
            advance();
            producto();
            emitOp(plus ? Op::Add : Op::Sub, -1);
        }
    }

    void producto() {
        potencia();
        while (atOp("*") || atOp("/")) {
            const bool times = atOp("*");
            advance();
            potencia();
            emitOp(times ? Op::Mul : Op::Div, -1);
        }
    }

    // Binds tighter than * and / and loops, so "2^3^2" is (2^3)^2 = 64; a sign belongs to its
    // operand, so "-2^2" is (-2)^2 = 4.
    void potencia() {
        unario();
        while (atOp("^")) {
            advance();
            unario();
            emitOp(Op::Pow, -1);
        }
    }

    // Signs recurse, so "--3" emits 3, Neg, Neg. Pos leaves the depth unchanged; at run time it
    // only checks that the value is a number.
    void unario() {
        NestingGuard guard(m_nesting);
        if (atOp("-") || atOp("+")) {
            const bool minus = atOp("-");
            advance();
            unario();
            emitOp(minus ? Op::Neg : Op::Pos, 0);
            return;
        }
        primario();
    }

    void primario() {
        const Token t = cur();
        switch (t.kind) {
        case Token::Number:
            advance();
            // A number travels inside its instruction; a string goes to m_texts and is named by
            // index.
            put(Instr{Op::Number, 0, 0, 0, t.number}, 1);
            return;
        case Token::Str:
            advance();
            emitOp(Op::Text, 1, 0, textIndex(t.text));
            return;
        case Token::Op:
            if (t.text == QLatin1String("(")) {
                advance();
                comparar();
                espera(")");
                return;
            }
            // An operator where a value belongs, as in "*2" or "()", stops here; stop never
            // returns, so nothing falls into the next case.
            stop(CellError::error);
        case Token::Id: identifier(t.text); return;
        case Token::End: break;
        }
        // End reached where a value belongs: an empty formula, or one ending in an operator such
        // as "1+".
        stop(CellError::error);
    }

    void identifier(const QString& name) {
        advance();
        // A name followed by "(" is a call, whatever the name.
        if (atOp("(")) {
            advance();
            int count = 0;
            if (!atOp(")")) {
                comparar();
                ++count;
                while (atOp(",")) {
                    advance();
                    comparar();
                    ++count;
                }
            }
            espera(")");
            // Each argument left one value and the call replaces them with one: SUMA(1,2,3) has
            // effect 1-3 = -2, SUMA() has +1. The count goes in a so the run knows how many values
            // to take.
            emitOp(Op::Call, 1 - count, std::uint8_t(functionOf(name)), count);
            return;
        }
        // "$" marks are dropped before the name is read as a reference, so "$A$1" and "A1" read
        // the same cell.
        const auto first = parseRef(QString(name).remove(QLatin1Char('$')));
        // A name that is neither a call nor a reference stops with the nombre code.
        if (!first) stop(CellError::nombre);
        if (atOp(":")) {
            advance();
            // The range's second corner must itself be a name; "A1:3" stops the formula.
            if (cur().kind != Token::Id) stop(CellError::error);
            const auto second = parseRef(QString(cur().text).remove(QLatin1Char('$')));
            if (!second) stop(CellError::nombre);
            advance();
            rango(*first, *second);
            return;
        }
        // A reference outside 1..colLimit or 1..rowLimit stops with the ref code; a range checks
        // only its two corners, which bound every cell between them.
        if (!within(first->col, first->row)) stop(CellError::ref);
        emitOp(Op::Cell, 1, 0, readIndex(first->col, first->row));
    }

    // Corners are put in order, so they may come either way round. Cells are listed row by row:
    // corners (col 2, row 3) and (1, 1) push reads for (1,1), (2,1), (1,2), (2,2), (1,3), (2,3),
    // and the Range instruction records the start and a count of 6.
    void rango(const CellRef& a, const CellRef& b) {
        const int c0 = std::min(a.col, b.col), c1 = std::max(a.col, b.col);
        const int r0 = std::min(a.row, b.row), r1 = std::max(a.row, b.row);
        if (!within(c0, r0) || !within(c1, r1)) stop(CellError::ref);
        const int start = int(m_out.m_rangeReads.size());
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) m_out.m_rangeReads.push_back(readIndex(c, r));
        put(Instr{Op::Range, 0, start, int(m_out.m_rangeReads.size()) - start, 0}, 1);
    }

    bool within(int col, int row) const { return col >= 1 && col <= m_colLimit && row >= 1 && row <= m_rowLimit; }

    FormulaProgram& m_out;
    int m_colLimit;
    int m_rowLimit;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_nesting = 0;
    int m_depth = 0;
    QHash<quint64, int> m_readAt;
};

// A reading error does not escape: the returned program reports its code when run.
FormulaProgram FormulaProgram::compile(const QString& formula, int colLimit, int rowLimit) {
    FormulaProgram program;
    FormulaCompiler(program, colLimit, rowLimit).compile(formula);
    return program;
}

} // namespace corvessa
