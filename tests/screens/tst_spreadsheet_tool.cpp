// The spreadsheet screen: rows shown, typing into cells recalculates their dependents, result
// lines, sheet tabs with "+ Hoja", CSV copy and save, a failed save, and moving with the keyboard.
#include "tool_screen_host.h"
#include "ui/question_dialog.h"

#include "screens/spreadsheet_tool.h"
#include "screens/sheet_grid.h"
#include "screens/tool_parts.h"
#include "tools/sheet.h"
#include "ui/app_bar.h"

#include <QLabel>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace corvessa;
using toolhost::Host;

namespace {

// Example sheet "Obra" that several tests below trace through. A1 is 2, B1 = A1*3 gives 6, C1 =
// B1+1 gives 7, D2 divides B1 by zero, and A3 is plain text. The last used row is therefore 3 and
// the last used column D, and max_sheets 3 leaves room for two more sheets.
const char* kCostsSheet = R"json({
  "code": "costos", "title": "Costos", "engine": "spreadsheet", "max_sheets": 3,
  "intro": "Carga los valores.",
  "formula_functions": ["SUMA(rango)", "SI(condición; sí; no)"],
  "example": {"sheets": [{"name": "Obra", "cells": {"A1": "2", "B1": "=A1*3", "C1": "=B1+1", "A3": "Pintura", "D2": "=B1/0"}}]}
})json";

// Builds a minimal spreadsheet tool with one sheet named "Uno" and no formula list or intro. The
// cells argument is pasted unquoted between the braces of the cells object, so callers pass ready
// JSON pairs such as "A1":"1". An empty string gives a sheet with no cells.
QString sheetJson(int maxSheets, int maxRows, const QString& cells) {
    return QStringLiteral(R"({"code":"h","title":"H","engine":"spreadsheet","max_sheets":%1,"max_rows":%2,"example":{"sheets":[{"name":"Uno","cells":{%3}}]}})")
        .arg(maxSheets)
        .arg(maxRows)
        .arg(cells);
}

// Replaces the whole text of a cell by typing, as a person would.
void typeCell(CellInput* cell, const QString& text) {
    // Focus is given with a Tab reason so the input reacts the way it does when a keyboard user
    // reaches it.
    cell->setFocus(Qt::TabFocusReason);
    // Selecting everything first lets the typed text replace the cell instead of being added to
    // it, the same as after a Tab into the cell.
    cell->selectAll(); // typing replaces the whole text, like after a Tab into the cell
    // keyClicks with an empty string sends no key at all, so Delete is the key that clears the
    // selected text and fires the edit.
    if (text.isEmpty()) QTest::keyClick(cell, Qt::Key_Delete);
    else QTest::keyClicks(cell, text);
}

// Lists each tab's text, with a trailing "*" on the selected one. One comparison then checks both
// the names and which sheet is active, for example "Uno*" for a fresh tool.
QStringList tabNames(HojaDeCalculo* h) {
    QStringList out;
    for (auto* chip : h->sheetTabs()) out << chip->text() + (chip->isSelected() ? QStringLiteral("*") : QString());
    return out;
}

} // namespace

// Each slot builds its own Host from a JSON tool, so cells and tabs typed in one test never carry
// into the next.
class TestSpreadsheetTool : public QObject {
    Q_OBJECT

private slots:
    void rowsShown_data();
    void rowsShown();
    void layoutOfTheScreen();
    void editingRecalculatesDependents();
    void resultLines_data();
    void resultLines();
    void sheetTabs_data();
    void sheetTabs();
    void tabsSwitchTheInputs();
    void copyCsv();
    void saveCsv();
    void failedSaveKeepsTheCells_data();
    void failedSaveKeepsTheCells();
    void keyboardMovesBetweenCells();
};

// Every row here fits one pattern: the last used row plus 14, never below 15, and cut to max_rows
// when that is above zero. A40 gives 54, cut to 50. C3 gives 17. No cells gives 15. B3 under a
// limit of 10 gives 10. a9 gives 23, while "foo" and "A0" are not taken as cell ids.
void TestSpreadsheetTool::rowsShown_data() {
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("rows");
    QTest::newRow("row 40 of 50") << 50 << R"("A40":"1")" << 50;
    QTest::newRow("up to row 3") << 50 << R"("A1":"1","C3":"=A1")" << 17;
    QTest::newRow("no cells") << 0 << QString() << 15;
    QTest::newRow("small limit") << 10 << R"("B3":"x")" << 10;
    QTest::newRow("lower-case ids count, other keys do not") << 50 << R"("a9":"1","foo":"2","A0":"3","A2":"3")" << 23;
}

void TestSpreadsheetTool::rowsShown() {
    QFETCH(int, maxRows);
    QFETCH(QString, cells);
    QFETCH(int, rows);
    // Only max_rows and the cells vary here; the sheet limit stays at 0.
    Host host(toolhost::toolOf(sheetJson(0, maxRows, cells).toUtf8().constData()));
    HojaDeCalculo* h = host.screen->sheet();
    // The spreadsheet engine gives a sheet screen and no generator.
    QVERIFY(h && !host.screen->generator());
    QCOMPARE(h->filas(), rows);
    QCOMPARE(h->grid()->rows(), rows);
    // Cells are addressed 1-based as (row, column) across ten columns. The last row at column 10
    // exists, but one row past it and an eleventh column do not.
    QVERIFY(h->grid()->cellInput(rows, 10));
    QVERIFY(!h->grid()->cellInput(rows + 1, 1));
    QVERIFY(!h->grid()->cellInput(1, 11));
}

void TestSpreadsheetTool::layoutOfTheScreen() {
    Host host(toolhost::toolOf(kCostsSheet));
    HojaDeCalculo* h = host.screen->sheet();
    QCOMPARE(host.screen->bar()->title(), QStringLiteral("Costos"));
    QStringList formulas;
    // Formula lines are found by the object name "Formula". They keep the order of
    // formula_functions, each prefixed with "· ".
    for (auto* t : h->findChildren<ToolText*>(QStringLiteral("Formula"))) formulas << t->text();
    QCOMPARE(formulas, (QStringList{"· SUMA(rango)", "· SI(condición; sí; no)"}));
    QVERIFY(h->findChild<ToolText*>(QStringLiteral("FormulasTitulo")));
    Rejilla* grid = h->grid();
    // The grid always has ten columns, A to J, however few the example uses.
    QCOMPARE(grid->columns(), 10);
    QCOMPARE(grid->area()->height(), Rejilla::areaHeight); // 17 rows do not fit in 460 pixels
    // The inner widget is taller than the fixed area, so the rows scroll instead of making the
    // screen grow.
    QVERIFY(grid->area()->widget()->height() > Rejilla::areaHeight);
    QCOMPARE(grid->cellInput("A3")->text(), QStringLiteral("Pintura"));
    QCOMPARE(grid->cellInput("B1")->text(), QStringLiteral("=A1*3")); // inputs show the raw text
    QCOMPARE(grid->cellInput("B1")->height(), Rejilla::rowHeight);

    // Without formulas or intro the list and its heading are left out.
    Host bare(toolhost::toolOf(sheetJson(0, 0, QString()).toUtf8().constData()));
    // sheetJson adds neither formula_functions nor intro, so both the "FormulasTitulo" heading and
    // the "Intro" widget must be absent.
    QVERIFY(!bare.screen->sheet()->findChild<ToolText*>(QStringLiteral("FormulasTitulo")));
    QVERIFY(!bare.screen->sheet()->findChild<QWidget*>(QStringLiteral("Intro")));
}

void TestSpreadsheetTool::editingRecalculatesDependents() {
    Host host(toolhost::toolOf(kCostsSheet));
    HojaDeCalculo* h = host.screen->sheet();
    Rejilla* grid = h->grid();
    // Starting results from kCostsSheet: B1 = 2*3 = 6 and C1 = 6+1 = 7.
    QCOMPARE(grid->resultLine("B1"), QStringLiteral("6"));
    QCOMPARE(grid->resultLine("C1"), QStringLiteral("7"));

    // Changing A1 to 5 flows down the chain to B1 = 15 and C1 = 16. The workbook's raw text for A1
    // follows the typing.
    typeCell(grid->cellInput("A1"), QStringLiteral("5"));
    QCOMPARE(h->libro().raw("A1"), QStringLiteral("5"));
    QCOMPARE(grid->resultLine("B1"), QStringLiteral("15"));
    QCOMPARE(grid->resultLine("C1"), QStringLiteral("16"));
    QCOMPARE(grid->resultLine("A1"), QString()); // a number cell has no line under it

    // A new formula typed into an empty cell, then changed into text.
    typeCell(grid->cellInput("E5"), QStringLiteral("=SUMA(A1:C1)"));
    // SUMA over A1:C1 adds 5 + 15 + 16 = 36.
    QCOMPARE(grid->resultLine("E5"), QStringLiteral("36"));
    // "1,5" is read with a decimal comma. B1 becomes 4.5, C1 becomes 5.5, and E5 becomes 1.5 + 4.5
    // + 5.5 = 11.5, shown with a point.
    typeCell(grid->cellInput("A1"), QStringLiteral("1,5"));
    QCOMPARE(grid->resultLine("E5"), QStringLiteral("11.5"));
    // Replacing the formula with text removes its result line.
    typeCell(grid->cellInput("E5"), QStringLiteral("total"));
    QCOMPARE(grid->resultLine("E5"), QString());
}

// Every input is typed into G7 of an empty sheet, so "=G7" refers to itself and gives a cycle, and
// K1 lies past the ten columns. Only formulas get a result line, and blanks before "=" are
// allowed. Text that merely looks like an error gets none, and neither does a plain number. SI
// with a false test and no else branch yields an empty line.
void TestSpreadsheetTool::resultLines_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("error");
    QTest::newRow("number") << "=2*21" << "42" << false;
    QTest::newRow("text") << "='a'+'b'" << "ab" << false;
    QTest::newRow("truth") << "=1<2" << "VERDADERO" << false;
    QTest::newRow("division by zero") << "=1/0" << "#DIV/0" << true;
    QTest::newRow("outside the sheet") << "=K1" << "#REF" << true;
    QTest::newRow("unknown function") << "=FOO(1)" << "#NOMBRE" << true;
    QTest::newRow("cycle") << "=G7" << "#CICLO" << true;
    QTest::newRow("blanks before =") << "  =3" << "3" << false;
    QTest::newRow("empty result") << "=SI(0;1)" << "" << false;
    QTest::newRow("typed error is not a formula") << "#REF" << "" << false;
    QTest::newRow("plain number") << "12" << "" << false;
}

void TestSpreadsheetTool::resultLines() {
    QFETCH(QString, input);
    QFETCH(QString, line);
    QFETCH(bool, error);
    Host host(toolhost::toolOf(sheetJson(0, 0, QString()).toUtf8().constData()));
    Rejilla* grid = host.screen->sheet()->grid();
    typeCell(grid->cellInput("G7"), input);
    QCOMPARE(grid->resultLine("G7"), line);
    // The colour is checked only when a line is shown: red for error results, navy for any other.
    if (!line.isEmpty()) QCOMPARE(grid->resultColor("G7"), error ? Palette::red : Palette::navy);
}

// No "+ Hoja" chip is offered when max_sheets is zero, negative, or already met by the single
// example sheet. With a limit of 3, two presses add "Hoja 2" and then "Hoja 3", and each new sheet
// takes the selection.
void TestSpreadsheetTool::sheetTabs_data() {
    QTest::addColumn<int>("maxSheets");
    QTest::addColumn<QStringList>("afterEachAdd"); // tabs after each press of "+ Hoja"
    QTest::newRow("no sheets may be added") << 0 << QStringList{};
    QTest::newRow("negative limit") << -2 << QStringList{};
    QTest::newRow("limit already reached") << 1 << QStringList{};
    QTest::newRow("up to three") << 3 << QStringList{"Uno,Hoja 2*", "Uno,Hoja 2,Hoja 3*"};
}

void TestSpreadsheetTool::sheetTabs() {
    QFETCH(int, maxSheets);
    QFETCH(QStringList, afterEachAdd);
    // A1 is filled on the first sheet, so an empty A1 on each new sheet proves the grid switched
    // sheets.
    Host host(toolhost::toolOf(sheetJson(maxSheets, 0, R"("A1":"1")").toUtf8().constData()));
    HojaDeCalculo* h = host.screen->sheet();
    QCOMPARE(tabNames(h), QStringList{"Uno*"});
    for (const QString& expected : afterEachAdd) {
        // The chip must exist and be visible before each press. After each press the active sheet
        // index must be the last one.
        QVERIFY(h->addSheetChip() && h->addSheetChip()->isVisible());
        QTest::mouseClick(h->addSheetChip(), Qt::LeftButton);
        QCOMPARE(tabNames(h).join(','), expected);
        QCOMPARE(h->libro().active(), h->libro().sheetCount() - 1);
        QCOMPARE(h->grid()->cellInput("A1")->text(), QString()); // the new sheet is empty
    }
    // Once the limit is reached, addSheetChip returns null, while the "AgregarHoja" chip stays
    // among the children, hidden.
    QVERIFY(!h->addSheetChip());
    QVERIFY(!h->findChild<ChoiceChip*>(QStringLiteral("AgregarHoja"))->isVisible());
}

void TestSpreadsheetTool::tabsSwitchTheInputs() {
    Host host(toolhost::toolOf(kCostsSheet));
    HojaDeCalculo* h = host.screen->sheet();
    // One grid serves every sheet. Switching tabs reloads its inputs and result lines from the
    // active sheet, so this pointer stays valid throughout.
    Rejilla* grid = h->grid();
    // A1 = 4 on "Obra" before the new sheet is added, so B1 there becomes 12.
    typeCell(grid->cellInput("A1"), QStringLiteral("4"));
    QTest::mouseClick(h->addSheetChip(), Qt::LeftButton);
    // The new sheet starts empty: B1 has neither text nor a result.
    QCOMPARE(grid->cellInput("B1")->text(), QString());
    QCOMPARE(grid->resultLine("B1"), QString());
    typeCell(grid->cellInput("A1"), QStringLiteral("=10/4"));
    QCOMPARE(grid->resultLine("A1"), QStringLiteral("2.5"));

    QTest::mouseClick(h->sheetTabs().at(0), Qt::LeftButton);
    QCOMPARE(tabNames(h), (QStringList{"Obra*", "Hoja 2"}));
    QCOMPARE(grid->cellInput("A1")->text(), QStringLiteral("4"));
    // Back on "Obra", A1 is still 4 and B1 = 4*3 = 12. A1 holds a number, so it shows no line.
    QCOMPARE(grid->resultLine("B1"), QStringLiteral("12"));
    QCOMPARE(grid->resultLine("A1"), QString());
    // Edits now go to the first sheet, and the second keeps its own.
    typeCell(grid->cellInput("A1"), QStringLiteral("1"));
    // A1 = 1 gives B1 = 3 and C1 = 3+1 = 4, on the first sheet only.
    QCOMPARE(grid->resultLine("C1"), QStringLiteral("4"));
    QTest::mouseClick(h->sheetTabs().at(1), Qt::LeftButton);
    // The second sheet kept its own formula and its result of 10/4.
    QCOMPARE(grid->cellInput("A1")->text(), QStringLiteral("=10/4"));
    QCOMPARE(grid->resultLine("A1"), QStringLiteral("2.5"));
}

void TestSpreadsheetTool::copyCsv() {
    Host host(toolhost::toolOf(kCostsSheet));
    HojaDeCalculo* h = host.screen->sheet();
    QTest::mouseClick(h->copyButton(), Qt::LeftButton);
    // The CSV covers rows 1 to 3 and columns A to D, which is the used range. Cells give their
    // computed values, so D2 appears as "#DIV/0". Empty cells keep their commas, giving four
    // fields on every line.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2,6,7,\n,,,#DIV/0\nPintura,,,"));
    QCOMPARE(host.notice(), QStringLiteral("Hoja copiada al portapapeles"));
}

void TestSpreadsheetTool::saveCsv() {
    Host host(toolhost::toolOf(R"({"code":"costos","title":"C","engine":"spreadsheet",
        "example":{"sheets":[{"name":"Hoja","cells":{"A1":"5","B2":"=A1*2","C1":"a,b"}}]}})"));
    HojaDeCalculo* h = host.screen->sheet();
    // The saved signal carries success as its first argument and the native path as its second.
    QSignalSpy saved(h, &HojaDeCalculo::saved);
    QTest::mouseClick(h->saveButton(), Qt::LeftButton);
    // The save is awaited through the signal, for at most ten seconds.
    QVERIFY(saved.wait(10000));
    // The expected file name is the tool code plus ".csv", in the folder host.ostrevo resolves.
    const QString path = host.ostrevo(QStringLiteral("costos.csv"));
    QCOMPARE(saved.first().at(1).toString(), QDir::toNativeSeparators(path));
    // The file has two rows of three columns. "a,b" is quoted because it holds a comma, B2 = 5*2 =
    // 10, and there is no newline after the last row.
    QCOMPARE(toolhost::readAll(path), QByteArray("5,,\"a,b\"\n,10,"));
    QCOMPARE(host.notice(), QStringLiteral("Guardado en ") + QDir::toNativeSeparators(path));

    // An edit with a quote, saved again: the file is there, so the save asks; replaced on request.
    typeCell(h->grid()->cellInput("A1"), QStringLiteral("5\" de ancho"));
    // The file now exists, so this second save asks before writing.
    QTest::mouseClick(h->saveButton(), Qt::LeftButton);
    QuestionDialog* question = nullptr;
    // The dialog is searched for on the host window until it appears.
    QVERIFY(testkit::waitUntil([&] { return (question = host.window.findChild<QuestionDialog*>()) != nullptr; }));
    // The first button replaces the existing file.
    QTest::mouseClick(question->firstButton(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // The quote inside A1 is doubled and the whole field quoted. B2 now multiplies text by 2,
    // which gives "#ERROR".
    QCOMPARE(toolhost::readAll(path), QByteArray("\"5\"\" de ancho\",,\"a,b\"\n,#ERROR,"));
}

void TestSpreadsheetTool::failedSaveKeepsTheCells_data() {
    QTest::addColumn<QString>("how");
    // There is one row per failure mode that toolhost::failingFolders returns, each named after
    // its mode.
    for (const QString& how : toolhost::failingFolders()) QTest::newRow(qPrintable(how)) << how;
}

void TestSpreadsheetTool::failedSaveKeepsTheCells() {
    QFETCH(QString, how);
    Host host(toolhost::toolOf(kCostsSheet));
    HojaDeCalculo* h = host.screen->sheet();
    // A1 = 9 is set before the failure, so B1 must still read 27 after it.
    typeCell(h->grid()->cellInput("A1"), QStringLiteral("9"));
    // The documents folder is broken in the chosen way before the spy is made and the save
    // started.
    toolhost::breakDocuments(host, how, QStringLiteral("costos.csv"));
    QSignalSpy saved(h, &HojaDeCalculo::saved);
    QTest::mouseClick(h->saveButton(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // The folder is restored right after the signal and before any check. A failing check returns
    // from the slot, so this order still leaves the folder usable for the next row.
    toolhost::restoreDocuments(host);
    // A false first argument means the save failed. The typed value, its dependent result and the
    // workbook entry must all stay as they were.
    QCOMPARE(saved.first().at(0).toBool(), false);
    QVERIFY2(host.notice().startsWith(QStringLiteral("No se pudo guardar el archivo: ")), qPrintable(host.notice()));
    QCOMPARE(h->grid()->cellInput("A1")->text(), QStringLiteral("9"));
    QCOMPARE(h->grid()->resultLine("B1"), QStringLiteral("27"));
    QCOMPARE(h->libro().raw("A1"), QStringLiteral("9"));
}

void TestSpreadsheetTool::keyboardMovesBetweenCells() {
    Host host(toolhost::toolOf(kCostsSheet));
    // The window is activated so that real keyboard focus can be checked.
    QVERIFY(host.activate());
    HojaDeCalculo* h = host.screen->sheet();
    Rejilla* grid = h->grid();

    // Opened, the focus is on the tool's title, a heading; Tab from the back button visits the
    // title, the tabs, "+ Hoja", the grid once (at its current cell) and then leaves it for the
    // action bar; the arrows move inside the grid.
    QTRY_COMPARE(QApplication::focusWidget(), host.screen->bar()->titleLabel());
    host.screen->bar()->backButton()->setFocus(Qt::TabFocusReason);
    // Five Tab presses are compared with this list. The grid takes a single stop at its current
    // cell, A1 here, rather than one stop per cell.
    QList<QWidget*> expected{host.screen->bar()->titleLabel(), h->sheetTabs().at(0), h->addSheetChip(), grid->cellInput("A1"), h->copyButton()};
    QList<QWidget*> visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);

    // Enter commits the typing and moves down; the arrows move between cells.
    QVERIFY(grid->focusCell(1, 2));
    grid->cellInput("B1")->selectAll(); // typing replaces the cell, as after Tab reached it
    QTest::keyClicks(grid->cellInput("B1"), QStringLiteral("=A1+1"));
    // Return commits "=A1+1". With A1 = 2, B1 becomes 3 and C1 = B1+1 becomes 4, and focus drops
    // to B2.
    QTest::keyClick(grid->cellInput("B1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), grid->cellInput("B2"));
    QCOMPARE(grid->resultLine("B1"), QStringLiteral("3"));
    QCOMPARE(grid->resultLine("C1"), QStringLiteral("4"));
    // Up and Down step between B1 and B2.
    QTest::keyClick(grid->cellInput("B2"), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), grid->cellInput("B1"));
    QTest::keyClick(grid->cellInput("B1"), Qt::Key_Down);
    QTest::keyClick(grid->cellInput("B2"), Qt::Key_Right); // an empty cell: the caret is at its end
    QCOMPARE(QApplication::focusWidget(), grid->cellInput("C2"));
    // Left goes back from C2 to B2.
    QTest::keyClick(grid->cellInput("C2"), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), grid->cellInput("B2"));

    // Moving down past the rows area scrolls the row into view.
    for (int i = 0; i < 15; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    CellInput* low = grid->cellInput("B17");
    QCOMPARE(QApplication::focusWidget(), low);
    // B17's top, mapped into viewport coordinates, must leave the whole cell inside the viewport.
    // The scroll bar must also have moved off zero.
    const int y = low->mapTo(grid->area()->viewport(), QPoint(0, 0)).y();
    QVERIFY(y >= 0 && y + low->height() <= grid->area()->viewport()->height());
    QVERIFY(grid->area()->verticalScrollBar()->value() > 0);

    // Any cell leads on to the action bar in one step, and names what it shows.
    QCOMPARE(grid->cellInput("B1")->accessibleName(), QStringLiteral("B1, 3, fórmula =A1+1"));
    // This is J17, the last cell. Tab from it goes to the copy button, and the next Tab goes to
    // the save button.
    grid->cellInput(17, 10)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h->copyButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h->saveButton());
}

QTEST_MAIN(TestSpreadsheetTool)
#include "tst_spreadsheet_tool.moc"
