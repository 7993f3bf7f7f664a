#pragma once
// The team report as files a manager takes elsewhere: a CSV table for a spreadsheet and learning
// statements (xAPI 1.0.3) for a learning record store. Pure functions of the report's values: no
// database, no files, no clock.
#include "data/team_report.h"
#include "tools/csv_style.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace corvessa {

// One row per learner in the report's order: name, completed lessons, catalogue lessons, one
// completion column per route (a fraction 0–1), average best score (fraction, empty when none),
// last activity (YYYY-MM-DDTHH:MM:SS, empty when none). UTF-8, CRLF line ends, RFC 4180 quoting;
// a name that a spreadsheet would read as a formula gets a leading apostrophe.
QByteArray teamReportCsv(const TeamReport& report, CsvStyle style);

// The name shown for a learner in the exports; learner 1 may have none yet.
QString reportLearnerName(const Learner& learner);

struct XapiOptions {
    QString homePage;       // account home page of the learners (an IRL); empty: xapiHomePage(installationId)
    QString activityBase;   // IRI prefix of the lessons, the slug is appended
    QString installationId; // this installation's UUID text; part of every statement id
    bool pretty = true;     // indented JSON, else one line
};

// The defaults for an installation: https addresses under corvessa.example, which the statement
// rules accept as IRLs wherever a record store checks that an account's home page is a URL.
QString xapiHomePage(const QString& installationId);
QString xapiActivityBase();

// A JSON array of statements: per completed lesson one "completed"; per graded lesson with a best
// score one more, "passed" (best score ≥ pass mark) or "failed", with the scaled score. Every
// statement's id is a name-based UUID of installation, learner, lesson, verb and what the
// statement says (its stored time, its score), so exporting the same progress again gives the same
// ids and a record store keeps one copy; a lesson completed again or a better score is a new event
// with a new id, never a different statement under an id the store already holds.
QByteArray xapiStatements(const QList<LearnerDetail>& learners, const XapiOptions& options);

namespace xapi {
inline const QString completed = QStringLiteral("http://adlnet.gov/expapi/verbs/completed");
inline const QString passed = QStringLiteral("http://adlnet.gov/expapi/verbs/passed");
inline const QString failed = QStringLiteral("http://adlnet.gov/expapi/verbs/failed");
inline const QString lessonType = QStringLiteral("http://adlnet.gov/expapi/activities/lesson");

// The id of one statement (lower-case UUID text without braces); event is the stored time of what
// happened and, for a score, the score.
QString statementId(const QString& installationId, std::int64_t learner, const QString& slug, const QString& verb,
                    const QString& event);
// A stored local date-time ("2026-12-17T10:11:12" with or without a fraction) with the local
// time-zone offset of that moment: "2026-12-17T10:11:12+01:00", milliseconds kept when stored.
// Empty when the text is not a date-time.
QString timestamp(const QString& localIso);
} // namespace xapi

} // namespace corvessa
