// The document generator screen: steps, typing into the form, the missing box, tones, values kept
// across templates, copy, saving and a failed save, and the keyboard path through the screen.
#include "tool_screen_host.h"

#include "screens/text_generator_tool.h"
#include "screens/tool_parts.h"
#include "ui/app_bar.h"

#include <QLabel>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace corvessa;
using toolhost::Host;

namespace {

// Two templates sharing "cliente", two tones, and one field of every kind.
const char* kLetterTool = R"({
  "code": "presupuesto", "title": "Cartas al cliente", "engine": "generator", "output_ext": "",
  "intro": "Completa los datos.",
  "tones": ["formal", "  ", "cercano"],
  "templates": [
    {"slug": "formal", "titulo": "Carta formal",
     "cuerpo": "[[formal: Estimado|cercano: Hola]] {cliente}:\n\n{{telefono: Tel. {telefono}}}\nMotivo: {motivo}\nFecha: {fecha}\n{detalle}",
     "campos": [
       {"id": "cliente", "etiqueta": "Cliente", "requerido": true, "pista": "Nombre y apellido"},
       {"id": "telefono", "etiqueta": "Teléfono"},
       {"id": "motivo", "etiqueta": "Motivo", "tipo": "select", "requerido": true, "opciones": ["Presupuesto", "Reclamo"]},
       {"id": "fecha", "etiqueta": "Fecha", "tipo": "date"},
       {"id": "detalle", "etiqueta": "Detalle", "tipo": "textarea", "filas": 4},
       {"id": "codigo", "requerido": true}
     ]},
    {"slug": "breve", "titulo": "Nota breve",
     "cuerpo": "{cliente}: {nota}",
     "campos": [
       {"id": "nota", "etiqueta": "Nota", "tipo": "textarea"},
       {"id": "cliente", "etiqueta": "Nombre del cliente", "requerido": true}
     ]}
  ]})";

// Gives the header date the way the screen writes it, from today's date, so header comparisons
// hold on any day.
QString today() { return detail::fechaLarga(QDate::currentDate()); }

// Returns the line edit of the field with this id. It is nullptr when the current template has no
// such field or its input is another kind of widget.
QLineEdit* lineOf(GeneradorDeTexto* g, const QString& id) {
    Campo* c = g->fieldInput(id);
    return c ? qobject_cast<QLineEdit*>(c->input()) : nullptr;
}

// Focuses the input and types at the caret without selecting first, so text is added to what the
// field already holds: "Ana" followed by " Gil" gives "Ana Gil".
void typeInto(QWidget* input, const QString& text) {
    input->setFocus();
    QTest::keyClicks(input, text);
}

// Builds a tool with the given number of templates and tones. Each template has body "x" and one
// text field "a", and the tones are "tono1", "tono2" and so on. The JSON has no "engine" key, yet
// steps expects the generator screen from it.
QString toolJson(int templates, int tones) {
    QStringList t, n;
    for (int i = 0; i < templates; ++i)
        t << QStringLiteral(R"({"slug":"t%1","titulo":"Plantilla %1","cuerpo":"x","campos":[{"id":"a","etiqueta":"A"}]})").arg(i + 1);
    for (int i = 0; i < tones; ++i) n << QStringLiteral("\"tono%1\"").arg(i + 1);
    return QStringLiteral(R"({"code":"c","title":"T","templates":[%1],"tones":[%2]})").arg(t.join(','), n.join(','));
}

} // namespace

// Each slot builds its own Host, so values typed in one test are never seen by the next.
class TestTextGeneratorTool : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void typingFillsTheDocument();
    void missingBox();
    void fieldKinds_data();
    void fieldKinds();
    void toneSwitching();
    void valuesKeptAcrossTemplates();
    void withoutTemplates();
    void copyPutsTheDocumentOnTheClipboard();
    void saveWritesTheDocument();
    void failedSaveKeepsTheTyping_data();
    void failedSaveKeepsTheTyping();
    void keyboardReachesEverything();
};

// A choice step appears only for two or more templates, or two or more tones, since a single
// option leaves nothing to pick. Numbering shifts to match, so the document is step 2, 3 or 4.
void TestTextGeneratorTool::steps_data() {
    QTest::addColumn<int>("templates");
    QTest::addColumn<int>("tones");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("one template, no tones") << 1 << 0 << QStringList{"1. Llena los campos", "2. El documento"};
    QTest::newRow("one template, one tone") << 1 << 1 << QStringList{"1. Llena los campos", "2. El documento"};
    QTest::newRow("two templates, one tone")
        << 2 << 1 << QStringList{"1. Elige la plantilla", "2. Llena los campos", "3. El documento"};
    QTest::newRow("one template, two tones") << 1 << 2 << QStringList{"1. Elige el tono", "2. Llena los campos", "3. El documento"};
    QTest::newRow("two templates, two tones")
        << 2 << 2 << QStringList{"1. Elige la plantilla", "2. Elige el tono", "3. Llena los campos", "4. El documento"};
}

void TestTextGeneratorTool::steps() {
    QFETCH(int, templates);
    QFETCH(int, tones);
    QFETCH(QStringList, steps);
    Host host(toolhost::toolOf(toolJson(templates, tones).toUtf8().constData()));
    GeneradorDeTexto* g = host.screen->generator();
    QVERIFY(g && !host.screen->sheet());
    QCOMPARE(g->stepHeadings(), steps);
    // Chips follow the same rule: there are none for a single template or a single tone.
    QCOMPARE(g->templateChips().size(), templates >= 2 ? templates : 0);
    QCOMPARE(g->toneChips().size(), tones >= 2 ? tones : 0);
    QCOMPARE(host.screen->bar()->title(), QStringLiteral("T"));
}

void TestTextGeneratorTool::typingFillsTheDocument() {
    Host host(toolhost::toolOf(kLetterTool));
    GeneradorDeTexto* g = host.screen->generator();
    // Every document starts with the template title, then a line with the generation date, then a
    // blank line.
    const QString header = QStringLiteral("Carta formal\nGenerado en Ostrevo · ") + today() + QStringLiteral("\n\n");
    // Empty fields show their id in capitals, except the date field, which leaves "Fecha:" bare.
    // The double-brace telefono block is left out while telefono is empty. The default formal tone
    // picks "Estimado" from the bracketed choice.
    QCOMPARE(g->shownDocument(), header + QStringLiteral("Estimado CLIENTE:\n\nMotivo: MOTIVO\nFecha:\nDETALLE"));

    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana Gil"));
    typeInto(lineOf(g, "telefono"), QStringLiteral("555"));
    auto* detalle = qobject_cast<QPlainTextEdit*>(g->fieldInput("detalle")->input());
    detalle->setFocus();
    QTest::keyClicks(detalle, QStringLiteral("Dos latas"));
    // Return in the textarea becomes a line break in the document.
    QTest::keyClick(detalle, Qt::Key_Return);
    QTest::keyClicks(detalle, QStringLiteral("de 4 L"));
    // values() is keyed by field id.
    QCOMPARE(g->values().value("cliente"), QStringLiteral("Ana Gil"));
    QCOMPARE(g->shownDocument(),
             header + QStringLiteral("Estimado Ana Gil:\n\nTel. 555\nMotivo: MOTIVO\nFecha:\nDos latas\nde 4 L"));

    // Erasing a value brings its marker back.
    auto* telefono = lineOf(g, "telefono");
    // Clearing telefono makes its whole double-brace block disappear again, "Tel." included.
    telefono->selectAll();
    QTest::keyClick(telefono, Qt::Key_Backspace);
    QVERIFY(!g->shownDocument().contains(QStringLiteral("Tel.")));
}

void TestTextGeneratorTool::missingBox() {
    Host host(toolhost::toolOf(kLetterTool));
    GeneradorDeTexto* g = host.screen->generator();
    // At the start three required values are missing.
    QVERIFY(g->missingShown());
    // Required fields by label, a field without label by its id; optional ones never.
    QCOMPARE(g->missingLabels(), (QStringList{"Cliente", "Motivo", "codigo"}));

    typeInto(lineOf(g, "cliente"), QStringLiteral("   "));
    QCOMPARE(g->missingLabels(), (QStringList{"Cliente", "Motivo", "codigo"})); // blanks are still blank
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    // Down on the combo, which starts with nothing chosen, picks the first option.
    auto* motivo = qobject_cast<QComboBox*>(g->fieldInput("motivo")->input());
    motivo->setFocus();
    QTest::keyClick(motivo, Qt::Key_Down);
    QCOMPARE(g->values().value("motivo"), QStringLiteral("Presupuesto"));
    // Only the field without a label remains missing, and once it has text the box is hidden.
    QCOMPARE(g->missingLabels(), QStringList{"codigo"});
    typeInto(lineOf(g, "codigo"), QStringLiteral("A-1"));
    QVERIFY(!g->missingShown());
    QVERIFY(g->missingLabels().isEmpty());
}

// Each row pairs one field definition with its expected input class, label, hint, and whether a
// date note is shown. "requerido" adds " *" to the label. An unknown type, a select without
// options, and a one-row textarea all become line edits. A select without "pista" shows "Elige una
// opción".
void TestTextGeneratorTool::fieldKinds_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("dateNote");
    QTest::newRow("text") << QByteArray(R"({"id":"a","etiqueta":"Nombre","pista":"Ana"})") << "QLineEdit" << "Nombre" << "Ana" << false;
    QTest::newRow("required") << QByteArray(R"({"id":"a","etiqueta":"Nombre","requerido":true})") << "QLineEdit" << "Nombre *" << "" << false;
    QTest::newRow("unknown type") << QByteArray(R"({"id":"a","etiqueta":"Mail","tipo":"email"})") << "QLineEdit" << "Mail" << "" << false;
    QTest::newRow("date") << QByteArray(R"({"id":"a","etiqueta":"Fecha","tipo":"date"})") << "QLineEdit" << "Fecha" << "" << true;
    QTest::newRow("select") << QByteArray(R"({"id":"a","etiqueta":"Tipo","tipo":"select","opciones":["x","y"]})") << "QComboBox"
                            << "Tipo" << "Elige una opción" << false;
    QTest::newRow("select with hint") << QByteArray(R"({"id":"a","etiqueta":"Tipo","tipo":"select","pista":"Cuál","opciones":["x"]})")
                                      << "QComboBox" << "Tipo" << "Cuál" << false;
    QTest::newRow("select without options") << QByteArray(R"({"id":"a","etiqueta":"Tipo","tipo":"select"})") << "QLineEdit" << "Tipo"
                                            << "" << false;
    QTest::newRow("textarea") << QByteArray(R"({"id":"a","etiqueta":"Nota","tipo":"textarea","pista":"Algo"})") << "QPlainTextEdit"
                              << "Nota" << "Algo" << false;
    QTest::newRow("textarea of one line") << QByteArray(R"({"id":"a","etiqueta":"Nota","tipo":"textarea","filas":1})") << "QLineEdit"
                                          << "Nota" << "" << false;
}

void TestTextGeneratorTool::fieldKinds() {
    QFETCH(QByteArray, field);
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    QFETCH(bool, dateNote);
    // The body wraps the value in angle brackets, so the end of the document shows exactly what
    // was typed or chosen.
    const QByteArray json = R"({"code":"c","title":"T","templates":[{"slug":"s","cuerpo":"<{a}>","campos":[)" + field + "]}]}";
    Host host(toolhost::toolOf(json.constData()));
    Campo* fieldInput = host.screen->generator()->fieldInput("a");
    QVERIFY(fieldInput);
    // On failure, the message names the class that was actually built.
    QVERIFY2(fieldInput->input()->inherits(kind.toLatin1().constData()), fieldInput->input()->metaObject()->className());
    QCOMPARE(fieldInput->label(), label);
    QString shownHint;
    if (auto* l = qobject_cast<QLineEdit*>(fieldInput->input())) shownHint = l->placeholderText();
    if (auto* a = qobject_cast<QPlainTextEdit*>(fieldInput->input())) shownHint = a->placeholderText();
    if (auto* c = qobject_cast<QComboBox*>(fieldInput->input())) {
        shownHint = c->placeholderText();
        QCOMPARE(c->currentIndex(), -1); // nothing chosen while the value is empty
    }
    QCOMPARE(shownHint, hint);
    bool note = false;
    // The date note is found by its text among the field's ToolText children.
    for (auto* t : fieldInput->findChildren<ToolText*>()) note = note || t->text() == QStringLiteral("Año-mes-día");
    QCOMPARE(note, dateNote);

    // Whatever the input, typing (or choosing) reaches the document.
    QWidget* input = fieldInput->input();
    if (auto* c = qobject_cast<QComboBox*>(input)) {
        c->setFocus();
        // Down picks "x", the first option.
        QTest::keyClick(c, Qt::Key_Down);
        QVERIFY(host.screen->generator()->shownDocument().endsWith(QStringLiteral("<x>")));
    } else {
        typeInto(input, QStringLiteral("hola"));
        QVERIFY(host.screen->generator()->shownDocument().endsWith(QStringLiteral("<hola>")));
    }
}

void TestTextGeneratorTool::toneSwitching() {
    Host host(toolhost::toolOf(kLetterTool));
    GeneradorDeTexto* g = host.screen->generator();
    const auto chips = g->toneChips();
    // Three tones are listed but only two chips are made.
    QCOMPARE(chips.size(), 2); // the blank tone is dropped
    // The first tone is chosen at the start.
    QCOMPARE(g->tone(), QStringLiteral("formal"));
    QVERIFY(chips.at(0)->isSelected() && !chips.at(1)->isSelected());
    QVERIFY(g->shownDocument().contains(QStringLiteral("\n\nEstimado CLIENTE:")));

    // Clicking the second chip moves the selection and swaps the bracketed alternative, so "Hola"
    // replaces "Estimado".
    QTest::mouseClick(chips.at(1), Qt::LeftButton);
    QCOMPARE(g->tone(), QStringLiteral("cercano"));
    QVERIFY(!chips.at(0)->isSelected() && chips.at(1)->isSelected());
    QVERIFY(g->shownDocument().contains(QStringLiteral("\n\nHola CLIENTE:")));
    QVERIFY(!g->shownDocument().contains(QStringLiteral("Estimado")));

    // Clicking the first chip brings the formal greeting back.
    QTest::mouseClick(chips.at(0), Qt::LeftButton);
    QVERIFY(g->shownDocument().contains(QStringLiteral("\n\nEstimado CLIENTE:")));
}

void TestTextGeneratorTool::valuesKeptAcrossTemplates() {
    Host host(toolhost::toolOf(kLetterTool));
    GeneradorDeTexto* g = host.screen->generator();
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    typeInto(lineOf(g, "telefono"), QStringLiteral("555"));

    // The second template lists its fields in its own order, with nota first.
    QTest::mouseClick(g->templateChips().at(1), Qt::LeftButton);
    QCOMPARE(g->templateIndex(), 1);
    QVERIFY(g->templateChips().at(1)->isSelected() && !g->templateChips().at(0)->isSelected());
    QCOMPARE(g->fieldInputs().size(), 2);
    QCOMPARE(g->fieldInputs().at(0)->field().id, QStringLiteral("nota"));
    // cliente keeps "Ana" under the second template's own label. telefono has no input here.
    QCOMPARE(lineOf(g, "cliente")->text(), QStringLiteral("Ana"));
    QCOMPARE(g->fieldInput("cliente")->label(), QStringLiteral("Nombre del cliente *"));
    QVERIFY(!g->fieldInput("telefono"));
    QVERIFY(g->shownDocument().startsWith(QStringLiteral("Nota breve\n")));
    QVERIFY(g->shownDocument().endsWith(QStringLiteral("\n\nAna: NOTA")));
    // Nothing is missing, since cliente, the only required field of this template, already holds
    // "Ana".
    QVERIFY(!g->missingShown());

    // " Gil" is added to "Ana" while the second template is shown.
    typeInto(lineOf(g, "cliente"), QStringLiteral(" Gil"));
    QTest::mouseClick(g->templateChips().at(0), Qt::LeftButton);
    // Back on the first template, both the edited cliente and the telefono value, which the second
    // template lacked, return.
    QCOMPARE(lineOf(g, "cliente")->text(), QStringLiteral("Ana Gil"));
    QCOMPARE(lineOf(g, "telefono")->text(), QStringLiteral("555"));
    QVERIFY(g->shownDocument().contains(QStringLiteral("Estimado Ana Gil:\n\nTel. 555")));
}

void TestTextGeneratorTool::withoutTemplates() {
    Host host(toolhost::toolOf(R"({"code":"c","title":"Vacía","tones":["a","b"]})"));
    GeneradorDeTexto* g = host.screen->generator();
    QVERIFY(g->stepHeadings().isEmpty());
    // Without templates there are no steps, no copy or save buttons and no action bar, only the
    // "SinPlantillas" message.
    QVERIFY(!g->copyButton() && !g->saveButton());
    QVERIFY(!g->findChild<BarraAcciones*>());
    auto* none = g->findChild<ToolText*>(QStringLiteral("SinPlantillas"));
    QVERIFY(none && none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("Esta herramienta no trae plantillas."));
}

void TestTextGeneratorTool::copyPutsTheDocumentOnTheClipboard() {
    Host host(toolhost::toolOf(kLetterTool));
    GeneradorDeTexto* g = host.screen->generator();
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    QTest::mouseClick(g->copyButton(), Qt::LeftButton);
    // The clipboard holds exactly the shown document, header included.
    QCOMPARE(QGuiApplication::clipboard()->text(), g->shownDocument());
    // The notice lists the missing required labels joined by " · ", here Motivo and codigo.
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Estimado Ana:")));
    // Required fields still empty: the notice says which.
    QCOMPARE(host.notice(), QStringLiteral("Documento copiado al portapapeles. Falta lo obligatorio: Motivo · codigo"));
}

void TestTextGeneratorTool::saveWritesTheDocument() {
    Host host(toolhost::toolOf(kLetterTool));
    GeneradorDeTexto* g = host.screen->generator();
    // The trailing space separates the insert below from "Ana".
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana "));
    lineOf(g, "cliente")->insert(QStringLiteral("Ñúñez")); // what an input method delivers
    QSignalSpy saved(g, &GeneradorDeTexto::saved);
    QTest::mouseClick(g->saveButton(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // The file name joins the tool code and the template slug and ends in ".txt", with output_ext
    // empty.
    const QString path = host.ostrevo(QStringLiteral("presupuesto-formal.txt"));
    QCOMPARE(saved.first().at(0).toBool(), true);
    QCOMPARE(saved.first().at(1).toString(), QDir::toNativeSeparators(path));
    // The file holds the shown document as UTF-8, so the accented surname survives the round trip.
    QCOMPARE(QString::fromUtf8(toolhost::readAll(path)), g->shownDocument());
    QCOMPARE(host.notice(), QStringLiteral("Guardado en ") + QDir::toNativeSeparators(path) +
                                QStringLiteral(". Falta lo obligatorio: Motivo · codigo"));

    // The second template saves under its own slug, replacing nothing of the first.
    QTest::mouseClick(g->templateChips().at(1), Qt::LeftButton);
    // The second template saves under its own slug.
    QTest::mouseClick(g->saveButton(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(QString::fromUtf8(toolhost::readAll(host.ostrevo(QStringLiteral("presupuesto-breve.txt")))), g->shownDocument());
    // The first file is still there.
    QVERIFY(QFile::exists(path));
}

void TestTextGeneratorTool::failedSaveKeepsTheTyping_data() {
    QTest::addColumn<QString>("how");
    // There is one row per failure mode that toolhost::failingFolders returns.
    for (const QString& how : toolhost::failingFolders()) QTest::newRow(qPrintable(how)) << how;
}

void TestTextGeneratorTool::failedSaveKeepsTheTyping() {
    QFETCH(QString, how);
    Host host(toolhost::toolOf(kLetterTool));
    GeneradorDeTexto* g = host.screen->generator();
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    auto* detalle = qobject_cast<QPlainTextEdit*>(g->fieldInput("detalle")->input());
    typeInto(detalle, QStringLiteral("Seis latas"));
    // The document is kept from before the failure so it can be compared afterwards.
    const QString before = g->shownDocument();
    // The folder is broken before the spy is made and the save started.
    toolhost::breakDocuments(host, how, QStringLiteral("presupuesto-formal.txt"));

    QSignalSpy saved(g, &GeneradorDeTexto::saved);
    QTest::mouseClick(g->saveButton(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // The folder is restored before any check. A failing check returns from the slot, so this
    // order still leaves the folder usable for the next row.
    toolhost::restoreDocuments(host);
    QCOMPARE(saved.first().at(0).toBool(), false);
    QVERIFY2(host.notice().startsWith(QStringLiteral("No se pudo guardar el archivo: ")), qPrintable(host.notice()));
    // The notice carries a reason after the prefix.
    QVERIFY(host.notice().size() > QStringLiteral("No se pudo guardar el archivo: ").size());
    QCOMPARE(lineOf(g, "cliente")->text(), QStringLiteral("Ana"));
    QCOMPARE(detalle->toPlainText(), QStringLiteral("Seis latas"));
    QCOMPARE(g->values().value("detalle"), QStringLiteral("Seis latas"));
    QCOMPARE(g->shownDocument(), before);
    // No file is left at the target path.
    QVERIFY(!QFileInfo(host.ostrevo(QStringLiteral("presupuesto-formal.txt"))).isFile());
}

void TestTextGeneratorTool::keyboardReachesEverything() {
    Host host(toolhost::toolOf(kLetterTool));
    QVERIFY(host.activate());
    GeneradorDeTexto* g = host.screen->generator();
    QTRY_COMPARE(QApplication::focusWidget(), host.screen->bar()->titleLabel()); // opened on its title
    // The expected Tab order is: back button, title, template chips, tone chips, each field input
    // in form order, the document view, then copy and save.
    QList<QWidget*> expected{host.screen->bar()->backButton(), host.screen->bar()->titleLabel()};
    for (auto* chip : g->templateChips()) expected << chip;
    for (auto* chip : g->toneChips()) expected << chip;
    for (auto* fieldInput : g->fieldInputs()) expected << fieldInput->input();
    expected << g->findChild<DocumentView*>() << g->copyButton() << g->saveButton();

    host.screen->bar()->backButton()->setFocus(Qt::TabFocusReason);
    // The back button is the first stop, so the loop presses Tab one time fewer than the length of
    // the list.
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);

    // Enter on a focused chip chooses it.
    g->toneChips().at(1)->setFocus(Qt::TabFocusReason);
    // Return on a focused tone chip selects it.
    QTest::keyClick(g->toneChips().at(1), Qt::Key_Return);
    QCOMPARE(g->tone(), QStringLiteral("cercano"));
    // And the form still follows the new template's fields after a switch.
    g->templateChips().at(1)->setFocus(Qt::TabFocusReason);
    // Space selects a template chip too, and focus stays on that chip after the form is rebuilt.
    QTest::keyClick(g->templateChips().at(1), Qt::Key_Space);
    QCOMPARE(g->templateIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the tone chips
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Three presses pass the two tone chips and land on the first input of the new template, nota,
    // so the tab order follows the rebuilt form.
    QCOMPARE(QApplication::focusWidget(), g->fieldInputs().at(0)->input());
}

QTEST_MAIN(TestTextGeneratorTool)
#include "tst_text_generator_tool.moc"
