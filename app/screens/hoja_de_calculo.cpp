/*
 * Shows a tool's workbook as an editable grid under its intro and its list of formulas, with a tab
 * chip per sheet and an action bar to copy or save it as CSV. m_libro holds every sheet. The grid
 * reports each edit through alEditar, which stores it in m_libro and repaints only the results it
 * reports as changed. The tab chips switch or add sheets and then redraw the grid. Every stored
 * edit bumps m_ediciones, and a successful save records the count it started from, so the two
 * counts show whether anything is unsaved.
 */
#include "screens/hoja_de_calculo.h"

#include "screens/rejilla.h"
#include "screens/tool_parts.h"
#include "tools/file_names.h"
#include "tools/sheet_cells.h"
#include "ui/accessibility.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// Wide enough for the default ten columns of the grid next to the page margins.
constexpr int sheetColumnWidth = 1180;
// Empty rows kept below the last row any sheet uses, so there is room to type past the data.
constexpr int extraRows = 14;

QFont headingFont() { return TextStyles::font(17, QFont::ExtraBold); }

} // namespace

HojaDeCalculo::HojaDeCalculo(ToolSpec tool, QWidget* parent)
    : QWidget(parent), m_tool(std::move(tool)), m_libro(m_tool.colLimit(), m_tool.rowLimit(), SheetData::fromTool(m_tool.sheets)) {
    setObjectName(QStringLiteral("HojaDeCalculo"));
    // Computed before the grid is created, because the grid is built with this row count.
    m_filas = calcularFilas();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_page = new ToolPage(sheetColumnWidth, this);
    outer->addWidget(m_page, 1);
    QVBoxLayout* col = m_page->column();
    QWidget* page = m_page->columnWidget();

    if (QWidget* intro = makeIntro(m_tool.intro, page)) {
        col->addSpacing(Gap::s);
        col->addWidget(intro);
    }
    if (!m_tool.formulaFunctions.isEmpty()) {
        col->addSpacing(22);
        auto* heading = new ToolText(QStringLiteral("Fórmulas disponibles"), headingFont(), Palette::ink, 1.0, page);
        heading->setObjectName(QStringLiteral("FormulasTitulo"));
        col->addWidget(heading);
        col->addSpacing(8);
        for (const QString& entry : std::as_const(m_tool.formulaFunctions)) {
            auto* line = new ToolText(QStringLiteral("· ") + entry, TextStyles::font(14), Palette::secondaryGrey, 1.45, page);
            line->setObjectName(QStringLiteral("Formula"));
            col->addWidget(line);
            col->addSpacing(2);
        }
    }
    // Gap::s when neither the intro nor the formula list is shown; 24 after either of them.
    col->addSpacing(m_tool.intro.isEmpty() && m_tool.formulaFunctions.isEmpty() ? Gap::s : 24);
    col->addWidget(new ToolText(QStringLiteral("La hoja"), headingFont(), Palette::ink, 1.0, page));
    col->addSpacing(10);

    m_fichas = new ChipRow(page);
    m_fichas->setObjectName(QStringLiteral("PestanasHoja"));
    // The add chip goes in first; sheet tabs are later inserted at their own index, so it always
    // stays last in the row.
    m_agregar = new ChoiceChip(QStringLiteral("+ Hoja"));
    m_agregar->setObjectName(QStringLiteral("AgregarHoja"));
    connect(m_agregar, &QAbstractButton::clicked, this, &HojaDeCalculo::agregarHoja);
    m_fichas->addChip(m_agregar);
    col->addWidget(m_fichas);
    col->addSpacing(14);

    m_rejilla = new Rejilla(m_libro.colLimit(), m_filas, page);
    connect(m_rejilla, &Rejilla::editada, this, &HojaDeCalculo::alEditar);
    col->addWidget(m_rejilla);
    col->addStretch(1);

    auto* bar = new BarraAcciones(this);
    m_copiar = bar->addButton(ActionButton::Outlined, QStringLiteral("content_copy"), QStringLiteral("Copiar CSV"));
    m_spanishSave = bar->addButton(ActionButton::Outlined, QStringLiteral("save"), QStringLiteral("Para Excel en español"));
    m_spanishSave->setToolTip(QStringLiteral("Guarda la hoja con punto y coma y coma decimal, como la abre una hoja de "
                                             "cálculo en español"));
    m_guardar = bar->addButton(ActionButton::Filled, QStringLiteral("save"), QStringLiteral("Guardar CSV"));
    connect(m_copiar, &QPushButton::clicked, this, &HojaDeCalculo::copiar);
    connect(m_spanishSave, &QPushButton::clicked, this, &HojaDeCalculo::saveForSpanishSpreadsheet);
    connect(m_guardar, &QPushButton::clicked, this, &HojaDeCalculo::guardar);
    outer->addWidget(bar);

    // Tabs first, then the grid's content, then the Tab chain, which takes in the grid's inputs.
    actualizarPestanas();
    m_rejilla->mostrar(m_libro);
    ordenarTab();
}

// _calcularFilas: the largest row named by any sheet (at least 1), plus 14, within the limit.
int HojaDeCalculo::calcularFilas() const {
    // Ids that parseRef rejects are skipped. For example, a largest row of 7 gives 7 + 14 = 21
    // rows, but a row limit of 10 gives 10. The sum is done in 64 bits so a huge row number cannot
    // overflow.
    int largest = 1;
    for (int i = 0; i < m_libro.sheetCount(); ++i)
        for (const QString& id : m_libro.sheet(i).ids())
            if (const auto ref = parseRef(id)) largest = std::max(largest, ref->row);
    return int(std::min<qint64>(qint64(largest) + extraRows, m_libro.rowLimit()));
}

// A maxSheets of zero or less allows no added sheets.
bool HojaDeCalculo::puedeAgregar() const { return m_tool.maxSheets > 0 && m_libro.sheetCount() < m_tool.maxSheets; }

// Null while the chip is hidden, that is, once no more sheets may be added.
ChoiceChip* HojaDeCalculo::chipAgregar() const { return m_agregar->isHidden() ? nullptr : m_agregar; }

QString HojaDeCalculo::nombreArchivo() const { return sheetFileName(m_tool); }

QString HojaDeCalculo::spanishFileName() const {
    return safeFileName(m_tool.code + QStringLiteral("-excel.csv"), QStringLiteral("hoja-excel.csv"));
}

// Tabs are added in place (never rebuilt), so the chip that was pressed is never deleted under
// its own click.
void HojaDeCalculo::actualizarPestanas() {
    // Only sheets that have no chip yet get one. The index is captured by value, so each chip
    // keeps selecting its own sheet.
    while (m_pestanas.size() < m_libro.sheetCount()) {
        const int index = int(m_pestanas.size());
        auto* chip = new ChoiceChip(m_libro.sheet(index).name());
        chip->setObjectName(QStringLiteral("PestanaHoja"));
        access::setRole(chip, QAccessible::PageTab); // the sheet shown is the checked tab
        connect(chip, &QAbstractButton::clicked, this, [this, index] { elegirHoja(index); });
        m_fichas->insertChip(index, chip);
        m_pestanas << chip;
    }
    for (int i = 0; i < m_pestanas.size(); ++i) m_pestanas.at(i)->setSelected(i == m_libro.active());
    const bool wasFocused = m_agregar->hasFocus();
    m_agregar->setVisible(puedeAgregar());
    // The add chip hides itself once the limit is reached; if it had the focus, the focus moves to
    // the active tab instead of being lost.
    if (wasFocused && m_agregar->isHidden()) m_pestanas.at(m_libro.active())->setFocus(Qt::TabFocusReason);
    m_fichas->relayout();
}

void HojaDeCalculo::elegirHoja(int index) {
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= m_libro.sheetCount()) return;
    m_libro.setActive(index); // recalculates the sheet, also when it already was the active one
    actualizarPestanas();
    m_rejilla->mostrar(m_libro);
}

void HojaDeCalculo::agregarHoja() {
    if (!puedeAgregar()) return;
    // Named after the count that follows the addition: with two sheets, the new one is "Hoja 3".
    m_libro.addSheet(QStringLiteral("Hoja %1").arg(m_libro.sheetCount() + 1));
    // The grid is resized only when the new sheet changes the needed row count.
    const int filas = calcularFilas();
    if (filas != m_filas) {
        m_filas = filas;
        m_rejilla->setRows(m_filas);
    }
    actualizarPestanas();
    m_rejilla->mostrar(m_libro);
    // The new tab chip has to join the Tab chain.
    ordenarTab();
}

// Every change of a cell's text stores the whole text; a cell merely visited (clicked into or
// crossed with the arrows) stores nothing.
void HojaDeCalculo::alEditar(const QString& id, const QString& text) {
    if (m_libro.raw(id) == text) return; // nothing new to store
    // Counts stored edits; save() compares this against m_edicionesGuardadas.
    ++m_ediciones;
    const QStringList changed = m_libro.setQuiet(id, text);
    // Only the cells whose ids setQuiet returned are refreshed.
    m_rejilla->mostrarResultados(changed, m_libro);
}

void HojaDeCalculo::copiar() {
    copiarAlPortapapeles(this, m_libro.toCsv(), QStringLiteral("Hoja copiada al portapapeles"));
}

void HojaDeCalculo::guardar() { save(nombreArchivo(), CsvStyle::Plain); }

void HojaDeCalculo::saveForSpanishSpreadsheet() { save(spanishFileName(), CsvStyle::SpanishSpreadsheet); }

void HojaDeCalculo::save(const QString& fileName, CsvStyle style) {
    // The count is taken when the save starts, so edits made before the callback runs still count
    // as unsaved.
    const int saving = m_ediciones;
    guardarArchivo(this, fileName, m_libro.toCsv(style), [this, saving](const Result<QString>& r) {
        if (r.ok()) m_edicionesGuardadas = saving;
        // Carries the saved path on success and the error text on failure.
        emit guardado(r.ok(), r.ok() ? r.value() : r.error());
    });
}

void HojaDeCalculo::ordenarTab() {
    // Tab order: the bar's back button, the sheet tabs, the add chip, the grid's inputs, then the
    // three action buttons.
    QList<QWidget*> chain{m_lead};
    for (ChoiceChip* chip : std::as_const(m_pestanas)) chain << chip;
    chain << m_agregar;
    chain << m_rejilla->entradas();
    chain << m_copiar << m_spanishSave << m_guardar;
    encadenarTab(chain);
}

void HojaDeCalculo::setTabLead(QWidget* lead) {
    // The chain is rebuilt right away so the new lead takes effect.
    m_lead = lead;
    ordenarTab();
}

} // namespace corvessa
