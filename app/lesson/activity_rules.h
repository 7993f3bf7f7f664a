#pragma once
// The rules of the self-graded activities that can be stated without pixels: how a text splits
// into blanks, which typed answers are accepted, how a number is written back, how sort,
// match and sequence answers are counted, and which look each option row takes. The widgets only
// display what these functions decide.
#include "lesson/activity_input.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvessa::activity {

// ---- Choice ---------------------------------------------------------------------------------

enum class RowLook {
    Neutral,  // white, hairline border, accent badge
    Correct,  // green
    Wrong,    // red: the chosen option when it is not the right one
    Selected, // accent: the chosen option of an ungraded choice
};

// The look of option row `row` once `chosen` (absent before the first tap) is known.
RowLook choiceRowLook(bool graded, std::optional<int> chosen, int correctIndex, int row);

// The badge letter of an option: "A", "B", "C", …
QString optionLetter(int row);

// ---- Fill in the blank ----------------------------------------------------------------------

// Backslash-r-backslash-n and then backslash-n written out as characters become line breaks.
QString unescapeLineBreaks(const QString& text);

// The unescaped text cut at every run of three or more underscores.
QStringList blankPieces(const QString& text);
// True when the text has at least one blank.
bool hasBlanks(const QString& text);
// One field per blank, or exactly one when there is none.
int fieldCount(const QString& text);

// True when every field is accepted: its own answer (answers[i], the last one beyond the list)
// or any answer of the list, compared after normalizeAnswer. An empty list counts as one empty
// answer.
bool fillBlankAccepted(const QStringList& fields, const QStringList& answers);

// The check button works once some field holds more than white space.
bool anyFieldFilled(const QStringList& fields);

// ---- Numeric --------------------------------------------------------------------------------

// A typed number is read by readNumber (lesson/number_reading.h).

// |value − expected| ≤ tolerance; not-a-number never passes.
bool withinTolerance(double value, double expected, double tolerance);

// A whole value without decimals or grouping (12, 1500); any other in its shortest exact
// decimal form with a point (0.5, 2.25), in exponent form below 1e-6 or from 1e21 on.
QString fmt(double value);

// "La respuesta esperada es 12 (±0.5)." — the tolerance only when above 0.
QString numericSentence(double expected, double tolerance);

// ---- Sort -----------------------------------------------------------------------------------

// Items whose chosen category (by item position) equals their own, exactly.
int sortCorrectCount(const QList<SortItem>& items, const QMap<int, QString>& assignment);
QString sortMessage(int correct, int total);

// ---- Match ----------------------------------------------------------------------------------

// The right texts in pair order, shuffled by a generator seeded with the block index.
QStringList matchRights(const QList<Pair>& pairs, int blockIndex);
// Pairs whose choice (by pair position) equals their right text exactly.
int matchCorrectCount(const QList<Pair>& pairs, const QMap<int, QString>& choices);
QString matchMessage(int correct, int total);

// ---- Sequence -------------------------------------------------------------------------------

// The starting arrangement: the second item first, then the rest, the first item last.
QList<SequenceItem> rotatedStart(const QList<SequenceItem>& items);
// Removes the item at position and inserts it at position + step; out-of-range moves do nothing.
void moveItem(QList<SequenceItem>& order, int position, int step);
// Same length as the correct order and the same id at every position.
bool sequenceCorrect(const QList<SequenceItem>& order, const QStringList& correctOrder);

} // namespace corvessa::activity
