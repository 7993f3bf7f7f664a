#pragma once
// A formula read once into a small postfix program, so that a cell whose text has not changed is
// never lexed or parsed again. Running the program performs the same operations in the same order
// as reading and evaluating the text from left to right: a text that stops reading at some point
// compiles to the operations before that point followed by the failure, so an error met earlier
// (a division by zero before a stray parenthesis) still wins.
#include "tools/sheet_cells.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace corvessa {

class FormulaProgram {
public:
    // Reads a formula (one leading "=" ignored) for a sheet of colLimit × rowLimit. Never throws.
    static FormulaProgram compile(const QString& formula, int colLimit, int rowLimit);

    // The distinct cells the program reads, in order of first read (all inside the sheet).
    const std::vector<CellRef>& reads() const { return m_reads; }

    // Runs the program. The value of reads()[i] is values[where[i]], or the empty text when
    // where[i] is negative. Never throws.
    CellResult run(const CellValue* values, const int* where) const;

    enum class Op : std::uint8_t { Number, Text, Cell, Range, Neg, Pos, Add, Sub, Mul, Div, Pow, Compare, Call, Fail };
    enum class Cmp : std::uint8_t { Eq, Ne, Lt, Gt, Le, Ge };
    enum class Fn : std::uint8_t { Suma, Promedio, Contar, Producto, Redondear, Maximo, Minimo, Raiz, Potencia, Abs, Si, Unknown };
    struct Instr {
        Op op = Op::Fail;
        std::uint8_t sub = 0; // Cmp or Fn
        int a = 0;            // text index, read index, range start, argument count, error text index
        int b = 0;            // range length
        double number = 0;
    };

private:
    friend class FormulaCompiler;
    friend class FormulaMachine;

    std::vector<Instr> m_code;
    std::vector<QString> m_texts;   // quoted texts and error codes
    std::vector<CellRef> m_reads;
    std::vector<int> m_rangeReads;  // read indices of range cells, row by row
    int m_maxStack = 0;
};

} // namespace corvessa
