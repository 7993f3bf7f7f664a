#include "ui/asset_images.h"

#include "data/app_db.h"
#include "data/assets.h"

#include <QCache>
#include <QImageReader>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>

#include <climits>

namespace corvessa {

namespace {
QMutex& cacheMutex() { static QMutex m; return m; }
// Keyed by the resolved file, so pointing the asset store at another package never serves a
// picture of the previous one.
QCache<QString, QImage>& cache() {
    static QCache<QString, QImage> images(96 * 1024 * 1024); // cost in bytes
    return images;
}
} // namespace

QImage AssetImages::cached(const QString& assetPath) {
    const QString file = Assets::resolve(assetPath);
    QMutexLocker lock(&cacheMutex());
    if (auto* image = cache().object(file)) return *image;
    return {};
}

void AssetImages::load(const QString& assetPath, QObject* ctx, std::function<void(QImage)> done) {
    QPointer<QObject> guard(ctx);
    if (QImage hit = cached(assetPath); !hit.isNull()) {
        deliver(guard, [done, hit] { done(hit); });
        return;
    }
    const QString file = Assets::resolve(assetPath);
    QThreadPool::globalInstance()->start([file, guard, done] {
        QImage image(file);
        if (!image.isNull()) {
            QMutexLocker lock(&cacheMutex());
            cache().insert(file, new QImage(image), int(qMin<qsizetype>(image.sizeInBytes(), INT_MAX)));
        }
        deliver(guard, [done, image] { done(image); });
    });
}

void AssetImages::loadFitted(const QString& assetPath, QSize bound, QObject* ctx, std::function<void(QImage)> done) {
    QPointer<QObject> guard(ctx);
    const QString file = Assets::resolve(assetPath);
    QThreadPool::globalInstance()->start([file, bound, guard, done] {
        QImageReader reader(file);
        const QSize size = reader.size();
        if (size.isValid() && bound.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
            reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        QImage image = reader.read();
        if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
            image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        deliver(guard, [done, image] { done(image); });
    });
}

} // namespace corvessa
