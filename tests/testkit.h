#pragma once
// Shared helpers for tests and the gallery: waiting on asynchronous results, temporary content
// packages and databases.
#include "data/app_db.h"
#include "data/assets.h"
#include "data/json.h"
#include "data/library.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

namespace testkit {

using corvessa::Json;

// Issues the task through the asynchronous path and spins the event loop until it answers.
template <class T>
corvessa::Result<T> await(corvessa::DbTask<T> task, int timeoutMs = 20000) {
    QObject ctx;
    std::optional<corvessa::Result<T>> out;
    QEventLoop loop;
    std::move(task).then(&ctx, [&](corvessa::Result<T> r) {
        out = std::move(r);
        loop.quit();
    });
    if (!out) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return out ? *out : corvessa::Result<T>::failure(QStringLiteral("sin respuesta"));
}

// Spins the event loop until pred() holds or the time runs out.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 10000);

// The folder of a fixture package under tests/fixtures.
QString fixture(const QString& name);

// A content package written into a temporary folder.
class TempPackage {
public:
    TempPackage();
    QString dir() const { return m_dir.path(); }
    void writeManifest(const Json& manifest);
    void writeManifestText(const QString& text);
    void writeLines(const QStringList& lines);
    void writeLessons(const std::vector<Json>& lessons);
    void writeFile(const QString& relative, const QByteArray& bytes);
    // Copies a fixture package into this folder.
    void copyFrom(const QString& folder);

private:
    QTemporaryDir m_dir;
};

// A minimal valid manifest with one area, one course and one module.
Json smallManifest();
// A lesson record for smallManifest(), with the given blocks.
Json lessonRecord(int id, const QString& slug, int position, const Json& blocks = Json::array(),
                  const QString& course = QStringLiteral("c1"), const QString& module = QStringLiteral("m1"));

// A temporary database folder used as the program's database location, with content from dir.
class TempStore {
public:
    explicit TempStore(const QString& contentDir);
    ~TempStore();
    QString dbPath() const;
    // Loads the Library through the program's own asynchronous path.
    corvessa::Result<std::shared_ptr<corvessa::Library>> load(QList<double>* progress = nullptr);

private:
    QTemporaryDir m_dir;
};

} // namespace testkit
