// The spreadsheet: cells A1…A8 take the parts of the input (formulas or values), then every cell
// is recalculated, one is edited again, and the sheet is written as CSV.
#include "fuzz_input.h"
#include "tools/sheet.h"
#include "tools/sheet_formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    const QStringList texts = fuzz::parts(data, size);
    SheetBook book(8, 12);
    for (qsizetype i = 0; i < texts.size() && i < 8; ++i) book.setRaw(QStringLiteral("A%1").arg(i + 1), texts.at(i));
    book.recalcAll();
    book.setQuiet(QStringLiteral("B2"), texts.value(0));
    (void)book.toCsv();
    (void)evaluateFormula(texts.value(0), {}, 8, 12);
    (void)referencias(texts.value(0), 8, 12);
    return 0;
}
