#pragma once
// Package pictures decoded for drawing. The asset store finds the file; this side decodes it off
// the GUI thread and keeps decoded pictures for the run.
#include <QImage>
#include <QObject>
#include <QSize>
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
    // Decodes a picture off the GUI thread already shrunk to fit bound (never enlarged), so the
    // full-size picture never outlives the decode; kept by nobody but the caller. done gets a null
    // image when the picture is missing or broken. Nothing is delivered once ctx is gone.
    static void loadFitted(const QString& assetPath, QSize bound, QObject* ctx, std::function<void(QImage)> done);
};

} // namespace corvessa
