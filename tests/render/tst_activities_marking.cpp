// Error detective, text highlight, flashcards and branch through a real lesson run.
#include "activity_host.h"

#include "render/activities/marking.h"
#include "render/activities/study.h"

#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;
using testkit::ActivityHost;

namespace {

const char* detective = R"({"type":"error_detective","prompt":"¿Qué paso está mal?","lines":[
  {"text":"Lijar la superficie"},{"text":"Pintar sobre el óxido suelto","is_error":true},{"text":"Aplicar dos manos"}]})";

// The text splits into 9 words: La(0) pared(1) tiene(2) humedad(3) y(4) el(5) revoque(6) se(7)
// desprende(8). The answer puts word 3 under "Causa" and word 8 under "Efecto", and the evidence
// text is expected after checking.
const char* highlightBlock = R"({"type":"text_highlight","prompt":"Marca causa y efecto.","text":"La pared tiene humedad y el revoque se desprende",
  "categories":["Causa","Efecto"],"answer":[{"category":"Causa","matches":[3]},{"category":"Efecto","matches":[8]}],"evidence":"Fichas técnicas"})";

// The first card has real text and the other two are placeholders, which gives the "1 / 3" counter
// and room to move forward twice.
const char* deck = R"({"type":"flashcards","cards":[{"front":"¿Qué es el PVA?","back":"Un látex vinílico"},{"front":"B1","back":"B2"},{"front":"C1","back":"C2"}]})";

// "nada" names no node, "bien" is an end that still lists a choice, and "raro" has choices that
// are not a list. Each of these cases is exercised by the branch tests below.
const char* branchBlock = R"({"type":"branch","nodes":[
  {"id":"inicio","text":"Un cliente pide el látex más barato.","choices":[{"label":"Le pregunto para qué superficie es","goto":"bien"},{"label":"Se lo vendo sin más","goto":"nada"}]},
  {"id":"bien","text":"Descubres que es para un baño.","is_end":true,"choices":[{"label":"ignorado","goto":"inicio"}]},
  {"id":"raro","text":"Sin lista","choices":"no es una lista"}]})";

} // namespace

class TestActivitiesMarking : public QObject {
    Q_OBJECT
private slots:
    void detectiveRight();
    void detectiveExtraLineIsWrong();
    void detectiveMissedErrorIsNotGreen();
    void detectiveByKeyboard();
    void highlightCategories();
    void highlightExtraWord();
    void flashcardsFlipAndMove();
    void flashcardsKeyboard();
    void emptyDeckDrawsNothing();
    void branchWalksToAnEndAndBack();
    void branchChoicesNotAListEndTheWalk();
};

// The check button stays disabled until at least one line is marked. After checking, the found
// error turns green and further clicks no longer change the marked set.
void TestActivitiesMarking::detectiveRight() {
    ActivityHost host;
    auto* a = host.make<ErrorDetectiveActivity>(detective);
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("DETECTIVE DE ERRORES"));
    QVERIFY(!a->checkButton()->isEnabled());
    QTest::mouseClick(a->lines()[1], Qt::LeftButton);
    QVERIFY(a->checkButton()->isEnabled());
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    QVERIFY(host.reported());
    QVERIFY(host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("¡Encontraste todos los errores!"));
    QCOMPARE(a->lines()[1]->border(), Palette::green);
    QTest::mouseClick(a->lines()[0], Qt::LeftButton); // locked
    QCOMPARE(a->marked(), QSet<int>{1});
}

void TestActivitiesMarking::detectiveExtraLineIsWrong() {
    ActivityHost host;
    auto* a = host.make<ErrorDetectiveActivity>(detective);
    a->toggle(0);
    a->toggle(1);
    // Before checking a mark is neutral ink, whatever the area's colour: never a verdict colour.
    for (const QColor& verdict : {Palette::green, Palette::red, Palette::amber}) QVERIFY(a->lines()[0]->border() != verdict);
    QCOMPARE(a->lines()[0]->border(), Palette::ink);
    a->check();
    QVERIFY(!host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("Todavía hay líneas marcadas que no corresponden o faltan errores."));
    QCOMPARE(a->lines()[0]->border(), Palette::red);
    QCOMPARE(a->lines()[1]->border(), Palette::green);
    QCOMPARE(a->lines()[2]->border(), Palette::hairline);
    QCOMPARE(a->lines()[0]->accessibleDescription(), QStringLiteral("No es un error"));
    QCOMPARE(a->lines()[1]->accessibleDescription(), QStringLiteral("Error encontrado"));
    QVERIFY(ActivityHost::shownTexts(a).contains(QStringLiteral("No es un error")));
}

void TestActivitiesMarking::detectiveMissedErrorIsNotGreen() {
    ActivityHost host;
    auto* a = host.make<ErrorDetectiveActivity>(R"({"type":"error_detective","lines":[
      {"text":"Uno","is_error":true},{"text":"Dos","is_error":true},{"text":"Tres"},{"text":"Cuatro","is_error":true}]})");
    QVERIFY(a);
    a->toggle(0); // found
    a->toggle(2); // marked, no error
    a->check();   // 1 and 3 missed
    QCOMPARE(a->lines()[0]->border(), Palette::green);
    QCOMPARE(a->lines()[2]->border(), Palette::red);
    for (int missed : {1, 3}) {
        QCOMPARE(a->lines()[missed]->border(), Palette::amber);
        QCOMPARE(a->lines()[missed]->accessibleDescription(), QStringLiteral("No la marcaste"));
    }
    QCOMPARE(ActivityHost::shownTexts(a).count(QStringLiteral("No la marcaste")), 2);
}

// The window must be active before keyboard focus and key events work. Focus changes are checked
// with QTRY because they may land after the key event returns. Space on a line toggles its mark,
// and the line then reports itself as checked.
void TestActivitiesMarking::detectiveByKeyboard() {
    ActivityHost host;
    auto* a = host.make<ErrorDetectiveActivity>(detective);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    a->lines()[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a->lines()[0], Qt::Key_Tab);
    QTRY_VERIFY(a->lines()[1]->hasFocus());
    QTest::keyClick(a->lines()[1], Qt::Key_Space);
    QCOMPARE(a->marked(), QSet<int>{1});
    QVERIFY(a->lines()[1]->isChecked()); // read out as checked
    a->checkButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a->checkButton(), Qt::Key_Return);
    QTRY_VERIFY(host.reported());
    QVERIFY(host.correct());
}

// The first category is current at the start. Clicking chip 1 switches to "Efecto" before word 8
// is marked. The status sentence counts the marked words, which is 2 here.
void TestActivitiesMarking::highlightCategories() {
    ActivityHost host;
    auto* a = host.make<HighlightActivity>(highlightBlock);
    QVERIFY(a);
    QCOMPARE(a->chips().size(), 2);
    QCOMPARE(a->words().size(), 9);
    QCOMPARE(a->currentCategory(), QStringLiteral("Causa"));
    QTest::mouseClick(a->words()[3], Qt::LeftButton);
    QTest::mouseClick(a->chips()[1], Qt::LeftButton);
    QTest::mouseClick(a->words()[8], Qt::LeftButton);
    QCOMPARE(a->status(), QStringLiteral("Elige la categoría y toca las palabras. Llevas 2."));
    // Each category marks in its own colour, none a verdict colour, and names itself on the mark.
    QCOMPARE(a->words()[3]->border(), HighlightActivity::categoryColour(0));
    QCOMPARE(a->words()[8]->border(), HighlightActivity::categoryColour(1));
    QCOMPARE(a->wordCategory(3), QStringLiteral("Causa"));
    QCOMPARE(a->wordCategory(8), QStringLiteral("Efecto"));
    QVERIFY(ActivityHost::shownTexts(a).contains(QStringLiteral("Efecto")));
    // The first four category colours are collected by RGB value, so a set size of 4 proves they
    // are pairwise distinct.
    QSet<QRgb> seen;
    for (int i = 0; i < 4; ++i) {
        const QColor c = HighlightActivity::categoryColour(i);
        for (const QColor& verdict : {Palette::green, Palette::red, Palette::amber}) QVERIFY(c != verdict);
        seen.insert(c.rgb());
    }
    QCOMPARE(seen.size(), 4);
    // Both words sit in the expected categories, so the check reports correct and shows the
    // evidence text.
    a->check();
    QVERIFY(host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("¡Perfecto!"));
    QVERIFY(ActivityHost::shownTexts(a).contains(QStringLiteral("Fichas técnicas")));
}

// Word 3 ends up under "Efecto", but the answer wants "Causa", so it turns red. Word 8 is right
// and turns green, and word 0 is an extra mark and also turns red. The title counts the correct
// words among the 2 expected.
void TestActivitiesMarking::highlightExtraWord() {
    ActivityHost host;
    auto* a = host.make<HighlightActivity>(highlightBlock);
    a->toggle(3);
    a->setCurrentCategory(QStringLiteral("Efecto"));
    a->toggle(3); // unmarked: its category is forgotten
    a->toggle(3); // marked again under "Efecto"
    a->toggle(8);
    a->toggle(0);
    a->check();
    QVERIFY(!host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("1 de 2 marcadas"));
    QCOMPARE(a->words()[3]->border(), Palette::red);
    QCOMPARE(a->words()[8]->border(), Palette::green);
    QCOMPARE(a->words()[0]->border(), Palette::red);
}

// Clicking the card flips it to the back, and moving forward shows the next card's front again.
// Browsing never reports a result.
void TestActivitiesMarking::flashcardsFlipAndMove() {
    ActivityHost host;
    auto* a = host.make<FlashcardsActivity>(deck);
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("TARJETAS DE REPASO"));
    QCOMPARE(a->counter(), QStringLiteral("1 / 3"));
    QVERIFY(!a->backButton()->isEnabled());
    QCOMPARE(a->card()->heading(), QStringLiteral("PREGUNTA"));
    QTest::mouseClick(a->card(), Qt::LeftButton);
    QCOMPARE(a->card()->heading(), QStringLiteral("RESPUESTA"));
    QCOMPARE(a->card()->text(), QStringLiteral("Un látex vinílico"));
    QTest::mouseClick(a->forwardButton(), Qt::LeftButton);
    QCOMPARE(a->counter(), QStringLiteral("2 / 3"));
    QCOMPARE(a->card()->heading(), QStringLiteral("PREGUNTA"));
    QCOMPARE(a->card()->text(), QStringLiteral("B1"));
    QVERIFY(!host.reported());
}

// Space flips the card and Right moves forward. The third Right at card 3 is ignored, and the move
// has already reset the card to its front. The forward button is disabled at the last card, and
// Left goes back.
void TestActivitiesMarking::flashcardsKeyboard() {
    ActivityHost host;
    auto* a = host.make<FlashcardsActivity>(deck);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    a->card()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a->card(), Qt::Key_Space);
    QVERIFY(a->card()->showsBack());
    QTest::keyClick(a->card(), Qt::Key_Right);
    QTest::keyClick(a->card(), Qt::Key_Right);
    QTest::keyClick(a->card(), Qt::Key_Right); // no card after the last
    QCOMPARE(a->counter(), QStringLiteral("3 / 3"));
    QVERIFY(!a->card()->showsBack());
    QVERIFY(!a->forwardButton()->isEnabled());
    QTest::keyClick(a->card(), Qt::Key_Left);
    QCOMPARE(a->counter(), QStringLiteral("2 / 3"));
}

// A deck whose only entry is not a card object yields no activity, so make returns null.
void TestActivitiesMarking::emptyDeckDrawsNothing() {
    ActivityHost host;
    QVERIFY(!host.make(R"({"type":"flashcards","cards":["no es una tarjeta"]})"));
}

// From "inicio", the choice whose goto is "nada" finds no node and returns to the first node.
// settle lets the rebuilt choices appear before they are read.
void TestActivitiesMarking::branchWalksToAnEndAndBack() {
    ActivityHost host;
    auto* a = host.make<BranchActivity>(branchBlock);
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("ELIGE TU CAMINO"));
    QCOMPARE(a->buttons().size(), 2);
    // A goto naming no node shows the first node again.
    QTest::mouseClick(a->buttons()[1], Qt::LeftButton);
    ActivityHost::settle();
    QCOMPARE(a->nodeText(), QStringLiteral("Un cliente pide el látex más barato."));
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    a->buttons()[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a->buttons()[0], Qt::Key_Return);
    // Return on the focused choice moves to "bien". QTRY waits because the change may be applied
    // after the key event.
    QTRY_COMPARE(a->currentId(), QStringLiteral("bien"));
    ActivityHost::settle();
    // An end shows only the way back, even though it lists choices; the focus stays on it.
    QCOMPARE(a->buttons().size(), 1);
    QCOMPARE(a->buttons()[0]->label(), QStringLiteral("Volver al inicio del camino"));
    QTRY_VERIFY(a->buttons()[0]->hasFocus());
    QTest::keyClick(a->buttons()[0], Qt::Key_Space);
    QTRY_COMPARE(a->currentId(), QStringLiteral("inicio"));
    QVERIFY(!host.reported());
}

// A node whose choices field is not a list is treated as an end, so only the way back is offered.
void TestActivitiesMarking::branchChoicesNotAListEndTheWalk() {
    ActivityHost host;
    auto* a = host.make<BranchActivity>(R"({"type":"branch","title":"Caso","nodes":[{"id":"x","text":"Sin salida","choices":"no"}]})");
    QVERIFY(a);
    QCOMPARE(a->buttons().size(), 1);
    QCOMPARE(a->buttons()[0]->label(), QStringLiteral("Volver al inicio del camino"));
}

QTEST_MAIN(TestActivitiesMarking)
#include "tst_activities_marking.moc"
