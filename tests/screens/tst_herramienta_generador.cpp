// The document generator screen: steps, typing into the form, the missing box, tones, values kept
// across templates, copy, saving and a failed save, and the keyboard path through the screen.
#include "tool_screen_host.h"

#include "screens/generador_de_texto.h"
#include "screens/tool_parts.h"
#include "ui/app_bar.h"

#include <QLabel>
#include <QAbstractItemView>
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
const char* kCarta = R"({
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

// The date text the generator puts in the document header, computed the same way so the expected
// header matches on any day.
QString today() { return detail::fechaLarga(QDate::currentDate()); }

// Returns the QLineEdit of the field with that id. It returns nullptr when the template has no
// such field, or when the field's input is another kind, such as a combo box or a plain text edit.
QLineEdit* lineOf(GeneradorDeTexto* g, const QString& id) {
    Campo* c = g->campo(id);
    return c ? qobject_cast<QLineEdit*>(c->input()) : nullptr;
}

// Gives the input focus before sending keys, as a user would. The keys are added at the cursor, so
// existing text is kept: typing " Gil" after "Ana" gives "Ana Gil".
void typeInto(QWidget* input, const QString& text) {
    input->setFocus();
    QTest::keyClicks(input, text);
}

// Builds a minimal tool. It has N templates named t1…tN, each with body "x" and one field "a", and
// M tones named tono1…tonoM. For example, toolJson(2, 1) yields two templates and the tones
// ["tono1"].
QString toolJson(int templates, int tones) {
    QStringList t, n;
    for (int i = 0; i < templates; ++i)
        t << QStringLiteral(R"({"slug":"t%1","titulo":"Plantilla %1","cuerpo":"x","campos":[{"id":"a","etiqueta":"A"}]})").arg(i + 1);
    for (int i = 0; i < tones; ++i) n << QStringLiteral("\"tono%1\"").arg(i + 1);
    return QStringLiteral(R"({"code":"c","title":"T","templates":[%1],"tones":[%2]})").arg(t.join(','), n.join(','));
}

} // namespace

class TestHerramientaGenerador : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void typingFillsTheDocument();
    void missingBox();
    void fieldKinds_data();
    void fieldKinds();
    void dropDownOptionsLookEnabled();
    void toneSwitching();
    void valuesKeptAcrossTemplates();
    void withoutTemplates();
    void copyPutsTheDocumentOnTheClipboard();
    void saveWritesTheDocument();
    void failedSaveKeepsTheTyping_data();
    void failedSaveKeepsTheTyping();
    void keyboardReachesEverything();
};

// A step for choosing the template appears only with two or more templates, and a step for
// choosing the tone only with two or more tones. The remaining steps are renumbered, so two of
// each give four steps.
void TestHerramientaGenerador::steps_data() {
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

void TestHerramientaGenerador::steps() {
    QFETCH(int, templates);
    QFETCH(int, tones);
    QFETCH(QStringList, steps);
    // toolOf builds the tool screen from the JSON. A tool with the generator engine must show the
    // generator and no hoja.
    Host host(toolhost::toolOf(toolJson(templates, tones).toUtf8().constData()));
    GeneradorDeTexto* g = host.screen->generador();
    QVERIFY(g && !host.screen->hoja());
    QCOMPARE(g->pasos(), steps);
    // Chips are built only when there is a real choice. One template or one tone yields no chips
    // at all.
    QCOMPARE(g->chipsPlantilla().size(), templates >= 2 ? templates : 0);
    QCOMPARE(g->chipsTono().size(), tones >= 2 ? tones : 0);
    QCOMPARE(host.screen->bar()->title(), QStringLiteral("T"));
}

void TestHerramientaGenerador::typingFillsTheDocument() {
    Host host(toolhost::toolOf(kCarta));
    GeneradorDeTexto* g = host.screen->generador();
    // The header is the template's title, then a line with the generation date, then a blank line
    // before the body.
    const QString header = QStringLiteral("Carta formal\nGenerado en Ostrevo · ") + today() + QStringLiteral("\n\n");
    // Before any typing, each empty text or select field shows its id in capitals as a marker. The
    // empty date shows nothing after "Fecha:". The {{telefono: …}} block drops out entirely. The
    // default formal tone picks "Estimado".
    QCOMPARE(g->documento(), header + QStringLiteral("Estimado CLIENTE:\n\nMotivo: MOTIVO\nFecha:\nDETALLE"));

    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana Gil"));
    typeInto(lineOf(g, "telefono"), QStringLiteral("555"));
    auto* detalle = qobject_cast<QPlainTextEdit*>(g->campo("detalle")->input());
    detalle->setFocus();
    QTest::keyClicks(detalle, QStringLiteral("Dos latas"));
    // Return inside the plain text edit inserts a line break, which reaches the document
    // unchanged.
    QTest::keyClick(detalle, Qt::Key_Return);
    QTest::keyClicks(detalle, QStringLiteral("de 4 L"));
    // valores maps each field id to its current text; the document is rebuilt from these values.
    QCOMPARE(g->valores().value("cliente"), QStringLiteral("Ana Gil"));
    QCOMPARE(g->documento(),
             header + QStringLiteral("Estimado Ana Gil:\n\nTel. 555\nMotivo: MOTIVO\nFecha:\nDos latas\nde 4 L"));

    // Erasing a value brings its marker back.
    auto* telefono = lineOf(g, "telefono");
    // Selecting all and pressing Backspace empties telefono. The whole conditional block then
    // vanishes, its "Tel." prefix included.
    telefono->selectAll();
    QTest::keyClick(telefono, Qt::Key_Backspace);
    QVERIFY(!g->documento().contains(QStringLiteral("Tel.")));
}

void TestHerramientaGenerador::missingBox() {
    Host host(toolhost::toolOf(kCarta));
    GeneradorDeTexto* g = host.screen->generador();
    // The box of missing fields is visible from the start, because required fields are empty.
    QVERIFY(g->faltaVisible());
    // Required fields by label, a field without label by its id; optional ones never.
    QCOMPARE(g->faltantes(), (QStringList{"Cliente", "Motivo", "codigo"}));

    // Three spaces count as empty, so the list is unchanged.
    typeInto(lineOf(g, "cliente"), QStringLiteral("   "));
    QCOMPARE(g->faltantes(), (QStringList{"Cliente", "Motivo", "codigo"})); // blanks are still blank
    // The keys are added after the three spaces already there. The value is padded but no longer
    // blank, so Cliente leaves the list.
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    auto* motivo = qobject_cast<QComboBox*>(g->campo("motivo")->input());
    motivo->setFocus();
    // Down on a combo with nothing chosen selects the first option, which fills motivo.
    QTest::keyClick(motivo, Qt::Key_Down);
    QCOMPARE(g->valores().value("motivo"), QStringLiteral("Presupuesto"));
    QCOMPARE(g->faltantes(), QStringList{"codigo"});
    // Filling the last required field both hides the box and empties the list.
    typeInto(lineOf(g, "codigo"), QStringLiteral("A-1"));
    QVERIFY(!g->faltaVisible());
    QVERIFY(g->faltantes().isEmpty());
}

// Each row gives the field JSON, the expected input class, the label, the placeholder and whether
// the "Año-mes-día" note appears. The rows show several rules. A required field adds " *" to its
// label. An unknown tipo, a select without options, and a textarea of one row all fall back to a
// line edit. A select without pista gets a default hint.
void TestHerramientaGenerador::fieldKinds_data() {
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

void TestHerramientaGenerador::fieldKinds() {
    QFETCH(QByteArray, field);
    QFETCH(QString, kind);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    QFETCH(bool, dateNote);
    // Wraps the field in a one-template tool whose body is "<{a}>". The end of the document then
    // shows exactly the field's current value.
    const QByteArray json = R"({"code":"c","title":"T","templates":[{"slug":"s","cuerpo":"<{a}>","campos":[)" + field + "]}]}";
    Host host(toolhost::toolOf(json.constData()));
    Campo* campo = host.screen->generador()->campo("a");
    QVERIFY(campo);
    // inherits tests the class by name through the meta-object. On failure the message names the
    // class actually built.
    QVERIFY2(campo->input()->inherits(kind.toLatin1().constData()), campo->input()->metaObject()->className());
    QCOMPARE(campo->label(), label);
    QString shownHint;
    if (auto* l = qobject_cast<QLineEdit*>(campo->input())) shownHint = l->placeholderText();
    if (auto* a = qobject_cast<QPlainTextEdit*>(campo->input())) shownHint = a->placeholderText();
    if (auto* c = qobject_cast<QComboBox*>(campo->input())) {
        shownHint = c->placeholderText();
        QCOMPARE(c->currentIndex(), -1); // nothing chosen while the value is empty
    }
    QCOMPARE(shownHint, hint);
    bool note = false;
    // Looks for the date note among the field's ToolText children by its exact text.
    for (auto* t : campo->findChildren<ToolText*>()) note = note || t->text() == QStringLiteral("Año-mes-día");
    QCOMPARE(note, dateNote);

    // Whatever the input, typing (or choosing) reaches the document.
    QWidget* input = campo->input();
    if (auto* c = qobject_cast<QComboBox*>(input)) {
        c->setFocus();
        // Down picks the first option, "x", which must then appear in the document.
        QTest::keyClick(c, Qt::Key_Down);
        QVERIFY(host.screen->generador()->documento().endsWith(QStringLiteral("<x>")));
    } else {
        typeInto(input, QStringLiteral("hola"));
        QVERIFY(host.screen->generador()->documento().endsWith(QStringLiteral("<hola>")));
    }
}

void TestHerramientaGenerador::dropDownOptionsLookEnabled() {
    Host host(toolhost::toolOf(kCarta));
    // The window must be active for the popup to open and be exposed, so that it can be grabbed.
    QVERIFY(host.activate());
    auto* combo = qobject_cast<QComboBox*>(host.screen->generador()->campo(QStringLiteral("motivo"))->input());
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), -1); // the hint shows, in faint grey
    // The options in the open list are drawn in ink, not in the hint's grey.
    combo->showPopup();
    QWidget* popup = combo->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Grabs only the list view of the popup, not the combo itself, whose placeholder is grey.
    const QImage shot = combo->view()->grab().toImage();
    int darkest = 255;
    // Takes the darkest grey level over every pixel. Options drawn only in the faint hint grey
    // would leave it high and fail the check below.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    // The popup is closed before the check, so a failure does not leave it open for later tests.
    combo->hidePopup();
    QVERIFY2(darkest < 90, qPrintable(QString::number(darkest)));
}

void TestHerramientaGenerador::toneSwitching() {
    Host host(toolhost::toolOf(kCarta));
    GeneradorDeTexto* g = host.screen->generador();
    const auto chips = g->chipsTono();
    QCOMPARE(chips.size(), 2); // the blank tone is dropped
    // The first non-blank tone is the default, and its chip starts selected.
    QCOMPARE(g->tono(), QStringLiteral("formal"));
    QVERIFY(chips.at(0)->isSelected() && !chips.at(1)->isSelected());
    // The [[formal: …|cercano: …]] alternative is resolved by the current tone.
    QVERIFY(g->documento().contains(QStringLiteral("\n\nEstimado CLIENTE:")));

    // Clicking a tone chip selects it, deselects the other and rebuilds the document at once.
    QTest::mouseClick(chips.at(1), Qt::LeftButton);
    QCOMPARE(g->tono(), QStringLiteral("cercano"));
    QVERIFY(!chips.at(0)->isSelected() && chips.at(1)->isSelected());
    QVERIFY(g->documento().contains(QStringLiteral("\n\nHola CLIENTE:")));
    QVERIFY(!g->documento().contains(QStringLiteral("Estimado")));

    // Switching back restores the formal wording.
    QTest::mouseClick(chips.at(0), Qt::LeftButton);
    QVERIFY(g->documento().contains(QStringLiteral("\n\nEstimado CLIENTE:")));
}

// Values are kept by field id across templates. cliente typed in the first template appears in the
// second, although its label and its position differ there.
void TestHerramientaGenerador::valuesKeptAcrossTemplates() {
    Host host(toolhost::toolOf(kCarta));
    GeneradorDeTexto* g = host.screen->generador();
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    typeInto(lineOf(g, "telefono"), QStringLiteral("555"));

    QTest::mouseClick(g->chipsPlantilla().at(1), Qt::LeftButton);
    QCOMPARE(g->plantilla(), 1);
    QVERIFY(g->chipsPlantilla().at(1)->isSelected() && !g->chipsPlantilla().at(0)->isSelected());
    // "breve" lists nota before cliente, so the form follows the template's own order of campos.
    QCOMPARE(g->campos().size(), 2);
    QCOMPARE(g->campos().at(0)->field().id, QStringLiteral("nota"));
    QCOMPARE(lineOf(g, "cliente")->text(), QStringLiteral("Ana"));
    QCOMPARE(g->campo("cliente")->label(), QStringLiteral("Nombre del cliente *"));
    // The second template has no telefono field, yet the value typed earlier returns when the
    // first template is chosen again.
    QVERIFY(!g->campo("telefono"));
    QVERIFY(g->documento().startsWith(QStringLiteral("Nota breve\n")));
    QVERIFY(g->documento().endsWith(QStringLiteral("\n\nAna: NOTA")));
    // In "breve" the only required field is cliente, which is already filled, so the box hides.
    QVERIFY(!g->faltaVisible());

    // Text typed while the second template is shown is appended to "Ana" and carries back to the
    // first template.
    typeInto(lineOf(g, "cliente"), QStringLiteral(" Gil"));
    QTest::mouseClick(g->chipsPlantilla().at(0), Qt::LeftButton);
    QCOMPARE(lineOf(g, "cliente")->text(), QStringLiteral("Ana Gil"));
    QCOMPARE(lineOf(g, "telefono")->text(), QStringLiteral("555"));
    QVERIFY(g->documento().contains(QStringLiteral("Estimado Ana Gil:\n\nTel. 555")));
}

void TestHerramientaGenerador::withoutTemplates() {
    // The tool has two tones but no templates key. It gets no steps, no copy or save buttons, no
    // action bar, and only the "SinPlantillas" note.
    Host host(toolhost::toolOf(R"({"code":"c","title":"Vacía","tones":["a","b"]})"));
    GeneradorDeTexto* g = host.screen->generador();
    QVERIFY(g->pasos().isEmpty());
    QVERIFY(!g->botonCopiar() && !g->botonGuardar());
    QVERIFY(!g->findChild<BarraAcciones*>());
    auto* none = g->findChild<ToolText*>(QStringLiteral("SinPlantillas"));
    QVERIFY(none && none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("Esta herramienta no trae plantillas."));
}

void TestHerramientaGenerador::copyPutsTheDocumentOnTheClipboard() {
    Host host(toolhost::toolOf(kCarta));
    GeneradorDeTexto* g = host.screen->generador();
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    // Copy puts the current document on the clipboard even with required fields empty. The notice
    // then adds the missing labels, joined with " · ".
    QTest::mouseClick(g->botonCopiar(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), g->documento());
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Estimado Ana:")));
    // Required fields still empty: the notice says which.
    QCOMPARE(host.notice(), QStringLiteral("Documento copiado al portapapeles. Falta lo obligatorio: Motivo · codigo"));
}

void TestHerramientaGenerador::saveWritesTheDocument() {
    Host host(toolhost::toolOf(kCarta));
    GeneradorDeTexto* g = host.screen->generador();
    // The trailing space stays part of the value. insert then adds non-ASCII text without key
    // events, and the saved file, read back as UTF-8, must still match the document.
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana "));
    lineOf(g, "cliente")->insert(QStringLiteral("Ñúñez")); // what an input method delivers
    // guardado carries a success flag and the native path. It may arrive after the click returns,
    // hence the spy's wait of up to ten seconds.
    QSignalSpy saved(g, &GeneradorDeTexto::guardado);
    QTest::mouseClick(g->botonGuardar(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // The file name is the tool's code and the template's slug joined by a hyphen, with .txt while
    // output_ext is empty: "presupuesto" and "formal" give presupuesto-formal.txt.
    const QString path = host.ostrevo(QStringLiteral("presupuesto-formal.txt"));
    QCOMPARE(saved.first().at(0).toBool(), true);
    // The path in the signal uses native separators; the notice below uses the same form.
    QCOMPARE(saved.first().at(1).toString(), QDir::toNativeSeparators(path));
    QCOMPARE(QString::fromUtf8(toolhost::readAll(path)), g->documento());
    QCOMPARE(host.notice(), QStringLiteral("Guardado en ") + QDir::toNativeSeparators(path) +
                                QStringLiteral(". Falta lo obligatorio: Motivo · codigo"));

    // The second template saves under its own slug, replacing nothing of the first.
    QTest::mouseClick(g->chipsPlantilla().at(1), Qt::LeftButton);
    QTest::mouseClick(g->botonGuardar(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(QString::fromUtf8(toolhost::readAll(host.ostrevo(QStringLiteral("presupuesto-breve.txt")))), g->documento());
    // Saving "breve" wrote its own file, and the first template's file still exists beside it.
    QVERIFY(QFile::exists(path));
}

void TestHerramientaGenerador::failedSaveKeepsTheTyping_data() {
    QTest::addColumn<QString>("how");
    // One data row for each way toolhost knows to make the documents folder fail, named after it.
    for (const QString& how : toolhost::failingFolders()) QTest::newRow(qPrintable(how)) << how;
}

void TestHerramientaGenerador::failedSaveKeepsTheTyping() {
    QFETCH(QString, how);
    Host host(toolhost::toolOf(kCarta));
    GeneradorDeTexto* g = host.screen->generador();
    typeInto(lineOf(g, "cliente"), QStringLiteral("Ana"));
    auto* detalle = qobject_cast<QPlainTextEdit*>(g->campo("detalle")->input());
    typeInto(detalle, QStringLiteral("Seis latas"));
    const QString before = g->documento();
    // The folder is broken only after the typing is done, so only the save is affected.
    toolhost::breakDocuments(host, how, QStringLiteral("presupuesto-formal.txt"));

    QSignalSpy saved(g, &GeneradorDeTexto::guardado);
    QTest::mouseClick(g->botonGuardar(), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // The folder is restored as soon as the signal arrives, before any check can fail, so later
    // rows start from a working folder.
    toolhost::restoreDocuments(host);
    QCOMPARE(saved.first().at(0).toBool(), false);
    QVERIFY2(host.notice().startsWith(QStringLiteral("No se pudo guardar el archivo: ")), qPrintable(host.notice()));
    // The notice must carry a reason after its fixed prefix, not the prefix alone.
    QVERIFY(host.notice().size() > QStringLiteral("No se pudo guardar el archivo: ").size());
    // A failed save changes none of the typed values, neither in the inputs nor in valores, and
    // leaves no file behind.
    QCOMPARE(lineOf(g, "cliente")->text(), QStringLiteral("Ana"));
    QCOMPARE(detalle->toPlainText(), QStringLiteral("Seis latas"));
    QCOMPARE(g->valores().value("detalle"), QStringLiteral("Seis latas"));
    QCOMPARE(g->documento(), before);
    QVERIFY(!QFileInfo(host.ostrevo(QStringLiteral("presupuesto-formal.txt"))).isFile());
}

// The expected Tab order is the back button, the title, the template chips, the tone chips, each
// field's input in form order, the document view, then copy and save.
void TestHerramientaGenerador::keyboardReachesEverything() {
    Host host(toolhost::toolOf(kCarta));
    QVERIFY(host.activate());
    GeneradorDeTexto* g = host.screen->generador();
    // QTRY_COMPARE retries until the screen has given its title label focus on opening.
    QTRY_COMPARE(QApplication::focusWidget(), host.screen->bar()->titleLabel()); // opened on its title
    QList<QWidget*> expected{host.screen->bar()->backButton(), host.screen->bar()->titleLabel()};
    for (auto* chip : g->chipsPlantilla()) expected << chip;
    for (auto* chip : g->chipsTono()) expected << chip;
    for (auto* campo : g->campos()) expected << campo->input();
    expected << g->findChild<DocumentoView*>() << g->botonCopiar() << g->botonGuardar();

    // Starts at the back button and presses Tab one time fewer than the expected widgets,
    // recording the focus after each press.
    host.screen->bar()->backButton()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);

    // Enter on a focused chip chooses it.
    g->chipsTono().at(1)->setFocus(Qt::TabFocusReason);
    // Return on a focused tone chip selects it, just as a click does.
    QTest::keyClick(g->chipsTono().at(1), Qt::Key_Return);
    QCOMPARE(g->tono(), QStringLiteral("cercano"));
    // And the form still follows the new template's fields after a switch.
    g->chipsPlantilla().at(1)->setFocus(Qt::TabFocusReason);
    // Space on a focused template chip also selects it.
    QTest::keyClick(g->chipsPlantilla().at(1), Qt::Key_Space);
    QCOMPARE(g->plantilla(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the tone chips
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // From the second template chip, two Tabs cross the two tone chips and a third lands on nota,
    // the new template's first input. This shows the Tab chain was rebuilt for the new form.
    QCOMPARE(QApplication::focusWidget(), g->campos().at(0)->input());
}

// QTEST_MAIN generates main, which creates the application object and runs the test slots.
QTEST_MAIN(TestHerramientaGenerador)
#include "tst_herramienta_generador.moc"
