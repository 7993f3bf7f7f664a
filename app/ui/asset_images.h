#pragma once
// Package pictures decoded for drawing. The asset store finds the file; this side decodes it off
// the GUI thread and keeps decoded pictures for the run.
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

namespace corvessa {

class AssetImages {
public:
    // Decodes a picture off the GUI thread; done gets a null image when it is missing or broken.
    // Nothing is delivered once ctx is gone.
    static void load(const QString& assetPath, QObject* ctx, std::function<void(QImage)> done);
    // The decoded picture when an earlier load kept it, else a null image.
    static QImage cached(const QString& assetPath);
};

} // namespace corvessa
