/*
 * Builds the spreadsheet body in one page column: an optional intro and formula list, a row of
 * sheet tabs ending in "+ Hoja", the grid, and an action bar that copies or saves the workbook as
 * CSV. The workbook m_libro holds all the data. The tab chips, the grid's row count and the Tab
 * chain are derived from it, and updateSheetTabs, setRows, display and orderTabs refresh them
 * after each change. Cell edits come back from the grid through onEdited, which counts them so the
 * count can be compared with the one recorded by the last successful save.
 */
#include "screens/spreadsheet_tool.h"

#include "screens/sheet_grid.h"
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
// Named so calcularFilas and the row count documented in the header stay the same number.
constexpr int extraRows = 14;

QFont headingFont() { return TextStyles::font(17, QFont::ExtraBold); }

} // namespace

HojaDeCalculo::HojaDeCalculo(ToolSpec tool, QWidget* parent)
    : QWidget(parent), m_tool(std::move(tool)), m_libro(m_tool.colLimit(), m_tool.rowLimit(), SheetData::fromTool(m_tool.sheets)) {
    setObjectName(QStringLiteral("HojaDeCalculo"));
    // The row count has to be known before the grid is made below, because the grid is created
    // with it.
    m_filas = calcularFilas();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_page = new ToolPage(sheetColumnWidth, this);
    outer->addWidget(m_page, 1);
    QVBoxLayout* col = m_page->column();
    QWidget* page = m_page->columnWidget();

    // The intro block and the space above it are added only when makeIntro returns a widget.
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
    // The gap above the sheet heading is Gap::s when neither intro text nor formulas were given,
    // and 24 otherwise.
    col->addSpacing(m_tool.intro.isEmpty() && m_tool.formulaFunctions.isEmpty() ? Gap::s : 24);
    col->addWidget(new ToolText(QStringLiteral("La hoja"), headingFont(), Palette::ink, 1.0, page));
    col->addSpacing(10);

    m_tabRow = new ChipRow(page);
    m_tabRow->setObjectName(QStringLiteral("PestanasHoja"));
    // "+ Hoja" goes into the row first, and sheet tabs are later inserted by index in front of it,
    // so it stays after the tabs.
    m_addSheetChip = new ChoiceChip(QStringLiteral("+ Hoja"));
    m_addSheetChip->setObjectName(QStringLiteral("AgregarHoja"));
    connect(m_addSheetChip, &QAbstractButton::clicked, this, &HojaDeCalculo::addSheetTab);
    m_tabRow->addChip(m_addSheetChip);
    col->addWidget(m_tabRow);
    col->addSpacing(14);

    // The column count is taken once from the workbook's limit; only the row count changes later,
    // through setRows.
    m_grid = new Rejilla(m_libro.colLimit(), m_filas, page);
    connect(m_grid, &Rejilla::edited, this, &HojaDeCalculo::onEdited);
    col->addWidget(m_grid);
    col->addStretch(1);

    auto* bar = new BarraAcciones(this);
    m_copyButton = bar->addButton(ActionButton::Outlined, QStringLiteral("content_copy"), QStringLiteral("Copiar CSV"));
    m_saveButton = bar->addButton(ActionButton::Filled, QStringLiteral("save"), QStringLiteral("Guardar CSV"));
    connect(m_copyButton, &QPushButton::clicked, this, &HojaDeCalculo::copy);
    connect(m_saveButton, &QPushButton::clicked, this, &HojaDeCalculo::guardar);
    outer->addWidget(bar);

    // The tab chips have to exist before orderTabs puts them into the Tab chain.
    updateSheetTabs();
    m_grid->display(m_libro);
    orderTabs();
}

// _calcularFilas: the largest row named by any sheet (at least 1), plus 14, within the limit.
int HojaDeCalculo::calcularFilas() const {
    int largest = 1;
    for (int i = 0; i < m_libro.sheetCount(); ++i)
        for (const QString& id : m_libro.sheet(i).ids())
            if (const auto ref = parseRef(id)) largest = std::max(largest, ref->row);
    // The sum is taken in 64 bits so a very large row cannot overflow before the clamp. With a
    // largest row of 6 and a limit of 1000 the result is 20; with a largest row of 995 it is 1000.
    return int(std::min<qint64>(qint64(largest) + extraRows, m_libro.rowLimit()));
}

// A maxSheets of zero or less allows no new sheet at all.
bool HojaDeCalculo::canAddSheet() const { return m_tool.maxSheets > 0 && m_libro.sheetCount() < m_tool.maxSheets; }

// The chip is hidden by updateSheetTabs whenever canAddSheet is false.
ChoiceChip* HojaDeCalculo::addSheetChip() const { return m_addSheetChip->isHidden() ? nullptr : m_addSheetChip; }

QString HojaDeCalculo::fileName() const { return sheetFileName(m_tool); }

// Tabs are added in place (never rebuilt), so the chip that was pressed is never deleted under
// its own click.
void HojaDeCalculo::updateSheetTabs() {
    // Only sheets beyond the existing tabs get a chip, and tabs keep their positions, so the index
    // each click lambda captures keeps naming the same sheet.
    while (m_sheetTabs.size() < m_libro.sheetCount()) {
        const int index = int(m_sheetTabs.size());
        auto* chip = new ChoiceChip(m_libro.sheet(index).name());
        chip->setObjectName(QStringLiteral("PestanaHoja"));
        access::setRole(chip, QAccessible::PageTab); // the sheet shown is the checked tab
        connect(chip, &QAbstractButton::clicked, this, [this, index] { chooseSheet(index); });
        m_tabRow->insertChip(index, chip);
        m_sheetTabs << chip;
    }
    // Only the active sheet's tab is shown as selected.
    for (int i = 0; i < m_sheetTabs.size(); ++i) m_sheetTabs.at(i)->setSelected(i == m_libro.active());
    // When the sheet limit has just been reached and "+ Hoja" had focus, hiding it would drop
    // keyboard focus, so focus moves to the active sheet's tab.
    const bool wasFocused = m_addSheetChip->hasFocus();
    m_addSheetChip->setVisible(canAddSheet());
    if (wasFocused && m_addSheetChip->isHidden()) m_sheetTabs.at(m_libro.active())->setFocus(Qt::TabFocusReason);
    m_tabRow->relayout();
}

void HojaDeCalculo::chooseSheet(int index) {
    // Out-of-range indexes are ignored.
    if (index < 0 || index >= m_libro.sheetCount()) return;
    m_libro.setActive(index); // recalculates the sheet, also when it already was the active one
    updateSheetTabs();
    m_grid->display(m_libro);
}

void HojaDeCalculo::addSheetTab() {
    if (!canAddSheet()) return;
    // A new sheet is named after its position: with two sheets, the new one is "Hoja 3".
    m_libro.addSheet(QStringLiteral("Hoja %1").arg(m_libro.sheetCount() + 1));
    // The grid is resized only when the row count actually changes.
    const int filas = calcularFilas();
    if (filas != m_filas) {
        m_filas = filas;
        m_grid->setRows(m_filas);
    }
    updateSheetTabs();
    m_grid->display(m_libro);
    // The new tab has to join the Tab chain.
    orderTabs();
}

// Every change of a cell's text stores the whole text; a cell merely visited (clicked into or
// crossed with the arrows) stores nothing.
void HojaDeCalculo::onEdited(const QString& id, const QString& text) {
    // An unchanged text is not counted, so it does not make hasUnsavedChanges true.
    if (m_libro.raw(id) == text) return; // nothing new to store
    ++m_edits;
    // setQuiet returns the ids whose shown results changed, and only those cells are redrawn.
    const QStringList changed = m_libro.setQuiet(id, text);
    m_grid->displayResults(changed, m_libro);
}

void HojaDeCalculo::copy() {
    copiarAlPortapapeles(this, m_libro.toCsv(), QStringLiteral("Hoja copiada al portapapeles"));
}

void HojaDeCalculo::guardar() {
    // The count is captured when the save starts. Edits made while the save runs keep m_edits
    // ahead of it, so the sheet still counts as unsaved afterwards.
    const int saving = m_edits;
    saveToFile(this, fileName(), m_libro.toCsv(), [this, saving](const Result<QString>& r) {
        if (r.ok()) m_savedEdits = saving;
        emit saved(r.ok(), r.ok() ? r.value() : r.error());
    });
}

void HojaDeCalculo::orderTabs() {
    // The order is lead widget, each sheet tab, "+ Hoja", the grid's inputs, then Copy and Save.
    // m_lead stays null until setTabLead sets it.
    QList<QWidget*> chain{m_lead};
    for (ChoiceChip* chip : std::as_const(m_sheetTabs)) chain << chip;
    chain << m_addSheetChip;
    chain << m_grid->inputs();
    chain << m_copyButton << m_saveButton;
    chainTabs(chain);
}

void HojaDeCalculo::setTabLead(QWidget* lead) {
    m_lead = lead;
    orderTabs();
}

} // namespace corvessa
