// The team report's PDF read back as text: every learner's row with its figures, the title block,
// "Página N de M" on every page, the table running on over new pages, the shipped face embedded,
// and a path that cannot be written refused with a reason.
#include "render/report_pdf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvessa;

namespace {

const QStringList kRoutes{QStringLiteral("Vendedor de mostrador"), QStringLiteral("Encargado de depósito"),
                          QStringLiteral("Asesor de color"), QStringLiteral("Encargado de tienda")};
const std::int64_t kRouteTotals[] = {20, 31, 45, 27};

// Accents, "Ñ", and an "fl" that a font would draw as one ligature glyph and extract as "ﬂ".
QString personName(int i) {
    static const QStringList first{"Lucía", "Martín", "Sofía", "Mateo", "Valentina", "Joaquín",
                                   "Camila", "Tomás", "Agustina", "Ñuflo", "Renata", "Benjamín"};
    static const QStringList last{"Fernández", "Gómez", "Ibáñez", "Rodríguez", "Sosa"};
    return first[i % first.size()] + QLatin1Char(' ') + last[(i / first.size()) % last.size()];
}

// n learners with figures that differ row by row: complete and empty routes, no average, no activity.
TeamReport team(int n) {
    TeamReport r;
    r.generatedAt = QStringLiteral("2026-12-17T09:30:12");
    r.lessonCount = 123;
    r.routeNames = kRoutes;
    for (int i = 0; i < n; ++i) {
        LearnerFigures f;
        f.learner.id = i + 1;
        f.learner.name = personName(i);
        f.completed = (i * 7) % 124;
        for (int k = 0; k < kRoutes.size(); ++k) {
            RouteShare s;
            s.route = kRoutes[k];
            s.total = kRouteTotals[k];
            s.done = i == 0 ? s.total * 3 / 4 : (i * (k + 3)) % (s.total + 1);
            f.routes << s;
        }
        if (i % 4 != 1) f.averageBest = i == 0 ? 5.0 / 6.0 : (50 + (i * 13) % 51) / 100.0;
        if (i % 5 != 2) f.lastActivity = QStringLiteral("2026-%1-%2T18:04:05.123456")
                                              .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                              .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        r.rows << f;
    }
    return r;
}

// The cells of a row as the table shows them.
QStringList shownCells(const TeamReport& r, const LearnerFigures& f) {
    QStringList cells{f.learner.name, QString::number(f.completed), QString::number(r.lessonCount)};
    for (const RouteShare& s : f.routes) cells << reportpdf::percent(s.fraction());
    cells << (f.averageBest ? reportpdf::percent(*f.averageBest) : QStringLiteral("—"));
    cells << (f.lastActivity.isEmpty() ? QStringLiteral("—") : reportpdf::date(f.lastActivity));
    return cells;
}

QString run(const QString& program, const QStringList& args) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return QStringLiteral("<%1 is missing: scripts/setup installs poppler-utils>").arg(program);
    QProcess p;
    p.start(found, args);
    if (!p.waitForFinished(60000)) return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext with the layout kept: a table row comes out as one line; pages are split by form feeds.
QString pdfText(const QString& pdf) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}); }

int pdfPages(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A line holding exactly these cells in this order, with any spacing between them. The text tool
// sometimes reads a lone "0 %" in a cell as "0%" (the gap is one narrow space), so the space before
// "%" may be missing.
QRegularExpression rowPattern(const QStringList& cells) {
    QStringList parts;
    for (QString c : cells) {
        c = QRegularExpression::escape(c).replace(QStringLiteral("\\ \\%"), QStringLiteral("\\s*%"));
        parts << c.replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    }
    return QRegularExpression(QStringLiteral("^\\s*") + parts.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption);
}

} // namespace

class TestReportPdf : public QObject {
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void titleBlock_data();
    void titleBlock();
    void formats_data();
    void formats();
    void unwritable_data();
    void unwritable();
};

void TestReportPdf::figures_data() {
    QTest::addColumn<int>("learners");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("minTablePages");
    QTest::newRow("3 learners") << 3 << 1 << 1;
    QTest::newRow("12 learners") << 12 << 1 << 1;
    QTest::newRow("60 learners") << 60 << 3 << 2;
}

void TestReportPdf::figures() {
    QFETCH(int, learners);
    QFETCH(int, minPages);
    QFETCH(int, minTablePages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    const TeamReport report = team(learners);
    QString error;
    QVERIFY2(writeTeamReportPdf(report, QStringLiteral("Pinturerías del Sur, sucursal Centro"), pdf, &error),
             qPrintable(error));
    QVERIFY(error.isEmpty());

    const QString text = pdfText(pdf);
    const int pages = pdfPages(pdf);
    QVERIFY2(pages >= minPages, qPrintable(QString::number(pages)));

    // Every learner's row, whole and in order, on one line of the table.
    qsizetype last = -1;
    for (const LearnerFigures& f : report.rows) {
        const QRegularExpressionMatch m = rowPattern(shownCells(report, f)).match(text);
        QVERIFY2(m.hasMatch(), qPrintable(f.learner.name + QLatin1String(": ") + shownCells(report, f).join(" | ")));
        QVERIFY2(m.capturedStart() > last, qPrintable(f.learner.name));
        last = m.capturedStart();
    }

    // The figures as a person reads them: the first learner has 15 of 20 in the first route and
    // an average of five sixths.
    QVERIFY2(text.contains(QLatin1String("75 %")), qPrintable(text.left(2000)));
    QVERIFY2(text.contains(QLatin1String("83 %")), qPrintable(text.left(2000)));

    // "Página k de N" once on each page, N the real page count.
    const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pageTexts.size(), pages);
    for (int k = 1; k <= pages; ++k) {
        const QString footer = QStringLiteral("Página %1 de %2").arg(k).arg(pages);
        QVERIFY2(pageTexts[k - 1].contains(footer), qPrintable(footer));
        QCOMPARE(text.count(footer), 1);
    }

    // The chart names every learner once more, under its own heading and legend.
    QVERIFY(text.contains(QLatin1String("Avance por ruta")));
    for (const LearnerFigures& f : report.rows) QVERIFY2(text.count(f.learner.name) >= 2, qPrintable(f.learner.name));
    for (const QString& route : kRoutes) QVERIFY2(text.contains(route), qPrintable(route));

    // A table that runs on repeats its header on every page it reaches.
    int tablePages = 0;
    for (const QString& page : pageTexts) {
        const bool rows = std::any_of(report.rows.cbegin(), report.rows.cend(), [&](const LearnerFigures& f) {
            return rowPattern(shownCells(report, f)).match(page).hasMatch();
        });
        if (!rows) continue;
        ++tablePages;
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("^\\s*Persona\\b"), QRegularExpression::MultilineOption)),
                 qPrintable(page.left(600)));
    }
    QVERIFY(tablePages >= minTablePages);

    // The text is text in the shipped face: every font is Roboto, embedded, with a map back to
    // the characters (pdffonts columns: … emb sub uni object generation).
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    const QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!fontLines.isEmpty(), qPrintable(fonts));
    for (const QString& l : fontLines) {
        const QStringList f = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(f.size() >= 6 && f.first().contains(QLatin1String("Roboto")), qPrintable(fonts));
        QCOMPARE(f[f.size() - 5], QStringLiteral("yes"));
        QCOMPARE(f[f.size() - 3], QStringLiteral("yes"));
    }
}

void TestReportPdf::titleBlock_data() {
    QTest::addColumn<QString>("store");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("store") << "Pinturerías del Sur, sucursal Centro"
                           << QStringList{"Informe de formación", "Pinturerías del Sur, sucursal Centro", "Fecha: 17/12/2026"};
    QTest::newRow("no store") << "" << QStringList{"Informe de formación", "Fecha: 17/12/2026"};
    QTest::newRow("blank store") << "   " << QStringList{"Informe de formación", "Fecha: 17/12/2026"};
}

void TestReportPdf::titleBlock() {
    QFETCH(QString, store);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    QVERIFY(writeTeamReportPdf(team(3), store, pdf, nullptr));
    QStringList shown;
    for (const QString& l : pdfText(pdf).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) shown << l.trimmed();
    QCOMPARE(shown.mid(0, lines.size()), lines);
}

void TestReportPdf::formats_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three quarters") << 0.75 << "75 %";
    QTest::newRow("five sixths") << 5.0 / 6.0 << "83 %";
    QTest::newRow("whole") << 1.0 << "100 %";
    QTest::newRow("nothing") << 0.0 << "0 %";
    QTest::newRow("almost whole is not whole") << 0.996 << "99 %";
    QTest::newRow("a little is not nothing") << 0.004 << "1 %";
}

void TestReportPdf::formats() {
    QFETCH(double, fraction);
    QFETCH(QString, shown);
    QCOMPARE(reportpdf::percent(fraction), shown);
    QCOMPARE(reportpdf::date(QStringLiteral("2026-12-07T23:59:59.999999")), QStringLiteral("07/12/2026"));
    QCOMPARE(reportpdf::date(QString()), QString());
}

void TestReportPdf::unwritable_data() {
    QTest::addColumn<QString>("relative");
    QTest::newRow("folder is a file") << "archivo.txt/informe.pdf";
    QTest::newRow("missing folder") << "no-existe/informe.pdf";
    QTest::newRow("path is a folder") << "carpeta";
}

void TestReportPdf::unwritable() {
    QFETCH(QString, relative);
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("archivo.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("texto");
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    const QString path = dir.filePath(relative);
    QString error;
    QVERIFY(!writeTeamReportPdf(team(3), QStringLiteral("Tienda"), path, &error));
    QVERIFY2(error.startsWith(QLatin1String("no se pudo escribir")) || error.startsWith(QLatin1String("sin permiso")),
             qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(!writeTeamReportPdf(team(3), QStringLiteral("Tienda"), path, nullptr)); // no message asked for
}

QTEST_MAIN(TestReportPdf)
#include "tst_report_pdf.moc"
