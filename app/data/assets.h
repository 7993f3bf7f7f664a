#pragma once
// The asset store: package files by their path ("assets/content/…"), read from the data folder
// next to the program. Tests, the package checker and --content point it elsewhere.
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

namespace corvessa {

class Assets {
public:
    // Folder holding "assets/" and "fonts/"; by default <program folder>/data.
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

    // Decodes a picture off the GUI thread; done gets a null image when it is missing or broken.
    // Decoded pictures are cached for the run.
    static void loadImage(const QString& assetPath, QObject* ctx, std::function<void(QImage)> done);
    static QImage cachedImage(const QString& assetPath);
};

} // namespace corvessa
