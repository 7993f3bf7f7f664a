// The team report's exports at the size of a big store: 50 learners and a 123-lesson catalogue,
// every lesson completed by everyone (6,150 completions, half of the lessons graded). Prints the
// median time of the PDF, the learning statements and the CSV, and the size of each file.
// --keep DIR also leaves the PDFs of 12, 50 and 60 learners in DIR for a look.
#include "benchkit.h"

#include "render/report_pdf.h"
#include "tools/report_export.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvessa;

namespace {

constexpr int kLessons = 123;
const QStringList kRoutes{QStringLiteral("Vendedor de mostrador"), QStringLiteral("Encargado de depósito"),
                          QStringLiteral("Asesor de color"), QStringLiteral("Encargado de tienda")};

QString personName(int i) {
    static const QStringList first{"Lucía", "Martín", "Sofía", "Mateo", "Valentina", "Joaquín", "Camila",
                                   "Tomás", "Agustina", "Nicolás", "Renata", "Benjamín", "María José"};
    static const QStringList last{"Fernández", "Gómez", "Ibáñez", "Rodríguez", "Sosa", "Castro de la Fuente"};
    return first[i % first.size()] + QLatin1Char(' ') + last[(i / first.size()) % last.size()];
}

// Builds the team figures for the given number of learners from the learner index alone, so every
// call with the same count gives the same report. lessonCount is set to kLessons even though the
// rows carry no lessons of their own.
TeamReport report(int learners) {
    TeamReport r;
    r.generatedAt = QStringLiteral("2026-12-17T09:30:12");
    r.lessonCount = kLessons;
    r.routeNames = kRoutes;
    for (int i = 0; i < learners; ++i) {
        LearnerFigures f;
        f.learner.id = i + 1;
        f.learner.name = personName(i);
        // The completed count stays within 0 to kLessons by taking it modulo kLessons + 1; for
        // example, learner 4 gets 148 % 124 = 24.
        f.completed = (i * 37) % (kLessons + 1);
        for (int k = 0; k < kRoutes.size(); ++k) {
            RouteShare s;
            s.route = kRoutes[k];
            s.total = 25 + 6 * k;
            // Each route has a total of 25, 31, 37 or 43, and done stays within 0 to total. For
            // example, learner 10 on route 0 gets 50 % 26 = 24.
            s.done = (i * (k + 5)) % (s.total + 1);
            f.routes << s;
        }
        // The average is left unset for learners 3, 9, 15 and so on, and runs from 0.40 to 1.00
        // otherwise. Learner 2 gets (40 + 34) / 100 = 0.74.
        if (i % 6 != 3) f.averageBest = (40 + (i * 17) % 61) / 100.0;
        // The last activity is left unset when i % 7 == 4. Otherwise the day runs from 01 to 16,
        // padded to two digits by arg's field width and fill character.
        if (i % 7 != 4) f.lastActivity = QStringLiteral("2026-12-%1T10:00:00.000").arg(1 + i % 16, 2, 10, QLatin1Char('0'));
        r.rows << f;
    }
    return r;
}

// Gives each learner one course that holds all kLessons lessons, with that learner's figures
// copied in. The statement export is timed on this list.
QList<LearnerDetail> details(const TeamReport& r) {
    QList<LearnerDetail> out;
    for (const LearnerFigures& f : r.rows) {
        LearnerDetail d;
        d.figures = f;
        CourseProgress course;
        course.course.code = QStringLiteral("todo");
        for (int l = 0; l < kLessons; ++l) {
            CompletedLesson lesson;
            lesson.slug = QStringLiteral("leccion-%1").arg(l + 1);
            lesson.title = QStringLiteral("Lección número %1 del catálogo").arg(l + 1);
            lesson.position = l + 1;
            // The day cycles from 01 to 28 and the minute from 00 to 59. For example, l = 30 gives
            // day 03 at minute 30.
            lesson.completedAt = QStringLiteral("2026-11-%1T09:%2:00.000").arg(1 + l % 28, 2, 10, QLatin1Char('0'))
                                     .arg(l % 60, 2, 10, QLatin1Char('0'));
            // Only even indices are graded, which means lessons at positions 1, 3, 5 and so on: 62
            // of the 123.
            lesson.graded = l % 2 == 0;
            if (lesson.graded) {
                // The score mixes the lesson index and the learner id modulo 101, so it ranges
                // from 0.00 to 1.00.
                lesson.bestScore = ((l * 7 + int(f.learner.id)) % 101) / 100.0;
                lesson.bestAt = lesson.completedAt;
            }
            course.lessons << lesson;
        }
        d.courses << course;
        out << d;
    }
    return out;
}

qint64 sizeOf(const QString& path) { return QFileInfo(path).size(); }

} // namespace

int main(int argc, char** argv) {
    // This is set only when the caller has not chosen a platform. It has to come before
    // QGuiApplication, because the platform plugin is picked when the application is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype keepAt = args.indexOf(QStringLiteral("--keep"));
    QTemporaryDir scratch;
    // keepAt > 0 skips index 0, the program name, and --keep counts only when a directory follows
    // it. Without one, files go to the temporary directory, which is removed when main returns.
    const QString keep = keepAt > 0 && keepAt + 1 < args.size() ? args[keepAt + 1] : QString();
    const QString dir = keep.isEmpty() ? scratch.path() : keep;
    if (!keep.isEmpty()) QDir().mkpath(keep);

    const int runs = 9;
    const TeamReport team = report(50);
    const QList<LearnerDetail> people = details(team);
    XapiOptions options;
    options.installationId = QStringLiteral("6f1c3e0a-8d7b-4c52-9e41-2b7a5d0c9f13");

    std::printf("Median of %d runs; 50 learners, %d lessons, every lesson completed by everyone.\n", runs, kLessons);
    const QString pdf = QDir(dir).filePath(QStringLiteral("informe-50.pdf"));
    QString error;
    const double pdfMs = benchkit::medianMs(runs, [&] {
        // Every run overwrites the same file, and error is shared across runs, so only the last
        // failure's text is printed per run.
        if (!writeTeamReportPdf(team, QStringLiteral("Pinturerías del Sur, sucursal Centro"), pdf, &error))
            std::fprintf(stderr, "bench_report_export: %s\n", qPrintable(error));
    });
    benchkit::figure("PDF, 50 learners", pdfMs, "ms");
    benchkit::figure("PDF size", double(sizeOf(pdf)) / 1024.0, "KiB");

    QByteArray statements;
    // The first timing uses options as they stand before pretty is cleared below.
    const double prettyMs = benchkit::medianMs(runs, [&] { statements = xapiStatements(people, options); });
    int count = 0;
    for (const LearnerDetail& d : people)
        for (const CourseProgress& c : d.courses)
            for (const CompletedLesson& l : c.lessons) count += l.graded && l.bestScore ? 2 : 1;
    benchkit::figure("statements, 50 x 123 completions (indented)", prettyMs, "ms");
    benchkit::figure("statements written", count, "");
    benchkit::figure("statements size (indented)", double(statements.size()) / 1024.0, "KiB");
    // After this, statements holds the one-line output, and that is what --keep writes to disk.
    options.pretty = false;
    const double compactMs = benchkit::medianMs(runs, [&] { statements = xapiStatements(people, options); });
    benchkit::figure("statements, 50 x 123 completions (one line)", compactMs, "ms");
    benchkit::figure("statements size (one line)", double(statements.size()) / 1024.0, "KiB");

    QByteArray csv;
    const double csvMs = benchkit::medianMs(runs, [&] { csv = teamReportCsv(team, CsvStyle::SpanishSpreadsheet); });
    benchkit::figure("CSV, 50 learners", csvMs, "ms");

    if (!keep.isEmpty()) {
        for (int n : {3, 12, 60}) {
            const QString path = QDir(keep).filePath(QStringLiteral("informe-%1.pdf").arg(n));
            // Passing an empty title for 12 learners also produces a report without the store's
            // name.
            if (!writeTeamReportPdf(report(n), n == 12 ? QString() : QStringLiteral("Pinturerías del Sur"), path, &error))
                std::fprintf(stderr, "bench_report_export: %s\n", qPrintable(error));
        }
        QFile out(QDir(keep).filePath(QStringLiteral("statements-50.json")));
        if (out.open(QIODevice::WriteOnly)) out.write(statements);
        std::printf("PDFs and statements left in %s\n", qPrintable(keep));
    }
    return 0;
}
