#pragma once
// The asset store: package files by their path ("assets/content/…"), read from the data folder
// next to the program. Tests, the package checker and --content point it elsewhere. Decoding
// pictures is the widget side's job (ui/asset_images.h).
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

class QFile;

namespace corvessa {

class Assets {
public:
    // Folder holding "assets/", "fonts/" and "icons/"; by default <program folder>/data.
    static QString dataDir();
    static void setDataDir(const QString& dir);
    // Folder of the content package (manifest.json, content.jsonl, covers/, images/).
    static QString contentDir();
    static void setContentDir(const QString& dir);

    // File system path of an asset path such as "assets/content/manifest.json".
    static QString resolve(const QString& assetPath);
    static bool exists(const QString& assetPath);
    // Reads a whole asset as UTF-8 text; throws UserError naming the missing file.
    static QString readText(const QString& assetPath);
    static QByteArray readBytes(const QString& assetPath);

    // Pictures are shown only from the package's own picture folders, and only regular files: a
    // name that climbs out with "..", a symbolic link that leads elsewhere, or a special file (a
    // pipe, which would block the read for good) is refused.
    enum class Picture { Ok, Missing, Outside, NotAFile };
    // The verdict on name (a relative path, '/' or '\' separated) inside folder (absolute).
    static Picture checkPicture(const QString& folder, const QString& name, QString* file = nullptr);
    // The file of an asset path under "assets/content/images/" or "assets/content/covers/" when
    // checkPicture accepts it; nothing otherwise (the caller shows the placeholder).
    static std::optional<QString> pictureFile(const QString& assetPath);

    // A whole asset mapped into memory instead of copied (read when it cannot be mapped): the
    // package's lesson file is tens of megabytes, read once per reseed.
    class Mapped {
    public:
        Mapped(Mapped&&) noexcept;
        ~Mapped();
        std::string_view bytes() const { return m_bytes; }

    private:
        friend class Assets;
        Mapped();
        std::unique_ptr<QFile> m_file; // keeps the mapping
        QByteArray m_read;
        std::string_view m_bytes;
    };
    // Throws UserError naming the missing file, as readBytes does.
    static Mapped mapBytes(const QString& assetPath);
};

} // namespace corvessa
