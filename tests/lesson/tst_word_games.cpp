// The word games' rules: word preparation, the word-search grid and its selections, the memory
// deal and its turns, and the hangman's guesses.
#include "lesson/word_games.h"

#include <QtTest>

using namespace corvessa;
using namespace corvessa::games;

namespace {

// The cell where the placed word starts and the one where it ends, found by scanning the grid in
// the eight directions.
std::pair<int, int> endsOf(const WordGrid& g, const QString& word) {
    // Every cell is tried as the start, in each of the eight directions, and the first reading
    // that matches is returned.
    const int n = g.n;
    for (int cell = 0; cell < n * n; ++cell)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc) continue;
                // The far end lies word length minus one steps away; for example, a 7-letter word
                // read rightwards from cell 0 in a 9 × 9 grid ends at row 0, column 6, which is
                // cell 6.
                const int r1 = cell / n + dr * int(word.size() - 1), c1 = cell % n + dc * int(word.size() - 1);
                // Skipping directions whose far end leaves the grid keeps every g.at call below
                // inside the grid.
                if (r1 < 0 || r1 >= n || c1 < 0 || c1 >= n) continue;
                QString s;
                for (int i = 0; i < word.size(); ++i) s += g.at(cell / n + dr * i, cell % n + dc * i);
                if (s == word) return {cell, r1 * n + c1};
            }
    // Callers check first >= 0 to tell that the word was not found.
    return {-1, -1};
}

} // namespace

class TestWordGames : public QObject {
    Q_OBJECT
private slots:
    void bare_data();
    void bare();
    void hangmanKeepsEnye();
    void gridSide_data();
    void gridSide();
    void everyPlacedWordIsInTheGrid();
    void sameBlockSameGrid();
    void shortAndRepeatedWordsAreNotHidden();
    void lines_data();
    void lines();
    void selection();
    void wrongSelectionThenNewStart();
    void memoryDeal();
    void memoryTurns();
    void memoryMatchesByPairNumber();
    void hangmanWinsAndLoses_data();
    void hangmanWinsAndLoses();
    void hangmanDoubleLetterAndRepeats();
    void hangmanTypedKeys_data();
    void hangmanTypedKeys();
};

void TestWordGames::bare_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces and accents") << "Barniz acrílico" << "BARNIZACRILICO";
    // Only plain A–Z letters survive: the digits and both hyphens of "3-en-1" go, which leaves
    // "EN".
    QTest::newRow("digits and hyphens vanish") << "3-en-1" << "EN";
    QTest::newRow("eñe folds") << "Año" << "ANO";
    QTest::newRow("upper accents") << "ÁRBOL ÜÇ" << "ARBOLUC";
    // Letters with no accented-Latin base are dropped, not spelled out, so only the X remains.
    QTest::newRow("other letters go") << "ßøæ x" << "X";
    QTest::newRow("empty") << "" << "";
}

void TestWordGames::bare() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(games::bare(text), expected);
}

void TestWordGames::hangmanKeepsEnye() {
    // bareHangman is expected to fold accents like bare but to keep Ñ as a letter of its own.
    QCOMPARE(bareHangman(QStringLiteral("Año")), QStringLiteral("AÑO"));
    QCOMPARE(bareHangman(QStringLiteral("Látex")), QStringLiteral("LATEX"));
    // There are 27 keys, and Ñ sits at index 14, right after N, which takes index 13 when A is 0.
    QCOMPARE(hangmanKeys().size(), 27);
    QCOMPARE(hangmanKeys().indexOf(QStringLiteral("Ñ")), 14);
}

void TestWordGames::gridSide_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("placed");
    // The rows expect the side to be the longest placed word plus two, kept between 9 and 14: 7
    // letters give 9, 10 give 12, and 13 give 15, lowered to 14.
    QTest::newRow("up to 7 letters: 9") << QStringList{"Rodillo", "Brocha"} << 9 << 2;
    QTest::newRow("10 letters: 12") << QStringList{"Enduidoxyz"} << 12 << 1;
    QTest::newRow("13 letters: 15 lowered to 14") << QStringList{"Impermeabiliz"} << 14 << 1;
    QTest::newRow("longer than 14 never fits") << QStringList{"Impermeabilizante", "Lija"} << 14 << 1;
    // Words of one or two letters are not hidden, so no targets remain and the side stays at its
    // minimum of 9.
    QTest::newRow("no targets: 9") << QStringList{"Sí", "a"} << 8 + 1 << 0;
}

void TestWordGames::gridSide() {
    QFETCH(QStringList, words);
    QFETCH(int, side);
    QFETCH(int, placed);
    // The second argument is the block index, which decides the layout, as sameBlockSameGrid
    // checks.
    const WordGrid g = buildWordGrid(words, 4);
    QCOMPARE(g.n, side);
    QCOMPARE(g.letters.size(), side * side);
    QCOMPARE(g.targets.size(), placed);
    // Every cell, filler or not, must hold exactly one capital letter from A to Z, so accents
    // never reach the grid.
    for (const QString& l : g.letters) QVERIFY2(l.size() == 1 && l.at(0) >= 'A' && l.at(0) <= 'Z', qPrintable(l));
}

void TestWordGames::everyPlacedWordIsInTheGrid() {
    const QStringList words{"Rodillo", "Brocha", "Pincel", "Enduido", "Sellador", "Esmalte", "Látex", "Lija",
                            "Masilla", "Espátula"};
    // Forty block indexes give forty layouts. Each layout must place at least 8 of the 10 words,
    // and each placed word must read in a straight line.
    for (int index = 0; index < 40; ++index) {
        const WordGrid g = buildWordGrid(words, index);
        QVERIFY(g.targets.size() >= 8); // the bound of attempts leaves at most a rare word out
        for (const QString& t : g.targets) QVERIFY2(endsOf(g, t).first >= 0, qPrintable(t));
    }
}

void TestWordGames::sameBlockSameGrid() {
    const QStringList words{"Rodillo", "Brocha", "Pincel"};
    // The same words and index must give identical letters, and index 8 must give a different
    // grid.
    QCOMPARE(buildWordGrid(words, 7).letters, buildWordGrid(words, 7).letters);
    QVERIFY(buildWordGrid(words, 7).letters != buildWordGrid(words, 8).letters);
}

void TestWordGames::shortAndRepeatedWordsAreNotHidden() {
    // "rodillo" bares to the same word as "Rodillo" and "Sí" is too short, so only two targets
    // remain.
    WordsearchGame game({"Rodillo", "Brocha", "Sí", "rodillo"}, 2);
    QCOMPARE(QSet<QString>(game.targets().begin(), game.targets().end()), (QSet<QString>{"RODILLO", "BROCHA"}));
    QCOMPARE(game.words().size(), 4); // the chips still list every word
    // Tapping the start cell and then the end cell of every target must find them all.
    for (const QString& t : game.targets()) {
        const auto [from, to] = endsOf(game.grid(), t);
        game.tap(from);
        game.tap(to);
    }
    QVERIFY(game.complete());
    // The chip of the lowercase duplicate counts as found because it bares to a found target.
    QVERIFY(game.chipFound(QStringLiteral("rodillo")));
    // "Sí" was never hidden, so its chip never counts as found.
    QVERIFY(!game.chipFound(QStringLiteral("Sí")));
}

void TestWordGames::lines_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("cells");
    // a 9 × 9 grid: cell = row × 9 + column
    QTest::newRow("right") << 0 << 3 << QList<int>{0, 1, 2, 3};
    // 27 is row 3, column 0, and 9 is row 1, column 0; the cells are listed from `from` towards
    // `to`.
    QTest::newRow("up") << 27 << 9 << QList<int>{27, 18, 9};
    // Each step adds 8, which moves one row down and one column left: 4 is row 0, column 4, and 20
    // is row 2, column 2.
    QTest::newRow("down-left diagonal") << 4 << 20 << QList<int>{4, 12, 20};
    // 11 is row 1, column 2: one row and two columns away from 0, which is neither straight nor
    // diagonal, so the list is empty.
    QTest::newRow("knight's move is no line") << 0 << 11 << QList<int>{};
    QTest::newRow("same cell is no line") << 5 << 5 << QList<int>{};
}

void TestWordGames::lines() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, cells);
    QCOMPARE(lineCells(9, from, to), cells);
}

void TestWordGames::selection() {
    WordsearchGame game({"Rodillo", "Brocha"}, 5);
    const auto [first, last] = endsOf(game.grid(), QStringLiteral("BROCHA"));
    // From the last letter to the first finds it too.
    QVERIFY(!game.tap(last).found);
    // Tapping the word's other end finds it even though the cells were taken in reverse order.
    const auto t = game.tap(first);
    QCOMPARE(t.found, std::optional<QString>(QStringLiteral("BROCHA")));
    QVERIFY(!t.complete);
    // The six found cells are BROCHA's six letters.
    QCOMPARE(game.foundCells().size(), 6);
    // After a find, the end stays on the second tapped cell until clearSelection.
    QCOMPARE(game.end(), std::optional<int>(first));
    game.clearSelection();
    QVERIFY(!game.start() && !game.end() && !game.wrong());
    // Found once: the same line finds nothing new.
    game.tap(first);
    // A word that is already found is not found again; the line is marked wrong instead.
    QVERIFY(!game.tap(last).found);
    QVERIFY(game.wrong());
    const auto [r1, r2] = endsOf(game.grid(), QStringLiteral("RODILLO"));
    game.tap(r1);
    // Finding the last of the two targets reports the game complete.
    QVERIFY(game.tap(r2).complete);
}

void TestWordGames::wrongSelectionThenNewStart() {
    WordsearchGame game({"Rodillo"}, 1);
    const int n = game.n();
    game.tap(0);
    game.tap(0); // the start cell again keeps it as the start
    QCOMPARE(game.start(), std::optional<int>(0));
    QVERIFY(!game.end());
    // n + 2 is row 1, column 2, a knight's move from cell 0, so it is not in line with the start.
    game.tap(n + 2); // not in line: the start moves there
    QCOMPARE(game.start(), std::optional<int>(n + 2));
    QVERIFY(!game.end() && !game.wrong());
    // A line that is no word (three letters, the word has seven) leaves both ends red until the
    // next tap, which starts over.
    const auto [from, to] = endsOf(game.grid(), QStringLiteral("RODILLO"));
    game.tap(0); // not in line with the start: moves it
    // Cells 0 to 2 form a three-cell line along row 0, which cannot spell the seven-letter target.
    QVERIFY(!game.tap(2).found);
    QVERIFY(game.wrong());
    QCOMPARE(game.end(), std::optional<int>(2));
    // The tap after a wrong line clears it and becomes the new start, with no end set.
    game.tap(from);
    QCOMPARE(game.start(), std::optional<int>(from));
    QVERIFY(!game.wrong() && !game.end());
    QVERIFY(game.tap(to).found);
}

void TestWordGames::memoryDeal() {
    const QList<activity::MemoryPair> pairs{{"Látex", "Agua"}, {"Esmalte", "Aguarrás"}, {"Epoxi", "Dos componentes"}};
    // Three pairs are dealt into six cards.
    const auto deck = dealMemory(pairs, 6);
    QCOMPARE(deck, dealMemory(pairs, 6)); // opened twice at the same block index: same layout
    QCOMPARE(deck.size(), 6);
    QMap<int, int> perPair;
    for (const auto& c : deck) ++perPair[c.pair];
    // Each pair number appears on exactly two cards.
    QCOMPARE(perPair, (QMap<int, int>{{0, 2}, {1, 2}, {2, 2}}));
    bool differs = false;
    // At least one block index from 0 to 11 must give another order, so the deal depends on the
    // index.
    for (int i = 0; i < 12 && !differs; ++i) differs = dealMemory(pairs, i) != deck;
    QVERIFY(differs);
}

void TestWordGames::memoryTurns() {
    const QList<activity::MemoryPair> pairs{{"a", "b"}, {"c", "d"}};
    MemoryGame game(pairs, 0);
    // a gets the first card of pair 0 and other the first card of pair 1, so the two cards cannot
    // match.
    int a = -1, other = -1;
    for (int i = 0; i < 4; ++i) {
        if (game.deck()[i].pair == 0 && a < 0) a = i;
        else if (game.deck()[i].pair == 1 && other < 0) other = i;
    }
    // The first card turned returns false. A second tap on it is ignored, and the card it pairs
    // with returns true, meaning two cards are up and waiting.
    QVERIFY(!game.tap(a));
    QVERIFY(!game.tap(a)); // already face up
    QVERIFY(game.tap(other));
    QVERIFY(game.busy());
    // While busy every tap is ignored: never three cards up.
    for (int i = 0; i < 4; ++i) QVERIFY(!game.tap(i));
    QCOMPARE(game.faceUp().size(), 2);
    // Settling a mismatch returns false, turns both cards back down and leaves nothing matched.
    QVERIFY(!game.settle());
    QVERIFY(game.faceUp().isEmpty() && game.matched().isEmpty() && !game.busy());
}

void TestWordGames::memoryMatchesByPairNumber() {
    // Equal labels of different pairs do not match.
    MemoryGame game({{"x", "x"}, {"x", "y"}}, 3);
    QList<int> pair0, pair1;
    for (int i = 0; i < 4; ++i) (game.deck()[i].pair == 0 ? pair0 : pair1) << i;
    // x1 is the card of pair 1 whose label is x.
    const int x1 = pair1[game.deck()[pair1[0]].label == QStringLiteral("x") ? 0 : 1];
    game.tap(pair0[0]);
    game.tap(x1);
    QVERIFY(!game.settle());
    QVERIFY(game.matched().isEmpty());
    game.tap(pair0[0]);
    game.tap(pair0[1]);
    // This settle is a match yet returns false: settle tells whether the game ended, not whether
    // the cards matched.
    QVERIFY(!game.settle());
    QCOMPARE(game.matched().size(), 2);
    QVERIFY(!game.tap(pair0[0])); // matched cards ignore taps
    game.tap(pair1[0]);
    game.tap(pair1[1]);
    QVERIFY(game.settle()); // the last pair ends the game
    QVERIFY(game.complete());
}

void TestWordGames::hangmanWinsAndLoses_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<int>("result"); // 0 playing, 1 won, 2 lost
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("decidedAt"); // guess that decided, -1 none
    // The five letters of LATEX with no miss leave all 8 attempts; A matches the accented Á, and
    // the fifth guess, at index 4, decides.
    QTest::newRow("latex in any order") << "Látex" << 8 << QStringList{"X", "T", "A", "E", "L"} << 1 << 8 << 4;
    // Eight misses use up the 8 attempts, so the guess at index 7 loses with 0 left.
    QTest::newRow("eight wrong lose") << "Látex" << 8 << QStringList{"B", "C", "D", "F", "G", "H", "I", "J"} << 2 << 0 << 7;
    // A and B miss, which leaves 1 of 3, and L at index 4 completes SOL.
    QTest::newRow("win with misses") << "Sol" << 3 << QStringList{"A", "S", "B", "O", "L"} << 1 << 1 << 4;
    QTest::newRow("still playing") << "Sol" << 3 << QStringList{"A", "S"} << 0 << 2 << -1;
    // N is a miss for AÑO, leaving 7; Ñ at index 3 completes it.
    QTest::newRow("eñe is its own key") << "Año" << 8 << QStringList{"N", "A", "O", "Ñ"} << 1 << 7 << 3;
    // The miss C uses up the single attempt at index 0, and the later A and B neither count nor
    // decide again.
    QTest::newRow("guesses after the end change nothing") << "ab" << 1 << QStringList{"C", "A", "B"} << 2 << 0 << 0;
}

void TestWordGames::hangmanWinsAndLoses() {
    QFETCH(QString, word);
    QFETCH(int, attempts);
    QFETCH(QStringList, guesses);
    QFETCH(int, result);
    QFETCH(int, left);
    QFETCH(int, decidedAt);
    HangmanGame game(word, attempts);
    int decided = -1;
    for (int i = 0; i < guesses.size(); ++i)
        if (game.guess(guesses[i])) {
            QCOMPARE(decided, -1); // decided once
            decided = i;
        }
    QCOMPARE(int(game.result()), result);
    QCOMPARE(game.attemptsLeft(), left);
    QCOMPARE(decided, decidedAt);
    // Once the game is won or lost, every slot shows its letter of the word, even after a loss.
    if (result != 0)
        for (int i = 0; i < game.word().size(); ++i) QCOMPARE(game.slot(i), game.word().mid(i, 1));
}

void TestWordGames::hangmanDoubleLetterAndRepeats() {
    HangmanGame game(QStringLiteral("Rodillo"), 8);
    game.guess(QStringLiteral("L"));
    QCOMPARE(game.slot(4), QStringLiteral("L"));
    QCOMPARE(game.slot(5), QStringLiteral("L")); // one guess reveals both
    // A slot whose letter is not yet guessed is an empty string.
    QCOMPARE(game.slot(0), QString());
    game.guess(QStringLiteral("Z"));
    game.guess(QStringLiteral("Z")); // a repeat is no second miss
    QCOMPARE(game.wrong(), 1);
    // accepts refuses a key that has already been guessed.
    QVERIFY(!game.accepts(QStringLiteral("Z")));
}

void TestWordGames::hangmanTypedKeys_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("lower") << "a" << "A";
    // Typed keys fold like the word: accents go, ñ maps to Ñ, and a digit or a space maps to no
    // key, which value_or shows here as the empty string.
    QTest::newRow("accented") << "é" << "E";
    QTest::newRow("eñe") << "ñ" << "Ñ";
    QTest::newRow("digit") << "3" << "";
    QTest::newRow("space") << " " << "";
}

void TestWordGames::hangmanTypedKeys() {
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QCOMPARE(HangmanGame::keyFor(typed).value_or(QString()), key);
}

QTEST_GUILESS_MAIN(TestWordGames)
#include "tst_word_games.moc"
