/*
 * Maps package asset paths to files on disk and reads them. Two function-local static strings hold
 * the folder overrides set by setDataDir and setContentDir. dataDir and contentDir fall back to
 * defaults when those strings are empty. resolve sends paths under the content prefix to
 * contentDir and all others to dataDir. checkPicture and pictureFile confine picture names to the
 * package's images and covers folders. readBytes, mapBytes and readText share openAsset, which
 * turns a file that cannot be read into a UserError naming the asset path.
 */
#include "data/assets.h"

#include "data/result.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvessa {

namespace {
// Function-local statics are created on first use, so the overrides exist before any caller
// reaches them whatever the static initialization order; an empty string means no override.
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
    // The default content folder sits under dataDir, so a data override alone also moves the
    // content package unless setContentDir was called.
    return QDir(dataDir()).filePath(QStringLiteral("assets/content"));
}

void Assets::setContentDir(const QString& dir) { contentOverride() = dir; }

QString Assets::resolve(const QString& assetPath) {
    // A content path is re-rooted, so "assets/content/manifest.json" becomes
    // "<contentDir>/manifest.json"; any other path, such as "fonts/x", is joined to dataDir as it
    // stands.
    if (assetPath.startsWith(kContentPrefix))
        return QDir(contentDir()).filePath(assetPath.mid(kContentPrefix.size()));
    return QDir(dataDir()).filePath(assetPath);
}

bool Assets::exists(const QString& assetPath) { return QFile::exists(resolve(assetPath)); }

namespace {
// True only when path lies strictly below folder: "/a/b/c" is inside "/a/b", but "/a/bc" and
// "/a/b" itself are not, because the character after the prefix must be '/'.
bool inside(const QString& path, const QString& folder) {
    return path.startsWith(folder) && path.size() > folder.size() && path.at(folder.size()) == QLatin1Char('/');
}
} // namespace

Assets::Picture Assets::checkPicture(const QString& folder, const QString& name, QString* file) {
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/')); // a separator on Windows
    // Empty and absolute names are refused before joining, since an absolute name joined to the
    // folder would escape it.
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(relative)) return Picture::Outside;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    // cleanPath folds ".." segments, so "x/../../etc" becomes a path outside base, which the next
    // check catches.
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + relative);
    if (!inside(path, base)) return Picture::Outside;
    const QFileInfo info(path);
    // A path that does not exist yet is a symbolic link is a dangling link, so it counts as
    // Outside rather than Missing.
    if (!info.exists()) return info.isSymLink() ? Picture::Outside : Picture::Missing; // a link to nowhere
    // Links resolved, in the folder as well: an installation may keep the pictures elsewhere.
    const QString real = info.canonicalFilePath();
    // The folder is resolved too, so a base that is itself a link is compared at its real
    // location; an empty canonical path means resolution failed and is refused.
    const QString realBase = QFileInfo(base).canonicalFilePath();
    if (real.isEmpty() || realBase.isEmpty() || !inside(real, realBase)) return Picture::Outside;
    // isFile() is true only for regular files: a pipe, socket or device is refused unopened.
    if (!QFileInfo(real).isFile()) return Picture::NotAFile;
    // The caller receives the canonical path, the one that passed the checks.
    if (file) *file = real;
    return Picture::Ok;
}

std::optional<QString> Assets::pictureFile(const QString& assetPath) {
    // Only the images and covers subfolders qualify. For example, "assets/content/covers/a.png"
    // checks "a.png" in "<contentDir>/covers/".
    for (const char* folder : {"images/", "covers/"}) {
        const QString prefix = kContentPrefix + QLatin1String(folder);
        if (!assetPath.startsWith(prefix)) continue;
        QString file;
        // Any verdict other than Ok, Missing included, yields nothing.
        if (checkPicture(QDir(contentDir()).filePath(QLatin1String(folder)), assetPath.mid(prefix.size()), &file) != Picture::Ok)
            return std::nullopt;
        return file;
    }
    return std::nullopt;
}

namespace {
// Why a package file cannot be read, in Spanish; the system's own words go to the small print.
void openAsset(QFile& file, const QString& assetPath) {
    const QFileInfo info(file.fileName());
    // Directories and non-regular files are refused before open is ever attempted on them.
    if (info.isDir())
        throw UserError(QStringLiteral("El archivo del paquete de contenido %1 es una carpeta y no un archivo.").arg(assetPath));
    if (info.exists() && !info.isFile())
        throw UserError(QStringLiteral("El archivo del paquete de contenido %1 no es un archivo normal (es una tubería o un dispositivo).").arg(assetPath));
    // Once open fails, the cause is picked in order: missing, then unreadable, then generic;
    // QFile's errorString goes along as the technical detail.
    if (!file.open(QIODevice::ReadOnly)) {
        if (!info.exists())
            throw UserError(QStringLiteral("Falta el archivo del paquete de contenido %1.").arg(assetPath), file.errorString());
        if (!info.isReadable())
            throw UserError(QStringLiteral("No hay permiso para leer el archivo del paquete de contenido %1.").arg(assetPath), file.errorString());
        throw UserError(QStringLiteral("No se pudo abrir el archivo del paquete de contenido %1.").arg(assetPath), file.errorString());
    }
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
    // The QFile owns the mapping, so m_bytes stays valid only while this Mapped holds the file.
    mapped.m_file = std::make_unique<QFile>(resolve(assetPath));
    openAsset(*mapped.m_file, assetPath);
    const qint64 size = mapped.m_file->size();
    // An empty file cannot be mapped; neither can some special files. Reading gives the same bytes.
    if (uchar* data = size > 0 ? mapped.m_file->map(0, size) : nullptr) {
        mapped.m_bytes = std::string_view(reinterpret_cast<const char*>(data), size_t(size));
    } else {
        mapped.m_read = mapped.m_file->readAll();
        // The view points into m_read, which this Mapped keeps alive.
        mapped.m_bytes = std::string_view(mapped.m_read.constData(), size_t(mapped.m_read.size()));
    }
    return mapped;
}

// Invalid UTF-8 is not an error here: fromUtf8 replaces bad sequences.
QString Assets::readText(const QString& assetPath) { return QString::fromUtf8(readBytes(assetPath)); }

} // namespace corvessa
