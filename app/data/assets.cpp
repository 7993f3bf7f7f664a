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

namespace {
void openAsset(QFile& file, const QString& assetPath) {
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Falta el archivo del paquete de contenido %1 (%2)")
                            .arg(assetPath, file.errorString()));
}
} // namespace

QByteArray Assets::readBytes(const QString& assetPath) {
    QFile file(resolve(assetPath));
    openAsset(file, assetPath);
    return file.readAll();
}

Assets::Mapped::Mapped() = default;
Assets::Mapped::Mapped(Mapped&&) noexcept = default;
Assets::Mapped::~Mapped() = default;

Assets::Mapped Assets::mapBytes(const QString& assetPath) {
    Mapped mapped;
    mapped.m_file = std::make_unique<QFile>(resolve(assetPath));
    openAsset(*mapped.m_file, assetPath);
    const qint64 size = mapped.m_file->size();
    // An empty file cannot be mapped; neither can some special files. Reading gives the same bytes.
    if (uchar* data = size > 0 ? mapped.m_file->map(0, size) : nullptr) {
        mapped.m_bytes = std::string_view(reinterpret_cast<const char*>(data), size_t(size));
    } else {
        mapped.m_read = mapped.m_file->readAll();
        mapped.m_bytes = std::string_view(mapped.m_read.constData(), size_t(mapped.m_read.size()));
    }
    return mapped;
}

QString Assets::readText(const QString& assetPath) { return QString::fromUtf8(readBytes(assetPath)); }

} // namespace corvessa
