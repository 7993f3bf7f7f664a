#include "data/assets.h"

#include "data/app_db.h"
#include "data/result.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QThreadPool>

namespace corvessa {

namespace {
QString& dataOverride() { static QString dir; return dir; }
QString& contentOverride() { static QString dir; return dir; }
const QString kContentPrefix = QStringLiteral("assets/content/");

QMutex& cacheMutex() { static QMutex m; return m; }
QCache<QString, QImage>& cache() {
    static QCache<QString, QImage> images(96 * 1024 * 1024); // cost in bytes
    return images;
}
} // namespace

QString Assets::dataDir() {
    if (!dataOverride().isEmpty()) return dataOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

void Assets::setDataDir(const QString& dir) { dataOverride() = dir; }

QString Assets::contentDir() {
    if (!contentOverride().isEmpty()) return contentOverride();
    return QDir(dataDir()).filePath(QStringLiteral("assets/content"));
}

void Assets::setContentDir(const QString& dir) {
    contentOverride() = dir;
    QMutexLocker lock(&cacheMutex());
    cache().clear();
}

QString Assets::resolve(const QString& assetPath) {
    if (assetPath.startsWith(kContentPrefix))
        return QDir(contentDir()).filePath(assetPath.mid(kContentPrefix.size()));
    return QDir(dataDir()).filePath(assetPath);
}

bool Assets::exists(const QString& assetPath) { return QFile::exists(resolve(assetPath)); }

QByteArray Assets::readBytes(const QString& assetPath) {
    QFile file(resolve(assetPath));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Falta el archivo del paquete de contenido %1 (%2)")
                            .arg(assetPath, file.errorString()));
    return file.readAll();
}

QString Assets::readText(const QString& assetPath) { return QString::fromUtf8(readBytes(assetPath)); }

QImage Assets::cachedImage(const QString& assetPath) {
    QMutexLocker lock(&cacheMutex());
    if (auto* image = cache().object(assetPath)) return *image;
    return {};
}

void Assets::loadImage(const QString& assetPath, QObject* ctx, std::function<void(QImage)> done) {
    QPointer<QObject> guard(ctx);
    if (QImage hit = cachedImage(assetPath); !hit.isNull()) {
        deliver(guard, [done, hit] { done(hit); });
        return;
    }
    const QString file = resolve(assetPath);
    QThreadPool::globalInstance()->start([assetPath, file, guard, done] {
        QImage image(file);
        if (!image.isNull()) {
            QMutexLocker lock(&cacheMutex());
            cache().insert(assetPath, new QImage(image), int(qMin<qsizetype>(image.sizeInBytes(), INT_MAX)));
        }
        deliver(guard, [done, image] { done(image); });
    });
}

} // namespace corvessa
