// The checker's warnings about checkpoints: a graded block that can never give an answer, a
// lesson whose pass mark nobody could reach, and one whose pass mark only a perfect run reaches.
#include "testkit.h"

#include "package/package_check.h"

#include <QtTest>

using namespace corvessa;

namespace {

// Builds a throwaway package from the small manifest and one lesson (id 1, slug "l1") whose blocks
// are parsed from the given JSON array, runs the full check over its directory, and returns only
// the warning texts. Errors are dropped, so an error can only make a row fail through a missing
// expected warning.
QStringList warningsFor(const char* blocks) {
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    package.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1, Json::parse(blocks))});
    QStringList out;
    for (const pkg::Problem& p : pkg::checkPackage(package.dir()).problems)
        if (!p.isError()) out << p.text();
    return out;
}

// Counts the lines that hold the needle as a case-sensitive substring. A line holding the needle
// twice still counts once, so the result is how many warnings match.
int matching(const QStringList& lines, const QString& needle) {
    int n = 0;
    for (const QString& l : lines) n += l.contains(needle) ? 1 : 0;
    return n;
}

// Fragments of the three warning texts, matched as substrings so that the numbers woven into each
// message do not matter.
const QString kSilent = QStringLiteral("no cuenta en la comprobación");
const QString kUnreachable = QStringLiteral("nadie podría aprobar");
const QString kOnlyPerfect = QStringLiteral("solo aprueba quien acierta las");

} // namespace

class TestContentReach : public QObject {
    Q_OBJECT
private slots:
    void reach_data();
    void reach();
};

// Each row gives a block array and the expected number of warnings of each kind, plus a fragment
// that exactly one warning must contain. Worked cases: with one unanswerable block of two, the
// best score is 1 of 2, 50 %, under the default 70 %. A passing_score of 70 is read as a fraction
// and shown as 7000 %. Three graded blocks with one wrong give 2 of 3, 67 %: that passes 0.67 but
// not 0.7. Four with one wrong give 75 %: that passes 0.75 but not 0.8.
void TestContentReach::reach_data() {
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<int>("silent");
    QTest::addColumn<int>("unreachable");
    QTest::addColumn<int>("onlyPerfect");
    QTest::addColumn<QString>("detail");
    // A two-option choice whose correct index is in range, so it can always be answered right.
    // Rows build on it to control how many graded blocks a lesson has.
    const QByteArray mcq = R"({"type":"mcq","prompt":"p","options":["a","b"],"correct_index":0})";
    QTest::newRow("a sequence without order says it does not count")
        << "[" + mcq + R"(,{"type":"sequence","items":["a","b"]}])" << 1 << 0 << 0 << "sin \"correct_order\"";
    QTest::newRow("a highlight without marks says it does not count")
        << "[" + mcq + R"(,{"type":"text_highlight","text":"dos palabras","answer":[{"matches":[7]}]}])" << 1 << 0 << 0 << "sin marcas esperadas";
    QTest::newRow("a choice that can never be right blocks the pass mark")
        << "[" + mcq + R"(,{"type":"mcq","prompt":"p","options":["a","b"],"correct_index":5}])" << 0 << 1 << 0
        << "pide 70 % y, con 1 de 2 actividades que se pueden acertar, lo máximo es 50 %";
    QTest::newRow("a pass mark written as a percentage")
        << "[" + mcq + R"(,{"type":"checkpoint","passing_score":70}])" << 0 << 1 << 0 << "pide 7000 %";
    // The detective block counts as graded but is expected to be unable to score. The best is
    // therefore 2 of 3, which still meets 0.67.
    QTest::newRow("two of three reach a 0.67 pass mark")
        << "[" + mcq + "," + mcq + R"(,{"type":"error_detective","lines":[{"text":"a"},{"text":"b"}]},{"type":"checkpoint","passing_score":0.67}])"
        << 0 << 0 << 0 << "";
    QTest::newRow("two of three miss a 0.7 pass mark")
        << "[" + mcq + "," + mcq + R"(,{"type":"error_detective","lines":[{"text":"a"},{"text":"b"}]}])" << 0 << 1 << 0 << "lo máximo es 67 %";
    const QByteArray three = mcq + "," + mcq + "," + mcq;
    QTest::newRow("three graded under the default pass mark need all three")
        << "[" + three + "]" << 0 << 0 << 1
        << "las 3 actividades: con una equivocada queda en 67 % y para aprobar pide 70 %. Con \"passing_score\" de 0.67 o menos";
    QTest::newRow("three graded at 0.67 pass with one wrong")
        << "[" + three + R"(,{"type":"checkpoint","passing_score":0.67}])" << 0 << 0 << 0 << "";
    QTest::newRow("three graded at 1 need all three")
        << "[" + three + R"(,{"type":"checkpoint","passing_score":1}])" << 0 << 0 << 1 << "para aprobar pide 100 %";
    QTest::newRow("four graded at 0.8 need all four")
        << "[" + three + "," + mcq + R"(,{"type":"checkpoint","passing_score":0.8}])" << 0 << 0 << 1
        << "queda en 75 % y para aprobar pide 80 %. Con \"passing_score\" de 0.75 o menos";
    QTest::newRow("four graded at 0.75 pass with one wrong")
        << "[" + three + "," + mcq + R"(,{"type":"checkpoint","passing_score":0.75}])" << 0 << 0 << 0 << "";
    // With only two graded blocks, asking for both is not expected to raise the only-perfect
    // warning.
    QTest::newRow("two graded may ask for both")
        << "[" + mcq + "," + mcq + R"(,{"type":"checkpoint","passing_score":1}])" << 0 << 0 << 0 << "";
    QTest::newRow("a reading lesson has no pass mark to reach") << QByteArray(R"([{"type":"text","text":"hola"}])") << 0 << 0 << 0 << "";
}

void TestContentReach::reach() {
    QFETCH(QByteArray, blocks);
    QFETCH(int, silent);
    QFETCH(int, unreachable);
    QFETCH(int, onlyPerfect);
    QFETCH(QString, detail);
    const QStringList warnings = warningsFor(blocks.constData());
    QCOMPARE(matching(warnings, kSilent), silent);
    QCOMPARE(matching(warnings, kUnreachable), unreachable);
    QCOMPARE(matching(warnings, kOnlyPerfect), onlyPerfect);
    // An empty detail skips this check. On failure the message lists every warning so the mismatch
    // can be read.
    if (!detail.isEmpty()) QVERIFY2(matching(warnings, detail) == 1, qPrintable(warnings.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestContentReach)
#include "tst_package_check_reach.moc"
