// Sorting, matching and ordering through a real lesson run.
#include "activity_host.h"

#include "render/activities/ordering.h"

#include <QAbstractItemView>
#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;
using testkit::ActivityHost;

namespace {

// Each item gets one chip per listed category, so 2 here. The third item's category "Protección"
// is not listed, so no assignment of that item can be right.
const char* sortBlock = R"({"type":"sort","prompt":"Clasifica cada producto.","categories":["Preparación","Aplicación"],
  "items":[{"text":"Lija al agua","category":"Preparación"},{"text":"Rodillo de lana","category":"Aplicación"},
           {"text":"Cinta","category":"Protección"}]})";

// The left texts become the rows in block order, and the right texts are offered to every row in
// one shuffled order.
const char* matchBlock = R"({"type":"match","prompt":"Relaciona cada falla con su causa.","pairs":[
  ["Ampollado","Humedad atrapada"],["Eflorescencia","Sales que migran"],["Arrugado","Mano gruesa"],["Entizado","Rayos UV"]]})";

// With the correct order a, b, c, the items are shown at the start as B, C, A.
const char* sequenceBlock = R"({"type":"sequence","prompt":"Ordena.","items":[{"id":"a","text":"A"},{"id":"b","text":"B"},
  {"id":"c","text":"C"}],"correct_order":["a","b","c"]})";

// Returns the chip labelled with the given category for one item, or nullptr when that item has no
// such chip.
CategoryChip* chip(SortActivity* a, int item, const QString& category) {
    for (CategoryChip* p : a->chips(item))
        if (p->text() == category) return p;
    return nullptr;
}

// Returns the item texts in the order currently shown.
QStringList texts(const SequenceActivity* a) {
    QStringList out;
    for (const auto& i : a->order()) out << i.text;
    return out;
}

} // namespace

class TestActivitiesOrdering : public QObject {
    Q_OBJECT
private slots:
    void sortCountsItemsNotTaps();
    void sortAllRight();
    void sortKeyboard();
    void matchOffersTheSameShuffledTexts();
    void matchSameBlockIndexSameOrder();
    void matchJudgesRowByRow();
    void matchAllRight();
    void matchKeyboard();
    void sequenceRotatesAndMoves();
    void sequenceWrongOrder();
    void sequenceKeyboardKeepsHoldOfTheItem();
    void sequenceWithMismatchedOrderIsNeverRight();
    void sortWithoutCategoriesOrders();
    void readingReportsNothing();
    void lastItemKeepsItsGap();
};

// The check button turns on only once every item has a category, not after a number of taps. Item
// 0's second tap moves its choice, so three taps still cover only items 0 and 1. Before checking,
// a chosen chip is bordered in the main colour of AreaStyle::of("a1678").
void TestActivitiesOrdering::sortCountsItemsNotTaps() {
    ActivityHost host;
    auto* a = host.make<SortActivity>(sortBlock);
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("CLASIFICA"));
    QCOMPARE(a->chips(0).size(), 2);
    QVERIFY(!a->checkButton()->isEnabled());
    QTest::mouseClick(chip(a, 0, QStringLiteral("Aplicación")), Qt::LeftButton);
    QTest::mouseClick(chip(a, 0, QStringLiteral("Preparación")), Qt::LeftButton); // moves the choice
    QTest::mouseClick(chip(a, 1, QStringLiteral("Aplicación")), Qt::LeftButton);
    QCOMPARE(a->assignment().value(0), QStringLiteral("Preparación"));
    QVERIFY(chip(a, 0, QStringLiteral("Preparación"))->isChecked());
    QVERIFY(!chip(a, 0, QStringLiteral("Aplicación"))->isChecked());
    QCOMPARE(chip(a, 0, QStringLiteral("Preparación"))->look().target().border, AreaStyle::of(QStringLiteral("a1678")).main);
    QVERIFY(!a->checkButton()->isEnabled()); // three taps, two items
    QTest::mouseClick(chip(a, 2, QStringLiteral("Preparación")), Qt::LeftButton);
    QVERIFY(a->checkButton()->isEnabled());
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    ActivityHost::settle();

    QVERIFY(host.reported());
    QVERIFY(!host.correct()); // "Protección" is no listed category: never right
    auto* feedback = a->findChild<Feedback*>();
    // Items 0 and 1 are right and item 2 is wrong, which gives "2 de 3". The check button is then
    // removed, so checkButton() returns null.
    QCOMPARE(feedback->title(), QStringLiteral("2 de 3 en su lugar"));
    QVERIFY(!a->checkButton());
    // Item 2 chose "Preparación" wrongly: red; its own category has no chip, so nothing is green.
    QCOMPARE(chip(a, 2, QStringLiteral("Preparación"))->look().target().border, Palette::red);
    QCOMPARE(chip(a, 2, QStringLiteral("Aplicación"))->look().target().border, Palette::hairline);
    QCOMPARE(chip(a, 0, QStringLiteral("Preparación"))->look().target().border, Palette::green);
    // After the verdict the chips are disabled, so a click leaves the assignment as it was.
    QVERIFY(!chip(a, 0, QStringLiteral("Aplicación"))->isEnabled());
    QTest::mouseClick(chip(a, 0, QStringLiteral("Aplicación")), Qt::LeftButton);
    QCOMPARE(a->assignment().value(0), QStringLiteral("Preparación"));
}

// assign can be called directly. A chosen chip is filled with the area colour at 0.10 alpha, and a
// later assign for the same item replaces the earlier one.
void TestActivitiesOrdering::sortAllRight() {
    ActivityHost host;
    auto* a = host.make<SortActivity>(R"({"type":"sort","categories":["X","Y"],"items":[{"text":"a","category":"X"},{"text":"b","category":"Y"}]})");
    a->assign(0, QStringLiteral("X"));
    a->assign(1, QStringLiteral("X"));
    QCOMPARE(chip(a, 1, QStringLiteral("X"))->look().target().fill, withAlpha(AreaStyle::of(QStringLiteral("a1678")).main, 0.10));
    a->assign(1, QStringLiteral("Y"));
    a->check();
    QVERIFY(host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("¡Todo clasificado!"));
}

// Tab moves from chip X to chip Y and then to the check button. Space on a chip assigns its
// category.
void TestActivitiesOrdering::sortKeyboard() {
    ActivityHost host;
    auto* a = host.make<SortActivity>(R"({"type":"sort","categories":["X","Y"],"items":[{"text":"a","category":"Y"}]})");
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    chip(a, 0, QStringLiteral("X"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(chip(a, 0, QStringLiteral("Y"))->hasFocus());
    QTest::keyClick(chip(a, 0, QStringLiteral("Y")), Qt::Key_Space);
    QCOMPARE(a->assignment().value(0), QStringLiteral("Y"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(a->checkButton()->hasFocus());
    QTest::keyClick(a->checkButton(), Qt::Key_Return);
    QTRY_VERIFY(host.reported());
    QVERIFY(host.correct());
    // The verdict takes over the focus from the button that went away.
    QTRY_VERIFY(qobject_cast<Feedback*>(QApplication::focusWidget()));
}

void TestActivitiesOrdering::matchOffersTheSameShuffledTexts() {
    ActivityHost host;
    // The second argument is the block index. The next test shows that it fixes the shuffle.
    auto* a = host.make<MatchActivity>(matchBlock, 5);
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("RELACIONA"));
    QCOMPARE(a->combos().size(), 4);
    QStringList sorted = a->rights();
    sorted.sort();
    QCOMPARE(sorted, (QStringList{"Humedad atrapada", "Mano gruesa", "Rayos UV", "Sales que migran"}));
    // Every combo offers the same shuffled list, starts with no selection and shows the "Elige…"
    // placeholder. Its accessible name is its left text, so combo 2 is "Arrugado".
    for (MatchCombo* combo : a->combos()) {
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
        QCOMPARE(offered, a->rights());
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->placeholderText(), QStringLiteral("Elige…"));
    }
    QCOMPARE(a->combos()[2]->accessibleName(), QStringLiteral("Arrugado"));
}

// Two runs with index 9 must give the same order. Across indexes 0 to 7, at least two different
// orders must appear, so the index really changes the shuffle.
void TestActivitiesOrdering::matchSameBlockIndexSameOrder() {
    ActivityHost first, second, other;
    auto* a = first.make<MatchActivity>(matchBlock, 9);
    auto* b = second.make<MatchActivity>(matchBlock, 9);
    QCOMPARE(a->rights(), b->rights());
    QSet<QString> orders;
    for (int index = 0; index < 8; ++index) {
        ActivityHost h;
        orders.insert(h.make<MatchActivity>(matchBlock, index)->rights().join(QLatin1Char('|')));
    }
    QVERIFY(orders.size() > 1);
}

// Every row is set to "Humedad atrapada", which is right only for row 0, so the title reads "1 de
// 4". After checking, every combo is disabled and the check button is gone.
void TestActivitiesOrdering::matchJudgesRowByRow() {
    ActivityHost host;
    auto* a = host.make<MatchActivity>(matchBlock);
    QVERIFY(!a->checkButton()->isEnabled());
    const int humedad = a->rights().indexOf(QStringLiteral("Humedad atrapada"));
    for (MatchCombo* combo : a->combos()) combo->setCurrentIndex(humedad);
    QCOMPARE(a->choices().size(), 4);
    QVERIFY(a->checkButton()->isEnabled());
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    ActivityHost::settle();
    QVERIFY(host.reported());
    QVERIFY(!host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("1 de 4 parejas"));
    QCOMPARE(a->combos()[0]->border(), Palette::green);
    QCOMPARE(a->combos()[1]->border(), Palette::red);
    for (MatchCombo* combo : a->combos()) QVERIFY(!combo->isEnabled());
    QVERIFY(!a->checkButton());
}

void TestActivitiesOrdering::matchAllRight() {
    ActivityHost host;
    auto* a = host.make<MatchActivity>(matchBlock);
    const QStringList answers{"Humedad atrapada", "Sales que migran", "Mano gruesa", "Rayos UV"};
    for (int i = 0; i < 4; ++i) a->combos()[i]->setCurrentIndex(a->rights().indexOf(answers[i]));
    // Setting index -1 removes that row's choice, so only three rows are chosen and checking is
    // disabled again.
    a->combos()[3]->setCurrentIndex(-1); // a cleared choice is no choice
    QVERIFY(!a->checkButton()->isEnabled());
    a->combos()[3]->setCurrentIndex(a->rights().indexOf(answers[3]));
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    QVERIFY(host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("¡Todas las parejas!"));
}

void TestActivitiesOrdering::matchKeyboard() {
    ActivityHost host;
    auto* a = host.make<MatchActivity>(matchBlock);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    a->combos()[0]->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(a->combos()[0]->hasFocus());
    // Down on a closed combo selects an entry, which records a choice for row 0 without opening
    // the list.
    QTest::keyClick(a->combos()[0], Qt::Key_Down);
    QVERIFY(a->choices().contains(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(a->combos()[1]->hasFocus());
}

// Up is disabled on the first item and down on the last. Checking is enabled from the start. After
// two moves the order is A, B, C and correct. After checking, every move button is disabled and
// move(1, 1) changes nothing.
void TestActivitiesOrdering::sequenceRotatesAndMoves() {
    ActivityHost host;
    auto* a = host.make<SequenceActivity>(sequenceBlock);
    QVERIFY(a);
    QCOMPARE(a->findChild<Label*>()->text(), QStringLiteral("PONLO EN ORDEN"));
    QCOMPARE(texts(a), (QStringList{"B", "C", "A"}));
    QVERIFY(!a->upButton(0)->isEnabled());
    QVERIFY(a->downButton(0)->isEnabled());
    QVERIFY(a->upButton(2)->isEnabled());
    QVERIFY(!a->downButton(2)->isEnabled());
    QVERIFY(a->checkButton()->isEnabled()); // always enabled
    QTest::mouseClick(a->upButton(2), Qt::LeftButton);
    QCOMPARE(texts(a), (QStringList{"B", "A", "C"}));
    // The move buttons are named after the item they move, which is now A at position 1.
    QCOMPARE(a->upButton(1)->accessibleName(), QStringLiteral("Subir: A"));
    QTest::mouseClick(a->upButton(1), Qt::LeftButton);
    QCOMPARE(texts(a), (QStringList{"A", "B", "C"}));
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    ActivityHost::settle();
    QVERIFY(host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("¡El orden es correcto!"));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!a->upButton(i)->isEnabled());
        QVERIFY(!a->downButton(i)->isEnabled());
    }
    a->move(1, 1);
    QCOMPARE(texts(a), (QStringList{"A", "B", "C"}));
}

// Checking the initial B, C, A order at once reports a wrong answer.
void TestActivitiesOrdering::sequenceWrongOrder() {
    ActivityHost host;
    auto* a = host.make<SequenceActivity>(sequenceBlock);
    QTest::mouseClick(a->checkButton(), Qt::LeftButton);
    QVERIFY(host.reported());
    QVERIFY(!host.correct());
    QCOMPARE(a->findChild<Feedback*>()->title(), QStringLiteral("El orden aún no es el correcto."));
}

// After each move the focus follows the moved item to its new row. QTRY waits for that focus
// change.
void TestActivitiesOrdering::sequenceKeyboardKeepsHoldOfTheItem() {
    ActivityHost host;
    auto* a = host.make<SequenceActivity>(sequenceBlock);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    a->upButton(2)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(a->upButton(2)->hasFocus());
    QTest::keyClick(a->upButton(2), Qt::Key_Space);
    QCOMPARE(texts(a), (QStringList{"B", "A", "C"}));
    QTRY_VERIFY(a->upButton(1)->hasFocus());
    QTest::keyClick(a->upButton(1), Qt::Key_Space);
    QCOMPARE(texts(a), (QStringList{"A", "B", "C"}));
    // At the top "up" is off, so the focus moves to the same item's "down".
    QTRY_VERIFY(a->downButton(0)->hasFocus());
}

void TestActivitiesOrdering::sequenceWithMismatchedOrderIsNeverRight() {
    ActivityHost host;
    // Plain string items use "text|id". Two items cannot match three ids, so the starting order y,
    // x and any moved order are reported wrong.
    auto* a = host.make<SequenceActivity>(R"({"type":"sequence","items":["x|a","y|b"],"correct_order":["a","b","c"]})");
    QCOMPARE(texts(a), (QStringList{"y", "x"}));
    a->move(1, -1);
    a->check();
    QVERIFY(host.reported());
    QVERIFY(!host.correct());
}

// A sort block without categories is built as a SequenceActivity that compares against the listed
// order. The starting order 100, 150, 60 becomes 100, 60, 150 after move(2, -1) and then 60, 100,
// 150 after move(1, -1), which is correct.
void TestActivitiesOrdering::sortWithoutCategoriesOrders() {
    ActivityHost host;
    auto* a = host.make<SequenceActivity>(R"({"type":"sort","prompt":"Ordena los granos.","items":["Grano 60","Grano 100","Grano 150"]})");
    QVERIFY(a);
    QCOMPARE(texts(a), (QStringList{"Grano 100", "Grano 150", "Grano 60"}));
    a->move(2, -1);
    a->move(1, -1);
    a->check();
    QVERIFY(host.correct());
}

// The reading form shows the items as bullets under a heading, with no buttons. It adds nothing to
// the run's results.
void TestActivitiesOrdering::readingReportsNothing() {
    ActivityHost host;
    auto* a = host.make<SequenceReading>(R"({"type":"sequence","prompt":"Así se arma:","items":["Elegir","Aplicar"],"explanation":"Del claro al oscuro."})");
    QVERIFY(a);
    QVERIFY(!a->findChild<CheckButton*>());
    QVERIFY(!a->findChild<QAbstractButton*>());
    const QStringList shown = ActivityHost::shownTexts(a);
    QVERIFY(shown.contains(QStringLiteral("•  Elegir")));
    QVERIFY(shown.contains(QStringLiteral("Así queda el orden correcto")));
    QVERIFY(host.run.results().isEmpty());
}

// Every sort item and sequence box is followed by its gap, the last one too, before the 12 pixels
// above the check button.
void TestActivitiesOrdering::lastItemKeepsItsGap() {
    ActivityHost sortHost;
    auto* sort = sortHost.make<SortActivity>(sortBlock);
    QVERIFY(sort);
    // One FlowBox is counted per sort item, and the last item's chip row is the parent of its
    // first chip.
    const int items = sort->findChildren<FlowBox*>().size();
    QWidget* lastChips = sort->chips(items - 1).first()->parentWidget();
    // One is added to bottom() because QRect's bottom edge is inclusive. Without it the gap would
    // come out one pixel short.
    const int sortGap = sort->checkButton()->geometry().top() - (lastChips->geometry().bottom() + 1);
    // The 10-pixel gap after each item, the last included, plus the 12 pixels above the check
    // button.
    QCOMPARE(sortGap, 10 + 12);

    ActivityHost seqHost;
    auto* seq = seqHost.make<SequenceActivity>(R"({"type":"sequence","items":["Lijar|a","Limpiar|b","Pintar|c"],"correct_order":["a","b","c"]})");
    QVERIFY(seq);
    QWidget* lastBox = seq->downButton(2)->parentWidget();
    const int seqGap = seq->checkButton()->geometry().top() - (lastBox->geometry().bottom() + 1);
    // Sequence boxes are followed by an 8-pixel gap, plus the same 12 pixels above the check
    // button.
    QCOMPARE(seqGap, 8 + 12);
}

QTEST_MAIN(TestActivitiesOrdering)
#include "tst_activities_ordering.moc"
