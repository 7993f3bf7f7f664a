// The team report's exports: the CSV read back in both forms (names that break naive writers
// included), and the learning statements: stable ids, the second statement of graded lessons, the
// time stamps, and the whole export checked by the statement validator.
#include "tools/report_export.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <ctime>

using namespace corvessa;
using Json = nlohmann::ordered_json;

namespace {

// Byte-order mark that the export may put before the CSV text; readCsv drops it before decoding,
// and csvForms checks for it in each style.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// A small RFC 4180 reader: quoted fields may hold the separator, doubled quotes and line breaks;
// records end with CRLF (a bare LF is accepted too).
QList<QStringList> readCsv(const QByteArray& bytes, QChar separator) {
    // The mark is cut off as bytes before UTF-8 decoding, so the first header cell reads "Persona"
    // and not the mark followed by the name.
    const QString text = QString::fromUtf8(bytes.startsWith(kBom) ? bytes.mid(kBom.size()) : bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    // quoted is true between an opening quote and its closing quote; any is true once the current
    // record has an unquoted character, so a file that ends in CRLF does not add an empty last
    // record.
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote gives one literal quote and skips the second; for
                // example "a""b" reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // A lone quote closes the quoted part, but later characters still go into the
                    // same field, so "ab"c reads as abc.
                    quoted = false;
                }
            } else {
                // Separators, CR and LF inside quotes are kept as they are, which is how a name
                // such as "Ana\r\nSol" comes back in one cell.
                field += c;
            }
            // Quoted characters never reach the separator and line-break checks below.
            continue;
        }
        // Any unquoted character, even a separator or an opening quote, marks the record as
        // started.
        any = true;
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one record end; a bare CR or a bare LF also ends the record.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
        }
    }
    // A last record with no line break after it is still returned; after a final CRLF, any is
    // false and nothing is added.
    if (any) {
        row << field;
        rows << row;
    }
    return rows;
}

// Test learner with only id and name set; an empty name tests the "Sin nombre" cell and an actor
// without a name.
Learner person(std::int64_t id, const QString& name) {
    Learner l;
    l.id = id;
    l.name = name;
    return l;
}

// Progress on one route as lessons done out of total; the CSV shows done / total in that route's
// column, so 3 of 4 is 0.75 and 2 of 3 is 0.6667.
RouteShare share(const QString& route, std::int64_t done, std::int64_t total) {
    RouteShare s;
    s.route = route;
    s.done = done;
    s.total = total;
    return s;
}

// Builds one report row; a nullopt average and an empty last activity should both give empty
// cells.
LearnerFigures figures(const Learner& who, std::int64_t completed, QList<RouteShare> routes,
                       std::optional<double> average, const QString& last) {
    LearnerFigures f;
    f.learner = who;
    f.completed = completed;
    f.routes = std::move(routes);
    f.averageBest = average;
    f.lastActivity = last;
    return f;
}

// Two routes; the rows deliberately not in name order.
TeamReport smallReport() {
    TeamReport r;
    r.generatedAt = QStringLiteral("2026-12-17T09:30:00");
    r.lessonCount = 123;
    r.routeNames = {QStringLiteral("Vendedor de mostrador"), QStringLiteral("Color, mezcla y acabados")};
    r.rows << figures(person(1, QStringLiteral("Zulema Ibáñez")), 30,
                      {share(r.routeNames[0], 3, 4), share(r.routeNames[1], 2, 3)}, 0.8333333,
                      QStringLiteral("2026-12-16T18:04:05.123456"));
    r.rows << figures(person(2, QStringLiteral("Ana")), 0, {share(r.routeNames[0], 0, 4), share(r.routeNames[1], 0, 3)},
                      std::nullopt, QString());
    r.rows << figures(person(3, QStringLiteral("Bruno")), 7, {share(r.routeNames[0], 4, 4), share(r.routeNames[1], 3, 3)},
                      1.0, QStringLiteral("2026-11-02T07:00:00.000"));
    return r;
}

// With a single route the name is the first column, the average is column 4 and the last activity
// is the final column; csvNames and csvNumbers depend on this layout.
TeamReport oneNameReport(const QString& name) {
    TeamReport r;
    r.lessonCount = 10;
    r.routeNames = {QStringLiteral("Ruta única")};
    r.rows << figures(person(4, name), 1, {share(r.routeNames[0], 1, 2)}, 0.5, QStringLiteral("2026-01-02T03:04:05"));
    return r;
}

// A best score with no bestAt takes completedAt as its time; with no score, bestAt stays empty
// unless it is passed in, so a lesson can have neither time.
CompletedLesson lesson(const QString& slug, const QString& title, const QString& completedAt,
                       std::optional<double> best = std::nullopt, bool graded = false, double passMark = 0.7,
                       const QString& bestAt = QString()) {
    CompletedLesson l;
    l.slug = slug;
    l.title = title;
    l.completedAt = completedAt;
    l.bestScore = best;
    l.bestAt = bestAt.isEmpty() && best ? completedAt : bestAt;
    l.graded = graded;
    l.passMark = passMark;
    return l;
}

// All lessons go into one course, and completed is set to the lesson count, so it always matches
// the list.
LearnerDetail detail(const Learner& who, QList<CompletedLesson> lessons) {
    LearnerDetail d;
    d.figures.learner = who;
    d.figures.completed = lessons.size();
    CourseProgress course;
    course.course.code = QStringLiteral("ventas-1");
    course.lessons = std::move(lessons);
    d.courses << course;
    return d;
}

// homePage and activityBase are derived from the installation id and the library defaults;
// xapiFields shows that options with only the id set give the same export.
XapiOptions options() {
    XapiOptions o;
    o.installationId = QStringLiteral("6f1c3e0a-8d7b-4c52-9e41-2b7a5d0c9f13");
    o.homePage = xapiHomePage(o.installationId);
    o.activityBase = xapiActivityBase();
    return o;
}

// Three learners: graded lessons passed and failed, an ungraded one, a completion kept from before
// dates were stored, a learner without a name, names with accents and quotes.
QList<LearnerDetail> realisticTeam() {
    return {
        detail(person(1, QString()),
               {lesson(QStringLiteral("bienvenida"), QStringLiteral("Bienvenida al mostrador"),
                       QStringLiteral("2026-03-02T09:15:00.000")),
                lesson(QStringLiteral("rodillos-y-pinceles"), QStringLiteral("Rodillos y pinceles: cuál para qué"),
                       QStringLiteral("2026-03-05T11:20:31.250417"), 0.9, true, 0.7)}),
        detail(person(2, QStringLiteral("María José \"Majo\" Núñez")),
               {lesson(QStringLiteral("esmalte-sintetico"), QStringLiteral("Esmalte sintético: preparación y secado"),
                       QStringLiteral("2026-07-14T16:45:09.004"), 0.55, true, 0.7),
                lesson(QStringLiteral("atencion-al-cliente"), QStringLiteral("Atención al cliente"), QString(), 0.8,
                       true, 0.8, QStringLiteral("2026-01-10T10:00:00")),
                lesson(QStringLiteral("historia-del-color"), QStringLiteral("Historia del color"), QString())}),
        detail(person(17, QStringLiteral("Ñandú Pérez, Juan")),
               {lesson(QStringLiteral("latex-interior"), QStringLiteral("Látex interior «lavable»"),
                       QStringLiteral("2026-12-17T08:00:00"), 1.0, true, 0.7)}),
    };
}

// Parses with the ordered JSON type; malformed text throws, and that fails the running test.
Json parse(const QByteArray& bytes) { return Json::parse(bytes.toStdString()); }

// Reads a JSON string value; get throws if the value is not a string.
QString str(const Json& j) { return QString::fromStdString(j.get<std::string>()); }

// Verb ids in the order the statements appear; xapiSecondStatement compares this list with the
// expected one.
QStringList verbsOf(const Json& statements) {
    QStringList out;
    for (const Json& s : statements) out << str(s["verb"]["id"]);
    return out;
}

// Runs the validator on a file of statements; returns its exit code, and its output in *output.
int validate(const QString& file, QString* output) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        *output = QStringLiteral("node is not on PATH");
        return -1;
    }
    QProcess p;
    // stderr is merged with stdout, so the validator's error lines end up in *output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(node, {QDir(QStringLiteral(CORVESSA_SOURCE_DIR)).filePath(QStringLiteral("tests/tools/xapi_validate.js")), file});
    if (!p.waitForFinished(60000)) {
        // After a timeout the process is killed and then waited for, so it has ended before the
        // QProcess object is destroyed.
        p.kill();
        p.waitForFinished();
        *output = QStringLiteral("the validator did not finish");
        return -1;
    }
    *output = QString::fromUtf8(p.readAll());
    // After a crash the exit code has no meaning, so -1 is returned and no caller can take it for
    // a result.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// QtTest runs the slots in declaration order, initTestCase first; each name_data slot supplies the
// rows for the slot of the same name.
class TestReportExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void csvForms_data();
    void csvForms();
    void csvNames_data();
    void csvNames();
    void csvNumbers_data();
    void csvNumbers();

    void xapiStable();
    void xapiFields();
    void xapiIdsDiffer_data();
    void xapiIdsDiffer();
    void xapiSecondStatement_data();
    void xapiSecondStatement();
    void xapiTimestamp_data();
    void xapiTimestamp();
    void xapiStatementTime_data();
    void xapiStatementTime();
    void xapiValidates();
};

void TestReportExport::initTestCase() {
    // The statements carry the local offset of each moment: a zone with summer time shows both.
    qputenv("TZ", "Europe/Madrid");
    // tzset makes the C library read the new TZ now, before any test formats a local time: +01:00
    // in winter and +02:00 in summer.
    tzset();
}

void TestReportExport::csvForms_data() {
    // Three checks per style: the separator used to read the file back, whether the BOM must be
    // there, and the two learners whose numbers differ between the forms.
    QTest::addColumn<CsvStyle>("style");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QStringList>("zulema");
    QTest::addColumn<QStringList>("bruno");
    // The plain form uses a comma and a decimal point with no BOM; the Spanish form uses a
    // semicolon, a decimal comma and a BOM. Whole numbers such as 1 look the same in both.
    QTest::newRow("plain") << CsvStyle::Plain << QChar(u',') << false
                           << QStringList{"Zulema Ibáñez", "30", "123", "0.75", "0.6667", "0.8333", "2026-12-16T18:04:05"}
                           << QStringList{"Bruno", "7", "123", "1", "1", "1", "2026-11-02T07:00:00"};
    QTest::newRow("spanish spreadsheet")
        << CsvStyle::SpanishSpreadsheet << QChar(u';') << true
        << QStringList{"Zulema Ibáñez", "30", "123", "0,75", "0,6667", "0,8333", "2026-12-16T18:04:05"}
        << QStringList{"Bruno", "7", "123", "1", "1", "1", "2026-11-02T07:00:00"};
}

void TestReportExport::csvForms() {
    QFETCH(CsvStyle, style);
    QFETCH(QChar, separator);
    QFETCH(bool, bom);
    QFETCH(QStringList, zulema);
    QFETCH(QStringList, bruno);

    const QByteArray csv = teamReportCsv(smallReport(), style);
    QCOMPARE(csv.startsWith(kBom), bom);
    // Every record, the last one included, has to end in CRLF.
    QVERIFY(csv.endsWith("\r\n"));
    const QList<QStringList> rows = readCsv(csv, separator);
    // One header row plus the three learners.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], (QStringList{"Persona", "Lecciones completadas", "Lecciones del catálogo",
                                   "Ruta: Vendedor de mostrador", "Ruta: Color, mezcla y acabados", "Puntuación media",
                                   "Última actividad"}));
    // The report's order, not the names' order; no average and no activity stay empty.
    QCOMPARE(rows[1], zulema);
    // Ana's zero progress gives "0" and not an empty cell; her missing average and missing
    // activity give empty cells.
    QCOMPARE(rows[2], (QStringList{"Ana", "0", "123", "0", "0", "", ""}));
    QCOMPARE(rows[3], bruno);
    // The route name with a comma is quoted only where the comma separates.
    QCOMPARE(csv.contains("\"Ruta: Color, mezcla y acabados\""), style == CsvStyle::Plain);
}

void TestReportExport::csvNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    // The first six rows hold characters that the separators, quotes or line breaks would
    // otherwise split; each must come back unchanged.
    QTest::newRow("comma") << "Pérez, Juan" << "Pérez, Juan";
    QTest::newRow("semicolon") << "Ana; Sol" << "Ana; Sol";
    QTest::newRow("quotes") << "María \"Majo\" Núñez" << "María \"Majo\" Núñez";
    QTest::newRow("line feed") << "Ana\nSol" << "Ana\nSol";
    QTest::newRow("carriage return inside") << "Ana\r\nSol" << "Ana\r\nSol";
    QTest::newRow("quote first") << "\"Tito\"" << "\"Tito\"";
    // A name that starts with =, +, -, @, a tab or a CR is read back with a leading apostrophe, so
    // a spreadsheet treats it as text and not as a formula.
    QTest::newRow("formula") << "=HIPERVINCULO(\"http://x\";\"y\")" << "'=HIPERVINCULO(\"http://x\";\"y\")";
    QTest::newRow("plus") << "+54 11 5555" << "'+54 11 5555";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("at") << "@SUMA(A1)" << "'@SUMA(A1)";
    QTest::newRow("tab") << "\t=1" << "'\t=1";
    QTest::newRow("carriage return first") << "\r=1" << "'\r=1";
    // Only the first character decides: an = later in the name and an apostrophe inside it stay as
    // they are.
    QTest::newRow("equals later is a name") << "Ana = Sol" << "Ana = Sol";
    QTest::newRow("apostrophe kept") << "O'Connor" << "O'Connor";
    // An empty name is written as "Sin nombre".
    QTest::newRow("no name yet") << "" << "Sin nombre";
}

void TestReportExport::csvNames() {
    QFETCH(QString, name);
    QFETCH(QString, cell);
    for (const auto& [style, separator] : {std::pair{CsvStyle::Plain, QChar(u',')},
                                           std::pair{CsvStyle::SpanishSpreadsheet, QChar(u';')}}) {
        // Each name is checked in both styles, since a comma is only special in the plain form and
        // a semicolon only in the Spanish one.
        const QList<QStringList> rows = readCsv(teamReportCsv(oneNameReport(name), style), separator);
        QCOMPARE(rows.size(), 2);
        // The same number of cells as the header, and an intact last cell, show that the name
        // neither split the record nor moved any columns.
        QCOMPARE(rows[1].size(), rows[0].size());
        QCOMPARE(rows[1].first(), cell);
        QCOMPARE(rows[1].last(), QStringLiteral("2026-01-02T03:04:05"));
    }
}

void TestReportExport::csvNumbers_data() {
    QTest::addColumn<double>("average");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("spanish");
    // At most four decimals, trailing zeros dropped: 2/3 gives 0.6667, 0.125 stays 0.125, 0.99996
    // rounds to 1.0000 and is shown as 1, and 0.00004 becomes 0.
    QTest::newRow("three quarters") << 0.75 << "0.75" << "0,75";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0.6667" << "0,6667";
    QTest::newRow("one third") << 1.0 / 3.0 << "0.3333" << "0,3333";
    QTest::newRow("eighth") << 0.125 << "0.125" << "0,125";
    QTest::newRow("whole") << 1.0 << "1" << "1";
    QTest::newRow("zero") << 0.0 << "0" << "0";
    QTest::newRow("rounds up to whole") << 0.99996 << "1" << "1";
    QTest::newRow("tiny") << 0.00004 << "0" << "0";
    QTest::newRow("four decimals") << 0.0001 << "0.0001" << "0,0001";
}

void TestReportExport::csvNumbers() {
    QFETCH(double, average);
    QFETCH(QString, plain);
    QFETCH(QString, spanish);
    TeamReport r = oneNameReport(QStringLiteral("Ana"));
    r.rows[0].averageBest = average;
    const int column = 4; // Persona, completadas, catálogo, one route, then the average
    QCOMPARE(readCsv(teamReportCsv(r, CsvStyle::Plain), u',')[1][column], plain);
    QCOMPARE(readCsv(teamReportCsv(r, CsvStyle::SpanishSpreadsheet), u';')[1][column], spanish);
}

void TestReportExport::xapiStable() {
    const QList<LearnerDetail> team = realisticTeam();
    XapiOptions o = options();
    const QByteArray first = xapiStatements(team, o);
    // A second export from freshly built data must give the same bytes, so neither ids nor order
    // depend on the run.
    const QByteArray second = xapiStatements(realisticTeam(), o);
    QCOMPARE(second, first);
    o.pretty = false;
    const QByteArray compact = xapiStatements(team, o);
    // The default options gave line breaks in first; compact output has none.
    QVERIFY(!compact.contains('\n'));
    QVERIFY(first.contains('\n'));
    // The same statements either way, with the same ids.
    QCOMPARE(parse(compact), parse(first));
    // Another installation gives other ids for the same progress.
    o.installationId = QStringLiteral("0d4b7f60-1a2b-4c3d-8e9f-a0b1c2d3e4f5");
    const Json other = parse(xapiStatements(team, o));
    const Json mine = parse(first);
    QCOMPARE(other.size(), mine.size());
    // Compared index by index: the same progress under another installation id shares no statement
    // id.
    for (size_t i = 0; i < mine.size(); ++i) QVERIFY(other[i]["id"] != mine[i]["id"]);
}

void TestReportExport::xapiFields() {
    const Json all = parse(xapiStatements(realisticTeam(), options()));
    // Per learner: two completions and one score; three completions and two scores; one and one.
    QCOMPARE(all.size(), size_t(10));
    QSet<QString> ids;
    for (const Json& s : all) {
        const QUuid id(str(s["id"]));
        QVERIFY(!id.isNull());
        // Each id must be a name-based SHA-1 UUID with the standard variant, which means it is
        // derived from its inputs and not random.
        QCOMPARE(id.version(), QUuid::Sha1);
        QCOMPARE(id.variant(), QUuid::DCE);
        QCOMPARE(str(s["id"]), id.toString(QUuid::WithoutBraces)); // lower case, no braces
        ids.insert(str(s["id"]));
        QCOMPARE(str(s["version"]), QStringLiteral("1.0.3"));
        QCOMPARE(str(s["actor"]["objectType"]), QStringLiteral("Agent"));
        QCOMPARE(str(s["actor"]["account"]["homePage"]),
                 QStringLiteral("https://corvessa.example/instalaciones/6f1c3e0a-8d7b-4c52-9e41-2b7a5d0c9f13"));
        QCOMPARE(str(s["object"]["objectType"]), QStringLiteral("Activity"));
        QCOMPARE(str(s["object"]["definition"]["type"]), QStringLiteral("http://adlnet.gov/expapi/activities/lesson"));
        QCOMPARE(s["result"]["completion"], Json(true));
    }
    // No two of the ten statements share an id, including the completion and score statements for
    // the same lesson.
    QCOMPARE(ids.size(), qsizetype(all.size()));

    // Index 3 is Majo's first statement, the completion of esmalte-sintetico; her failed score is
    // in the next statement, so this one has no score.
    const Json& majo = all[3];
    QCOMPARE(str(majo["actor"]["name"]), QStringLiteral("María José \"Majo\" Núñez"));
    QCOMPARE(str(majo["actor"]["account"]["name"]), QStringLiteral("2"));
    QCOMPARE(str(majo["verb"]["id"]), QStringLiteral("http://adlnet.gov/expapi/verbs/completed"));
    QCOMPARE(str(majo["verb"]["display"]["es"]), QStringLiteral("completó"));
    QCOMPARE(str(majo["object"]["id"]), QStringLiteral("https://corvessa.example/lecciones/esmalte-sintetico"));
    QCOMPARE(str(majo["object"]["definition"]["name"]["es"]), QStringLiteral("Esmalte sintético: preparación y secado"));
    QVERIFY(!majo["result"].contains("score"));
    // A learner without a name yet is identified by the account alone.
    QVERIFY(!all[0]["actor"].contains("name"));
    // The account name is the learner id written as text.
    QCOMPARE(str(all[0]["actor"]["account"]["name"]), QStringLiteral("1"));
    // Empty options fall back to the installation's defaults.
    XapiOptions bare;
    bare.installationId = options().installationId;
    QCOMPARE(parse(xapiStatements(realisticTeam(), bare)), all);
}

void TestReportExport::xapiIdsDiffer_data() {
    // Each row changes one input from the base id computed in xapiIdsDiffer, which must then give
    // a different id.
    QTest::addColumn<QString>("installation");
    QTest::addColumn<qint64>("learner");
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("event");
    const QString inst = options().installationId;
    const QString when = QStringLiteral("2026-03-02T09:15:00.000");
    QTest::newRow("learner") << inst << qint64(2) << "bienvenida" << xapi::completed << when;
    QTest::newRow("lesson") << inst << qint64(1) << "rodillos" << xapi::completed << when;
    QTest::newRow("verb") << inst << qint64(1) << "bienvenida" << xapi::passed << when;
    QTest::newRow("installation") << QStringLiteral("0d4b7f60-1a2b-4c3d-8e9f-a0b1c2d3e4f5") << qint64(1)
                                  << "bienvenida" << xapi::completed << when;
    // The same learner, lesson and verb at a later time is a separate event with its own id.
    QTest::newRow("completed again later") << inst << qint64(1) << "bienvenida" << xapi::completed
                                           << QStringLiteral("2026-04-01T10:00:00.000");
    // The parts are kept apart: installation "…9f13" with learner 1 is not "…9f1" with learner 31.
    QTest::newRow("parts run together") << inst.chopped(1) << qint64(31) << "bienvenida" << xapi::completed << when;
}

void TestReportExport::xapiIdsDiffer() {
    QFETCH(QString, installation);
    QFETCH(qint64, learner);
    QFETCH(QString, slug);
    QFETCH(QString, verb);
    QFETCH(QString, event);
    const QString base = xapi::statementId(options().installationId, 1, QStringLiteral("bienvenida"), xapi::completed,
                                           QStringLiteral("2026-03-02T09:15:00.000"));
    // Two calls with the same inputs give the same id.
    QCOMPARE(xapi::statementId(options().installationId, 1, QStringLiteral("bienvenida"), xapi::completed,
                               QStringLiteral("2026-03-02T09:15:00.000")),
             base);
    const QString changed = xapi::statementId(installation, learner, slug, verb, event);
    QVERIFY2(changed != base, qPrintable(changed));
    // What the export writes is that id.
    const Json all = parse(xapiStatements(realisticTeam(), options()));
    // all[0] is learner 1's completion of bienvenida at that moment, so the export must write
    // exactly the base id.
    QCOMPARE(str(all[0]["id"]), base);
}

void TestReportExport::xapiSecondStatement_data() {
    QTest::addColumn<bool>("graded");
    QTest::addColumn<double>("best"); // negative: no best score
    QTest::addColumn<double>("passMark");
    QTest::addColumn<QStringList>("verbs");
    QTest::addColumn<QString>("shown");
    const QString done = xapi::completed;
    // A score statement follows only when the lesson is graded and has a best score; a score on an
    // ungraded lesson adds nothing.
    QTest::newRow("ungraded, no score") << false << -1.0 << 0.7 << QStringList{done} << "";
    QTest::newRow("ungraded with a score") << false << 0.9 << 0.7 << QStringList{done} << "";
    QTest::newRow("graded, no score yet") << true << -1.0 << 0.7 << QStringList{done} << "";
    QTest::newRow("passed") << true << 0.85 << 0.7 << QStringList{done, xapi::passed} << "aprobó";
    // The pass rule includes the mark: 0.8 with a mark of 0.8 passes, and 0.0 with a mark of 0.5
    // fails.
    QTest::newRow("passed at the mark") << true << 0.8 << 0.8 << QStringList{done, xapi::passed} << "aprobó";
    QTest::newRow("failed") << true << 0.55 << 0.7 << QStringList{done, xapi::failed} << "no aprobó";
    QTest::newRow("failed at zero") << true << 0.0 << 0.5 << QStringList{done, xapi::failed} << "no aprobó";
    QTest::newRow("full marks") << true << 1.0 << 1.0 << QStringList{done, xapi::passed} << "aprobó";
}

void TestReportExport::xapiSecondStatement() {
    QFETCH(bool, graded);
    QFETCH(double, best);
    QFETCH(double, passMark);
    QFETCH(QStringList, verbs);
    QFETCH(QString, shown);
    // Turns the negative placeholder into nullopt before the lesson is built.
    const std::optional<double> score = best < 0 ? std::nullopt : std::optional<double>(best);
    const QList<LearnerDetail> team{detail(person(5, QStringLiteral("Ana")),
                                           {lesson(QStringLiteral("l1"), QStringLiteral("Lección"),
                                                   QStringLiteral("2026-05-05T10:00:00"), score, graded, passMark,
                                                   QStringLiteral("2026-05-04T09:00:00"))})};
    const Json all = parse(xapiStatements(team, options()));
    QCOMPARE(verbsOf(all), verbs);
    // The completion statement never has a score or success; those appear only on the second
    // statement.
    QVERIFY(!all[0]["result"].contains("score"));
    QVERIFY(!all[0]["result"].contains("success"));
    // Rows that expect only the completion statement stop here.
    if (verbs.size() < 2) return;
    const Json& second = all[1];
    QCOMPARE(str(second["verb"]["display"]["es"]), shown);
    QCOMPARE(second["result"]["score"]["scaled"].get<double>(), best);
    // success is true for passed and false for failed, and the score is the best score unchanged.
    QCOMPARE(second["result"]["success"].get<bool>(), verbs[1] == xapi::passed);
    QCOMPARE(second["result"]["completion"].get<bool>(), true);
    // Both statements name the same lesson and the same learner.
    QCOMPARE(second["object"], all[0]["object"]);
    QCOMPARE(second["actor"], all[0]["actor"]);
    // The score's statement is dated when the best score was made.
    QCOMPARE(str(second["timestamp"]), QStringLiteral("2026-05-04T09:00:00+02:00"));
}

void TestReportExport::xapiTimestamp_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("stamp");
    // The offset follows the date: December gets +01:00 and July gets +02:00 in the zone set by
    // initTestCase.
    QTest::newRow("winter") << "2026-12-17T10:11:12" << "2026-12-17T10:11:12+01:00";
    QTest::newRow("summer") << "2026-07-01T10:11:12" << "2026-07-01T10:11:12+02:00";
    QTest::newRow("milliseconds") << "2026-12-17T10:11:12.045" << "2026-12-17T10:11:12.045+01:00";
    // Fractions are cut to milliseconds and not rounded, so .999871 becomes .999 and never rolls
    // over into the next day; one digit such as .5 is padded to .500.
    QTest::newRow("microseconds") << "2026-07-01T23:59:59.999871" << "2026-07-01T23:59:59.999+02:00";
    QTest::newRow("one fraction digit") << "2026-12-17T10:11:12.5" << "2026-12-17T10:11:12.500+01:00";
    // Text that is empty, is not a date or names an impossible day such as February 30 gives an
    // empty stamp.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("not a date") << "ayer" << "";
    QTest::newRow("impossible day") << "2026-02-30T10:00:00" << "";
}

void TestReportExport::xapiTimestamp() {
    QFETCH(QString, stored);
    QFETCH(QString, stamp);
    QCOMPARE(xapi::timestamp(stored), stamp);
}

void TestReportExport::xapiStatementTime_data() {
    QTest::addColumn<QString>("completedAt");
    QTest::addColumn<QString>("bestAt");
    QTest::addColumn<QString>("stamp");
    // completedAt comes first; bestAt is used only when there is no completion time, and with
    // neither the key is left out.
    QTest::newRow("completion time") << "2026-03-02T09:15:00.000" << "2026-03-01T08:00:00" << "2026-03-02T09:15:00.000+01:00";
    QTest::newRow("kept from before dates: best score time") << "" << "2026-03-01T08:00:00" << "2026-03-01T08:00:00+01:00";
    QTest::newRow("unknown: no timestamp") << "" << "" << "";
}

void TestReportExport::xapiStatementTime() {
    QFETCH(QString, completedAt);
    QFETCH(QString, bestAt);
    QFETCH(QString, stamp);
    CompletedLesson l = lesson(QStringLiteral("l1"), QStringLiteral("Lección"), completedAt);
    // The lesson has no score, so the helper leaves bestAt empty; it is set here so the time can
    // be tested without adding a score statement.
    l.bestAt = bestAt;
    const Json all = parse(xapiStatements({detail(person(5, QStringLiteral("Ana")), {l})}, options()));
    QCOMPARE(all.size(), size_t(1));
    // An unknown time leaves the timestamp key out rather than writing an empty string.
    if (stamp.isEmpty()) QVERIFY(!all[0].contains("timestamp"));
    else QCOMPARE(str(all[0]["timestamp"]), stamp);
}

void TestReportExport::xapiValidates() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString output;

    // The validator can fail: a statement with a zone-less time and a made-up verb is refused.
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    {
        Json statements = parse(xapiStatements(realisticTeam(), options()));
        // Breaks only statement 0: a time with no offset and a verb id that is not an IRI, so both
        // error lines name statement 0.
        statements[0]["timestamp"] = "2026-03-02T09:15:00";
        statements[0]["verb"]["id"] = "completó";
        // The QFile closes at the end of this block, so the file is complete before the validator
        // reads it.
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(statements.dump(2)));
    }
    // Exit code 1 means the validator ran and found problems, unlike the -1 that validate returns
    // when it cannot run.
    QCOMPARE(validate(broken, &output), 1);
    QVERIFY2(output.contains(QLatin1String("statement 0: statement.timestamp")), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("statement 0: statement.verb.id")), qPrintable(output));

    for (bool pretty : {true, false}) {
        XapiOptions o = options();
        o.pretty = pretty;
        const QString file = dir.filePath(pretty ? QStringLiteral("pretty.json") : QStringLiteral("compact.json"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xapiStatements(realisticTeam(), o));
        // The file is closed so the export is on disk before node reads it.
        f.close();
        const int code = validate(file, &output);
        QVERIFY2(code == 0, qPrintable(output));
        // The validator's summary line must report all ten statements with no problems, in both
        // the pretty and the compact form.
        QVERIFY2(output.contains(QLatin1String("10 statements, 0 problems")), qPrintable(output));
    }
}

// Builds a main with no GUI for this test class; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestReportExport)
#include "tst_report_export.moc"
