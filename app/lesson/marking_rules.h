#pragma once
// The rules of the two marking activities (error detective, text highlight), and which readings of
// a graded block can ever report an answer, or report a right one. QtCore only.
#include "lesson/activity_input.h"

#include <QMap>
#include <QSet>
#include <QString>

namespace corvessa::activity {

// ---- Error detective ------------------------------------------------------------------------

// Right when the marked lines are exactly the error lines.
bool errorDetectiveCorrect(const QList<ErrorLine>& lines, const QSet<int>& marked);
QString errorDetectiveMessage(bool correct);

enum class LineLook {
    Plain,   // hairline border, white
    Marked,  // before checking: the neutral ink tint, never a verdict colour
    Found,   // after checking, an error line the learner marked: green
    Wrong,   // after checking, a marked line that is not an error: red
    Missed,  // after checking, an error line the learner did not mark: amber outline
};
LineLook errorLineLook(const ErrorLine& line, bool marked, bool verified);
// The words that say each look after checking, on screen and to a screen reader (empty before).
QString errorLineVerdict(LineLook look);

// ---- Text highlight -------------------------------------------------------------------------

// Marks are categorised only with two categories or more.
bool categorized(const Highlight& h);

// Expected words that are marked (and, when categorised, under their expected category).
int highlightCorrectCount(const Highlight& h, const QSet<int>& marked, const QMap<int, QString>& assigned);
bool highlightCorrect(const Highlight& h, const QSet<int>& marked, const QMap<int, QString>& assigned);
// "¡Perfecto!" or "C de E marcadas".
QString highlightMessage(const Highlight& h, const QSet<int>& marked, const QMap<int, QString>& assigned);
QString highlightStatus(const Highlight& h, int markedCount);

enum class WordLook {
    Plain,      // white, no border (hairline after checking)
    Marked,     // before checking: the colour of its category (highlightCategoryIndex)
    Correct,    // green at 10 %
    WrongMark,  // red at 10 %: expected, marked under another category
    Missed,     // amber at 10 %: expected, not marked
    Extra,      // red at 6 %: marked, not expected
};
WordLook highlightWordLook(const Highlight& h, int word, const QSet<int>& marked, const QMap<int, QString>& assigned,
                           bool verified);
// The category a marked word is under, as an index into the activity's categories (0 when
// uncategorised), so that each category keeps one colour of its own.
int highlightCategoryIndex(const Highlight& h, int word, const QMap<int, QString>& assigned);

// ---- Whether a reading can report -----------------------------------------------------------

// True when the activity built from this reading reports an answer to the run at all (a reading
// view, a fixed list or a block that draws nothing never does).
bool reportsAnswer(const Input& input);
// True when some answer to the activity would be right (an option index inside the options, a
// sort whose categories hold every item's category, an order made of the items' ids …).
bool canBeAnsweredRight(const Input& input);
// Reads the block and tells whether it reports; a block that fails to build never does.
bool blockReports(const Json& block);

} // namespace corvessa::activity
