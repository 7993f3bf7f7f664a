// Names of saved tool files: content texts become file names that stay inside the output folder
// and that every common file system accepts; and the writer that puts them there.
#include "data/json.h"
#include "tools/file_names.h"
#include "tools/tool_output.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvessa;

namespace {

// Parses JSON text and builds a ToolSpec from it.
ToolSpec toolOf(const char* json) { return ToolSpec::fromJson(Json::parse(json)); }

// Returns the marker "<missing>" rather than empty bytes, so a missing file cannot compare equal
// to an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void safeName_data();
    void safeName();
    void safeNameIsStable_data() { safeName_data(); }
    void safeNameIsStable();
    void longNameKeepsExtension();
    void toolNames_data();
    void toolNames();
    void copyNames_data();
    void copyNames();
    void freeCopyNameSkipsTakenNumbers();
    void writeCreatesFolderAndReplaces();
    void writeFailures_data();
    void writeFailures();
};

// Each row pairs a raw name with its expected safe form. Example: "../../etc/passwd" is expected
// as "_._._etc_passwd". Slashes become "_", giving ".._.._etc_passwd"; each ".." shrinks to ".",
// giving "._._etc_passwd"; and the leading dot gets an underscore.
void TestFileNames::safeName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "presupuesto-formal.txt" << "presupuesto-formal.txt";
    QTest::newRow("csv") << "costos.csv" << "costos.csv";
    QTest::newRow("accents and ñ stay") << "reseña-año.md" << "reseña-año.md";
    QTest::newRow("inner blanks stay") << "acta de obra.txt" << "acta de obra.txt";
    // Path separators of either kind become underscores, so no name can point into another folder.
    QTest::newRow("slash") << "a/b.csv" << "a_b.csv";
    QTest::newRow("backslash") << "a\\b.csv" << "a_b.csv";
    QTest::newRow("parent folders") << "../../etc/passwd" << "_._._etc_passwd";
    QTest::newRow("windows parent folders") << "..\\..\\x.txt" << "_._._x.txt";
    QTest::newRow("absolute") << "/tmp/x.txt" << "_tmp_x.txt";
    QTest::newRow("drive") << "C:\\x.txt" << "C__x.txt";
    // Names left with nothing usable fall back to "archivo".
    QTest::newRow("dot dot alone") << ".." << "archivo";
    QTest::newRow("dot alone") << "." << "archivo";
    QTest::newRow("empty") << "" << "archivo";
    QTest::newRow("blanks only") << "   " << "archivo";
    // Each reserved or control character becomes one underscore, so the quote and the "?" before
    // it give "__".
    QTest::newRow("reserved characters") << "a:b*c?\"d<e>f|g.txt" << "a_b_c__d_e_f_g.txt";
    QTest::newRow("control characters") << QString("tab\there\nx\x01.txt") << "tab_here_x_.txt";
    QTest::newRow("inner dot run") << "reporte..txt" << "reporte.txt";
    QTest::newRow("final dots and blanks") << "nota. . " << "nota";
    QTest::newRow("blanks around") << "  nota.txt  " << "nota.txt";
    QTest::newRow("hidden file") << ".csv" << "_.csv";
    // Device names are matched on the part before the first dot, in any case, with blanks before
    // the dot ignored. Names that only begin with a device name, such as console or lpt9-x, are
    // left alone, and a superscript digit still counts as a port number.
    QTest::newRow("device") << "CON" << "_CON";
    QTest::newRow("device with extension") << "con.txt" << "_con.txt";
    QTest::newRow("device any case") << "Nul.csv" << "_Nul.csv";
    QTest::newRow("port") << "COM1.csv" << "_COM1.csv";
    QTest::newRow("printer port") << "lpt9-x.txt" << "lpt9-x.txt";
    QTest::newRow("port blank before dot") << "AUX .txt" << "_AUX .txt";
    QTest::newRow("device name inside") << "console.txt" << "console.txt";
    QTest::newRow("superscript port") << QString::fromUtf8("COM\u00B9.txt") << QString::fromUtf8("_COM\u00B9.txt");
    // Shortening drops the blanks and leaves a bare device name: it must still be caught.
    QTest::newRow("device after shortening") << QStringLiteral("CON") + QString(200, QLatin1Char(' ')) + QStringLiteral("x.txt")
                                             << "_CON.txt";
    // Bidirectional control characters are dropped rather than replaced.
    QTest::newRow("right-to-left override") << QString::fromUtf8("factura\u202Etxt.exe") << "facturatxt.exe";
    QTest::newRow("isolates and marks") << QString::fromUtf8("\u2066nota\u2069\u200F\u061C.txt") << "nota.txt";
    QTest::newRow("only bidirectional marks") << QString::fromUtf8("\u202E\u202D\u200E") << "archivo";
}

void TestFileNames::safeName() {
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(safeFileName(name), safe);
}

// A safe name needs no further change, and never leaves its folder.
void TestFileNames::safeNameIsStable() {
    QFETCH(QString, name);
    const QString once = safeFileName(name);
    QCOMPARE(safeFileName(once), once);
    QVERIFY(!once.contains(QLatin1Char('/')) && !once.contains(QLatin1Char('\\')));
    QVERIFY(!once.contains(QStringLiteral("..")));
    QVERIFY(!once.isEmpty() && !once.startsWith(QLatin1Char('.')));
    // cleanPath resolves any "." or "..", so checking that the parent stays /out proves the name
    // cannot climb out of the folder.
    QCOMPARE(QDir::cleanPath(QStringLiteral("/out/") + once).section(QLatin1Char('/'), 0, -2), QStringLiteral("/out"));
}

// 300 ñ take 600 UTF-8 bytes, plus 4 for ".csv". The result must fit in 180 bytes and keep its
// extension. It must also keep more than 80 characters, which shows the cut is measured in bytes
// rather than trimmed far below the limit.
void TestFileNames::longNameKeepsExtension() {
    const QString name = QString(300, QChar(0x00F1)) + QStringLiteral(".csv"); // ñ takes two bytes
    const QString safe = safeFileName(name);
    QVERIFY(safe.endsWith(QStringLiteral(".csv")));
    QVERIFY(safe.toUtf8().size() <= 180);
    QVERIFY(safe.size() > 80);
    QCOMPARE(safeFileName(safe), safe);
}

// Expected names are code-slug.ext, with txt when output_ext is missing or empty; sheets use
// code.csv. Both parts go through the same cleaning, so code prn gives "_prn.csv" and a missing
// code leaves ".csv", which gets the hidden-file underscore.
void TestFileNames::toolNames_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name");
    QTest::newRow("generator, empty extension")
        << QByteArray(R"({"code":"presupuesto","output_ext":"","templates":[{"slug":"formal"}]})") << "presupuesto-formal.txt";
    QTest::newRow("generator, no extension key")
        << QByteArray(R"({"code":"presupuesto","templates":[{"slug":"formal"}]})") << "presupuesto-formal.txt";
    QTest::newRow("generator, md") << QByteArray(R"({"code":"reclamo","output_ext":"md","templates":[{"slug":"retiro"}]})")
                                   << "reclamo-retiro.md";
    QTest::newRow("generator, escaping slug")
        << QByteArray(R"({"code":"x","output_ext":"txt","templates":[{"slug":"../../../home/a"}]})") << "x-._._._home_a.txt";
    // The extension is cleaned together with the rest: "x-s.txt/../../y" becomes
    // "x-s.txt_.._.._y", and then its dot runs shrink, giving "x-s.txt_._._y".
    QTest::newRow("generator, extension with a path")
        << QByteArray(R"({"code":"x","output_ext":"txt/../../y","templates":[{"slug":"s"}]})") << "x-s.txt_._._y";
    QTest::newRow("spreadsheet") << QByteArray(R"({"code":"costos","engine":"spreadsheet"})") << "costos.csv";
    QTest::newRow("spreadsheet, device code") << QByteArray(R"({"code":"prn","engine":"spreadsheet"})") << "_prn.csv";
    QTest::newRow("spreadsheet, no code") << QByteArray(R"({"engine":"spreadsheet"})") << "_.csv";
}

void TestFileNames::toolNames() {
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    const ToolSpec tool = toolOf(json.constData());
    // esHoja selects sheet naming; generator naming uses the first template.
    QCOMPARE(tool.esHoja() ? sheetFileName(tool) : generatorFileName(tool, tool.templates.first()), name);
}

// The documents path has parents that do not exist yet, and it is written twice under one name.
// One file must remain, holding exactly the second text, and the returned path must be absolute
// with native separators. The text mixes quotes, commas, accents and a leading "=" to show it is
// written byte for byte as UTF-8.
void TestFileNames::writeCreatesFolderAndReplaces() {
    QTemporaryDir tmp;
    const QString documents = tmp.filePath(QStringLiteral("no/existe/Documentos"));
    const QString text = QStringLiteral("Año,señal\n\"5\"\"\",=1");
    auto first = ToolOutput::write(documents, QStringLiteral("costos.csv"), QStringLiteral("viejo"));
    QVERIFY2(first.ok(), qPrintable(first.error()));
    auto second = ToolOutput::write(documents, QStringLiteral("costos.csv"), text);
    QVERIFY2(second.ok(), qPrintable(second.error()));
    const QString expected = QDir::toNativeSeparators(QDir(documents).absoluteFilePath(QStringLiteral("Ostrevo/costos.csv")));
    QCOMPARE(second.value(), expected);
    QCOMPARE(readAll(expected), text.toUtf8());
    QCOMPARE(QDir(QDir(documents).filePath(QStringLiteral("Ostrevo"))).entryList(QDir::Files), QStringList{"costos.csv"});
}

// setup describes the prepared state. "file:P" creates a file at P, "dir:P" creates folder P with
// its parents, "none" clears the documents path, and an empty setup does nothing. why is the
// expected start of the error.
void TestFileNames::writeFailures_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("documents folder runs through a file") << "file:Documentos" << "a.txt" << "no se pudo crear la carpeta";
    QTest::newRow("Ostrevo is a file") << "file:Documentos/Ostrevo" << "a.txt" << "no se pudo crear la carpeta";
    // a.txt already exists as a folder (it contains x), so creating folders succeeds but writing
    // the file fails.
    QTest::newRow("name taken by a folder") << "dir:Documentos/Ostrevo/a.txt/x" << "a.txt" << "no se pudo escribir";
    QTest::newRow("no documents folder") << "none" << "a.txt" << "no se encontró la carpeta de documentos";
    // An unsafe name is refused and echoed in the error, not cleaned into a different name.
    QTest::newRow("unsafe name refused") << "" << "../a.txt" << "el nombre ../a.txt no es válido";
}

void TestFileNames::writeFailures() {
    QFETCH(QString, setup);
    QFETCH(QString, name);
    QFETCH(QString, why);
    QTemporaryDir tmp;
    QString documents = tmp.filePath(QStringLiteral("Documentos"));
    if (setup.startsWith(QStringLiteral("file:"))) {
        QDir().mkpath(QFileInfo(tmp.filePath(setup.mid(5))).absolutePath());
        QFile f(tmp.filePath(setup.mid(5)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    } else if (setup.startsWith(QStringLiteral("dir:"))) {
        QVERIFY(QDir().mkpath(tmp.filePath(setup.mid(4))));
    } else if (setup == QLatin1String("none")) {
        documents.clear();
    }
    const auto r = ToolOutput::write(documents, name, QStringLiteral("texto"));
    QVERIFY(!r.ok());
    QVERIFY2(r.error().startsWith(why), qPrintable(r.error()));
    // A failed write must leave no a.txt in the temporary root or directly in the documents
    // folder.
    QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("a.txt"))));
    QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("Documentos/a.txt"))));
}

// Expected names insert " (n)" just before the last dot, or at the end when there is no dot, as in
// "notas (2)".
void TestFileNames::copyNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("extension") << "costos.csv" << 2 << "costos (2).csv";
    QTest::newRow("last dot only") << "presupuesto-formal.v1.txt" << 3 << "presupuesto-formal.v1 (3).txt";
    QTest::newRow("no extension") << "notas" << 2 << "notas (2)";
    QTest::newRow("leading dot is no extension") << "_.perfil" << 2 << "_ (2).perfil";
    QTest::newRow("two digits") << "a.csv" << 12 << "a (12).csv";
}

void TestFileNames::copyNames() {
    QFETCH(QString, name);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(numberedFileName(name, n), expected);
}

void TestFileNames::freeCopyNameSkipsTakenNumbers() {
    QTemporaryDir tmp;
    // Even in an empty folder, numbering starts at 2.
    QCOMPARE(freeCopyName(tmp.path(), QStringLiteral("costos.csv")), QStringLiteral("costos (2).csv"));
    for (const char* taken : {"costos.csv", "costos (2).csv", "costos (3).csv", "costos (5).csv"}) {
        QFile f(tmp.filePath(QString::fromUtf8(taken)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // With 2 and 3 taken, the first free number, 4, is chosen rather than one above the highest
    // taken (6).
    QCOMPARE(freeCopyName(tmp.path(), QStringLiteral("costos.csv")), QStringLiteral("costos (4).csv"));
}

// QTEST_GUILESS_MAIN runs these tests without a GUI application; none of them create widgets.
QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
