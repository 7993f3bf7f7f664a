/*
 * Keeps a workbook's raw cell texts per sheet and hands the active sheet's calculation to a
 * SheetCalc at the same index in a parallel list. Every operation that reads or edits first calls
 * loadActive, so a sheet's calculation state is filled only when the sheet is first used while
 * active. toCsv writes the active sheet as a table sized by its furthest non-empty cell. Formulas
 * are shown through their stored results, and numbers are written in one form.
 */
#include "tools/sheet.h"

#include "tools/sheet_formula.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace corvessa {

// ---- SheetData ----

QList<SheetData> SheetData::fromTool(const QList<ToolSheet>& sheets) {
    QList<SheetData> out;
    out.reserve(sheets.size());
    for (const ToolSheet& s : sheets) {
        SheetData data(s.name);
        // Cells go through set so that each id enters the insertion order as well as the table.
        for (const auto& [id, text] : s.cells) data.set(id, text);
        out << data;
    }
    return out;
}

void SheetData::set(const QString& id, const QString& text) {
    // Checked before the insert, so only a first write appends the id; rewriting a cell, even with
    // empty text, keeps its place.
    if (!m_raw.contains(id)) m_order << id;
    m_raw.insert(id, text);
}

// ---- SheetBook ----

SheetBook::SheetBook(int colLimit, int rowLimit, QList<SheetData> sheets)
    : m_colLimit(colLimit), m_rowLimit(rowLimit), m_sheets(std::move(sheets)) {
    // addSheet appends the sheet and its calculation state together, so both lists have the same
    // length.
    if (m_sheets.isEmpty()) {
        addSheet(QStringLiteral("Hoja 1"));
        return;
    }
    // One fresh calculation state per sheet; only the active first sheet is loaded and calculated
    // now.
    m_calcs.assign(std::size_t(m_sheets.size()), SheetCalc(m_colLimit, m_rowLimit));
    recalcAll();
}

// Sheets that are never opened are never read.
void SheetBook::loadActive() {
    // Each sheet is loaded once; later texts reach its calculation through setText or edit, not
    // through another load.
    if (!calc().loaded()) calc().load(activeSheet());
}

void SheetBook::addSheet(const QString& name) {
    m_sheets << SheetData(name);
    m_calcs.emplace_back(m_colLimit, m_rowLimit);
    m_active = int(m_sheets.size()) - 1;
    recalcAll();
}

void SheetBook::setActive(int index) {
    // An out-of-range index keeps the current sheet and skips the recalculation.
    if (index < 0 || index >= m_sheets.size()) return;
    m_active = index;
    recalcAll();
}

QString SheetBook::raw(const QString& id) const { return m_sheets.at(m_active).raw(id); }

void SheetBook::setRaw(const QString& id, const QString& text) {
    loadActive();
    // The text goes to both the sheet's table and its calculation state, keeping the two in step.
    m_sheets[m_active].set(id, text);
    calc().setText(id, text);
}

CellResult SheetBook::result(const QString& id) const {
    const CellResult* r = calc().result(id);
    // A cell with no stored result, such as one never written, reads as the default empty result.
    return r ? *r : CellResult();
}

void SheetBook::recalc(const QString& id) {
    loadActive();
    calc().recalc(id);
}

void SheetBook::recalcAll() {
    loadActive();
    calc().recalcAll();
}

QStringList SheetBook::setQuiet(const QString& id, const QString& text) {
    loadActive();
    m_sheets[m_active].set(id, text);
    return calc().edit(id, text);
}

QStringList SheetBook::depsOf(const QString& id) {
    loadActive();
    return calc().depsOf(id);
}

QStringList SheetBook::dependentsOf(const QString& id) {
    loadActive();
    return calc().dependentsOf(id);
}

namespace {

// The text of a cell in a CSV of the given style, before quoting: a formula's result, a number in
// the one form of the file, anything else as typed.
QString csvText(const QString& raw, const CellResult& shown, CsvStyle style) {
    // Results other than numbers are written exactly as displayed.
    if (shown.kind != CellKind::Number) return shown.display;
    const QString typed = raw.trimmed();
    // Raw text led by a capital letter, such as "A5", is kept as typed.
    if (!typed.isEmpty() && typed.front() >= QLatin1Char('A') && typed.front() <= QLatin1Char('Z')) return raw;
    QString text = detail::numero(std::get<double>(shown.value));
    // The point from detail::numero becomes a decimal comma only in the Spanish style.
    if (style == CsvStyle::SpanishSpreadsheet) text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

QString SheetBook::toCsv(CsvStyle style) const {
    const bool spanish = style == CsvStyle::SpanishSpreadsheet;
    const QChar separator = spanish ? QLatin1Char(';') : QLatin1Char(',');
    const SheetData& sheet = activeSheet();
    int maxRow = 0, maxCol = 0;
    // The bounds come from entries only, so the table always starts at A1, even when the top rows
    // are blank.
    for (const QString& id : sheet.ids()) {
        const auto ref = parseRef(id);
        // Entries beyond the sheet size are never shown; leaving them out also keeps a stray id
        // such as ZZZ999999 from producing billions of empty fields.
        if (!ref || ref->col > m_colLimit || ref->row > m_rowLimit) continue;
        // A cell that was only visited, or emptied again, holds no text and widens nothing.
        if (sheet.raw(id).isEmpty()) continue;
        maxRow = std::max(maxRow, ref->row);
        maxCol = std::max(maxCol, ref->col);
    }
    QStringList rows;
    for (int r = 1; r <= maxRow; ++r) {
        QStringList fields;
        for (int c = 1; c <= maxCol; ++c) {
            const QString id = cellId(c, r);
            const QString raw = sheet.raw(id);
            // The raw text decides the path: a formula takes its stored result, a plain number its
            // own parsed value, and anything else goes out as typed.
            const CellResult parsed = parseCell(raw);
            QString field = parsed.kind == CellKind::Formula ? csvText(raw, result(id), style)
                          : parsed.kind == CellKind::Number  ? csvText(raw, parsed, style)
                                                              : raw;
            if (field.contains(QLatin1Char('"')) || field.contains(separator) || field.contains(QLatin1Char('\n')) ||
                field.contains(QLatin1Char('\r'))) {
                field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
            }
            fields << field;
        }
        rows << fields.join(separator);
    }
    // Rows are joined with line feeds, with none after the last, so an empty plain sheet gives the
    // empty text.
    const QString csv = rows.join(QLatin1Char('\n'));
    // The byte-order mark is added as a character; encoding the text to bytes is left to the
    // caller.
    return spanish ? QChar(0xFEFF) + csv : csv;
}

} // namespace corvessa
