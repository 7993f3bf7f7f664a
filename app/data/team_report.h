#pragma once
// What a store manager reads about the team: per learner, lessons completed of the catalogue,
// completion of each route, average best score and last activity; per learner, the completed
// lessons course by course. Read only: nothing here changes progress.
#include "data/learners.h"
#include "data/models.h"

#include <QList>
#include <QString>
#include <optional>

namespace corvessa {

struct RouteShare {
    QString route;             // the route's name
    std::int64_t done = 0;     // completed lessons in the route's courses
    std::int64_t total = 0;    // lessons in the route's courses
    double fraction() const { return total > 0 ? double(done) / double(total) : 0.0; }
};

struct LearnerFigures {
    Learner learner;
    std::int64_t completed = 0;         // lessons of the catalogue completed
    QList<RouteShare> routes;           // in the order of the route list
    std::optional<double> averageBest;  // of completed lessons that have a best score
    QString lastActivity;               // local ISO date-time, empty when never
};

struct TeamReport {
    QString generatedAt;                // local ISO date-time
    std::int64_t lessonCount = 0;       // lessons in the catalogue
    QStringList routeNames;
    QList<LearnerFigures> rows;         // active learners, by id
    bool anyCompleted() const;
};

struct CompletedLesson {
    QString slug;
    QString title;
    std::int64_t position = 0;
    QString completedAt;                // empty for completions kept from before dates were stored
    std::optional<double> bestScore;
    QString bestAt;
    bool graded = false;                // the lesson has a checkpoint (graded activities)
    double passMark = 0.7;              // the checkpoint's pass mark when graded
};

struct CourseProgress {
    Course course;                      // done = completed lessons of this learner
    QList<CompletedLesson> lessons;     // completed, by position
};

struct LearnerDetail {
    LearnerFigures figures;
    QList<CourseProgress> courses;      // every course of the catalogue, in catalogue order
};

namespace teamreport {
// Runs on the database thread. Archived learners are left out unless asked for.
TeamReport read(Connection& db, const QList<LearningRoute>& routes, bool withArchived = false);
std::optional<LearnerDetail> detail(Connection& db, const QList<LearningRoute>& routes, std::int64_t learner);
} // namespace teamreport

} // namespace corvessa
