// Typed answers through a real lesson run: fill-in blanks and numbers.
#include "activity_host.h"

#include "render/activities/text_entry.h"

#include <QLineEdit>
#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;
using testkit::ActivityHost;

namespace {

const char* twoBlanks = R"({"type":"fill_blank","text":"El ___ protege y el ____ decora.","answers":["sellador","esmalte"],
                           "explanation":"Primero se sella."})";

// Types like a person would; characters beyond ASCII go in as one edit, which QTest cannot type.
void type(QLineEdit* field, const QString& text) {
    // Clearing first makes the field hold exactly the given text, so an empty row value leaves the
    // blank empty rather than keeping earlier input.
    field->clear();
    bool ascii = true;
    // A single character at or above 128, such as "ó", sends the whole string through insert()
    // instead of simulated keystrokes.
    for (QChar c : text) ascii &= c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name without the suffix, and the test runs once per row.
class TestActivitiesTextEntry : public QObject {
    Q_OBJECT
private slots:
    void fillBlanks_data();
    void fillBlanks();
    void fillCheckButtonFollowsFields();
    void fillWithoutBlanks();
    void fillBlankFirst();
    void fillEnterChecksOnlyWhenEnabled();
    void numeric_data();
    void numeric();
    void numericNotOneNumberShowsTheHint_data();
    void numericNotOneNumberShowsTheHint();
    void numericEnterChecks();
};

// Either answer is accepted in either blank: "swapped" and even "twice" (the same word in both)
// are judged correct, and capitals plus a trailing "!" are ignored. One blank left empty is judged
// wrong even though the check button is already enabled by the other field.
void TestActivitiesTextEntry::fillBlanks_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("correct");
    QTest::newRow("in order") << QStringLiteral("sellador") << QStringLiteral("esmalte") << true;
    QTest::newRow("swapped") << QStringLiteral("esmalte") << QStringLiteral("sellador") << true;
    QTest::newRow("twice") << QStringLiteral("sellador") << QStringLiteral("sellador") << true;
    QTest::newRow("marks and case") << QStringLiteral("Sellador") << QStringLiteral("Esmalte!") << true;
    QTest::newRow("one wrong") << QStringLiteral("sellador") << QStringLiteral("pintura") << false;
    QTest::newRow("one empty") << QStringLiteral("sellador") << QString() << false;
}

// Full path of one fill-in run: build from twoBlanks, type both blanks, click check, then confirm
// the result reached the host and the activity locked itself with a single Feedback carrying the
// explanation.
void TestActivitiesTextEntry::fillBlanks() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, correct);
    ActivityHost host;
    auto* a = host.make<FillBlankActivity>(twoBlanks);
    QVERIFY(a);
    QVERIFY(a->hasBlanks());
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("COMPLETA LA FRASE"));
    QCOMPARE(a->fields().size(), 2);
    // Blank fields are 130 pixels wide; the lone answer field in fillWithoutBlanks is 200.
    QCOMPARE(a->fields()[0]->width(), 130);
    type(a->fields()[0], first);
    type(a->fields()[1], second);
    QVERIFY(a->checkButton()->isEnabled());
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    ActivityHost::settle();
    QVERIFY(host.reported());
    QCOMPARE(host.correct(), correct);
    // After a check, checkButton() returns null, so the button is gone rather than just disabled.
    QVERIFY(!a->checkButton());
    for (QLineEdit* f : a->fields()) QVERIFY(!f->isEnabled());
    auto* feedback = a->findChild<Feedback*>();
    QVERIFY(feedback);
    QCOMPARE(feedback->correct(), correct);
    QVERIFY(feedback->accessibleName().contains(QStringLiteral("Primero se sella.")));

    // Locked: typing and checking again change nothing.
    QSignalSpy reports(&host.run, &LessonRun::changed);
    QTest::keyClicks(a->fields()[1], QStringLiteral("esmalte"));
    // check() is called directly because the button no longer exists; zero reports and still
    // exactly one Feedback mean a second check neither reports nor adds feedback.
    a->check();
    QCOMPARE(reports.count(), 0);
    QCOMPARE(a->findChildren<Feedback*>().size(), 1);
}

void TestActivitiesTextEntry::fillCheckButtonFollowsFields() {
    ActivityHost host;
    auto* a = host.make<FillBlankActivity>(twoBlanks);
    QVERIFY(!a->checkButton()->isEnabled());
    // Spaces alone count as an empty field, so the button stays off.
    QTest::keyClicks(a->fields()[1], QStringLiteral("   "));
    QVERIFY(!a->checkButton()->isEnabled());
    QTest::keyClicks(a->fields()[1], QStringLiteral("x"));
    QVERIFY(a->checkButton()->isEnabled()); // one field of two is enough to check
    // Emptying the only filled field turns the button off again.
    a->fields()[1]->clear();
    QVERIFY(!a->checkButton()->isEnabled());
    // A click on the disabled button must not report.
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    QVERIFY(!host.reported());
}

void TestActivitiesTextEntry::fillWithoutBlanks() {
    ActivityHost host;
    // With "answer" instead of "answers", and a text whose only gap is two underscores, the
    // activity has no blanks and asks for one free answer under a different heading.
    auto* a = host.make<FillBlankActivity>(
        R"({"type":"fill_blank","prompt":"¿Cómo se llama el momento de dureza final?","answer":"curado total","text":"El __ protege"})");
    QVERIFY(a);
    QVERIFY(!a->hasBlanks());
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("ESCRIBE LA RESPUESTA"));
    QCOMPARE(a->fields().size(), 1);
    QCOMPARE(a->fields()[0]->width(), 200);
    type(a->fields()[0], QStringLiteral("curado total"));
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    QVERIFY(host.correct());
}

void TestActivitiesTextEntry::fillBlankFirst() {
    ActivityHost host;
    auto* a = host.make<FillBlankActivity>(R"({"type":"fill_blank","text":"___ es el primer paso.","answers":["Lijar"]})");
    QVERIFY(a);
    auto* flow = a->findChild<FlowBox*>();
    QVERIFY(flow);
    // With the blank at the very start, the flow holds exactly two items, the field and the rest
    // of the text; an empty leading text piece would make it three and push the field right.
    QCOMPARE(flow->flow()->count(), 2); // the field, then the text: no empty piece before it
    QCOMPARE(flow->flow()->itemAt(0)->widget(), static_cast<QWidget*>(a->fields()[0]));
    QVERIFY(a->fields()[0]->geometry().left() <= 1);
}

void TestActivitiesTextEntry::fillEnterChecksOnlyWhenEnabled() {
    ActivityHost host;
    auto* a = host.make<FillBlankActivity>(twoBlanks);
    // Return in an empty form reports nothing, because the button it would press is off.
    QTest::keyClick(a->fields()[0], Qt::Key_Return);
    QVERIFY(!host.reported());
    QTest::keyClicks(a->fields()[0], QStringLiteral("sellador"));
    QTest::keyClicks(a->fields()[1], QStringLiteral("esmalte"));
    QTest::keyClick(a->fields()[1], Qt::Key_Return);
    QVERIFY(host.reported());
    QVERIFY(host.correct());
}

// The expected sentence prints the answer without a trailing ".0" (12, not 12.0) and adds
// "(±tolerance)" only when the tolerance is not zero.
void TestActivitiesTextEntry::numeric_data() {
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("sentence");
    const QString exact = QStringLiteral("La respuesta esperada es 2.5.");
    QTest::newRow("comma") << 2.5 << 0.0 << QStringLiteral("2,5") << true << exact;
    QTest::newRow("trailing zero") << 2.5 << 0.0 << QStringLiteral("2.50") << true << exact;
    QTest::newRow("spaces") << 2.5 << 0.0 << QStringLiteral(" 2.5 ") << true << exact;
    QTest::newRow("off") << 2.5 << 0.0 << QStringLiteral("2.4") << false << exact;
    // The tolerance bound is inclusive: 12.5 is exactly 0.5 from 12 and passes, while "12,6" is
    // 0.6 away and fails.
    QTest::newRow("within tolerance") << 12.0 << 0.5 << QStringLiteral("12.5") << true
                                      << QStringLiteral("La respuesta esperada es 12 (±0.5).");
    QTest::newRow("beyond tolerance") << 12.0 << 0.5 << QStringLiteral("12,6") << false
                                      << QStringLiteral("La respuesta esperada es 12 (±0.5).");
    const QString thousands = QStringLiteral("La respuesta esperada es 576000.");
    QTest::newRow("pointed thousands") << 576000.0 << 0.0 << QStringLiteral("576.000") << true << thousands;
    QTest::newRow("spaced thousands") << 576000.0 << 0.0 << QStringLiteral("576 000") << true << thousands;
    QTest::newRow("currency and thousands") << 576000.0 << 0.0 << QStringLiteral("$576.000") << true << thousands;
    QTest::newRow("percent") << 40.0 << 0.0 << QStringLiteral("40 %") << true << QStringLiteral("La respuesta esperada es 40.");
    QTest::newRow("unit word") << 67.0 << 0.0 << QStringLiteral("67 unidades") << true << QStringLiteral("La respuesta esperada es 67.");
    QTest::newRow("other reading of 1.250") << 1.25 << 0.01 << QStringLiteral("1.250") << true
                                            << QStringLiteral("La respuesta esperada es 1.25 (±0.01).");
    // A dot for thousands and a comma for decimals together: "1.000,5" is 1000.5.
    QTest::newRow("thousands with decimal comma") << 1000.5 << 0.0 << QStringLiteral("1.000,5") << true
                                                  << QStringLiteral("La respuesta esperada es 1000.5.");
}

void TestActivitiesTextEntry::numeric() {
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    QFETCH(QString, typed);
    QFETCH(bool, correct);
    QFETCH(QString, sentence);
    ActivityHost host;
    // The row's doubles go in as JSON numbers, and a tolerance of 0 is still written into the
    // block.
    const std::string block = Json{{"type", "numeric_answer"}, {"prompt", "¿Cuántos litros?"}, {"answer", expected},
                                   {"tolerance", tolerance}}.dump();
    auto* a = host.make<NumericActivity>(block.c_str());
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("RESPUESTA NUMÉRICA"));
    QVERIFY(!a->checkButton()->isEnabled());
    QTest::keyClicks(a->field(), typed);
    QVERIFY(a->checkButton()->isEnabled());
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    ActivityHost::settle();
    QVERIFY(host.reported());
    QCOMPARE(host.correct(), correct);
    // A judged answer leaves the hint hidden; it only appears for input that is not one number.
    QVERIFY(!a->hint()->isVisible());
    QVERIFY(!a->field()->isEnabled());
    QVERIFY(!a->checkButton());
    auto* feedback = a->findChild<Feedback*>();
    QVERIFY(feedback);
    // On failure the message prints the whole accessible name, so the mismatch is visible.
    QVERIFY2(feedback->accessibleName().endsWith(sentence), qPrintable(feedback->accessibleName()));
}

// Each row fails to read as a single number: "2 5" is not taken as 25, unlike the three-digit
// group in "576 000", and "1.25.000" has groups that fit neither reading.
void TestActivitiesTextEntry::numericNotOneNumberShowsTheHint_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a word") << QStringLiteral("hola");
    QTest::newRow("two numbers") << QStringLiteral("12 y 13");
    QTest::newRow("digits apart") << QStringLiteral("2 5");
    QTest::newRow("groups that read no way") << QStringLiteral("1.25.000");
}

void TestActivitiesTextEntry::numericNotOneNumberShowsTheHint() {
    QFETCH(QString, typed);
    ActivityHost host;
    auto* a = host.make<NumericActivity>(R"({"type":"numeric_answer","prompt":"P","answer":40})");
    QVERIFY(!a->hint()->isVisible());
    QTest::keyClicks(a->field(), typed);
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    ActivityHost::settle();
    // Never silently ignored: the hint says what to type, and nothing is judged or locked.
    QVERIFY(a->hint()->isVisible());
    QCOMPARE(a->hint()->text(), QStringLiteral("Escribe un número, por ejemplo 12,5"));
    // The hint must be among the texts the activity actually shows, not just set on a hidden
    // label.
    QVERIFY(ActivityHost::shownTexts(a).contains(a->hint()->text()));
    QVERIFY(!host.reported());
    QVERIFY(a->field()->isEnabled());
    QVERIFY(a->checkButton() && a->checkButton()->isEnabled());
    QVERIFY(!a->findChild<Feedback*>());

    // Editing the answer takes the hint away until the next check; a number then is judged.
    a->field()->clear();
    QVERIFY(!a->hint()->isVisible());
    QTest::keyClicks(a->field(), QStringLiteral("40 %"));
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    ActivityHost::settle();
    QVERIFY(!a->hint()->isVisible());
    QVERIFY(host.reported());
    QVERIFY(host.correct());
    QVERIFY(!a->field()->isEnabled());
}

void TestActivitiesTextEntry::numericEnterChecks() {
    ActivityHost host;
    auto* a = host.make<NumericActivity>(R"({"type":"numeric_answer","prompt":"P","answer":600,"tolerance":1})");
    QTest::keyClick(a->field(), Qt::Key_Return);
    QVERIFY(!host.reported()); // empty field: the button is off
    QTest::keyClicks(a->field(), QStringLiteral("601"));
    // Key_Enter, the keypad key, checks just like Return; 601 is 1 from 600, equal to the
    // tolerance, so it is correct.
    QTest::keyClick(a->field(), Qt::Key_Enter);
    QVERIFY(host.correct());
}

QTEST_MAIN(TestActivitiesTextEntry)
#include "tst_activities_text_entry.moc"
