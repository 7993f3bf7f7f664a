// The program's mark and the icon files made from it: the shipped files hold every size and are
// the mark as it is drawn now (a change of the mark without regenerating them fails here), the
// start screen shows the prepared tile and lines at the screen's ratio (drawn when they are missing),
// and the icon file format reads back what it wrote and refuses what is not an icon file.
#include "ui/app_mark.h"

#include "app_theme.h"
#include "data/assets.h"
#include "screens/prepared_lines.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

using namespace corvessa;

namespace {

QString iconsDir() { return QStringLiteral(CORVESSA_SOURCE_DIR "/assets/icons"); }

// Share of pixels whose channels all lie within a small distance (font rasterisation may differ
// by a shade between machines).
double sameShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0.0;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 same = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (qAbs(qRed(p) - qRed(q)) <= 24 && qAbs(qGreen(p) - qGreen(q)) <= 24 && qAbs(qBlue(p) - qBlue(q)) <= 24 &&
                qAbs(qAlpha(p) - qAlpha(q)) <= 24)
                ++same;
        }
    return double(same) / double(x.width() * x.height());
}

} // namespace

class TestAppMark : public QObject {
    Q_OBJECT
private slots:
    void theMarkIsTheNavyTileWithAWhiteRoller() {
        const QImage mark = appmark::image(256).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(mark.pixel(0, 0)), 0); // rounded corner
        QCOMPARE(QColor(mark.pixel(128, 8)), Palette::navy);
        int white = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) white += QColor(mark.pixel(x, y)) == Palette::white;
        QVERIFY2(white > 256 * 256 / 20, "the roller is missing from the tile");
    }

    void theShippedIconFileHoldsEverySize() {
        QFile file(iconsDir() + QStringLiteral("/corvessa.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QImage> images = appmark::readIcoFile(file.readAll());
        QCOMPARE(images.size(), appmark::sizes.size());
        for (qsizetype i = 0; i < images.size(); ++i) {
            const int size = appmark::sizes.at(i);
            QCOMPARE(images[i].size(), QSize(size, size));
            QVERIFY2(sameShare(images[i], appmark::image(size)) > 0.98,
                     qPrintable(QStringLiteral("corvessa.ico at %1 pixels is not the current mark: run corvessa_icons --out assets/icons").arg(size)));
        }
    }

    void theShippedPngsAreTheMark_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        for (int size : appmark::sizes) QTest::addRow("%d", size) << QStringLiteral("corvessa-%1.png").arg(size) << size;
    }
    void theShippedPngsAreTheMark() {
        QFETCH(QString, file);
        QFETCH(int, size);
        const QImage png(iconsDir() + QLatin1Char('/') + file);
        QCOMPARE(png.size(), QSize(size, size));
        QVERIFY2(sameShare(png, appmark::image(size)) > 0.98, "the icon file is not the current mark: run corvessa_icons");
    }

    void iconFilesReadBackAndRefuseOtherData() {
        const QList<QImage> images{appmark::image(16), appmark::image(256)};
        const QByteArray ico = appmark::icoFile(images);
        QCOMPARE(quint8(ico.at(6)), quint8(16));
        QCOMPARE(quint8(ico.at(6 + 16)), quint8(0)); // 256 is written as 0
        const QList<QImage> back = appmark::readIcoFile(ico);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[1].size(), QSize(256, 256));
        QCOMPARE(sameShare(back[0], images[0]), 1.0);

        QVERIFY(appmark::readIcoFile(QByteArray()).isEmpty());
        QVERIFY(appmark::readIcoFile(QByteArray("\x89PNG\r\n\x1a\n")).isEmpty());
        QVERIFY(appmark::readIcoFile(ico.left(ico.size() - 40)).isEmpty()); // cut short
        QByteArray cursor = ico;
        cursor[2] = 2;
        QVERIFY(appmark::readIcoFile(cursor).isEmpty());
    }

    void theShippedTilesAreTheMark() {
        for (int pixels : appmark::tileFileSizes) {
            QFile file(iconsDir() + QLatin1Char('/') + appmark::tileFileName(pixels));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QImage tile = appmark::readTilePixels(file.readAll(), pixels);
            QCOMPARE(tile.size(), QSize(pixels, pixels));
            QVERIFY2(sameShare(tile, appmark::image(pixels)) > 0.98, "the prepared tile is not the current mark: run corvessa_icons");
        }
        // The file format: what is written reads back exactly; a file of another size is refused.
        const QImage mark = appmark::image(appmark::tileSize);
        const QByteArray bytes = appmark::tilePixels(mark);
        QCOMPARE(bytes.size(), qsizetype(appmark::tileSize) * appmark::tileSize * 4);
        QCOMPARE(appmark::readTilePixels(bytes, appmark::tileSize).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 mark.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QVERIFY(appmark::readTilePixels(bytes.left(bytes.size() - 1), appmark::tileSize).isNull());
        QVERIFY(appmark::readTilePixels(bytes, 2 * appmark::tileSize).isNull());
        QVERIFY(appmark::readTilePixels(QByteArray(), 0).isNull());
    }

    void theStartTileIsThePreparedImageAtTheScreensRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("shipped"); // false: a data folder without the prepared files
        QTest::addColumn<int>("pixels");
        QTest::addRow("1x") << 1.0 << true << 76;
        QTest::addRow("1.25x") << 1.25 << true << 152;
        QTest::addRow("2x") << 2.0 << true << 152;
        QTest::addRow("1x, drawn") << 1.0 << false << 76;
        QTest::addRow("2x, drawn") << 2.0 << false << 152;
    }
    void theStartTileIsThePreparedImageAtTheScreensRatio() {
        QFETCH(qreal, ratio);
        QFETCH(bool, shipped);
        QFETCH(int, pixels);
        const QString dataDir = Assets::dataDir();
        QTemporaryDir empty;
        if (shipped) QVERIFY(QFile::exists(QDir(dataDir).filePath(QStringLiteral("icons/") + appmark::tileFileName(pixels))));
        else Assets::setDataDir(empty.path());
        const QPixmap tile = appmark::startTile(ratio);
        Assets::setDataDir(dataDir);
        QCOMPARE(tile.size(), QSize(pixels, pixels));
        QCOMPARE(tile.deviceIndependentSize(), QSizeF(appmark::tileSize, appmark::tileSize));
        QVERIFY(sameShare(tile.toImage(), appmark::image(pixels)) > 0.98);
        if (shipped) { // the prepared pixels themselves, not a drawing that looks like them
            QFile file(QDir(dataDir).filePath(QStringLiteral("icons/") + appmark::tileFileName(pixels)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QImage shown = tile.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(1.0);
            QCOMPARE(shown, appmark::readTilePixels(file.readAll(), pixels));
        }
    }

    // The build draws the prepared lines from the lines' own texts: the data folder holds exactly
    // the lines as a text label draws them now, each under its key; and the lines file reads back
    // what was written and refuses a damaged one whole.
    void theShippedLinesAreTheCurrentLines() {
        QVERIFY(AppTheme::loadFonts());
        const QList<appmark::PreparedLine> lines = shippedLines();
        for (int scale : appmark::lineScales) {
            QFile file(Assets::dataDir() + QStringLiteral("/icons/") + appmark::linesFileName(scale));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QHash<QString, QImage> shipped = appmark::readLinesFile(file.readAll());
            QCOMPARE(shipped.size(), lines.size());
            QList<std::pair<QString, QImage>> drawn;
            for (const appmark::PreparedLine& line : lines) {
                QImage image = appmark::lineImage(line, scale);
                QCOMPARE(image.devicePixelRatio(), qreal(scale));
                image.setDevicePixelRatio(1.0);
                const QString key = appmark::lineKey(line, scale);
                QVERIFY2(shipped.contains(key), qPrintable(key));
                QCOMPARE(shipped.value(key), image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
                drawn.push_back({key, image});
            }
            const QByteArray bytes = appmark::linesFile(drawn);
            const QHash<QString, QImage> read = appmark::readLinesFile(bytes);
            for (const auto& [stem, image] : drawn) QCOMPARE(read.value(stem), image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            for (qsizetype cut : {qsizetype(1), qsizetype(7), bytes.size() / 2, bytes.size() - 1})
                QVERIFY2(appmark::readLinesFile(bytes.left(cut)).isEmpty(), qPrintable(QString::number(cut)));
            QVERIFY(appmark::readLinesFile(bytes + "x").isEmpty()); // bytes after the last line
            QByteArray noPixels = bytes.left(3 + bytes.at(2)); // one line of 0 × 0
            noPixels[0] = 1;
            noPixels[1] = 0;
            noPixels.append(QByteArray(4, '\0'));
            QVERIFY(appmark::readLinesFile(noPixels).isEmpty());
        }
    }

    void aLineIsPreparedOnlyAtWholeRatios_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<bool>("prepared");
        QTest::addRow("1x") << 1.0 << true << true;
        QTest::addRow("2x") << 2.0 << true << true;
        QTest::addRow("1.25x: drawn as text") << 1.25 << true << false;
        QTest::addRow("3x: drawn as text") << 3.0 << true << false;
        QTest::addRow("1x, no file: drawn as text") << 1.0 << false << false;
    }
    void aLineIsPreparedOnlyAtWholeRatios() {
        QFETCH(qreal, ratio);
        QFETCH(bool, shipped);
        QFETCH(bool, prepared);
        const QString dataDir = Assets::dataDir();
        QTemporaryDir empty;
        if (!shipped) Assets::setDataDir(empty.path());
        const appmark::PreparedLine first = shippedLines().first();
        const QPixmap line = appmark::preparedLine(first, ratio);
        // A line whose text, face, size or colour is not the one the pictures were drawn from is
        // drawn as text, never as the old picture.
        appmark::PreparedLine changed = first;
        changed.text += QStringLiteral(" nuevo");
        QVERIFY(appmark::preparedLine(changed, ratio).isNull());
        changed = first;
        changed.colour = Palette::red;
        QVERIFY(appmark::preparedLine(changed, ratio).isNull());
        changed = first;
        changed.font.setPixelSize(first.font.pixelSize() + 1);
        QVERIFY(appmark::preparedLine(changed, ratio).isNull());
        Assets::setDataDir(dataDir);
        QCOMPARE(!line.isNull(), prepared);
        if (!prepared) return;
        QCOMPARE(line.devicePixelRatio(), ratio);
        QFile file(QDir(dataDir).filePath(QStringLiteral("icons/") + appmark::linesFileName(int(ratio))));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QImage shown = line.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        shown.setDevicePixelRatio(1.0);
        QCOMPARE(shown, appmark::readLinesFile(file.readAll()).value(appmark::lineKey(first, int(ratio))));
    }

    void theWindowIconCarriesEverySize() {
        const QList<QSize> sizes = appmark::icon().availableSizes();
        for (int size : appmark::sizes) QVERIFY(sizes.contains(QSize(size, size)));
    }
};

QTEST_MAIN(TestAppMark)
#include "tst_app_mark.moc"
