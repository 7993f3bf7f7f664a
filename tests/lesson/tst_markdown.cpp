// Inline markup: the token pattern, its non-nesting rules and the written-out line breaks.
#include "lesson/markdown.h"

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

class TestMarkdown : public QObject {
    Q_OBJECT
private slots:
    void tokens_data();
    void tokens();
    void plainTextIsOneRun();
    void runBoundaries();
    void unescape_data();
    void unescape();
};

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
    QTest::newRow("three-part compound word") << "pre_venta_final" << "pre[i:venta]final";
    QTest::newRow("product of three numbers") << "2*3*4" << "2[i:3]4";
    QTest::newRow("bold across a line break") << "**abre\ncierra**" << "**abre\ncierra**";
    QTest::newRow("bold across an escaped break") << "**abre\\ncierra**" << "**abre\ncierra**";
    QTest::newRow("code across a line break") << "`uno\ndos`" << "[c:uno\ndos]";
    QTest::newRow("shortest bold") << "**a** y **b**" << "[b:a] y [b:b]";
    QTest::newRow("double wins over single") << "***x***" << "[b:*x]*";
    QTest::newRow("four asterisks") << "****" << "[i:*]*";
    QTest::newRow("html stays text") << "<b>no</b> & *sí*" << "<b>no</b> & [i:sí]";
    QTest::newRow("backquote inside bold") << "**a `b` c**" << "[b:a `b` c]";
    QTest::newRow("unmatched code marker") << "un ` solo" << "un ` solo";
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

void TestMarkdown::runBoundaries() {
    const auto runs = md(QStringLiteral("**A** b `c`"));
    const QList<MdRun> expected{{QStringLiteral("A"), MdKind::Bold}, {QStringLiteral(" b "), MdKind::Plain},
                                {QStringLiteral("c"), MdKind::Code}};
    QCOMPARE(runs, expected);
    QCOMPARE(mdPlainText(QStringLiteral("**A** b `c`\\nd")), QStringLiteral("A b c\nd"));
}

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

QTEST_GUILESS_MAIN(TestMarkdown)
#include "tst_markdown.moc"
