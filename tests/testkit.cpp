/*
 * Provides test helpers for waiting on asynchronous results by polling or by running a local event
 * loop until a callback answers. TempPackage writes content package files under its own temporary
 * directory, creating parent folders as needed; the manifest, lines and lessons writers all go
 * through writeFile. TempStore points the database folder override and the content directory at
 * temporary locations when constructed. Its load() drives the library's asynchronous load to an
 * answer or a timeout.
 */
#include "testkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

namespace testkit {

// The predicate is checked before any waiting, so a condition that already holds returns at once.
// Each round processes events for up to 20 ms and then delivers posted events, so the timeout is
// only checked between rounds. Returns false only after more than timeoutMs has passed.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

// The fixtures root comes from a build-time macro joined to "/" by adjacent-literal concatenation,
// so the macro must expand to a string literal.
QString fixture(const QString& name) { return QStringLiteral(CORVESSA_FIXTURES "/") + name; }

// Every new package starts with an empty covers subfolder.
TempPackage::TempPackage() { QDir(m_dir.path()).mkpath(QStringLiteral("covers")); }

// relative may include subfolders; their parents are created first. Truncate replaces any earlier
// content, and a file that cannot be opened stops the whole test run through qFatal.
void TempPackage::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString path = QDir(m_dir.path()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

void TempPackage::writeManifest(const Json& manifest) { writeFile(QStringLiteral("manifest.json"), QByteArray::fromStdString(manifest.dump(2))); }
void TempPackage::writeManifestText(const QString& text) { writeFile(QStringLiteral("manifest.json"), text.toUtf8()); }
// Lines are joined by newlines and a final newline is added, so the last record is terminated too.
void TempPackage::writeLines(const QStringList& lines) { writeFile(QStringLiteral("content.jsonl"), lines.join(QLatin1Char('\n')).toUtf8() + '\n'); }

void TempPackage::writeLessons(const std::vector<Json>& lessons) {
    QStringList lines;
    // Each lesson is serialized in compact form, one JSON record per line.
    for (const auto& l : lessons) lines << corvessa::compact(l);
    writeLines(lines);
}

// Walks every file under folder, including subfolders, and writes it here at the same relative
// path.
void TempPackage::copyFrom(const QString& folder) {
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        writeFile(QDir(folder).relativeFilePath(file), f.readAll());
    }
}

// Uses codes c1 and m1, the defaults of lessonRecord, so records built with default arguments
// belong to this manifest.
Json smallManifest() {
    return Json::parse(R"({
      "generated_at": "2026-01-01T00:00:00",
      "counts": {"objects": 3},
      "areas": [{"code": "a1673", "name": "Ventas", "description": "Atención en tienda", "courses": 1, "lessons": 9, "minutes": 99}],
      "courses": [{"code": "c1", "slug": "curso-uno", "area": "a1673", "name": "Curso uno", "description": "Primer curso", "modules": ["m1"], "lessons": 3, "minutes": 30}],
      "modules": [{"code": "m1", "course": "c1", "slug": "modulo-uno", "name": "Módulo uno", "description": "Primer módulo", "lessons": ["l1", "l2", "l3"]}]
    })");
}

// Builds one content.jsonl record. The title is "Lección " plus the slug, so slug "l1" gives
// "Lección l1"; score, minutes and flags are fixed values.
Json lessonRecord(int id, const QString& slug, int position, const Json& blocks, const QString& course,
                  const QString& module) {
    Json r = Json::object();
    r["id"] = id;
    r["slug"] = slug.toStdString();
    r["course"] = course.toStdString();
    r["module"] = module.toStdString();
    r["position"] = position;
    r["quality_score"] = 80;
    r["reading_minutes"] = 10;
    r["own"] = true;
    r["has_assets"] = false;
    r["payload"] = Json::object();
    r["payload"]["meta"] = Json::object();
    r["payload"]["meta"]["title"] = ("Lección " + slug).toStdString();
    r["payload"]["blocks"] = blocks;
    return r;
}

TempStore::TempStore(const QString& contentDir) {
    // Setting the folder override first makes defaultPath, and so dbPath, resolve inside the
    // temporary folder.
    corvessa::AppDb::setFolderOverride(m_dir.path());
    corvessa::Assets::setContentDir(contentDir);
}

// Calls AppDb::forgetInstance() on destruction; the temporary folder is removed afterwards, when
// m_dir is destroyed.
TempStore::~TempStore() { corvessa::AppDb::forgetInstance(); }

QString TempStore::dbPath() const { return corvessa::AppDb::defaultPath(); }

// Works the same way as await. If the callback runs synchronously, out is already set and the loop
// never runs. Otherwise the loop runs until the answer arrives or 60 s pass, and a timeout yields
// the failure "sin respuesta". When progress is given, it collects every reported fraction in
// order.
corvessa::Result<std::shared_ptr<corvessa::Library>> TempStore::load(QList<double>* progress) {
    QObject ctx;
    std::optional<corvessa::Result<std::shared_ptr<corvessa::Library>>> out;
    QEventLoop loop;
    corvessa::Library::load(
        &ctx, [progress](double f) { if (progress) progress->append(f); },
        [&](corvessa::Result<std::shared_ptr<corvessa::Library>> r) {
            out = std::move(r);
            loop.quit();
        });
    if (!out) {
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return out ? *out : corvessa::Result<std::shared_ptr<corvessa::Library>>::failure(QStringLiteral("sin respuesta"));
}

} // namespace testkit
