/*
 * Decides each self-graded activity from plain values: the look of each choice row, how a fill-in
 * text splits into blanks and which typed fields pass, whether a number lies within tolerance and
 * how it is written back, and how many sort, match and sequence answers are right. The functions
 * keep no state. Within a section they build on one another: fieldCount and hasBlanks both go
 * through blankPieces and unescapeLineBreaks, and numericSentence goes through fmt.
 */
#include "lesson/activity_rules.h"

#include "data/json.h"
#include "lesson/normalize_answer.h"
#include "lesson/seeded_random.h"

#include <QRegularExpression>
#include <cmath>

namespace corvessa::activity {

// Graded rows test the right answer first, so a correctly chosen row is Correct, not Wrong. With
// correctIndex 2 and chosen 0, row 2 is Correct, row 0 is Wrong and row 1 is Neutral.
RowLook choiceRowLook(bool graded, std::optional<int> chosen, int correctIndex, int row) {
    if (!chosen) return RowLook::Neutral;
    if (!graded) return row == *chosen ? RowLook::Selected : RowLook::Neutral;
    if (row == correctIndex) return RowLook::Correct;
    if (row == *chosen) return RowLook::Wrong;
    return RowLook::Neutral;
}

QString optionLetter(int row) { return QString(QChar(char16_t(65 + row))); }

QString unescapeLineBreaks(const QString& text) {
    QString out = text;
    // The two-character pair is replaced first. In the other order the pair would become a literal
    // backslash-r followed by a line break.
    out.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return out;
}

QStringList blankPieces(const QString& text) {
    // Two underscores are not a blank: "a ___ b _____ c" gives three pieces, while "a __ b" gives
    // one.
    static const QRegularExpression blank(QStringLiteral("_{3,}"));
    return unescapeLineBreaks(text).split(blank);
}

bool hasBlanks(const QString& text) { return blankPieces(text).size() > 1; }

int fieldCount(const QString& text) {
    const auto pieces = blankPieces(text);
    // A text without blanks still takes one field for a single free answer, and "a ___ b ___"
    // gives three pieces and two fields.
    return pieces.size() > 1 ? int(pieces.size()) - 1 : 1;
}

bool fillBlankAccepted(const QStringList& fields, const QStringList& givenAnswers) {
    const QStringList answers = givenAnswers.isEmpty() ? QStringList{QString()} : givenAnswers;
    QStringList normalized;
    for (const auto& a : answers) normalized << normalizeAnswer(a);
    bool all = true;
    for (int i = 0; i < fields.size(); ++i) {
        const QString v = normalizeAnswer(fields[i]);
        // Fields past the end of the answer list compare with its last answer. A field also passes
        // when it equals any listed answer, so answers [rojo, azul] accept fields [azul, rojo]. An
        // empty field list is accepted.
        const QString& own = normalized[std::min<qsizetype>(i, normalized.size() - 1)];
        if (own != v && !normalized.contains(v)) all = false;
    }
    return all;
}

bool anyFieldFilled(const QStringList& fields) {
    return std::any_of(fields.cbegin(), fields.cend(), [](const QString& f) { return !f.trimmed().isEmpty(); });
}

bool withinTolerance(double value, double expected, double tolerance) {
    if (std::isnan(value)) return false;
    return std::fabs(value - expected) <= tolerance;
}

QString fmt(double value) {
    // Whole finite values are written with no decimals, so 1500 prints as 1500. Negative zero
    // equals 0 and prints as "0". Fractions, infinities and NaN go to doubleText.
    if (std::isfinite(value) && value == std::trunc(value)) {
        if (value == 0) return QStringLiteral("0");
        return QString::number(value, 'f', 0);
    }
    return doubleText(value);
}

QString numericSentence(double expected, double tolerance) {
    QString out = QStringLiteral("La respuesta esperada es ") + fmt(expected);
    // A tolerance of 0 or below is left out, so expected 1500 with tolerance 0 reads "La respuesta
    // esperada es 1500."
    if (tolerance > 0) out += QStringLiteral(" (±") + fmt(tolerance) + QStringLiteral(")");
    return out + QStringLiteral(".");
}

int sortCorrectCount(const QList<SortItem>& items, const QMap<int, QString>& assignment) {
    int n = 0;
    for (int i = 0; i < items.size(); ++i) {
        const auto it = assignment.constFind(i);
        // Items with no entry in the assignment count as wrong, and keys past the item list are
        // never read.
        if (it != assignment.cend() && *it == items[i].category) ++n;
    }
    return n;
}

QString sortMessage(int correct, int total) {
    if (correct == total) return QStringLiteral("¡Todo clasificado!");
    return QStringLiteral("%1 de %2 en su lugar").arg(correct).arg(total);
}

QStringList matchRights(const QList<Pair>& pairs, int blockIndex) {
    QStringList rights;
    for (const auto& p : pairs) rights << p.right;
    // Seeding with the block index gives the same shuffle on every call for the same block, so the
    // column order stays put between redraws.
    SeededRandom random(blockIndex);
    shuffle(rights, random);
    return rights;
}

int matchCorrectCount(const QList<Pair>& pairs, const QMap<int, QString>& choices) {
    int n = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        const auto it = choices.constFind(i);
        // Compared by text, so pairs that share a right text accept either one.
        if (it != choices.cend() && *it == pairs[i].right) ++n;
    }
    return n;
}

QString matchMessage(int correct, int total) {
    if (correct == total) return QStringLiteral("¡Todas las parejas!");
    return QStringLiteral("%1 de %2 parejas").arg(correct).arg(total);
}

QList<SequenceItem> rotatedStart(const QList<SequenceItem>& items) {
    if (items.size() < 2) return items;
    // Items [a, b, c] start as [b, c, a].
    QList<SequenceItem> out = items.mid(1);
    out << items.first();
    return out;
}

void moveItem(QList<SequenceItem>& order, int position, int step) {
    const int target = position + step;
    // Moving the first item up (position 0, step -1) gives target -1 and leaves the order
    // unchanged.
    if (position < 0 || position >= order.size() || target < 0 || target >= order.size()) return;
    order.move(position, target);
}

bool sequenceCorrect(const QList<SequenceItem>& order, const QStringList& correctOrder) {
    if (order.size() != correctOrder.size()) return false;
    for (int i = 0; i < order.size(); ++i)
        if (order[i].id != correctOrder[i]) return false;
    return true;
}

} // namespace corvessa::activity
