#pragma once
// The people who study on this computer. Progress belongs to one learner; a store PC shared by
// several employees keeps one record each. Learner 1 exists from the start and needs no name
// while it is the only one, so a single person sees the program as if there were no learners.
#include "data/sql.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace corvessa {

struct Learner {
    std::int64_t id = 0;
    QString name;      // as typed, cleaned; empty only for learner 1 before it is named
    QString createdAt; // local ISO date-time
    bool archived = false;
    std::int64_t completed = 0; // lessons of the catalogue completed
    QString lastActivity;       // latest opening or completion, empty when none

    bool named() const { return !name.isEmpty(); }
};

inline constexpr std::int64_t kFirstLearner = 1;
inline constexpr int kLearnerNameMax = 60;

// The name as it will be stored and shown: bidirectional and other control characters removed,
// runs of white space made one space, trimmed. Nothing else changes.
QString cleanLearnerName(const QString& typed);
// Why a cleaned name cannot be used, in Spanish; empty when it can.
QString learnerNameProblem(const QString& cleaned);
// Two names that differ only in capitals or accents are the same person ("José" and "jose").
QString learnerNameKey(const QString& cleaned);

// Jobs for the database thread.
namespace learners {
// Every learner, active first then archived, each group by id; withFigures adds their completed
// counts and last activity.
QList<Learner> readAll(Connection& db, bool withFigures);
std::optional<Learner> read(Connection& db, std::int64_t id);
// Validates and stores; throws UserError with a sentence for people when the name is refused.
Learner add(Connection& db, const QString& typed);
Learner rename(Connection& db, std::int64_t id, const QString& typed);
// Refuses to archive the last active learner: someone must be able to study.
void setArchived(Connection& db, std::int64_t id, bool archived);
// Removes the learner and every progress row of theirs; returns how many rows they had completed.
std::int64_t removeForGood(Connection& db, std::int64_t id);
// The learner the last run used (meta "current_learner") when still active, else the first active.
std::int64_t lastUsed(Connection& db);
void rememberUsed(Connection& db, std::int64_t id);
} // namespace learners

} // namespace corvessa
