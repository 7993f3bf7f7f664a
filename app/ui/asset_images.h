#pragma once
// Package pictures decoded for drawing. The asset store finds the file (and refuses one outside the
// package's picture folders or that is not a regular file); this side decodes it off the GUI thread
// and keeps decoded pictures for the run.
//
// Decoding runs on a small pool of its own, never Qt's shared pool: painting waits on that one
// (image conversions), so a read that stalls there would freeze the window. Each file has a time
// limit; a read still stalled after it is given up (the caller gets the placeholder), its thread is
// left to the read and replaced, and nothing waits for it when the program ends.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

namespace corvessa {

class AssetImages {
public:
    // Decodes a picture off the GUI thread; done gets a null image when it is missing, broken,
    // refused or too slow. Nothing is delivered once ctx is gone.
    static void load(const QString& assetPath, QObject* ctx, std::function<void(QImage)> done);
    // The decoded picture when an earlier load kept it, else a null image.
    static QImage cached(const QString& assetPath);
    // Decodes a picture off the GUI thread already shrunk to fit bound (never enlarged), so the
    // full-size picture never outlives the decode; kept by nobody but the caller. done gets a null
    // image when the picture is missing, broken, refused or too slow. Nothing is delivered once
    // ctx is gone.
    static void loadFitted(const QString& assetPath, QSize bound, QObject* ctx, std::function<void(QImage)> done);

    // Threads that decode at the same time, and the most threads ever kept (those left to stalled
    // reads included): past that, pictures show the placeholder at once.
    static constexpr int kDecoders = 2;
    static constexpr int kMostThreads = 8;
    // Time one file may take to read and decode.
    static constexpr int kTimeLimitMs = 8000;

    // Tests: a decoder standing in for the file reader (file, bound; an invalid bound means full
    // size), and a shorter time limit. Both are restored by passing {} and 0.
    using Decoder = std::function<QImage(const QString& file, QSize bound)>;
    static void setDecoderForTests(Decoder decoder);
    static void setTimeLimitForTests(int ms);
    // Threads left to stalled reads so far (tests).
    static int stalledThreads();
};

} // namespace corvessa
