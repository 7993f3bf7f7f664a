// corvessa_content: packs the readable sources into the content package, and checks a package.
//
//   corvessa_content pack [--sources content] [--out assets/content]
//   corvessa_content check [DIR] [--keep-db PATH] [--missing-ok FILE] [--glossary FILE] [--sources DIR]
#include "package/package_check.h"
#include "package/package_pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

using namespace corvessa;

namespace {

// One buffered stdout stream shared by every command. Each path that prints flushes it before
// returning.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

int usage() {
    out() << "Uso:\n"
             "  corvessa_content pack [--sources DIR] [--out DIR]\n"
             "      Arma manifest.json y content.jsonl a partir de las fuentes (por omisión content/ → assets/content/).\n"
             "  corvessa_content check [DIR] [--keep-db ARCHIVO] [--missing-ok LISTA] [--glossary ARCHIVO] [--sources DIR]\n"
             "      Revisa un paquete sin modificarlo (por omisión assets/content/) y lo carga en una base nueva.\n"
             "      --keep-db conserva esa base; --missing-ok nombra las imágenes que faltan a propósito;\n"
             "      --glossary es el glosario de palabras regionales (por omisión content/glossary.json) y\n"
             "      --sources las fuentes de las lecciones, para dar sus avisos en la línea de cada archivo\n"
             "      (por omisión, la carpeta del glosario).\n";
    out().flush();
    // Exit code 2 means a usage error, kept apart from 1 for failed packing or checking.
    return 2;
}

// A path as the person running the tool can open it: relative to the working folder when inside it.
QString shownPath(const QString& path) {
    // Paths whose relative form begins with ".." lie outside the working folder, so they are shown
    // in cleaned form instead of relative form.
    const QString relative = QDir::current().relativeFilePath(QFileInfo(path).absoluteFilePath());
    return relative.startsWith(QLatin1String("..")) ? QDir::cleanPath(path) : relative;
}

// Value of "--name VALUE" in args, removing both; fallback when absent.
QString takeOption(QStringList& args, const QString& name, const QString& fallback = {}) {
    // Only the first occurrence is taken. A repeated option stays in args and trips the caller's
    // leftover check. A name given last with no value is left in place, and the fallback is
    // returned.
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size()) return fallback;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

int pack(QStringList args) {
    const QString sources = takeOption(args, QStringLiteral("--sources"), QStringLiteral("content"));
    const QString target = takeOption(args, QStringLiteral("--out"), QStringLiteral("assets/content"));
    // Anything left after taking the two options is an unknown argument.
    if (!args.isEmpty()) return usage();
    const pkg::PackedPackage built = pkg::packSources(sources, target);
    // Each problem prints as file[:line]: error|aviso: [where: ]message. The file is joined to the
    // sources folder, and the line is added only when it is positive.
    for (const pkg::Problem& p : built.problems) out() << QDir(sources).filePath(p.file) << (p.line > 0 ? QStringLiteral(":%1").arg(p.line) : QString())
                                                       << (p.isError() ? ": error: " : ": aviso: ")
                                                       << (p.where.isEmpty() ? QString() : p.where + QStringLiteral(": ")) << p.message << '\n';
    // Problems are printed before this test, so warnings appear on success too and errors explain
    // why nothing was written.
    if (!built.ok()) {
        out() << "No se escribió el paquete: corrige los errores de las fuentes.\n";
        out().flush();
        return 1;
    }
    out() << "Paquete escrito en " << QDir(target).absolutePath() << ": " << built.areas() << " áreas, " << built.courses()
          << " cursos, " << built.modules() << " módulos, " << built.lessons() << " lecciones ("
          << qs(built.manifest["generated_at"].get<std::string>()) << ").\n"
          << "Revísalo con: corvessa_content check " << target << '\n';
    out().flush();
    return 0;
}

int check(QStringList args) {
    const QString keepDb = takeOption(args, QStringLiteral("--keep-db"));
    QString missingList = takeOption(args, QStringLiteral("--missing-ok"));
    // Without --missing-ok, the build-time default list is used only if that file exists. The
    // glossary follows the same rule on the next line.
    if (missingList.isEmpty() && QFileInfo::exists(QStringLiteral(CORVESSA_MISSING_LIST)))
        missingList = QStringLiteral(CORVESSA_MISSING_LIST);
    QString glossary = takeOption(args, QStringLiteral("--glossary"));
    if (glossary.isEmpty() && QFileInfo::exists(QStringLiteral(CORVESSA_GLOSSARY))) glossary = QStringLiteral(CORVESSA_GLOSSARY);
    QString sources = takeOption(args, QStringLiteral("--sources"));
    // Without --sources, the glossary's folder is used as the sources folder.
    if (sources.isEmpty() && !glossary.isEmpty()) sources = QFileInfo(glossary).absolutePath();
    // At most one positional argument, the package folder, may remain. A leftover "--" word means
    // an unknown option or one given without a value.
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(QLatin1String("--")))) return usage();
    const QString dir = args.isEmpty() ? QStringLiteral("assets/content") : args.first();
    if (!QFileInfo(dir).isDir()) {
        out() << dir << ": error: la carpeta no existe.\n";
        out().flush();
        return 1;
    }

    pkg::CheckOptions options;
    if (!missingList.isEmpty()) options.expectedMissing = pkg::readNameList(missingList);
    if (!glossary.isEmpty()) options.glossaryFile = shownPath(glossary);
    if (!sources.isEmpty()) options.sourcesDir = shownPath(sources);
    const pkg::CheckReport report = pkg::checkPackage(dir, options);
    for (const pkg::Problem& p : report.problems) out() << p.text() << '\n';

    // The same seeding the program runs at start-up, into a database of its own.
    QTemporaryDir scratch;
    // scratch is declared before seeding so the temporary folder outlives it. The folder is
    // removed when check returns, taking the default database with it.
    QString dbPath = keepDb;
    if (dbPath.isEmpty()) {
        dbPath = scratch.filePath(QStringLiteral("corvessa.db"));
    } else {
        // A kept database is deleted first, together with its -wal, -shm and -journal companions,
        // so seeding starts from an empty database.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(dbPath + QString::fromLatin1(suffix));
        QDir().mkpath(QFileInfo(dbPath).absolutePath());
    }
    // The result is tested as a boolean and dereferenced for its message: it holds a value only
    // when seeding failed.
    const auto seedFailure = pkg::seedPackage(QFileInfo(dir).absoluteFilePath(), dbPath);
    if (seedFailure) out() << dir << ": error: la carga en una base nueva falló: " << *seedFailure << '\n';
    else out() << "Carga en una base nueva: correcta" << (keepDb.isEmpty() ? QString() : QStringLiteral(" (base en %1)").arg(dbPath)) << ".\n";

    // A failed seeding counts as one extra error, so the exit code is 1 even when the static check
    // found nothing.
    const int errors = report.errorCount() + (seedFailure ? 1 : 0);
    out() << '\n' << pkg::countsText(report.counts) << "\n\n"
          << errors << (errors == 1 ? " error, " : " errores, ") << report.warningCount()
          << (report.warningCount() == 1 ? " aviso.\n" : " avisos.\n");
    out().flush();
    return errors == 0 ? 0 : 1;
}

} // namespace

// The first argument selects the command, and the remaining arguments are passed to it unchanged.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("pack")) return pack(args);
    if (command == QLatin1String("check")) return check(args);
    return usage();
}
