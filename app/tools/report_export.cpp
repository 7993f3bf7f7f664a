/*
 * Turns the team report into bytes for other programs: a CSV table whose separator, decimal mark
 * and byte-order mark come from the chosen style, and a JSON array of learning statements. Both
 * paths use the hand-written date-time reader momentOf. In the CSV it gives the last-activity
 * column to the second, and in the statements it gives timestamps with the local offset of that
 * moment. Each statement is assembled in statementOf from actorOf, activityOf and verbOf. Its id
 * comes from statementId as a name-based UUID, so the same inputs always give the same id.
 */
#include "tools/report_export.h"

#include "data/json.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvessa {

namespace {

// Our own namespace for statement ids: changing it would give every statement a new id and make
// record stores keep a second copy of everything exported before.
const QUuid kStatementNamespace(QStringLiteral("{410a298f-c443-46d1-81df-bd20a61ab4cc}"));

// --- CSV -----------------------------------------------------------------------------------------

struct CsvFormat {
    // Written between fields and passed to quoted, so a field that holds it gets quoted.
    QChar separator;
    // Replaces the point that QString::number writes, so 0.75 becomes 0,75 in the Spanish style.
    QChar decimal;
    // When set, teamReportCsv writes these bytes before the UTF-8 text, once, at the very start of
    // the file.
    bool byteOrderMark;
};

// Only the Spanish spreadsheet style differs from the plain comma-and-point form.
CsvFormat formatOf(CsvStyle style) {
    if (style == CsvStyle::SpanishSpreadsheet) return {QLatin1Char(';'), QLatin1Char(','), true};
    return {QLatin1Char(','), QLatin1Char('.'), false};
}

// Up to four decimals and no trailing zeros: 0.75, 1, 0.6667.
QString number(double value, QChar decimal) {
    // NaN or infinity becomes an empty field rather than text a spreadsheet cannot read as a
    // number.
    if (!std::isfinite(value)) return QString();
    QString text = QString::number(value, 'f', 4);
    // With four fixed decimals, 1.0 gives "1.0000", which loses its zeros and then its point to
    // end as "1"; 2/3 gives "0.6667" and keeps all four.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A small negative such as -0.00001 rounds to "-0.0000" and trims to "-0", which is written as
    // plain 0.
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    // The decimal swap comes last because the trimming above looks for the point.
    text.replace(QLatin1Char('.'), decimal);
    return text;
}

QString quoted(const QString& field, QChar separator) {
    // Quoting is needed for the separator in use, a quote or a line break; in the semicolon style
    // a comma alone needs no quotes.
    const bool needs = field.contains(separator) || field.contains(QLatin1Char('"')) ||
                       field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
    if (!needs) return field;
    QString out = field;
    // Inner quotes are doubled, so a"b is written as "a""b".
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Names are typed by people; a spreadsheet would run "=HYPERLINK(…)" or "-2+3" as a formula.
QString defused(const QString& name) {
    static const QString starters = QStringLiteral("=+-@\t\r");
    // Only the first character is checked; the apostrophe makes a spreadsheet keep the rest as
    // text, so =1+1 is written as '=1+1.
    if (!name.isEmpty() && starters.contains(name.front())) return QLatin1Char('\'') + name;
    return name;
}

// A stored local date-time: "2026-12-17T10:11:12", optionally with a fraction of a second (kept to
// the millisecond). Read by hand: a format-string parse costs tens of microseconds, and an export
// reads thousands of these.
struct Moment {
    QDate date;
    QTime time;
    bool fraction = false;
};

std::optional<Moment> momentOf(const QString& text) {
    // Text shorter than the 19 characters of date and time gives no moment; anything after the
    // seconds other than a fraction is ignored.
    if (text.size() < 19) return std::nullopt;
    // Gives -1 on any non-digit, and the check after the six reads turns that into no moment.
    auto digits = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const auto at = [&](int i, char16_t c) { return text.at(i).unicode() == c; };
    if (!at(4, u'-') || !at(7, u'-') || !at(10, u'T') || !at(13, u':') || !at(16, u':')) return std::nullopt;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    Moment m;
    m.date = QDate(year, month, day);
    int milliseconds = 0;
    // A fraction needs a point and at least one digit; only the first three digits count, scaled
    // to milliseconds: ".5" gives 500, ".25" gives 250, ".1234" gives 123.
    if (text.size() > 20 && at(19, u'.')) {
        const int count = int(std::min<qsizetype>(3, text.size() - 20));
        const int read = digits(20, count);
        // Non-digits in the fraction leave zero milliseconds and no fraction mark instead of
        // rejecting the whole text.
        if (read >= 0) {
            milliseconds = read * (count == 1 ? 100 : count == 2 ? 10 : 1);
            m.fraction = true;
        }
    }
    m.time = QTime(hour, minute, second, milliseconds);
    // QDate and QTime reject values such as month 13 or hour 25, so such text fails here instead
    // of giving a wrong date.
    if (!m.date.isValid() || !m.time.isValid()) return std::nullopt;
    return m;
}

// The stored local date-time to the second: "2026-12-17T10:11:12".
QString secondsOf(const QString& localIso) {
    const std::optional<Moment> m = momentOf(localIso);
    // Text that is not a date-time becomes an empty column.
    if (!m) return QString();
    // Rebuilt from the parsed parts, so any stored fraction of a second is dropped.
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", m->date.year(), m->date.month(), m->date.day(),
                             m->time.hour(), m->time.minute(), m->time.second());
}

// --- xAPI ----------------------------------------------------------------------------------------

std::string utf8(const QString& text) { return text.toStdString(); }

// Every display text is tagged as Spanish, matching the language set in each statement's context.
Json languageMap(const QString& text) { return Json{{"es", utf8(text)}}; }

Json verbOf(const QString& id) {
    QString shown;
    // Any id other than completed or passed is shown as a failure.
    if (id == xapi::completed) shown = QStringLiteral("completó");
    else if (id == xapi::passed) shown = QStringLiteral("aprobó");
    else shown = QStringLiteral("no aprobó");
    return Json{{"id", utf8(id)}, {"display", languageMap(shown)}};
}

Json actorOf(const Learner& learner, const QString& homePage) {
    Json actor;
    actor["objectType"] = "Agent";
    // An unnamed learner is still identified by the account: the numeric id under the home page.
    if (learner.named()) actor["name"] = utf8(learner.name);
    actor["account"] = Json{{"homePage", utf8(homePage)}, {"name", std::to_string(learner.id)}};
    return actor;
}

Json activityOf(const CompletedLesson& lesson, const QString& activityBase) {
    // Slugs are plain words with hyphens; anything else is percent-encoded so the id stays an IRI.
    const QString id = activityBase + QString::fromLatin1(QUrl::toPercentEncoding(lesson.slug));
    // The activity name falls back to the slug when the title is empty.
    Json definition{{"name", languageMap(lesson.title.isEmpty() ? lesson.slug : lesson.title)},
                    {"type", utf8(xapi::lessonType)}};
    return Json{{"objectType", "Activity"}, {"id", utf8(id)}, {"definition", std::move(definition)}};
}

// The id covers what can change between exports: the stored time (a lesson completed again is a
// new event) and the score (a record store refuses a statement whose id it already holds with
// another result).
Json statementOf(const QString& verb, const Json& actor, const Json& activity, const LearnerDetail& learner,
                 const CompletedLesson& lesson, const XapiOptions& options, Json result, const QString& when) {
    // A scored statement's event is the time, a line break and the JSON text of the scaled score,
    // so 0.8 and 0.9 at the same time give different ids.
    QString event = when;
    if (result.contains("score")) event += QLatin1Char('\n') + QString::fromStdString(result["score"]["scaled"].dump());
    Json s;
    s["id"] = utf8(xapi::statementId(options.installationId, learner.figures.learner.id, lesson.slug, verb, event));
    s["actor"] = actor;
    s["verb"] = verbOf(verb);
    s["object"] = activity;
    s["result"] = std::move(result);
    s["context"] = Json{{"platform", "Corvessa"}, {"language", "es"}};
    // A time that momentOf cannot read leaves the timestamp out rather than writing an empty one.
    if (const QString stamp = xapi::timestamp(when); !stamp.isEmpty()) s["timestamp"] = utf8(stamp);
    s["version"] = "1.0.3";
    return s;
}

} // namespace

QString reportLearnerName(const Learner& learner) {
    return learner.named() ? learner.name : QStringLiteral("Sin nombre");
}

QByteArray teamReportCsv(const TeamReport& report, CsvStyle style) {
    const CsvFormat format = formatOf(style);
    QString text;
    // Each field is quoted as needed with the style's separator; every row, the last included,
    // ends in CRLF.
    auto writeRow = [&](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0) text += format.separator;
            text += quoted(fields.at(i), format.separator);
        }
        text += QLatin1String("\r\n");
    };

    QStringList header{QStringLiteral("Persona"), QStringLiteral("Lecciones completadas"),
                       QStringLiteral("Lecciones del catálogo")};
    // One completion column per route name, so the header's width follows report.routeNames.
    for (const QString& route : report.routeNames) header << QStringLiteral("Ruta: %1").arg(route);
    header << QStringLiteral("Puntuación media") << QStringLiteral("Última actividad");
    writeRow(header);

    for (const LearnerFigures& row : report.rows) {
        QStringList fields{defused(reportLearnerName(row.learner)), QString::number(row.completed),
                           QString::number(report.lessonCount)};
        // A row with fewer routes than names gets empty fields, and routes beyond the names are
        // not written, so every row has the header's width.
        for (qsizetype i = 0; i < report.routeNames.size(); ++i)
            fields << (i < row.routes.size() ? number(row.routes.at(i).fraction(), format.decimal) : QString());
        // No average best score gives an empty field, not 0.
        fields << (row.averageBest ? number(*row.averageBest, format.decimal) : QString());
        fields << secondsOf(row.lastActivity);
        writeRow(fields);
    }

    QByteArray out;
    if (format.byteOrderMark) out = QByteArrayLiteral("\xEF\xBB\xBF");
    out += text.toUtf8();
    return out;
}

QString xapiHomePage(const QString& installationId) {
    return QStringLiteral("https://corvessa.example/instalaciones/") + installationId;
}

QString xapiActivityBase() { return QStringLiteral("https://corvessa.example/lecciones/"); }

QString xapi::statementId(const QString& installationId, std::int64_t learner, const QString& slug, const QString& verb,
                          const QString& event) {
    // Line breaks keep the parts apart: learner 1 with lesson "2x" is not learner 12 with "x".
    const QString name = QStringList{installationId, QString::number(learner), slug, verb, event}.join(QLatin1Char('\n'));
    return QUuid::createUuidV5(kStatementNamespace, name).toString(QUuid::WithoutBraces);
}

QString xapi::timestamp(const QString& localIso) {
    const std::optional<Moment> m = momentOf(localIso);
    if (!m) return QString();
    // The offset of that moment, not of today: a summer completion keeps its summer offset.
    const int offset = QDateTime(m->date, m->time, Qt::LocalTime).offsetFromUtc();
    // The sign comes from offset and the size is split into hours and minutes: -12600 seconds
    // gives 210 minutes and "-03:30".
    const int minutes = std::abs(offset) / 60;
    QString text = secondsOf(localIso);
    // Milliseconds are added only when the stored text had a fraction, so a stored "…:12" gets no
    // ".000".
    if (m->fraction) text += QString::asprintf(".%03d", m->time.msec());
    text += QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

QByteArray xapiStatements(const QList<LearnerDetail>& learners, const XapiOptions& options) {
    // An empty option falls back to the installation's default address.
    const QString homePage = options.homePage.isEmpty() ? xapiHomePage(options.installationId) : options.homePage;
    const QString activityBase = options.activityBase.isEmpty() ? xapiActivityBase() : options.activityBase;
    Json all = Json::array();
    for (const LearnerDetail& learner : learners) {
        const Json actor = actorOf(learner.figures.learner, homePage);
        for (const CourseProgress& course : learner.courses) {
            for (const CompletedLesson& lesson : course.lessons) {
                const Json activity = activityOf(lesson, activityBase);
                // A lesson without a completion time uses its best-score time; if both are empty,
                // the statement has no timestamp.
                const QString completedWhen = lesson.completedAt.isEmpty() ? lesson.bestAt : lesson.completedAt;
                all.push_back(statementOf(xapi::completed, actor, activity, learner, lesson, options,
                                          Json{{"completion", true}}, completedWhen));
                // Only graded lessons with a finite best score get a second, scored statement.
                if (!lesson.graded || !lesson.bestScore || !std::isfinite(*lesson.bestScore)) continue;
                // Scores are clamped to 0–1 before the pass-mark comparison: 1.2 is sent as 1 and
                // passes any mark up to 1.
                const double scaled = std::clamp(*lesson.bestScore, 0.0, 1.0);
                const bool success = scaled >= lesson.passMark;
                Json result{{"score", Json{{"scaled", scaled}}}, {"success", success}, {"completion", true}};
                // The scored statement prefers the best-score time, the reverse of the completion
                // statement's order.
                const QString scoredWhen = lesson.bestAt.isEmpty() ? lesson.completedAt : lesson.bestAt;
                all.push_back(statementOf(success ? xapi::passed : xapi::failed, actor, activity, learner, lesson,
                                          options, std::move(result), scoredWhen));
            }
        }
    }
    // With the replace handler, invalid UTF-8 in any text is replaced instead of making dump
    // throw.
    const std::string text = options.pretty ? all.dump(2, ' ', false, Json::error_handler_t::replace)
                                             : all.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

} // namespace corvessa
