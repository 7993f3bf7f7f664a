/*
 * Builds a checkpoint's configuration from its block and derives the figures and Spanish lines its
 * panel shows. CheckpointFigures::of counts only the graded block indices it is given and asks the
 * lesson run for answered and right counts. Every line method then reads those whole numbers and
 * the pass mark.
 */
#include "lesson/checkpoint.h"

#include "lesson/block_fields.h"
#include "lesson/lesson_run.h"
#include "lesson/plural.h"
#include "data/whole_numbers.h"

#include <cmath>

namespace corvessa {

CheckpointConfig CheckpointConfig::from(const Json& checkpointBlock) {
    const BlockFields f(checkpointBlock);
    CheckpointConfig c;
    // Each read passes the default as its fallback, so only absent or null keys keep it. A
    // non-number passing_score throws from number().
    c.title = f.str("title", c.title);
    if (const auto pass = f.number("passing_score")) c.passingScore = *pass;
    c.passMessage = f.str("pass_message", c.passMessage);
    c.failMessage = f.str("fail_message", c.failMessage);
    return c;
}

int percentOf(double fraction) {
    // Going through text at twelve significant digits drops the binary error of the product before
    // rounding.
    const double scaled = QString::number(fraction * 100.0, 'g', 12).toDouble();
    // A pass mark comes from the package as any double (1e300, -1e300): held inside int.
    return saturatedRound<int>(scaled);
}

CheckpointFigures CheckpointFigures::of(const LessonRun& run, const QSet<int>& gradedIndices, double passMark) {
    CheckpointFigures f;
    f.total = int(gradedIndices.size());
    f.answered = run.answered(gradedIndices);
    f.correct = run.gradedCorrect(gradedIndices);
    f.passMark = passMark;
    return f;
}

int CheckpointFigures::percent() const {
    if (total <= 0) return 0;
    // Two of three gives 66.67, which rounds to 67. No graded blocks gives 0 instead of a division
    // by zero.
    return saturatedRound<int>(double(correct) * 100.0 / double(total));
}

QString CheckpointFigures::readingOnlyLine() const {
    return QStringLiteral("Esta lección es de lectura: no tiene actividades para calificar.");
}

QString CheckpointFigures::progressLine() const {
    const QString correctPart = conteo(correct, QStringLiteral("correcta"), QStringLiteral("correctas"));
    if (answered == total) {
        if (total == 1) return QStringLiteral("Terminaste la actividad · ") + correctPart;
        return QStringLiteral("Terminaste las %1 actividades · %2").arg(total).arg(correctPart);
    }
    // After the first arg fills %1, the two-argument arg fills %2 and %3 together.
    return QStringLiteral("Llevas %1 de %2 · %3")
        .arg(answered)
        .arg(conteo(total, QStringLiteral("actividad"), QStringLiteral("actividades")), correctPart);
}

std::optional<QString> CheckpointFigures::missingLine() const {
    // Nothing is shown before the first answer or once all are answered. With total 5 and answered
    // 2, three are counted as left.
    if (answered < 1 || answered >= total) return std::nullopt;
    const long long left = total - answered;
    return QStringLiteral("Te %1 %2 por responder.")
        .arg(countedWord(left, QStringLiteral("falta"), QStringLiteral("faltan")),
             conteo(left, QStringLiteral("actividad"), QStringLiteral("actividades")));
}

QString CheckpointFigures::percentLine() const { return QStringLiteral("%1 % de aciertos").arg(percent()); }

QString CheckpointFigures::passMarkLine() const { return QStringLiteral("Para aprobar necesitas %1 %.").arg(passPercent()); }

} // namespace corvessa
