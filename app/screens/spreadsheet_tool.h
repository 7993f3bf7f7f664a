#pragma once
// The spreadsheet's body: the formula list, the sheet tabs with "+ Hoja", and the grid, with
// "Copiar CSV" and "Guardar CSV" in the action bar. The workbook starts from the tool's example
// sheets each time the screen opens and lives only as long as the screen.
#include "data/models.h"
#include "tools/sheet.h"

#include <QPointer>
#include <QWidget>

namespace corvessa {

class ActionButton;
class ChipRow;
class ChoiceChip;
class Rejilla;
class ToolPage;

class HojaDeCalculo : public QWidget {
    Q_OBJECT
public:
    explicit HojaDeCalculo(ToolSpec tool, QWidget* parent = nullptr);

    const ToolSpec& tool() const { return m_tool; }
    const SheetBook& libro() const { return m_libro; }
    // Rows shown: the largest row of any sheet plus 14, within the row limit.
    int filas() const { return m_filas; }
    Rejilla* grid() const { return m_grid; }
    ToolPage* page() const { return m_page; }
    // The sheet tabs, in order (without "+ Hoja").
    QList<ChoiceChip*> sheetTabs() const { return m_sheetTabs; }
    // "+ Hoja", or nullptr while no sheet can be added.
    ChoiceChip* addSheetChip() const;
    ActionButton* copyButton() const { return m_copyButton; }
    ActionButton* saveButton() const { return m_saveButton; }
    QString fileName() const;

    void chooseSheet(int index);
    void addSheetTab();
    void copy();
    void guardar();
    // True while a cell was edited after the last successful save.
    bool hasUnsavedChanges() const { return m_edits != m_savedEdits; }
    // The widget before the first of this body in the Tab order (the bar's back button).
    void setTabLead(QWidget* lead);

signals:
    // After a save has finished, ok or not, while the body still exists.
    void saved(bool ok, const QString& pathOrError);

private:
    int calcularFilas() const;
    bool canAddSheet() const;
    void onEdited(const QString& id, const QString& text);
    void updateSheetTabs();
    void orderTabs();

    ToolSpec m_tool;
    SheetBook m_libro;
    int m_filas = 1;
    int m_edits = 0;
    int m_savedEdits = 0;

    ToolPage* m_page = nullptr;
    ChipRow* m_tabRow = nullptr;
    QList<ChoiceChip*> m_sheetTabs;
    ChoiceChip* m_addSheetChip = nullptr;
    Rejilla* m_grid = nullptr;
    ActionButton* m_copyButton = nullptr;
    ActionButton* m_saveButton = nullptr;
    QPointer<QWidget> m_lead;
};

} // namespace corvessa
