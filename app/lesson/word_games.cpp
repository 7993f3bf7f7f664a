/*
 * Holds the rules of three word games, separate from their drawing. A word search grid is built
 * from the block index, so the same block always shows the same grid; taps choose a start and an
 * end cell, and straight lines are matched against the placed words. Memory deals a seeded deck; a
 * second tap sets a busy state that must be cleared by settle before play continues. Hangman
 * stores its word folded to A–Z plus Ñ, checks guesses against a fixed 27-key keyboard and records
 * a win or a loss. bare and bareHangman are the shared letter folds.
 */
#include "lesson/word_games.h"

#include "lesson/seeded_random.h"

#include <algorithm>
#include <cstdlib>

namespace corvessa::games {

namespace {

// Position-aligned tables holding both cases, because prepare folds accents before upper-casing.
const QString kAccented = QStringLiteral("áàäâãéèëêíìïîóòöôõúùüûñçÁÀÄÂÃÉÈËÊÍÌÏÎÓÒÖÔÕÚÙÜÛÑÇ");
const QString kPlain = QStringLiteral("aaaaaeeeeiiiiooooouuuuncAAAAAEEEEIIIIOOOOOUUUUNC");
const QChar kEnye(0x00D1);  // Ñ
const QChar kEnyeLower(0x00F1); // ñ

// Keeps only A–Z after folding, plus Ñ when keepEnye is set. For "Año 2", bare gives "ANO" and
// bareHangman gives "AÑO"; digits and spaces are dropped.
QString prepare(const QString& text, bool keepEnye) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // Checked before the fold table, which would otherwise turn ñ into N.
        if (keepEnye && (ch == kEnye || ch == kEnyeLower)) {
            out += kEnye;
            continue;
        }
        const qsizetype at = kAccented.indexOf(ch);
        if (at >= 0) ch = kPlain.at(at);
        ch = ch.toUpper();
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) out += ch;
    }
    return out;
}

// Right, down, down-right, down-left, left, up, up-left, up-right.
constexpr int kSteps[8][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}, {0, -1}, {-1, 0}, {-1, -1}, {-1, 1}};

// Returns -1, 0 or 1, the unit step along one axis for lineCells.
int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

QString bare(const QString& text) { return prepare(text, false); }
QString bareHangman(const QString& text) { return prepare(text, true); }

// ---- Word search ----------------------------------------------------------------------------

WordGrid buildWordGrid(const QStringList& words, int blockIndex) {
    QStringList targets;
    for (const QString& w : words) {
        const QString b = bare(w);
        // Words of two or fewer letters after folding are skipped. Folded duplicates are kept
        // once, so "Café" and "cafe" give one "CAFE".
        if (b.size() > 2 && !targets.contains(b)) targets << b;
    }
    // The seed mixes the block index with the target count, so the same block and words always
    // yield the same grid.
    SeededRandom random(std::int64_t(blockIndex) * 7919 + targets.size());
    // With no targets, the default of 6 gives 6 + 2 = 8, which clamps to a side of 9.
    qsizetype longest = 6;
    if (!targets.isEmpty()) {
        longest = 0;
        for (const QString& t : targets) longest = std::max(longest, t.size());
    }
    WordGrid grid;
    // A longest word of 10 gives side 12. A word longer than 14 exceeds the grid in every
    // direction, so it is never placed.
    grid.n = int(std::clamp<qsizetype>(longest + 2, 9, 14));
    const int n = grid.n;
    QList<QChar> cells(n * n, QChar());
    for (const QString& word : targets) {
        const int len = int(word.size());
        // A word that fails every attempt is left out of grid.targets, so completion counts only
        // the words actually placed.
        for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
            const auto& step = kSteps[random.nextBelow(8)];
            const int r0 = random.nextBelow(n);
            const int c0 = random.nextBelow(n);
            const int r1 = r0 + (len - 1) * step[0];
            const int c1 = c0 + (len - 1) * step[1];
            if (r1 < 0 || r1 >= n || c1 < 0 || c1 >= n) continue;
            bool fits = true;
            for (int i = 0; i < len && fits; ++i) {
                const QChar here = cells[(r0 + i * step[0]) * n + c0 + i * step[1]];
                // Words may cross where they share a letter.
                fits = here.isNull() || here == word.at(i);
            }
            if (!fits) continue;
            for (int i = 0; i < len; ++i) cells[(r0 + i * step[0]) * n + c0 + i * step[1]] = word.at(i);
            grid.targets << word;
            break;
        }
    }
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    grid.letters.reserve(n * n);
    for (QChar& c : cells) {
        // Filler letters come from the same random stream, so they also depend on where the words
        // landed.
        if (c.isNull()) c = alphabet.at(random.nextBelow(26));
        grid.letters << QString(c);
    }
    return grid;
}

QList<int> lineCells(int n, int from, int to) {
    if (n <= 0 || from == to) return {};
    const int r1 = from / n, c1 = from % n, r2 = to / n, c2 = to % n;
    const int dr = r2 - r1, dc = c2 - c1;
    // Only rows, columns and diagonals pass. With n = 10, cell 0 to cell 23 (row 2, column 3) is
    // refused.
    if (!(dr == 0 || dc == 0 || std::abs(dr) == std::abs(dc))) return {};
    const int length = std::max(std::abs(dr), std::abs(dc));
    QList<int> out;
    out.reserve(length + 1);
    // With n = 10, cell 0 to cell 33 yields cells 0, 11, 22 and 33.
    for (int i = 0; i <= length; ++i) out << (r1 + sign(dr) * i) * n + c1 + sign(dc) * i;
    return out;
}

WordsearchGame::WordsearchGame(const QStringList& words, int blockIndex)
    : m_words(words), m_grid(buildWordGrid(words, blockIndex)) {}

WordsearchGame::Tap WordsearchGame::tap(int t) {
    Tap out;
    if (t < 0 || t >= m_grid.n * m_grid.n) return out;
    // A tap with no start, or after a finished pair, begins a fresh selection at this cell.
    if (!m_start || m_end) {
        m_start = t;
        m_end.reset();
        m_wrong = false;
        return out;
    }
    const QList<int> line = lineCells(m_grid.n, *m_start, t);
    // A second tap off any straight line restarts the selection there.
    if (line.isEmpty()) {
        m_start = t;
        m_wrong = false;
        return out;
    }
    QString s;
    for (int cell : line) s += m_grid.letters.at(cell);
    QString reversed = s;
    std::reverse(reversed.begin(), reversed.end());
    for (const QString& target : m_grid.targets) {
        // Found words are skipped, so selecting the same letters again counts nothing.
        if (m_foundWords.contains(target)) continue;
        if (target == s || target == reversed) {
            out.found = target;
            break;
        }
    }
    // The end is set even on a miss, so the next tap starts a new selection.
    m_end = t;
    m_wrong = !out.found;
    if (out.found) {
        m_foundWords.insert(*out.found);
        for (int cell : line) m_foundCells.insert(cell);
        // Completion compares found words with placed targets only.
        out.complete = m_foundWords.size() == m_grid.targets.size();
    }
    return out;
}

void WordsearchGame::clearSelection() {
    m_start.reset();
    m_end.reset();
    m_wrong = false;
}

// ---- Memory ---------------------------------------------------------------------------------

QList<MemoryCard> dealMemory(const QList<activity::MemoryPair>& pairs, int blockIndex) {
    QList<MemoryCard> deck;
    // Both cards of a pair carry the same index i, which settle compares.
    for (int i = 0; i < pairs.size(); ++i) deck << MemoryCard{pairs[i].a, i} << MemoryCard{pairs[i].b, i};
    // The seed mixes the block index with the deck size, so the deal repeats for the same block.
    SeededRandom random(std::int64_t(blockIndex) * 31 + deck.size());
    shuffle(deck, random);
    return deck;
}

MemoryGame::MemoryGame(const QList<activity::MemoryPair>& pairs, int blockIndex)
    : m_deck(dealMemory(pairs, blockIndex)) {}

bool MemoryGame::tap(int i) {
    // Taps are refused while two cards wait for settle, and on cards already matched or face up.
    if (m_busy || i < 0 || i >= m_deck.size() || m_matched.contains(i) || m_faceUp.contains(i)) return false;
    m_faceUp << i;
    // The first card returns false. The second returns true, and the caller must then call settle.
    if (m_faceUp.size() < 2) return false;
    m_busy = true;
    return true;
}

bool MemoryGame::settle() {
    if (!m_busy) return false;
    const bool wasComplete = complete();
    // Matching cards stay matched; in every case both cards are turned back.
    if (m_faceUp.size() == 2 && m_deck[m_faceUp[0]].pair == m_deck[m_faceUp[1]].pair) {
        m_matched.insert(m_faceUp[0]);
        m_matched.insert(m_faceUp[1]);
    }
    m_faceUp.clear();
    m_busy = false;
    // True only on the settle that matches the last pair, never again afterwards.
    return !wasComplete && complete();
}

// ---- Hangman --------------------------------------------------------------------------------

QStringList hangmanKeys() {
    QStringList keys;
    // The 27 keys are A–Z with Ñ placed after N.
    for (QChar c : QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ")) keys << QString(c);
    return keys;
}

// The word is stored folded with Ñ kept; attempts is the number of wrong guesses that loses.
HangmanGame::HangmanGame(const QString& word, int attempts) : m_word(bareHangman(word)), m_attempts(attempts) {}

bool HangmanGame::accepts(const QString& key) const {
    // A key must be one upper-case entry of hangmanKeys, not yet guessed, while the game is still
    // being played.
    return m_result == Result::Playing && !solved() && !lost() && !m_guessed.contains(key) &&
           hangmanKeys().contains(key);
}

std::optional<HangmanGame::Result> HangmanGame::guess(const QString& key) {
    if (!accepts(key)) return std::nullopt;
    m_guessed.insert(key);
    if (solved()) {
        m_result = Result::Won;
        return m_result;
    }
    // Solved is checked first, so a guess that completes the word always wins.
    if (wrong() >= m_attempts) {
        m_result = Result::Lost;
        return m_result;
    }
    return std::nullopt;
}

int HangmanGame::wrong() const {
    int n = 0;
    // Counts each guessed letter absent from the word; the set holds every letter once.
    for (const QString& g : m_guessed) n += m_word.contains(g) ? 0 : 1;
    return n;
}

bool HangmanGame::solved() const {
    if (m_result == Result::Won) return true;
    // An empty word, such as one folded from "123", is never solved.
    if (m_word.isEmpty()) return false;
    for (QChar c : m_word)
        if (!m_guessed.contains(QString(c))) return false;
    return true;
}

QString HangmanGame::slot(int i) const {
    const QString letter = m_word.mid(i, 1);
    // A letter shows once it has been guessed or the game is over; an index past the end gives
    // empty text.
    if (solved() || lost() || m_guessed.contains(letter)) return letter;
    return {};
}

std::optional<QString> HangmanGame::keyFor(const QString& typed) {
    // A single typed character is folded like the word, so "é" gives "E" and "ñ" gives "Ñ", while
    // "1" folds to nothing and is refused.
    if (typed.size() != 1) return std::nullopt;
    const QString key = bareHangman(typed);
    if (key.size() != 1) return std::nullopt;
    return key;
}

} // namespace corvessa::games
