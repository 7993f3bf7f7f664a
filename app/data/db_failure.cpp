/*
 * Turns SQLite result codes into the Spanish sentences shown to people. troubleOf sorts a code
 * into a DbTrouble class. dbFailureText words that class around a folder, normally the one
 * dbFolderOf gives. dbFailure bundles that sentence with SQLite's own message and the raw code
 * into a Failure.
 */
#include "data/db_failure.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace corvessa {

DbTrouble troubleOf(int code) {
    // SQLite's read-only answer when the file it has open was deleted or renamed meanwhile.
    if (code == SQLITE_READONLY_DBMOVED) return DbTrouble::Moved;
    // Extended codes carry their primary code in the low byte, so masking groups them:
    // SQLITE_IOERR_WRITE lands on Disk and SQLITE_BUSY_SNAPSHOT on Locked. The moved-database test
    // must come first because its low byte is SQLITE_READONLY.
    switch (code & 0xFF) {
    case SQLITE_FULL: return DbTrouble::Full;
    // Permission and authorization refusals are reported as read-only too, since either way
    // nothing can be written.
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return DbTrouble::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbTrouble::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DbTrouble::Corrupt;
    case SQLITE_CANTOPEN: return DbTrouble::CannotOpen;
    case SQLITE_IOERR:
    case SQLITE_NOLFS: return DbTrouble::Disk;
    // Any code not listed, success codes included, becomes Other.
    default: return DbTrouble::Other;
    }
}

QString dbFolderOf(const QString& dbPath) {
    // An empty path has no folder, so a fixed placeholder keeps the sentence readable.
    if (dbPath.isEmpty()) return QStringLiteral("(desconocida)");
    // absolutePath gives the containing folder, resolving a relative path against the working
    // directory; separators become the platform's own, such as backslashes on Windows.
    return QDir::toNativeSeparators(QFileInfo(dbPath).absolutePath());
}

QString dbFailureText(DbTrouble trouble, const QString& folder) {
    switch (trouble) {
    case DbTrouble::Full:
        return QStringLiteral("El disco está lleno: no queda espacio para la base de datos en la carpeta %1. "
                              "Libera espacio en el disco y vuelve a intentarlo.").arg(folder);
    case DbTrouble::ReadOnly:
        return QStringLiteral("La base de datos de la carpeta %1 es de solo lectura: no se puede guardar nada en ella. "
                              "Comprueba los permisos del archivo y de la carpeta.").arg(folder);
    case DbTrouble::Moved:
        return QStringLiteral("La base de datos ya no está en su carpeta %1: se borró o se movió mientras Corvessa estaba abierta, "
                              "y ya no se puede guardar nada en ella. Cierra Corvessa y vuelve a abrirla.").arg(folder);
    case DbTrouble::Locked:
        return QStringLiteral("La base de datos de la carpeta %1 está bloqueada por otro programa "
                              "(quizá Corvessa ya está abierta). Ciérralo y vuelve a intentarlo.").arg(folder);
    case DbTrouble::Corrupt:
        return QStringLiteral("La base de datos de la carpeta %1 está dañada.").arg(folder);
    case DbTrouble::CannotOpen:
        return QStringLiteral("No se pudo abrir ni crear la base de datos en la carpeta %1. "
                              "Comprueba que la carpeta existe y que se puede escribir en ella.").arg(folder);
    case DbTrouble::Disk:
        return QStringLiteral("El disco no permitió leer o escribir la base de datos en la carpeta %1.").arg(folder);
    // Other leaves the switch for the generic sentence below, which also covers any value outside
    // the enum.
    case DbTrouble::Other: break;
    }
    return QStringLiteral("La base de datos de la carpeta %1 no respondió como se esperaba.").arg(folder);
}

Failure dbFailure(const SqlError& e, const QString& folder) {
    Failure f;
    f.message = dbFailureText(troubleOf(e.code()), folder);
    // SQLite's own wording is kept as the detail, apart from the Spanish message.
    f.detail = QString::fromUtf8(e.what());
    f.sqliteCode = e.code();
    return f;
}

} // namespace corvessa
