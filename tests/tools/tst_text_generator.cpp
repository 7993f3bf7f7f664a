// The document generator's text engine: placeholders, conditional blocks, tone markers, white
// space tidying, required fields and the dated header.
#include "tools/text_generator.h"

#include <QtTest>

using namespace corvessa;

namespace {

// tipo defaults to "text" and requerido to false, so a plain call makes an optional text field.
ToolField field(const QString& id, const QString& etiqueta, const QString& tipo = QStringLiteral("text"),
                bool requerido = false) {
    ToolField f;
    f.id = id;
    f.etiqueta = etiqueta;
    f.tipo = tipo;
    f.requerido = requerido;
    return f;
}

// Only the body changes between tests. The five fields are fixed: cliente and codigo are required,
// and codigo has an empty etiqueta so the missing-field list falls back to its id.
ToolTemplate templateWith(const QString& cuerpo) {
    ToolTemplate t;
    t.slug = QStringLiteral("carta");
    t.titulo = QStringLiteral("Carta al cliente");
    t.cuerpo = cuerpo;
    t.campos = {field("cliente", "Cliente", "text", true), field("telefono", "Teléfono"),
                field("fecha", "Fecha", "date"), field("codigo", "", "text", true), field("nota", "Nota", "textarea")};
    return t;
}

// "cliente=Ana|telefono=555" → values.
FieldValues valuesOf(const QString& entries) {
    // The value after the first '=' is kept untouched, blanks included, which the rows with padded
    // values depend on.
    FieldValues values;
    for (const QString& entry : entries.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        values.insert(entry.left(eq), entry.mid(eq + 1));
    }
    return values;
}

} // namespace

// Each _data slot fills rows that its matching slot checks against compose, pickTone,
// detail::squeeze, detail::fechaLarga or documentHeader.
class TestTextGenerator : public QObject {
    Q_OBJECT

private slots:
    void compose_data();
    void compose();
    void missingFields_data();
    void missingFields();
    void pickTone_data();
    void pickTone();
    void squeeze_data();
    void squeeze();
    void fechaLarga_data();
    void fechaLarga();
    void header_data();
    void header();
    void document();
};

// The values column uses the "id=value|…" form that valuesOf reads. An empty tone selects no
// label.
void TestTextGenerator::compose_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("text");

    // A blank or unknown id shows as the id in upper case. A blank "date" field shows nothing, as
    // in "Fecha: .".
    QTest::newRow("blank placeholder shows id") << "Estimado {cliente}:" << "" << "formal" << "Estimado CLIENTE:";
    QTest::newRow("placeholder value") << "Estimado {cliente}:" << "cliente=Ana" << "formal" << "Estimado Ana:";
    // "  Ana  " is inserted as it is, giving "Estimado   Ana  :". Squeezing then shrinks each run
    // of blanks to one space, leaving "Estimado Ana :".
    QTest::newRow("value kept with blanks, then squeezed") << "Estimado {cliente}:" << "cliente=  Ana  " << ""
                                                           << "Estimado Ana :";
    QTest::newRow("blank value counts as blank") << "Hola {cliente}" << "cliente=   " << "" << "Hola CLIENTE";
    QTest::newRow("unknown id shows id") << "Ref. {pedido_2}" << "" << "" << "Ref. PEDIDO_2";
    QTest::newRow("blank date leaves nothing") << "Fecha: {fecha}." << "" << "" << "Fecha: ."
                                               ;
    QTest::newRow("date value") << "Fecha: {fecha}." << "fecha=2025-03-05" << "" << "Fecha: 2025-03-05.";
    // {año}, {a-b} and { x } are left as literal text, so an accent, a hyphen or surrounding
    // blanks stop the braces from being a placeholder.
    QTest::newRow("accented id is no marker") << "En {año} y {a-b} y { x }" << "" << "" << "En {año} y {a-b} y { x }";
    // A value that looks like a placeholder is inserted once and not expanded again.
    QTest::newRow("inserted text is not scanned again") << "Hola {cliente}" << "cliente={telefono}" << ""
                                                        << "Hola {telefono}";
    // The block {{id: …}} disappears while its field is blank, and the squeeze trims the leftover
    // trailing space. With a value, the block is replaced by its inner text.
    QTest::newRow("block dropped while blank") << "Datos. {{telefono: Tel. {telefono}}}" << "" << ""
                                               << "Datos.";
    QTest::newRow("block kept with value") << "{{telefono: Tel. {telefono}}}" << "telefono=555" << ""
                                           << "Tel. 555";
    QTest::newRow("block of blanks dropped") << "{{telefono:Tel. {telefono}}}" << "telefono=  " << "" << "";
    // The block depends only on its own field. A blank placeholder inside it still shows as the
    // upper-case id.
    QTest::newRow("block inner placeholder blank") << "{{telefono: {telefono} / {nota}}}" << "telefono=1" << ""
                                                   << "1 / NOTA";
    QTest::newRow("tone cercano") << "[[formal: Estimado señor|cercano: Hola]]" << "" << "cercano" << "Hola";
    QTest::newRow("tone formal") << "[[formal: Estimado señor|cercano: Hola]]" << "" << "formal" << "Estimado señor";
    // A tone that matches no label picks the first labelled alternative. In the next row, labelled
    // "Estimado" wins over the earlier unlabelled "Hola".
    QTest::newRow("unnamed tone takes first labelled") << "[[formal: Estimado señor|cercano: Hola]]" << ""
                                                       << "neutro" << "Estimado señor";
    QTest::newRow("labelled beats unlabelled") << "[[Hola|formal: Estimado]]" << "" << "cercano" << "Estimado";
    // With only one alternative, the piece is kept whole, label included.
    QTest::newRow("single alternative keeps label") << "[[formal: Hola]]" << "" << "cercano" << "formal: Hola";
    QTest::newRow("empty alternatives") << "A[[ | ]]B" << "" << "formal" << "AB";
    // The tone choice is made first, and then the block and placeholders inside the chosen piece
    // are filled in.
    QTest::newRow("tone holds block and placeholder")
        << "[[formal: Sr. {cliente}.|cercano: Hola{{telefono: , te llamo al {telefono}}}.]]" << "telefono=555"
        << "cercano" << "Hola, te llamo al 555.";
    QTest::newRow("tone then placeholder") << "[[formal: Sr. {cliente}|cercano: {cliente}]]" << "cliente=Ana"
                                           << "formal" << "Sr. Ana";
    QTest::newRow("empty lines reduced") << "Uno\n\n\n\nDos\n   \nTres   " << "" << "" << "Uno\n\nDos\n\nTres";
    // Dropping the block leaves four line feeds between Uno and Dos, and the squeeze brings them
    // down to two.
    QTest::newRow("dropped block leaves no gap") << "Uno\n\n{{telefono: Tel. {telefono}}}\n\nDos" << "" << ""
                                                 << "Uno\n\nDos";
}

void TestTextGenerator::compose() {
    QFETCH(QString, body);
    QFETCH(QString, values);
    QFETCH(QString, tone);
    QFETCH(QString, text);
    QCOMPARE(corvessa::compose(templateWith(body), valuesOf(values), tone).text, text);
}

// Required fields that are empty or blank are listed in field order, by etiqueta, or by id when
// the etiqueta is empty.
void TestTextGenerator::missingFields_data() {
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("all blank: labels, or id without label") << "" << QStringList{"Cliente", "codigo"};
    QTest::newRow("blanks still blank") << "cliente=  |codigo=7" << QStringList{"Cliente"};
    QTest::newRow("all given") << "cliente=Ana|codigo=7" << QStringList{};
}

void TestTextGenerator::missingFields() {
    QFETCH(QString, values);
    QFETCH(QStringList, missing);
    // The body does not matter here. Only the missing list is compared.
    QCOMPARE(corvessa::compose(templateWith("x"), valuesOf(values), "formal").missing, missing);
}

// pickTone splits on '|' and drops empty pieces. It picks the piece whose label, written as a word
// followed directly by ':', equals the tone, and it compares case-sensitively.
void TestTextGenerator::pickTone_data() {
    QTest::addColumn<QString>("alternatives");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("picked");
    QTest::newRow("labelled") << "formal: A|cercano:   B" << "cercano" << "B";
    QTest::newRow("case sensitive") << "formal: A|cercano: B" << "Cercano" << "A";
    // A blank before the colon means "formal :" is no label, so the first labelled piece, "A", is
    // taken.
    QTest::newRow("label needs colon right after") << "formal : A|cercano: B" << "formal" << "A";
    QTest::newRow("no label anywhere") << "Uno|Dos" << "formal" << "Uno";
    QTest::newRow("colon at start is no label") << ":x|Dos" << "formal" << ":x";
    // Only the first "a:" is removed, so "b: c" keeps its colon.
    QTest::newRow("only the label goes") << "a: b: c|d" << "a" << "b: c";
    QTest::newRow("one piece unchanged") << "  formal: Hola  " << "cercano" << "formal: Hola";
    // Empty pieces are dropped before counting, so one piece remains and is returned trimmed with
    // its label kept.
    QTest::newRow("empty pieces dropped") << "| |formal: Hola|" << "cercano" << "formal: Hola";
    QTest::newRow("nothing") << " | " << "formal" << "";
}

void TestTextGenerator::pickTone() {
    QFETCH(QString, alternatives);
    QFETCH(QString, tone);
    QFETCH(QString, picked);
    QCOMPARE(corvessa::pickTone(alternatives, tone), picked);
}

// A run of n line feeds becomes ceil(n/2), but never fewer than two: 3 and 4 become 2, 5 and 6
// become 3, and 7 becomes 4.
void TestTextGenerator::squeeze_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("squeezed");
    QTest::newRow("three line feeds") << "a\n\n\nb" << "a\n\nb";
    QTest::newRow("four line feeds") << "a\n\n\n\nb" << "a\n\nb";
    QTest::newRow("five line feeds") << "a\n\n\n\n\nb" << "a\n\n\nb";
    QTest::newRow("six line feeds") << "a\n\n\n\n\n\nb" << "a\n\n\nb";
    QTest::newRow("seven line feeds") << "a\n\n\n\n\n\n\nb" << "a\n\n\n\nb";
    // Blanks at the end of a line are removed, a run of mixed blanks becomes one space, and a lone
    // tab is kept.
    QTest::newRow("trailing blanks") << "a  \t\nb\t" << "a\nb";
    QTest::newRow("inner runs") << "a  \t b" << "a b";
    QTest::newRow("single tab stays") << "a\tb" << "a\tb";
    // A leading run of blanks is reduced to one space, not removed. Lines holding only blanks
    // count as empty.
    QTest::newRow("leading run reduced, not removed") << "x\n    y" << "x\n y";
    QTest::newRow("blank lines count as empty") << "a\n  \n \t \nb" << "a\n\nb";
    QTest::newRow("whole text trimmed") << "\n\n  a b  \n\n" << "a b";
}

void TestTextGenerator::squeeze() {
    QFETCH(QString, text);
    QFETCH(QString, squeezed);
    QCOMPARE(detail::squeeze(text), squeezed);
}

// For month m, the test uses day m+9 (10 through 21) of 2024, written as "D de mes de 2024".
void TestTextGenerator::fechaLarga_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    const char* months[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                            "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    for (int m = 1; m <= 12; ++m)
        QTest::newRow(months[m - 1]) << QDate(2024, m, m + 9) << QStringLiteral("%1 de %2 de 2024").arg(m + 9).arg(months[m - 1]);
    QTest::newRow("no leading zero") << QDate(2025, 3, 5) << "5 de marzo de 2025";
}

void TestTextGenerator::fechaLarga() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(detail::fechaLarga(date), text);
}

// The name after the title comes from the first non-empty value among nombre, remitente and
// solicitante. A single blank counts as non-empty, giving "Pedido ·  ".
void TestTextGenerator::header_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("remitente when nombre empty") << "Pedido" << "nombre=|remitente=Luisa|solicitante=Pedro"
                                                 << "Pedido · Luisa";
    QTest::newRow("nombre first") << "Pedido" << "nombre=Ana|remitente=Luisa" << "Pedido · Ana";
    QTest::newRow("solicitante last") << "Pedido" << "solicitante=Pedro" << "Pedido · Pedro";
    QTest::newRow("blanks are not empty") << "Pedido" << "nombre= |remitente=Luisa" << "Pedido ·  ";
    QTest::newRow("nobody") << "Pedido" << "cliente=Ana" << "Pedido";
    // An empty titulo falls back to "Documento". With no name at all, the title stands alone.
    QTest::newRow("no title") << "" << "nombre=Ana" << "Documento · Ana";
}

void TestTextGenerator::header() {
    QFETCH(QString, titulo);
    QFETCH(QString, values);
    QFETCH(QString, firstLine);
    ToolTemplate t;
    t.titulo = titulo;
    // The second header line always ends with the long form of the given date.
    QCOMPARE(documentHeader(t, valuesOf(values), QDate(2025, 3, 5)),
             firstLine + QStringLiteral("\nGenerado en Ostrevo · 5 de marzo de 2025"));
}

// The full text is the two header lines, a blank line, then the composed body. The four line feeds
// after "Hola Ana:" are squeezed to two.
void TestTextGenerator::document() {
    const ToolTemplate t = templateWith("[[formal: Estimado {cliente}:|cercano: Hola {cliente}:]]\n\n\n\nGracias.");
    const FieldValues values = valuesOf("cliente=Ana|nombre=Luisa");
    QCOMPARE(documentText(t, values, "cercano", QDate(2024, 12, 31)),
             QStringLiteral("Carta al cliente · Luisa\nGenerado en Ostrevo · 31 de diciembre de 2024\n\nHola Ana:\n\nGracias."));
    // The undated form uses today's date.
    QVERIFY(documentHeader(t, values).endsWith(detail::fechaLarga(QDate::currentDate())));
}

QTEST_GUILESS_MAIN(TestTextGenerator)
#include "tst_text_generator.moc"
