// Tool work is never lost silently: saving onto an existing file asks (replace or copy), leaving
// with unsaved changes asks (leave or keep editing), a save or copy with required fields missing
// says so, and a sheet's CSV grows only with cells that hold text.
#include "tool_screen_host.h"

#include "screens/text_generator_tool.h"
#include "screens/spreadsheet_tool.h"
#include "screens/sheet_grid.h"
#include "ui/app_bar.h"
#include "ui/question_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace corvessa;
using toolhost::Host;

namespace {

// Note tool with one template whose body joins the cliente and texto fields. Only cliente is
// required, so leaving it empty triggers the missing-field notices checked below. The tests expect
// its saved file to be nota-breve.txt: the tool code and the template slug, with txt as the
// extension.
const char* kNoteTool = R"({
  "code": "nota", "title": "Nota", "engine": "generator",
  "templates": [{"slug": "breve", "titulo": "Nota breve", "cuerpo": "{cliente}: {texto}",
                 "campos": [{"id": "cliente", "etiqueta": "Cliente", "requerido": true},
                            {"id": "texto", "etiqueta": "Texto"}]}]})";

// Sheet tool with a grid of 6 columns by 20 rows, so cells as far out as F8 exist for the visiting
// test.
const char* kSheetTool = R"({"code": "costos", "title": "Costos", "engine": "spreadsheet", "max_cols": 6, "max_rows": 20})";

// Polls for up to three seconds for a visible QuestionDialog anywhere under the host window. It
// then waits for that dialog to become the active window, so later key clicks and focus checks
// reach it. Returns null if no dialog appeared, which callers turn into a failed QVERIFY.
QuestionDialog* waitQuestion(Host& host) {
    QuestionDialog* q = nullptr;
    // The assignment inside the predicate keeps whatever findChild last returned, so on timeout q
    // can be a dialog that exists but is still hidden.
    testkit::waitUntil([&] { return (q = host.window.findChild<QuestionDialog*>()) && q->isVisible(); }, 3000);
    if (q) QTest::qWaitForWindowActive(q);
    return q;
}

// Focuses first and then sends real key events, so the text arrives the way a user's typing would.
void type(QLineEdit* line, const QString& text) {
    line->setFocus();
    QTest::keyClicks(line, text);
}

// Finds the generator's input for a template field id and casts it to QLineEdit; the result is
// null if that input is some other widget type.
QLineEdit* field(Host& host, const QString& id) {
    return qobject_cast<QLineEdit*>(host.screen->generator()->fieldInput(id)->input());
}

// The spy is armed before save() runs, so an emission made synchronously inside save() is still
// recorded. wait() only reports emissions that happen during the wait, so the isEmpty check
// accepts the earlier case.
bool saveAndWait(Host& host, const std::function<void()>& save) {
    QSignalSpy saved(host.screen->generator(), &GeneradorDeTexto::saved);
    save();
    return saved.wait(5000) || !saved.isEmpty();
}

} // namespace

class TestToolQuestions : public QObject {
    Q_OBJECT
private slots:
    void saveTwiceAsks_data();
    void saveTwiceAsks();
    void missingFieldsInNotices();
    void leaveWithChanges_data();
    void leaveWithChanges();
    void leaveWithoutChangesDoesNotAsk();
    void visitedCellsDoNotGrowTheCsv();
};

// Three answers to the overwrite question. Replace keeps one file holding the second text, copy
// adds a numbered file and keeps the first text, and escape writes nothing new. files is the
// expected name-sorted listing; firstContent is the text expected inside nota-breve.txt at the
// end.
void TestToolQuestions::saveTwiceAsks_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("firstContent");
    QTest::newRow("replace") << "replace" << QStringList{"nota-breve.txt"} << "second";
    QTest::newRow("copy") << "copy" << QStringList{"nota-breve (2).txt", "nota-breve.txt"} << "first";
    QTest::newRow("escape saves nothing") << "escape" << QStringList{"nota-breve.txt"} << "first";
}

void TestToolQuestions::saveTwiceAsks() {
    QFETCH(QString, answer);
    QFETCH(QStringList, files);
    QFETCH(QString, firstContent);
    Host host(toolhost::toolOf(kNoteTool));
    QVERIFY(host.activate());
    GeneradorDeTexto* g = host.screen->generator();
    type(field(host, QStringLiteral("cliente")), QStringLiteral("Ana"));
    type(field(host, QStringLiteral("texto")), QStringLiteral("first"));
    // The first save goes into an output folder with no nota-breve.txt yet, so it must finish
    // without asking.
    QVERIFY(saveAndWait(host, [g] { g->guardar(); }));
    QVERIFY(!host.window.findChild<QuestionDialog*>()); // nothing there yet: no question
    QVERIFY(toolhost::readAll(host.ostrevo(QStringLiteral("nota-breve.txt"))).contains("Ana: first"));

    // Clearing is needed because keyClicks appends, which would give "firstsecond".
    field(host, QStringLiteral("texto"))->clear();
    type(field(host, QStringLiteral("texto")), QStringLiteral("second"));
    // Created before guardar() so that a save emitted right after the answer is not missed.
    QSignalSpy saved(g, &GeneradorDeTexto::saved);
    g->guardar();
    QuestionDialog* q = waitQuestion(host);
    QVERIFY(q);
    QCOMPARE(q->firstButton()->text(), QStringLiteral("Reemplazar"));
    QCOMPARE(q->secondButton()->text(), QStringLiteral("Guardar una copia"));
    QTRY_VERIFY(q->secondButton()->hasFocus()); // Enter keeps the earlier file
    // Each row answers through a different input: a mouse click on replace, Return on the copy
    // button, or Escape on the dialog itself.
    if (answer == QLatin1String("replace")) QTest::mouseClick(q->firstButton(), Qt::LeftButton);
    else if (answer == QLatin1String("copy")) QTest::keyClick(q->secondButton(), Qt::Key_Return);
    else QTest::keyClick(q, Qt::Key_Escape);
    // Only a real answer saves. For escape, the 200 ms wait gives a late save time to appear
    // before the spy is checked as empty.
    if (answer != QLatin1String("escape")) {
        QVERIFY(saved.wait(5000) || !saved.isEmpty());
        QVERIFY(host.notice().startsWith(QStringLiteral("Guardado en ")));
    } else {
        QTest::qWait(200);
        QVERIFY(saved.isEmpty());
    }
    // In the copy row, "nota-breve (2).txt" sorts first because a blank (0x20) comes before a dot
    // (0x2E) when names are compared.
    QCOMPARE(QDir(host.documents.filePath(QStringLiteral("Ostrevo"))).entryList(QDir::Files, QDir::Name), files);
    // In the replace row firstContent is "second", which proves the file was overwritten; in the
    // copy and escape rows the file must still hold "first".
    QVERIFY(toolhost::readAll(host.ostrevo(QStringLiteral("nota-breve.txt"))).contains(firstContent.toUtf8()));
    if (answer == QLatin1String("copy"))
        QVERIFY(toolhost::readAll(host.ostrevo(QStringLiteral("nota-breve (2).txt"))).contains("Ana: second"));
}

// Runs without activate(). cliente stays empty, so copy and save still act, but each appends the
// label of the missing required field to its notice.
void TestToolQuestions::missingFieldsInNotices() {
    Host host(toolhost::toolOf(kNoteTool));
    GeneradorDeTexto* g = host.screen->generator();
    type(field(host, QStringLiteral("texto")), QStringLiteral("hola"));
    g->copy();
    QCOMPARE(host.notice(), QStringLiteral("Documento copiado al portapapeles. Falta lo obligatorio: Cliente"));
    // Saving is not blocked by the missing field: the file is written and the notice ends with the
    // file name followed by the missing list.
    QVERIFY(saveAndWait(host, [g] { g->guardar(); }));
    QVERIFY2(host.notice().endsWith(QStringLiteral("nota-breve.txt. Falta lo obligatorio: Cliente")), qPrintable(host.notice()));
    // Once cliente has text, the missing-field suffix disappears from the copy notice.
    type(field(host, QStringLiteral("cliente")), QStringLiteral("Ana"));
    g->copy();
    QCOMPARE(host.notice(), QStringLiteral("Documento copiado al portapapeles"));
}

// gesture chooses how leaving starts: Escape inside the input, or the app bar's back button. leave
// chooses the answer. Rows that keep editing answer with Escape on the dialog (sheet) or keypad
// Enter on the focused second button (generator).
void TestToolQuestions::leaveWithChanges_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<QString>("gesture");
    QTest::newRow("generator, leave by Escape") << "generator" << true << "escape";
    QTest::newRow("generator, keep editing") << "generator" << false << "escape";
    QTest::newRow("sheet, leave by back button") << "sheet" << true << "button";
    QTest::newRow("sheet, keep editing by Escape in the question") << "sheet" << false << "button";
}

void TestToolQuestions::leaveWithChanges() {
    QFETCH(QString, tool);
    QFETCH(bool, leave);
    QFETCH(QString, gesture);
    Host host(toolhost::toolOf(tool == QLatin1String("sheet") ? kSheetTool : kNoteTool));
    QVERIFY(host.activate());
    // A root below the tool, so there is somewhere to go back to.
    auto* root = new QWidget;
    // opener takes focus before the tool is pushed; after leaving, the test expects focus to
    // return to it.
    auto* opener = new QPushButton(QStringLiteral("Abrir"), root);
    // replaceAll leaves root as the only stack entry, so pushing the tool gives depth 2, which the
    // later depth checks rely on.
    host.root->stack()->replaceAll(root);
    // A fresh screen is built because the stack now holds only root. From here on, host.screen
    // refers to this pushed screen, not to the one Host created.
    host.screen = new HerramientaScreen(nullptr, toolhost::toolOf(tool == QLatin1String("sheet") ? kSheetTool : kNoteTool));
    opener->setFocus();
    host.root->stack()->push(host.screen);
    QLineEdit* input = tool == QLatin1String("sheet") ? host.screen->sheet()->grid()->cellInput(QStringLiteral("B2"))
                                                      : field(host, QStringLiteral("cliente"));
    QVERIFY(input);
    // Typing "12" into cell B2 or into the cliente field must be enough to mark the screen as
    // having unsaved changes.
    type(input, QStringLiteral("12"));
    QVERIFY(host.screen->hasUnsavedChanges());
    if (gesture == QLatin1String("escape")) QTest::keyClick(input, Qt::Key_Escape);
    else QTest::mouseClick(host.screen->bar()->backButton(), Qt::LeftButton);
    QuestionDialog* q = waitQuestion(host);
    QVERIFY(q);
    QCOMPARE(q->firstButton()->text(), QStringLiteral("Salir sin guardar"));
    QCOMPARE(q->secondButton()->text(), QStringLiteral("Seguir editando"));
    QTRY_VERIFY(q->secondButton()->hasFocus());
    // The question is shown while the tool is still on the stack; nothing may pop before it is
    // answered.
    QCOMPARE(host.root->stack()->depth(), 2);
    if (leave) QTest::mouseClick(q->firstButton(), Qt::LeftButton);
    else if (tool == QLatin1String("sheet")) QTest::keyClick(q, Qt::Key_Escape);
    else QTest::keyClick(q->secondButton(), Qt::Key_Enter, Qt::KeypadModifier);
    // Leaving pops back to root (depth 1); keeping on editing leaves both the screen and the typed
    // text in place.
    QTRY_COMPARE(host.root->stack()->depth(), leave ? 1 : 2);
    if (!leave) {
        QCOMPARE(input->text(), QStringLiteral("12"));
        // Either no dialog remains or it is hidden.
        QVERIFY(!host.window.findChild<QuestionDialog*>() || !host.window.findChild<QuestionDialog*>()->isVisible());
    } else {
        // Back where the tool was opened from (the window's focus, given back as it reactivates).
        QTRY_COMPARE(host.window.focusWidget(), static_cast<QWidget*>(opener));
    }
}

// A sheet screen is pushed over a bare root and nothing is typed. Arrow keys only move between
// cells, so Escape must pop at once without asking.
void TestToolQuestions::leaveWithoutChangesDoesNotAsk() {
    Host host(toolhost::toolOf(kSheetTool));
    QVERIFY(host.activate());
    auto* root = new QWidget;
    host.root->stack()->replaceAll(root);
    auto* screen = new HerramientaScreen(nullptr, toolhost::toolOf(kSheetTool));
    host.root->stack()->push(screen);
    // Wandering through cells changes nothing.
    QLineEdit* cell = screen->sheet()->grid()->cellInput(QStringLiteral("A1"));
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_Down);
    // After an arrow key, focus may sit on another cell, so each key goes to whichever widget has
    // focus now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(!screen->hasUnsavedChanges());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(host.root->stack()->depth(), 1);
    QVERIFY(!host.window.findChild<QuestionDialog*>());
}

// The expected CSV "a,\n,d" is two rows of two columns: (a, empty) and (empty, d). Cells that were
// only clicked and left by an arrow key must add no rows or columns.
void TestToolQuestions::visitedCellsDoNotGrowTheCsv() {
    Host host(toolhost::toolOf(kSheetTool));
    HojaDeCalculo* sheet = host.screen->sheet();
    Rejilla* grid = sheet->grid();
    type(grid->cellInput(QStringLiteral("A1")), QStringLiteral("a"));
    type(grid->cellInput(QStringLiteral("B2")), QStringLiteral("d"));
    // F8, E5 and C3 lie beyond B2, and D1 lies to its right on row one, so counting any of them as
    // used would widen or lengthen the CSV.
    for (const char* id : {"F8", "E5", "C3", "D1"}) {
        QLineEdit* cell = grid->cellInput(QString::fromLatin1(id));
        QTest::mouseClick(cell, Qt::LeftButton);
        QTest::keyClick(cell, Qt::Key_Right);
    }
    QCOMPARE(sheet->libro().toCsv(), QStringLiteral("a,\n,d"));
}

QTEST_MAIN(TestToolQuestions)
#include "tst_tool_screen.moc"
