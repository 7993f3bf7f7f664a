// Choice and reveal activities through a real lesson run: what a tap shows and what it reports.
#include "activity_host.h"

#include "render/activities/choice.h"

#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;
using testkit::ActivityHost;
using activity::RowLook;

namespace {

// Three options with the third ("Prueba", index 2) right, plus an explanation and a source that
// the feedback must show.
const char* mcq = R"({"type":"mcq","prompt":"¿Qué técnica de cierre conviene?","options":["Resumen","Alternativa","Prueba"],
                      "correct_index":2,"explanation":"La muestra en la pared decide.","evidence":"Guía de ventas, p. 4"})";

// Collects the look of each row in order, for comparing a whole choice at once.
QList<RowLook> looks(const ChoiceActivity* a) {
    QList<RowLook> out;
    for (const ChoiceRow* r : a->rows()) out << r->rowLook();
    return out;
}

} // namespace

class TestActivitiesChoice : public QObject {
    Q_OBJECT
private slots:
    void graded_data();
    void graded();
    void locksOnFirstTap();
    void correctIndexBeyondOptions();
    void confidenceShowsNoVerdictButReports();
    void trueFalse();
    void keyboardChoosesWithTabAndSpace();
    void revealReportsEveryTap();
    void revealByKeyboard();
    void revealWithoutContextOrExtras();
    void lastRowKeepsItsGap();
};

// Tapping the right row marks only that row Correct. Tapping row 0 marks it Wrong and still shows
// row 2 as Correct, while the untouched row stays Neutral.
void TestActivitiesChoice::graded_data() {
    QTest::addColumn<int>("tap");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QList<RowLook>>("looks");
    QTest::addColumn<QString>("title");
    QTest::newRow("right") << 2 << true << QList<RowLook>{RowLook::Neutral, RowLook::Neutral, RowLook::Correct}
                           << QStringLiteral("¡Correcto!");
    QTest::newRow("wrong") << 0 << false << QList<RowLook>{RowLook::Wrong, RowLook::Neutral, RowLook::Correct}
                           << QStringLiteral("Todavía no");
}

// Before any tap there is no feedback. After one tap the result is reported for block 3, the
// host's default. The feedback's accessible name carries the explanation, the source is drawn as
// text, and the right row's accessible name mentions that it is correct.
void TestActivitiesChoice::graded() {
    QFETCH(int, tap);
    QFETCH(bool, correct);
    QFETCH(QList<RowLook>, looks);
    QFETCH(QString, title);
    ActivityHost host;
    auto* a = host.make<ChoiceActivity>(mcq);
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("ELIGE UNA RESPUESTA"));
    QCOMPARE(a->rows().size(), 3);
    // Rows are named by letter and option text, so the second row reads "B. Alternativa".
    QCOMPARE(a->rows()[1]->accessibleName(), QStringLiteral("B. Alternativa"));
    QVERIFY(!a->findChild<Feedback*>());

    QTest::mouseClick(a->rows()[tap], Qt::LeftButton);
    QVERIFY(host.reported());
    QCOMPARE(host.correct(), correct);
    // The global qualifier is needed because the local list named looks hides the helper.
    QCOMPARE(::looks(a), looks);
    auto* feedback = a->findChild<Feedback*>();
    QVERIFY(feedback);
    QCOMPARE(feedback->title(), title);
    QCOMPARE(feedback->correct(), correct);
    QVERIFY(feedback->accessibleName().contains(QStringLiteral("La muestra en la pared decide.")));
    QVERIFY(ActivityHost::shownTexts(a).contains(QStringLiteral("Guía de ventas, p. 4")));
    QVERIFY(a->rows()[2]->accessibleName().contains(QStringLiteral("correcta")));
}

// The first tap locks the choice. Later taps and Space emit no further change from the run, the
// chosen index stays 0, and only one feedback exists.
void TestActivitiesChoice::locksOnFirstTap() {
    ActivityHost host;
    auto* a = host.make<ChoiceActivity>(mcq);
    QSignalSpy reports(&host.run, &LessonRun::changed);
    QTest::mouseClick(a->rows()[0], Qt::LeftButton);
    QTest::mouseClick(a->rows()[2], Qt::LeftButton);
    QTest::keyClick(a->rows()[2], Qt::Key_Space);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(a->chosen(), std::optional<int>(0));
    QVERIFY(!host.correct());
    QCOMPARE(a->findChildren<Feedback*>().size(), 1);
}

// With correct_index 5 past the two options, no row is shown as right and the tapped row is judged
// wrong.
void TestActivitiesChoice::correctIndexBeyondOptions() {
    ActivityHost host;
    auto* a = host.make<ChoiceActivity>(R"({"type":"mcq","options":["a","b"],"correct_index":5})");
    QTest::mouseClick(a->rows()[1], Qt::LeftButton);
    QVERIFY(host.reported());
    QVERIFY(!host.correct());
    QCOMPARE(::looks(a), (QList<RowLook>{RowLook::Neutral, RowLook::Wrong}));
}

// A confidence choice shows no verdict: the tapped row is only Selected and no feedback is built.
// The explanation is drawn as plain grey text with its asterisks kept, and no markdown view holds
// it.
void TestActivitiesChoice::confidenceShowsNoVerdictButReports() {
    ActivityHost host;
    auto* a = host.make<ChoiceActivity>(
        R"({"type":"confidence","prompt":"¿Qué tan seguro?","levels":["Muy","Más o menos","Poco"],"explanation":"Practica **más**."})");
    QVERIFY(a);
    QTest::mouseClick(a->rows()[1], Qt::LeftButton);
    QVERIFY(host.reported());
    QVERIFY(!host.correct()); // position 1 is not the default correct index 0
    QCOMPARE(::looks(a), (QList<RowLook>{RowLook::Neutral, RowLook::Selected, RowLook::Neutral}));
    QVERIFY(!a->findChild<Feedback*>());
    // Plain secondary-grey text: markup stays as written, nothing is read as a verdict.
    const WrapText* explanation = nullptr;
    for (const WrapText* t : a->findChildren<WrapText*>())
        if (t->text() == QStringLiteral("Practica **más**.")) explanation = t;
    QVERIFY(explanation);
    QCOMPARE(explanation->colour(), Palette::secondaryGrey);
    for (const MdText* t : a->findChildren<MdText*>()) QVERIFY(!t->text().contains(QStringLiteral("Practica")));

    // This block uses options instead of levels. Tapping row 0 matches the default correct index
    // 0, so it is reported right.
    ActivityHost second;
    auto* b = second.make<ChoiceActivity>(R"({"type":"confidence","options":["Sí","No"]})");
    QTest::mouseClick(b->rows()[0], Qt::LeftButton);
    QVERIFY(second.correct());
}

// The rows are always Verdadero then Falso. With answer false, tapping row 1 is right.
void TestActivitiesChoice::trueFalse() {
    ActivityHost host;
    auto* a = host.make<ChoiceActivity>(R"({"type":"true_false","prompt":"El látex huele fuerte.","answer":false})");
    QCOMPARE(a->rows().size(), 2);
    QCOMPARE(a->rows()[0]->text(), QStringLiteral("Verdadero"));
    QCOMPARE(a->rows()[1]->text(), QStringLiteral("Falso"));
    QTest::mouseClick(a->rows()[1], Qt::LeftButton);
    QVERIFY(host.correct());
}

// The window must be active before focus can move. Tab steps through the rows in order and Space
// chooses the focused one. QTRY waits because focus changes arrive through events.
void TestActivitiesChoice::keyboardChoosesWithTabAndSpace() {
    ActivityHost host;
    auto* a = host.make<ChoiceActivity>(mcq);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    a->rows()[0]->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(a->rows()[0]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(a->rows()[1]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(a->rows()[2]->hasFocus());
    QTest::keyClick(a->rows()[2], Qt::Key_Space);
    QVERIFY(host.reported());
    QVERIFY(host.correct());
    // Rows stay reachable after the choice so their verdicts can be read out.
    QVERIFY(a->rows()[0]->focusPolicy() & Qt::TabFocus);
    QVERIFY(a->rows()[0]->isEnabled());
}

// After the reveal, the button is removed with a deferred delete, so settle runs before checking
// it. Each chip tap reports, even a repeated tap on the same chip, which gives 3 changes. A
// selected chip stays checked when tapped again.
void TestActivitiesChoice::revealReportsEveryTap() {
    ActivityHost host;
    auto* a = host.make<RevealActivity>(
        R"({"type":"prediction","prompt":"¿Qué puede pasar?","text":"Señales de compra.","answer":"Que se canse.","explanation":"Hablar de más.","evidence":"Caso 3"})");
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("PREDICCIÓN"));
    QVERIFY(a->revealButton());
    QVERIFY(!a->gotItChip());
    QTest::mouseClick(a->revealButton(), Qt::LeftButton);
    ActivityHost::settle();
    QVERIFY(a->revealed());
    QVERIFY(!a->revealButton());
    QVERIFY(!host.reported()); // revealed but not judged yet counts as unanswered

    QSignalSpy reports(&host.run, &LessonRun::changed);
    QTest::mouseClick(a->gotItChip(), Qt::LeftButton);
    QVERIFY(host.correct());
    QVERIFY(a->gotItChip()->isSelected());
    QVERIFY(!a->notYetChip()->isSelected());
    QTest::mouseClick(a->notYetChip(), Qt::LeftButton);
    QVERIFY(!host.correct());
    QVERIFY(a->notYetChip()->isSelected());
    QVERIFY(!a->gotItChip()->isSelected());
    QTest::mouseClick(a->notYetChip(), Qt::LeftButton);
    QCOMPARE(reports.count(), 3);
    QVERIFY(!host.correct());
    QCOMPARE(a->selfAssessment(), RevealActivity::SelfAssessment::NotYet);
    QVERIFY(a->notYetChip()->isChecked());
}

// An error_detective block is shown as a reveal. Return on the button reveals, focus moves to the
// got-it chip, and Enter on the not-yet chip also selects it.
void TestActivitiesChoice::revealByKeyboard() {
    ActivityHost host;
    auto* a = host.make<RevealActivity>(R"({"type":"error_detective","prompt":"¿Dónde está el error?","error_description":"En la base."})");
    QVERIFY(a);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    a->revealButton()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(a->revealButton()->hasFocus());
    QTest::keyClick(a->revealButton(), Qt::Key_Return);
    QTRY_VERIFY(a->revealed());
    // The focus lands on the first self-assessment chip, ready for Space.
    QTRY_VERIFY(a->gotItChip()->hasFocus());
    QTest::keyClick(a->gotItChip(), Qt::Key_Space);
    QVERIFY(host.correct());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(a->notYetChip()->hasFocus());
    QTest::keyClick(a->notYetChip(), Qt::Key_Enter);
    QTRY_VERIFY(!host.correct());
}

// Without text or evidence, only the answer box is drawn, under its "Respuesta" heading.
void TestActivitiesChoice::revealWithoutContextOrExtras() {
    ActivityHost host;
    auto* a = host.make<RevealActivity>(R"({"type":"prediction","prompt":"P","answer":"**Lija** y `sella`"})");
    QVERIFY(a);
    a->reveal();
    const QStringList shown = ActivityHost::shownTexts(a);
    QVERIFY(shown.contains(QStringLiteral("Respuesta")));
    QVERIFY(shown.contains(QStringLiteral("Lija y sella"))); // drawn with its markup, markers gone
    QCOMPARE(a->findChildren<Box*>().size(), 1); // only the answer box: no context box
}

// Every option row is followed by 8 pixels, the last one too, before the feedback's 14.
void TestActivitiesChoice::lastRowKeepsItsGap() {
    ActivityHost host;
    auto* a = host.make<ChoiceActivity>(R"({"type":"mcq","prompt":"¿Cuál?","options":["Uno","Dos","Tres"],"correct_index":0})");
    QVERIFY(a);
    QTest::mouseClick(a->rows()[0], Qt::LeftButton);
    ActivityHost::settle();
    auto* feedback = a->findChild<Feedback*>();
    QVERIFY(feedback);
    // In Qt, bottom() is top + height − 1, so adding 1 gives the first pixel below the last row.
    // The gap must then be the row spacing of 8 plus the feedback spacing of 14.
    QCOMPARE(feedback->geometry().top() - (a->rows().last()->geometry().bottom() + 1), 8 + 14);
}

QTEST_MAIN(TestActivitiesChoice)
#include "tst_activities_choice.moc"
