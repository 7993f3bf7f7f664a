#include "data/assets.h"

#include "data/result.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace corvessa {

namespace {
QString& dataOverride() { static QString dir; return dir; }
QString& contentOverride() { static QString dir; return dir; }
const QString kContentPrefix = QStringLiteral("assets/content/");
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

void Assets::setContentDir(const QString& dir) { contentOverride() = dir; }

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

} // namespace corvessa
