// Inline markup: the token pattern, its non-nesting rules and the written-out line breaks.
#include "lesson/markdown.h"

#include <QRegularExpression>
#include <QtTest>

using namespace corvessa;

namespace {

// Runs written compactly: plain text as is, bold as [b:…], italic as [i:…], code as [c:…].
QString compactRuns(const QList<MdRun>& runs) {
    QString out;
    for (const MdRun& r : runs) {
        switch (r.kind) {
        case MdKind::Plain: out += r.text; break;
        case MdKind::Bold: out += QStringLiteral("[b:%1]").arg(r.text); break;
        case MdKind::Italic: out += QStringLiteral("[i:%1]").arg(r.text); break;
        case MdKind::Code: out += QStringLiteral("[c:%1]").arg(r.text); break;
        }
    }
    return out;
}

} // namespace

// Qt Test fixture for the inline-markup functions; each _data slot feeds the slot of the same
// name.
class TestMarkdown : public QObject {
    Q_OBJECT
private slots:
    void tokens_data();
    void tokens();
    void plainTextIsOneRun();
    void runBoundaries();
    void unescape_data();
    void unescape();
    void longWordsGetBreakOpportunities_data();
    void longWordsGetBreakOpportunities();
};

// Bold is ** or __, italic * or _, code is backticks; inside a bold or italic span the other
// markers stay as text, and empty spans are not made.
void TestMarkdown::tokens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::newRow("plain") << "Sin marcas." << "Sin marcas.";
    QTest::newRow("bold first") << "**Lija** antes de pintar" << "[b:Lija] antes de pintar";
    QTest::newRow("double underscore bold") << "a __b__ c" << "a [b:b] c";
    QTest::newRow("italic asterisk") << "una *mano* más" << "una [i:mano] más";
    QTest::newRow("italic underscore") << "una _mano_ más" << "una [i:mano] más";
    QTest::newRow("code") << "usa `látex` aquí" << "usa [c:látex] aquí";
    QTest::newRow("empty code stays") << "dos `` juntas" << "dos `` juntas";
    QTest::newRow("lone double asterisk") << "20 ** 3" << "20 ** 3";
    QTest::newRow("lone single asterisk") << "nota* al pie" << "nota* al pie";
    QTest::newRow("single inside bold shown") << "**muy *buen* trabajo**" << "[b:muy *buen* trabajo]";
    QTest::newRow("bold inside italic does not nest") << "_a **b** c_" << "[i:a **b** c]";
    // Underscores inside a word still make italic, so compound words split into three runs.
    QTest::newRow("three-part compound word") << "pre_venta_final" << "pre[i:venta]final";
    QTest::newRow("product of three numbers") << "2*3*4" << "2[i:3]4";
    // Bold does not cross a line break, and an escaped "\n" is turned into a real break first, so
    // it blocks bold as well; code does cross breaks.
    QTest::newRow("bold across a line break") << "**abre\ncierra**" << "**abre\ncierra**";
    QTest::newRow("bold across an escaped break") << "**abre\\ncierra**" << "**abre\ncierra**";
    QTest::newRow("code across a line break") << "`uno\ndos`" << "[c:uno\ndos]";
    QTest::newRow("shortest bold") << "**a** y **b**" << "[b:a] y [b:b]";
    // The double marker is tried first, so bold opens at the start and closes at the next "**",
    // taking "*x" as its content and leaving one asterisk.
    QTest::newRow("double wins over single") << "***x***" << "[b:*x]*";
    // Bold would be empty here, so the first asterisk opens an italic whose content is the second,
    // and the fourth stays as text.
    QTest::newRow("four asterisks") << "****" << "[i:*]*";
    QTest::newRow("html stays text") << "<b>no</b> & *sí*" << "<b>no</b> & [i:sí]";
    QTest::newRow("backquote inside bold") << "**a `b` c**" << "[b:a `b` c]";
    QTest::newRow("unmatched code marker") << "un ` solo" << "un ` solo";
    // A backslash does not escape a marker: both backslashes are kept and the asterisks still make
    // italic.
    QTest::newRow("no escape character") << "\\*no\\*" << "\\[i:no\\]";
    QTest::newRow("empty") << "" << "";
}

void TestMarkdown::tokens() {
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QCOMPARE(compactRuns(md(text)), runs);
}

void TestMarkdown::plainTextIsOneRun() {
    const auto runs = md(QStringLiteral("Una frase sin marcas"));
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first(), (MdRun{QStringLiteral("Una frase sin marcas"), MdKind::Plain}));
}

// Runs must match exactly in text and kind; mdPlainText drops the markers and also turns the
// escaped "\n" into a break.
void TestMarkdown::runBoundaries() {
    const auto runs = md(QStringLiteral("**A** b `c`"));
    const QList<MdRun> expected{{QStringLiteral("A"), MdKind::Bold}, {QStringLiteral(" b "), MdKind::Plain},
                                {QStringLiteral("c"), MdKind::Code}};
    QCOMPARE(runs, expected);
    QCOMPARE(mdPlainText(QStringLiteral("**A** b `c`\\nd")), QStringLiteral("A b c\nd"));
}

// A written "\r\n" pair becomes one break, while a written "\r" on its own is left as it is.
void TestMarkdown::unescape_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backslash n") << "uno\\ndos" << "uno\ndos";
    QTest::newRow("backslash r backslash n is one break") << "uno\\r\\ndos" << "uno\ndos";
    QTest::newRow("real break kept") << "uno\ndos" << "uno\ndos";
    QTest::newRow("lone backslash r stays") << "uno\\rdos" << "uno\\rdos";
    QTest::newRow("two in a row") << "a\\n\\nb" << "a\n\nb";
}

void TestMarkdown::unescape() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(unescapeNewlines(text), expected);
}

// Sixty-four characters is the longest word left unchanged and 65 the shortest that is changed;
// the emoji row repeats a character made of two code units.
void TestMarkdown::longWordsGetBreakOpportunities_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");
    const QString word64(64, QLatin1Char('a'));
    QTest::newRow("ordinary sentence") << QStringLiteral("Lija la pared antes de pintar.") << false;
    QTest::newRow("a word of 64 characters") << word64 << false;
    QTest::newRow("a word of 65 characters") << word64 + QLatin1Char('b') << true;
    QTest::newRow("100,000 characters in one word") << QString(100000, QLatin1Char('x')) << true;
    QTest::newRow("long word among short ones") << QStringLiteral("corto ") + QString(200, QLatin1Char('y')) + QStringLiteral(" corto") << true;
    QTest::newRow("long word of surrogate pairs") << QString::fromUtf8("🎨").repeated(100) << true;
}

// A word longer than any real one gets an invisible break opportunity every 32 characters, so its
// layout never scans to its end for every line; the text reads the same, and real words are left alone.
void TestMarkdown::longWordsGetBreakOpportunities() {
    QFETCH(QString, text);
    QFETCH(bool, changed);
    const QString broken = withBreakOpportunities(text);
    QCOMPARE(broken != text, changed);
    QString read = broken;
    read.remove(QChar(0x200B));
    QCOMPARE(read, text);
    // Between two breaks at most 32 characters (33 code units when a pair would be cut).
    for (const QString& piece : broken.split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")), Qt::SkipEmptyParts)) {
        QVERIFY2(piece.size() <= 64, qPrintable(piece.left(40)));
        if (changed && piece.size() > 5) QVERIFY2(piece.size() <= 33, qPrintable(piece.left(40)));
        // A piece never starts with a low surrogate, so the breaks never split a surrogate pair.
        QVERIFY(!piece.front().isLowSurrogate());
    }
    // The runs of md() carry the same breaks.
    QString joined;
    // The rows contain no markers, so joining the runs of md() must reproduce the broken text
    // exactly.
    for (const MdRun& run : md(text)) joined += run.text;
    QCOMPARE(joined, broken);
}

QTEST_GUILESS_MAIN(TestMarkdown)
#include "tst_markdown.moc"
