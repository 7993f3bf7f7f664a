/*
 * Holds the checking rules of the error detective and text highlight activities. From the
 * learner's marks they derive a verdict, a message, and a look for each line or word; until
 * verified is true, a look is only Plain or Marked. Two visitors over a parsed Input decide
 * whether the activity reports at all and whether some answer could be right. blockReports is what
 * LessonDocument uses to choose which graded blocks count.
 */
#include "lesson/marking_rules.h"

#include <algorithm>
#include <variant>

namespace corvessa::activity {

// ---- Error detective ------------------------------------------------------------------------

bool errorDetectiveCorrect(const QList<ErrorLine>& lines, const QSet<int>& marked) {
    QSet<int> errors;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].isError) errors.insert(i);
    // This is set equality, so a marked index outside the lines or an unmarked error line makes
    // the answer wrong. No error lines and no marks counts as right.
    return marked == errors;
}

QString errorDetectiveMessage(bool correct) {
    return correct ? QStringLiteral("¡Encontraste todos los errores!")
                   : QStringLiteral("Todavía hay líneas marcadas que no corresponden o faltan errores.");
}

LineLook errorLineLook(const ErrorLine& line, bool marked, bool verified) {
    if (!verified) return marked ? LineLook::Marked : LineLook::Plain;
    if (line.isError) return marked ? LineLook::Found : LineLook::Missed;
    return marked ? LineLook::Wrong : LineLook::Plain;
}

QString errorLineVerdict(LineLook look) {
    switch (look) {
    case LineLook::Found: return QStringLiteral("Error encontrado");
    case LineLook::Wrong: return QStringLiteral("No es un error");
    case LineLook::Missed: return QStringLiteral("No la marcaste");
    case LineLook::Plain:
    case LineLook::Marked: break;
    }
    return {};
}

// ---- Text highlight -------------------------------------------------------------------------

bool categorized(const Highlight& h) { return h.categories.size() >= 2; }

int highlightCorrectCount(const Highlight& h, const QSet<int>& marked, const QMap<int, QString>& assigned) {
    int n = 0;
    // The loop walks the expected words, a map from word index to category, so marks on unexpected
    // words never add to the count.
    for (auto it = h.expected.cbegin(); it != h.expected.cend(); ++it) {
        if (!marked.contains(it.key())) continue;
        // A word with no assigned category reads as the empty string, so it fails unless its
        // expected category is empty.
        if (categorized(h) && assigned.value(it.key()) != it.value()) continue;
        ++n;
    }
    return n;
}

bool highlightCorrect(const Highlight& h, const QSet<int>& marked, const QMap<int, QString>& assigned) {
    const int expected = int(h.expected.size());
    // The size check rejects extra marks: expected {3, 7} with marks {3, 7, 9} counts 2 of 2 yet
    // is not correct.
    return highlightCorrectCount(h, marked, assigned) == expected && marked.size() == expected;
}

QString highlightMessage(const Highlight& h, const QSet<int>& marked, const QMap<int, QString>& assigned) {
    if (highlightCorrect(h, marked, assigned)) return QStringLiteral("¡Perfecto!");
    return QStringLiteral("%1 de %2 marcadas").arg(highlightCorrectCount(h, marked, assigned)).arg(h.expected.size());
}

QString highlightStatus(const Highlight& h, int markedCount) {
    if (categorized(h))
        return QStringLiteral("Elige la categoría y toca las palabras. Llevas %1.").arg(markedCount);
    return QStringLiteral("Toca las palabras que cumplan la consigna. Llevas %1.").arg(markedCount);
}

WordLook highlightWordLook(const Highlight& h, int word, const QSet<int>& marked, const QMap<int, QString>& assigned,
                           bool verified) {
    const bool isMarked = marked.contains(word);
    if (!verified) return isMarked ? WordLook::Marked : WordLook::Plain;
    const auto expected = h.expected.constFind(word);
    // Expected words are judged first, so only an unexpected word can be Extra, and only when
    // marked.
    if (expected != h.expected.cend()) {
        if (!isMarked) return WordLook::Missed;
        if (!categorized(h) || assigned.value(word) == *expected) return WordLook::Correct;
        return WordLook::WrongMark;
    }
    return isMarked ? WordLook::Extra : WordLook::Plain;
}

int highlightCategoryIndex(const Highlight& h, int word, const QMap<int, QString>& assigned) {
    if (!categorized(h)) return 0;
    // indexOf gives −1 for an unassigned word or a category not in the list, which falls back to
    // 0.
    return std::max(0, int(h.categories.indexOf(assigned.value(word))));
}

// ---- Whether a reading can report -----------------------------------------------------------

namespace {

// The non-template overloads win over the template for the five listed kinds, the empty monostate
// included; every other kind reports.
struct Reports {
    bool operator()(const std::monostate&) const { return false; }
    bool operator()(const SequenceReading&) const { return false; }
    bool operator()(const HighlightReading&) const { return false; }
    bool operator()(const Flashcards&) const { return false; }
    bool operator()(const Branch&) const { return false; }
    template <class T>
    bool operator()(const T&) const { return true; }
};

// Any kind not listed here answers false through the template, and canBeAnsweredRight also
// requires reportsAnswer.
struct CanBeRight {
    bool operator()(const Choice& c) const { return c.correctIndex >= 0 && c.correctIndex < c.options.size(); }
    bool operator()(const Reveal&) const { return true; }
    bool operator()(const FillBlank&) const { return true; }
    bool operator()(const Numeric&) const { return true; }
    bool operator()(const Sort& s) const {
        return std::all_of(s.items.cbegin(), s.items.cend(),
                           [&](const SortItem& item) { return s.categories.contains(item.category); });
    }
    bool operator()(const Match&) const { return true; }
    bool operator()(const Sequence& s) const {
        QStringList ids;
        for (const auto& item : s.items) ids << item.id;
        QStringList wanted = s.correctOrder;
        ids.sort();
        wanted.sort();
        // Sorting both lists compares them as multisets, so the order must use each item's id
        // exactly as often as the items do, in any order.
        return ids == wanted;
    }
    bool operator()(const ErrorDetective& e) const {
        return std::any_of(e.lines.cbegin(), e.lines.cend(), [](const ErrorLine& l) { return l.isError; });
    }
    bool operator()(const Highlight& h) const {
        // Without categories any expected set can be met. With them, every expected category must
        // be one the learner can pick.
        if (!categorized(h)) return true;
        return std::all_of(h.expected.cbegin(), h.expected.cend(),
                           [&](const QString& category) { return h.categories.contains(category); });
    }
    bool operator()(const Wordsearch&) const { return true; }
    bool operator()(const Memory&) const { return true; }
    bool operator()(const Hangman&) const { return true; }
    template <class T>
    bool operator()(const T&) const { return false; }
};

} // namespace

bool reportsAnswer(const Input& input) { return std::visit(Reports{}, input); }

bool canBeAnsweredRight(const Input& input) { return reportsAnswer(input) && std::visit(CanBeRight{}, input); }

bool blockReports(const Json& block) {
    try {
        return reportsAnswer(readActivity(block));
    } catch (const ActivityKeyError&) {
        return false;
    }
}

} // namespace corvessa::activity
