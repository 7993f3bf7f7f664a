#pragma once
// What an interactive lesson block asks for, read from its JSON keys before any widget exists:
// the activity to build and the plain values it receives (aliases, conversions and defaults
// already applied), or nothing when the block has too little content to make a working activity.
// QtCore only, so every reading rule is tested without a screen.
#include "data/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <variant>

namespace corvessa {

// Thrown when a key that must hold a list (or a node list) holds another kind of value. The block
// cannot be built; the reader shows the block-error placeholder in its place.
class ActivityKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace activity {

struct Choice {
    QString prompt;
    QStringList options;
    int correctIndex = 0; // may lie outside the options: then no option is right
    QString explanation;
    QString evidence;
    QString label;
    bool graded = true;
    bool operator==(const Choice&) const = default;
};

struct Reveal {
    QString label;
    QString prompt;
    QString context;
    QString answer; // never blank
    QString evidence;
    QString explanation;
    bool operator==(const Reveal&) const = default;
};

struct FillBlank {
    QString text;
    QStringList answers; // at least one not empty
    QString explanation;
    bool operator==(const FillBlank&) const = default;
};

struct Numeric {
    QString prompt;
    double expected = 0;
    double tolerance = 0;
    bool operator==(const Numeric&) const = default;
};

struct SortItem {
    QString category;
    QString text;
    bool operator==(const SortItem&) const = default;
};

struct Sort {
    QString prompt;
    QStringList categories; // at least one
    QList<SortItem> items;
    bool operator==(const Sort&) const = default;
};

struct Pair {
    QString left;
    QString right;
    bool operator==(const Pair&) const = default;
};

struct Match {
    QString prompt;
    QList<Pair> pairs; // at least two
    bool operator==(const Match&) const = default;
};

struct SequenceItem {
    QString id;
    QString text;
    bool operator==(const SequenceItem&) const = default;
};

struct Sequence {
    QString prompt;
    QList<SequenceItem> items; // at least two, in the given order
    QStringList correctOrder;  // ids
    bool operator==(const Sequence&) const = default;
};

// A fixed ordered list, shown when a sequence gives no correct order. Reports nothing.
struct SequenceReading {
    QString prompt;
    QStringList texts;
    QString explanation;
    bool operator==(const SequenceReading&) const = default;
};

struct ErrorLine {
    bool isError = false;
    QString text;
    bool operator==(const ErrorLine&) const = default;
};

struct ErrorDetective {
    QString prompt;
    QList<ErrorLine> lines; // at least two
    bool operator==(const ErrorDetective&) const = default;
};

struct Highlight {
    QString prompt;
    QStringList words;
    QMap<int, QString> expected; // word position → category; never empty
    QStringList categories;
    QString evidence;
    bool operator==(const Highlight&) const = default;
};

// A text to read word by word when a highlight block gives no expected marks. Reports nothing.
struct HighlightReading {
    QString prompt;
    QStringList words;
    bool operator==(const HighlightReading&) const = default;
};

struct Card {
    QString front;
    QString back;
    bool operator==(const Card&) const = default;
};

struct Flashcards {
    QString title;
    QList<Card> cards;
    bool operator==(const Flashcards&) const = default;
};

struct BranchChoice {
    QString label;
    QString target; // a node id
    bool operator==(const BranchChoice&) const = default;
};

struct BranchNode {
    QString id;
    QString text;
    bool isEnd = false; // "is_end" exactly true; a node without choices ends the walk as well
    QList<BranchChoice> choices;
    bool operator==(const BranchNode&) const = default;
};

struct Branch {
    QString label; // "title", or "Elige tu camino" when missing or null ("" stays empty)
    QList<BranchNode> nodes;
    bool operator==(const Branch&) const = default;
};

struct MemoryPair {
    QString a;
    QString b;
    bool operator==(const MemoryPair&) const = default;
};

struct Memory {
    QString title;
    QString instructions;
    QList<MemoryPair> pairs; // at least two
    bool operator==(const Memory&) const = default;
};

struct Wordsearch {
    QString title;
    QStringList words; // trimmed, none empty
    bool operator==(const Wordsearch&) const = default;
};

struct Hangman {
    QString title;
    QString word;
    QString clue;
    QString explanation;
    int attempts = 8;
    bool operator==(const Hangman&) const = default;
};

// std::monostate: the block draws nothing (unknown type or too little content).
using Input = std::variant<std::monostate, Choice, Reveal, FillBlank, Numeric, Sort, Match, Sequence,
                          SequenceReading, ErrorDetective, Highlight, HighlightReading, Flashcards, Branch,
                          Memory, Wordsearch, Hangman>;

// Reads one interactive block. Throws ActivityKeyError when a key read as a list holds another
// kind of value; missing or mistyped scalar keys never throw, they take their defaults.
Input readActivity(const Json& block);

// Pairs of a "match" block: "pairs" as a list or an object, else the two-column form.
QList<Pair> parejas(const Json& block);
// Pairs of a memory game, from "pairs".
QList<MemoryPair> parejasMemoria(const Json& block);

} // namespace activity
} // namespace corvessa
