/*
 * Saves tool output into a fixed sub-folder of the user's documents folder. documentsFolder
 * returns a mutex-guarded override if one is set, otherwise the standard documents location.
 * writeBytes creates the folder, refuses names that resolve outside it, and writes through
 * QSaveFile so the target is replaced only on commit. The async variants read the folder on the
 * calling thread and queue the write on a single-thread pool. Any exception becomes a failure
 * result, and the result goes to deliver along with a QPointer guard on the receiver.
 */
#include "tools/tool_output.h"

#include "data/app_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

namespace corvessa {

namespace {

// Guards the override, which may be read from any thread that calls documentsFolder.
QMutex& overrideMutex() {
    static QMutex m;
    return m;
}

QString& overrideFolder() {
    static QString folder;
    return folder;
}

// One writer thread, so saves of the same file finish in the order they were asked for. It lives
// for the whole run; a save still running when the program ends is finished before the
// application object goes away.
QThreadPool& writer() {
    // The pool is allocated and never deleted, so static destruction never tears it down; the post
    // routine registered below waits for queued saves when the application object is destroyed. An
    // idle thread expires after 10 s and is started again on the next save.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(10000);
        qAddPostRoutine([] { writer().waitForDone(); });
        return p;
    }();
    return *pool;
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString describe(const QSaveFile& file, const QString& path) {
    // The system's error text is appended in parentheses only when it has one.
    const QString detail = file.errorString().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(file.errorString());
    if (file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("sin permiso para escribir %1%2").arg(native(path), detail);
    return QStringLiteral("no se pudo escribir %1%2").arg(native(path), detail);
}

} // namespace

QString ToolOutput::documentsFolder() {
    {
        QMutexLocker lock(&overrideMutex());
        // The returned copy is made while the lock is still held.
        if (!overrideFolder().isEmpty()) return overrideFolder();
    }
    // This can be empty when the platform has no documents folder; writeBytes reports that case as
    // a failure.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void ToolOutput::setDocumentsFolderOverride(const QString& folder) {
    QMutexLocker lock(&overrideMutex());
    overrideFolder() = folder;
}

QString ToolOutput::outputFolder() {
    const QString documents = documentsFolder();
    // An empty documents folder gives an empty output folder, not a relative path.
    return documents.isEmpty() ? QString() : QDir(documents).filePath(folderName);
}

Result<QString> ToolOutput::write(const QString& documents, const QString& fileName, const QString& text) {
    // toUtf8 adds no byte-order mark.
    return writeBytes(documents, fileName, text.toUtf8());
}

Result<QString> ToolOutput::writeBytes(const QString& documents, const QString& fileName, const QByteArray& bytes) {
    if (documents.isEmpty()) return Result<QString>::failure(QStringLiteral("no se encontró la carpeta de documentos"));
    const QString folder = QDir(documents).filePath(folderName);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return Result<QString>::failure(QStringLiteral("no se pudo crear la carpeta %1").arg(native(folder)));
    // absoluteFilePath resolves "..", so the check below sees where the file really lands:
    // "../x.txt" or "a/b.txt" gives a parent other than the folder and is refused.
    const QString path = QFileInfo(QDir(folder).filePath(fileName)).absoluteFilePath();
    // The name is made safe before it gets here; this only guards against a caller that forgot.
    if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return Result<QString>::failure(QStringLiteral("el nombre %1 no es válido").arg(fileName));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Result<QString>::failure(describe(file, path));
    // A short write is reported; the text is taken before cancelWriting, and cancelling makes sure
    // commit cannot replace the old file with partial content.
    if (file.write(bytes) != bytes.size()) {
        const QString why = describe(file, path);
        file.cancelWriting();
        return Result<QString>::failure(why);
    }
    // Only commit replaces the target; if it fails, the earlier file remains.
    if (!file.commit()) return Result<QString>::failure(describe(file, path));
    return Result<QString>::success(native(path));
}

void ToolOutput::writeAsync(QObject* receiver, const QString& fileName, const QString& text,
                            std::function<void(Result<QString>)> done) {
    writeBytesAsync(receiver, fileName, text.toUtf8(), std::move(done));
}

void ToolOutput::writeBytesAsync(QObject* receiver, const QString& fileName, const QByteArray& bytes,
                                 std::function<void(Result<QString>)> done) {
    QPointer<QObject> guard(receiver);
    // Read now, on the calling thread, so changing the override later does not move saves already
    // queued.
    const QString documents = documentsFolder();
    // Everything the task needs is captured by value, so it does not depend on the caller's
    // objects after this returns.
    writer().start([guard, documents, fileName, bytes, done = std::move(done)]() {
        auto result = [&]() -> Result<QString> {
            // An exception must not escape into the pool thread; describeException turns it into
            // readable failure text.
            try {
                return writeBytes(documents, fileName, bytes);
            } catch (...) {
                return Result<QString>::failure(describeException(std::current_exception()));
            }
        }();
        deliver(guard, [done, result = std::move(result)]() {
            // An empty done is allowed and simply skipped.
            if (done) done(result);
        });
    });
}

} // namespace corvessa
