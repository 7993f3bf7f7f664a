// The texts the catalogue screens build from counts and records.
#include "screens/catalogue_text.h"
#include "screens/credits_text.h"
#include "screens/overview_tab.h"

#include <QtTest>

using namespace corvessa;

// Checks the text helpers for headings, pills, tool summaries, image credits and lesson areas;
// none needs a widget.
class TestCatalogueText : public QObject {
    Q_OBJECT
private slots:
    void areasHeading_data();
    void areasHeading();
    void pills_data();
    void pills();
    void toolsSummary_data();
    void toolsSummary();
    void imageTitle_data();
    void imageTitle();
    void authorNames_data();
    void authorNames();
    void authorOrder();
    void creditLines();
    void areaOfLesson();
};

// One area is "El área"; 0 and 2 to 12 are spelled out after "Las"; from 13 the number is shown in
// digits.
void TestCatalogueText::areasHeading_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("heading");
    QTest::newRow("one") << 1 << QStringLiteral("El área");
    QTest::newRow("none") << 0 << QStringLiteral("Las cero áreas");
    QTest::newRow("two") << 2 << QStringLiteral("Las dos áreas");
    QTest::newRow("seven") << 7 << QStringLiteral("Las siete áreas");
    QTest::newRow("twelve") << 12 << QStringLiteral("Las doce áreas");
    QTest::newRow("thirteen in digits") << 13 << QStringLiteral("Las 13 áreas");
}

void TestCatalogueText::areasHeading() {
    QFETCH(int, count);
    QFETCH(QString, heading);
    QCOMPARE(texts::areasHeading(count), heading);
}

// The routes part is dropped when there are no routes; minutes become hours and minutes, so 135
// gives "2 h 15 min", 60 gives "1 h" with no zero minutes and 45 stays "45 min".
void TestCatalogueText::pills_data() {
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("routes");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("areasPill");
    QTest::addColumn<QString>("minutesPill");
    QTest::newRow("no routes") << 7 << 0 << 135 << QStringLiteral("7 áreas") << QStringLiteral("2 h 15 min de material");
    QTest::newRow("one area, one route") << 1 << 1 << 60 << QStringLiteral("1 área · 1 ruta") << QStringLiteral("1 h de material");
    QTest::newRow("minutes only") << 3 << 4 << 45 << QStringLiteral("3 áreas · 4 rutas") << QStringLiteral("45 min de material");
}

void TestCatalogueText::pills() {
    QFETCH(int, areas);
    QFETCH(int, routes);
    QFETCH(int, minutes);
    QFETCH(QString, areasPill);
    QFETCH(QString, minutesPill);
    QCOMPARE(texts::areasPill(areas, routes), areasPill);
    QCOMPARE(texts::materialPill(minutes), minutesPill);
    // A single tool takes the singular form.
    QCOMPARE(texts::toolsPill(1), QStringLiteral("1 herramienta"));
}

// The totals give the sentence's head, spelled "Una" for one tool; sheets come before generators
// and a zero count is left out.
void TestCatalogueText::toolsSummary_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("generators");
    QTest::addColumn<QString>("sentence");
    const QString tail = QStringLiteral(". Nada se guarda en el portal: el borrador vive en tu equipo.");
    QTest::newRow("mixed") << 3 << 1 << 2
                           << QStringLiteral("3 herramientas de trabajo: 1 hoja de cálculo y 2 generadores de documentos") + tail;
    QTest::newRow("one generator") << 1 << 0 << 1 << QStringLiteral("Una herramienta de trabajo: 1 generador de documentos") + tail;
    QTest::newRow("sheets only") << 2 << 2 << 0 << QStringLiteral("2 herramientas de trabajo: 2 hojas de cálculo") + tail;
}

void TestCatalogueText::toolsSummary() {
    QFETCH(int, total);
    QFETCH(int, sheets);
    QFETCH(int, generators);
    QFETCH(QString, sentence);
    QCOMPARE(texts::toolsSummary(total, sheets, generators), sentence);
    // The same from tool records: "spreadsheet" counts as a sheet, any other engine as a generator.
    QList<ToolSpec> tools;
    for (int i = 0; i < sheets + generators; ++i) {
        ToolSpec tool;
        // The first sheets records are spreadsheets and the rest alternate between "generator" and
        // an empty engine; with 1 sheet and 2 generators i = 0 is a spreadsheet, i = 1 "generator"
        // and i = 2 empty, and both of the last two count as generators.
        tool.engine = i < sheets ? QStringLiteral("spreadsheet") : i % 2 ? QStringLiteral("generator") : QString();
        tools << tool;
    }
    QCOMPARE(texts::toolsSummary(tools), sentence);
}

// Titles are split on commas, trimmed, emptied pieces dropped and rejoined with ", "; at most four
// subjects are kept, with an ellipsis after a fifth.
void TestCatalogueText::imageTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    const QString eighty(80, QLatin1Char('x'));
    QTest::newRow("five subjects") << QStringLiteral("a, b, c, d, e") << QStringLiteral("a, b, c, d…");
    QTest::newRow("four subjects") << QStringLiteral("a,b , c,d") << QStringLiteral("a, b, c, d");
    QTest::newRow("empty pieces dropped") << QStringLiteral("a,, ,b") << QStringLiteral("a, b");
    // An 80-character title is cut to 75 characters plus the ellipsis, while 76 characters are
    // kept whole.
    QTest::newRow("one long subject") << eighty << QString(75, QLatin1Char('x')) + QChar(0x2026);
    QTest::newRow("76 is kept") << QString(76, QLatin1Char('y')) << QString(76, QLatin1Char('y'));
    QTest::newRow("trimmed") << QStringLiteral("  Rodillo  ") << QStringLiteral("Rodillo");
    QTest::newRow("long list of two") << QString(40, QLatin1Char('a')) + QStringLiteral(", ") + QString(40, QLatin1Char('b'))
                                      << QString(40, QLatin1Char('a')) + QStringLiteral(", ") + QString(40, QLatin1Char('b')) + QChar(0x2026);
    // A title of only spaces falls back to the entry's file path.
    QTest::newRow("no title uses the file") << QStringLiteral("   ") << QStringLiteral("images/x.webp");
}

void TestCatalogueText::imageTitle() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    CreditEntry entry{{QStringLiteral("title"), title}, {QStringLiteral("file"), QStringLiteral("images/x.webp")}};
    QCOMPARE(credits::titleOf(entry), shown);
}

void TestCatalogueText::authorNames_data() {
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("shown");
    // An author made only of digits is shown with the "Pixabay · " prefix; any letter or space
    // keeps the author as written, and an empty author stays empty.
    QTest::newRow("account number") << QStringLiteral("4283981") << QStringLiteral("Pixabay · 4283981");
    QTest::newRow("letters") << QStringLiteral("Ana Gil") << QStringLiteral("Ana Gil");
    QTest::newRow("digits and letters") << QStringLiteral("123abc") << QStringLiteral("123abc");
    QTest::newRow("digits and space") << QStringLiteral("12 34") << QStringLiteral("12 34");
    QTest::newRow("empty") << QString() << QString();
}

void TestCatalogueText::authorNames() {
    QFETCH(QString, author);
    QFETCH(QString, shown);
    QCOMPARE(credits::shownAuthor(author), shown);
}

// Five authors with one empty entry each are sorted; only the order of their names is compared.
void TestCatalogueText::authorOrder() {
    auto entry = [] { return QList<CreditEntry>{CreditEntry{}}; };
    const CreditsIndex index{{QStringLiteral("beta"), entry()}, {QStringLiteral("Zeta"), entry()},
                             {QStringLiteral("alfa"), entry()}, {QStringLiteral("Beta"), entry()},
                             {QStringLiteral("12"), entry()}};
    QStringList order;
    for (const auto& a : credits::sortedByAuthor(index)) order << a.first;
    // Case does not separate authors; digits come first in character order.
    QCOMPARE(order, (QStringList{QStringLiteral("12"), QStringLiteral("alfa"), QStringLiteral("beta"), QStringLiteral("Beta"),
                                 QStringLiteral("Zeta")}));
}

// Image counts take singular and plural forms, a zero count gets its own first line, and the
// detail line joins source, licence and "lección" plus the lesson slug with " · ".
void TestCatalogueText::creditLines() {
    QCOMPARE(credits::imagesText(1), QStringLiteral("1 imagen"));
    QCOMPARE(credits::imagesText(2), QStringLiteral("2 imágenes"));
    QCOMPARE(credits::firstLine(3), QStringLiteral("3 fotografías e ilustraciones, agrupadas por autor."));
    QCOMPARE(credits::firstLine(0), QStringLiteral("Este paquete no tiene imágenes externas con crédito registrado."));
    const CreditEntry e{{QStringLiteral("src"), QStringLiteral("Pixabay")}, {QStringLiteral("license"), QStringLiteral("CC0")},
                        {QStringLiteral("lesson"), QStringLiteral("l1")}};
    QCOMPARE(credits::detailLine(e), QStringLiteral("Pixabay · CC0 · lección l1"));
}

void TestCatalogueText::areaOfLesson() {
    LessonSummary lesson;
    lesson.area = QStringLiteral("a1675");
    Area a, b;
    a.code = QStringLiteral("a1673");
    b.code = QStringLiteral("a1675");
    // A lesson is matched to the area with the same code.
    QCOMPARE(areaDe(lesson, {a, b}).code, QStringLiteral("a1675"));
    lesson.area = QStringLiteral("zz");
    // An unknown code falls back to the first area in the list, here a1673.
    QCOMPARE(areaDe(lesson, {a, b}).code, QStringLiteral("a1673"));
    // With no areas at all the result is an Area whose code and name are both the lesson's area
    // code and whose lesson count is 0.
    const Area stand = areaDe(lesson, {});
    QCOMPARE(stand.code, QStringLiteral("zz"));
    QCOMPARE(stand.name, QStringLiteral("zz"));
    QCOMPARE(stand.lessonCount, 0);
}

// The text helpers need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCatalogueText)
#include "tst_catalogue_text.moc"
