#pragma once
// The rules of the three word games, without pixels: word preparation, the word-search grid and
// its selections, the memory deal and its turns, and the hangman's guesses. The widgets only show
// what these classes decide and start the timers they ask for. QtCore only.
#include "lesson/activity_input.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvessa::games {

// Accents folded (á → a, Ñ → N …), upper-cased, and everything outside A–Z removed.
QString bare(const QString& text);

// The hangman's word: like bare(), except that Ñ stays a letter of its own, so that the 27-key
// keyboard (with Ñ) can reveal it and the N key does not.
QString bareHangman(const QString& text);

// ---- Word search ----------------------------------------------------------------------------

constexpr int kPlacementAttempts = 240;

struct WordGrid {
    int n = 9;                // side
    QStringList letters;      // n × n one-letter texts, row by row
    QStringList targets;      // the placed words, in placement order
    QString at(int row, int column) const { return letters.value(row * n + column); }
};

// The grid for the words (as written in the block), seeded from the block index.
WordGrid buildWordGrid(const QStringList& words, int blockIndex);

// Cells of the straight line (horizontal, vertical or diagonal) from one cell to another, both
// included; empty when the cells are the same or not in line.
QList<int> lineCells(int n, int from, int to);

class WordsearchGame {
public:
    WordsearchGame(const QStringList& words, int blockIndex);

    struct Tap {
        std::optional<QString> found; // the word this tap found
        bool complete = false;        // every placed word is now found
    };
    // A tap (or Space/Enter) on cell t.
    Tap tap(int t);
    // The 700-millisecond clear after a word is found.
    void clearSelection();

    const WordGrid& grid() const { return m_grid; }
    int n() const { return m_grid.n; }
    const QStringList& targets() const { return m_grid.targets; }
    const QStringList& words() const { return m_words; }
    const QSet<int>& foundCells() const { return m_foundCells; }
    const QSet<QString>& foundWords() const { return m_foundWords; }
    std::optional<int> start() const { return m_start; }
    std::optional<int> end() const { return m_end; }
    bool wrong() const { return m_wrong; }
    bool complete() const { return m_foundWords.size() >= m_grid.targets.size(); }
    // True when the word chip (as written in the block) shows a found word.
    bool chipFound(const QString& word) const { return m_foundWords.contains(bare(word)); }

private:
    QStringList m_words;
    WordGrid m_grid;
    QSet<int> m_foundCells;
    QSet<QString> m_foundWords;
    std::optional<int> m_start;
    std::optional<int> m_end;
    bool m_wrong = false;
};

// ---- Memory ---------------------------------------------------------------------------------

struct MemoryCard {
    QString label;
    int pair = 0;
    bool operator==(const MemoryCard&) const = default;
};

// The deck in pair order (a then b of each pair), shuffled with a generator seeded from the block
// index, so a block always deals the same layout.
QList<MemoryCard> dealMemory(const QList<activity::MemoryPair>& pairs, int blockIndex);

class MemoryGame {
public:
    MemoryGame(const QList<activity::MemoryPair>& pairs, int blockIndex);

    // Turns card i face up. True when this made two cards face up: the caller waits 620
    // milliseconds (busy) and then calls settle().
    bool tap(int i);
    // Ends the busy window: matches the two face-up cards when their pair numbers agree and turns
    // them down. True when this matched the last pair.
    bool settle();

    const QList<MemoryCard>& deck() const { return m_deck; }
    const QSet<int>& matched() const { return m_matched; }
    const QList<int>& faceUp() const { return m_faceUp; }
    bool busy() const { return m_busy; }
    bool isFaceUp(int i) const { return m_faceUp.contains(i) || m_matched.contains(i); }
    bool complete() const { return !m_deck.isEmpty() && m_matched.size() == m_deck.size(); }

private:
    QList<MemoryCard> m_deck;
    QSet<int> m_matched;
    QList<int> m_faceUp;
    bool m_busy = false;
};

// ---- Hangman --------------------------------------------------------------------------------

// The 27 keys, Ñ after N.
QStringList hangmanKeys();

class HangmanGame {
public:
    enum class Result { Playing, Won, Lost };

    HangmanGame(const QString& word, int attempts);

    // Guesses one key letter. Returns the result once this guess decided the game (won or lost),
    // nothing otherwise; a key already guessed, or any guess after the end, changes nothing.
    std::optional<Result> guess(const QString& key);

    const QString& word() const { return m_word; }
    const QSet<QString>& guessed() const { return m_guessed; }
    bool accepts(const QString& key) const;
    int wrong() const;
    int attemptsLeft() const { return m_attempts - wrong(); }
    bool solved() const;
    bool lost() const { return !solved() && wrong() >= m_attempts; }
    Result result() const { return m_result; }
    // Letters shown in the slots: a letter once guessed, every letter when solved or lost.
    QString slot(int i) const;
    bool inWord(const QString& key) const { return m_word.contains(key); }

    // The key for a typed character (a → A, ñ → Ñ, á → A), or nothing when it is not a letter.
    static std::optional<QString> keyFor(const QString& typed);

private:
    QString m_word;
    int m_attempts;
    QSet<QString> m_guessed;
    Result m_result = Result::Playing;
};

} // namespace corvessa::games
