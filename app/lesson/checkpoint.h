#pragma once
// The checkpoint at the end of a lesson: its configuration and the figures it shows, derived from
// the lesson's run over the graded blocks only. QtCore only.
#include "data/json.h"

#include <QSet>
#include <QString>
#include <optional>

namespace corvessa {

class LessonRun;

struct CheckpointConfig {
    QString title = QStringLiteral("Comprobación de lo aprendido");
    double passingScore = 0.7;
    QString passMessage = QStringLiteral("¡Muy bien! Dominas este tema.");
    QString failMessage = QStringLiteral("Repasa la lección y vuelve a intentarlo.");

    // Defaults replace absent or null keys only. A "passing_score" that is not a number throws
    // BlockFieldError, so the panel shows the block placeholder instead of a wrong pass mark.
    static CheckpointConfig from(const Json& checkpointBlock);
};

// Nearest whole number of value × 100, halves away from zero. The product is first taken to
// twelve significant digits so that 0.575 gives 58 and not 57.
int percentOf(double fraction);

struct CheckpointFigures {
    int total = 0;
    int answered = 0;
    int correct = 0; // graded blocks answered right
    double passMark = 0.7;

    static CheckpointFigures of(const LessonRun& run, const QSet<int>& gradedIndices, double passMark);

    double fraction() const { return total > 0 ? double(correct) / double(total) : 0.0; }
    bool finished() const { return total >= 1 && answered == total; }
    // Decided on the rounded percentages the panel shows, so "67 % de aciertos" never sits next
    // to the failure text and "Para aprobar necesitas 67 %.".
    bool passed() const { return percent() >= passPercent(); }
    // Percentage of right answers, from the whole numbers so that 1 of 8 gives exactly 12.5 → 13.
    int percent() const;
    int passPercent() const { return percentOf(passMark); }

    // The lines of the panel, in the order they are drawn.
    QString readingOnlyLine() const;
    QString progressLine() const;
    std::optional<QString> missingLine() const;
    QString percentLine() const;
    QString passMarkLine() const;
};

} // namespace corvessa
