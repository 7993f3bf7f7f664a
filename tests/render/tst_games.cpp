// The word games through a real lesson run, played with the keyboard only: a word search, a memory
// game and a hangman, plus the timers, the reporting and what screen readers are told.
#include "activity_host.h"

#include "render/games/hangman.h"
#include "render/games/memory.h"
#include "render/games/wordsearch.h"

#include <QAccessible>
#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;
using testkit::ActivityHost;

namespace {

// Presses the arrow keys that move the grid's cursor from where it is to cell.
void walkTo(WordGridView* grid, int cell) {
    const int n = grid->sizeHint().width() / WordGridView::kCell;
    while (grid->cursor() % n < cell % n) QTest::keyClick(grid, Qt::Key_Right);
    while (grid->cursor() % n > cell % n) QTest::keyClick(grid, Qt::Key_Left);
    while (grid->cursor() / n < cell / n) QTest::keyClick(grid, Qt::Key_Down);
    while (grid->cursor() / n > cell / n) QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(grid->cursor(), cell);
}

// First and last cell of a placed word.
std::pair<int, int> endsOf(const games::WordGrid& g, const QString& word) {
    const int n = g.n;
    for (int cell = 0; cell < n * n; ++cell)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc) continue;
                const int len = int(word.size());
                const int r1 = cell / n + dr * (len - 1), c1 = cell % n + dc * (len - 1);
                if (r1 < 0 || r1 >= n || c1 < 0 || c1 >= n) continue;
                QString s;
                for (int i = 0; i < len; ++i) s += g.at(cell / n + dr * i, cell % n + dc * i);
                if (s == word) return {cell, r1 * n + c1};
            }
    return {-1, -1};
}

// Types text the way a keyboard layout with accents and Ñ delivers it: one key event per
// character, with the character as the event's text.
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void focusByTab(QWidget* window, QWidget* target) {
    for (int i = 0; i < 80 && !target->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    QVERIFY(target->hasFocus());
}

} // namespace

class TestGames : public QObject {
    Q_OBJECT
private slots:
    void wordsearchByKeyboard();
    void wordsearchCellsReadTheirLetters();
    void wordsearchWrongLineThenClear();
    void wordsearchNewStartSurvivesTheClear();
    void memoryByKeyboard();
    void memoryBusyWindow();
    void hangmanByTypingAndKeys();
    void hangmanLost();
    void hangmanEmptyWordDrawsNothing();
};

void TestGames::wordsearchByKeyboard() {
    ActivityHost host;
    auto* a = host.make<WordsearchActivity>(R"({"type":"wordsearch","title":"Herramientas","words":["Rodillo","Brocha","Sí"]})", 4);
    QVERIFY(a);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    QCOMPARE(a->chips().size(), 3);
    QCOMPARE(a->game().targets().size(), 2);
    QCOMPARE(a->status(), QStringLiteral("Toca la primera letra y luego la última de cada palabra."));
    focusByTab(&host.window, a->grid());
    int words = 0;
    for (const QString& target : a->game().targets()) {
        const auto [first, last] = endsOf(a->game().grid(), target);
        // From the last letter to the first: reversed selections count.
        walkTo(a->grid(), last);
        QTest::keyClick(a->grid(), Qt::Key_Space);
        walkTo(a->grid(), first);
        QTest::keyClick(a->grid(), Qt::Key_Return);
        ++words;
        QVERIFY(host.reported(4));
        QCOMPARE(host.correct(4), words == 2);
        QTRY_VERIFY(!a->game().start()); // the 700-millisecond clear
    }
    QCOMPARE(a->status(), QStringLiteral("¡Encontraste todas las palabras!"));
    QVERIFY(a->chips()[0]->found() && a->chips()[1]->found() && !a->chips()[2]->found());
}

void TestGames::wordsearchCellsReadTheirLetters() {
    ActivityHost host;
    auto* a = host.make<WordsearchActivity>(R"({"type":"wordsearch","words":["Rodillo"]})");
    QVERIFY(a);
    const int n = a->game().n();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(a->grid());
    QVERIFY(grid);
    QCOMPARE(grid->childCount(), n * n);
    const int cell = 2 * n + 4;
    QAccessibleInterface* child = grid->child(cell);
    QVERIFY(child);
    QCOMPARE(child->role(), QAccessible::Cell);
    QCOMPARE(child->text(QAccessible::Name),
             QStringLiteral("%1, fila 3, columna 5").arg(a->game().grid().letters.at(cell)));
    QCOMPARE(grid->indexOfChild(child), cell);
    QCOMPARE(grid->child(cell), child); // one interface per cell, kept
}

void TestGames::wordsearchWrongLineThenClear() {
    ActivityHost host;
    auto* a = host.make<WordsearchActivity>(R"({"type":"wordsearch","words":["Rodillo"]})");
    QVERIFY(a);
    a->tap(0);
    a->tap(2); // three letters in a row: no word of seven
    QVERIFY(a->game().wrong());
    QTest::qWait(800);
    QVERIFY(a->game().wrong()); // a wrong line stays red until the next tap
    QVERIFY(!host.reported());
    a->tap(5);
    QVERIFY(!a->game().wrong());
}

void TestGames::wordsearchNewStartSurvivesTheClear() {
    ActivityHost host;
    auto* a = host.make<WordsearchActivity>(R"({"type":"wordsearch","words":["Rodillo","Brocha"]})");
    QVERIFY(a);
    const auto [from, to] = endsOf(a->game().grid(), a->game().targets().first());
    a->tap(from);
    a->tap(to);
    QVERIFY(host.reported());
    a->tap(0); // the next word's first letter, before the found line clears
    QTest::qWait(800);
    QCOMPARE(a->game().start(), std::optional<int>(0));
}

void TestGames::memoryByKeyboard() {
    ActivityHost host;
    auto* a = host.make<MemoryActivity>(R"({"type":"memory","title":"Productos","pairs":[["Látex","Agua"],["Esmalte sintético","Aguarrás"]]})", 6);
    QVERIFY(a);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    const auto& deck = a->game().deck();
    for (int pair = 0; pair < 2; ++pair) {
        QList<int> cards;
        for (int i = 0; i < deck.size(); ++i)
            if (deck[i].pair == pair) cards << i;
        for (int i : cards) {
            focusByTab(&host.window, a->cards()[i]);
            QTest::keyClick(a->cards()[i], i == cards.first() ? Qt::Key_Space : Qt::Key_Return);
        }
        QTRY_VERIFY(a->game().busy()); // Enter presses the button with a short animation
        QTRY_VERIFY(!a->game().busy());
        QVERIFY(a->cards()[cards[0]]->matched());
    }
    QVERIFY(host.reported(6));
    QVERIFY(host.correct(6));
    QVERIFY(a->finishedShown());
}

void TestGames::memoryBusyWindow() {
    ActivityHost host;
    auto* a = host.make<MemoryActivity>(R"({"type":"memory","pairs":[["a","b"],["c","d"]]})");
    QVERIFY(a);
    const auto& deck = a->game().deck();
    int first = 0, other = 1;
    while (deck[other].pair == deck[first].pair) ++other;
    a->tap(first);
    a->tap(other);
    QVERIFY(a->cards()[first]->faceUp() && a->cards()[other]->faceUp());
    QTest::qWait(300);
    for (int i = 0; i < 4; ++i) a->tap(i); // ignored while busy
    QCOMPARE(a->game().faceUp().size(), 2);
    QVERIFY(a->cards()[other]->faceUp());
    QTRY_VERIFY_WITH_TIMEOUT(!a->cards()[first]->faceUp(), 1000);
    QVERIFY(!a->cards()[other]->faceUp());
    QVERIFY(!host.reported());
}

void TestGames::hangmanByTypingAndKeys() {
    ActivityHost host;
    auto* a = host.make<HangmanActivity>(R"({"type":"hangman","word":"Año","clue":"Doce meses"})");
    QVERIFY(a);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    QCOMPARE(a->letterSlots().size(), 3);
    QCOMPARE(a->keys().size(), 27);
    focusByTab(&host.window, a);
    typeText(a, QStringLiteral("á"));
    QCOMPARE(a->letterSlots()[0]->letter(), QStringLiteral("A"));
    typeText(a, QStringLiteral("n")); // N is not Ñ: a miss
    QCOMPARE(a->attemptsLine(), QStringLiteral("Intentos que te quedan: 7"));
    // The on-screen Ñ key, reached with Tab and pressed with Space.
    HangmanKey* enye = a->keys()[14];
    QCOMPARE(enye->letter(), QStringLiteral("Ñ"));
    focusByTab(&host.window, enye);
    QTest::keyClick(enye, Qt::Key_Space);
    QVERIFY(a->game().guessed().contains(QStringLiteral("Ñ")));
    QVERIFY(!host.reported());
    QVERIFY(a->isAncestorOf(QApplication::focusWidget()));
    typeText(QApplication::focusWidget(), QStringLiteral("o")); // typed while a key has the focus
    QVERIFY(host.reported());
    QVERIFY(host.correct());
    QVERIFY(a->feedback() && a->feedback()->success());
    QVERIFY(ActivityHost::shownTexts(a).contains(QStringLiteral("¡Palabra descubierta!")));
    for (HangmanKey* key : a->keys()) QVERIFY(!key->isEnabled());
}

void TestGames::hangmanLost() {
    ActivityHost host;
    auto* a = host.make<HangmanActivity>(R"({"type":"hangman","word":"Látex"})");
    QVERIFY(a);
    for (const char* k : {"B", "C", "D", "F", "G", "H", "I"}) a->guess(QString::fromLatin1(k));
    QVERIFY(!host.reported());
    a->guess(QStringLiteral("J"));
    QVERIFY(host.reported());
    QVERIFY(!host.correct());
    QCOMPARE(a->attemptsLine(), QStringLiteral("Intentos que te quedan: 0"));
    QVERIFY(a->feedback() && !a->feedback()->success());
    QVERIFY(ActivityHost::shownTexts(a).contains(QStringLiteral("La palabra era «LATEX».")));
    QCOMPARE(a->letterSlots()[0]->letter(), QStringLiteral("L")); // the word shows once lost
    // The result sits 12 pixels under the keys, like every gap of the game.
    QTRY_VERIFY(a->feedback()->isVisible());
    int keysBottom = 0;
    for (HangmanKey* key : a->keys()) keysBottom = std::max(keysBottom, key->mapTo(a, QPoint(0, key->height())).y());
    QTRY_COMPARE(a->feedback()->mapTo(a, QPoint(0, 0)).y() - keysBottom, 12);
}

void TestGames::hangmanEmptyWordDrawsNothing() {
    ActivityHost host;
    QVERIFY(!host.make(R"({"type":"hangman","word":"3-1"})"));
}

QTEST_MAIN(TestGames)
#include "tst_games.moc"
