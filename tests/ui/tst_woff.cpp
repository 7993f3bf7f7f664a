// The icon fonts ship as WOFF and the build unwraps them into plain TrueType files (Windows' font
// database takes only plain font data): the unwrapped tables are byte for byte the original ones (their recorded
// checksums hold), Qt loads them under the right family with the icons' glyphs, damaged files
// are refused instead of loading half a font, and the code-point table reads as its lines say.
#include "ui/woff.h"

#include "data/assets.h"
#include "ui/icon.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using namespace corvessa;

namespace {

// The WOFF files as the icon package ships them (the build unwraps them into the data folder);
// other fonts from the data folder.
QByteArray shipped(const QString& name) {
    const QString path = name.endsWith(QLatin1String(".woff"))
                             ? QStringLiteral(CORVESSA_SOURCE_DIR "/node_modules/material-icons/iconfont/") + name
                             : QDir(Assets::dataDir()).filePath(QStringLiteral("fonts/") + name);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 be32(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint32>(d.constData() + at); }

void setBe32(QByteArray& d, qsizetype at, quint32 v) { qToBigEndian(v, d.data() + at); }

quint32 tableChecksum(const QByteArray& table, bool isHead) {
    QByteArray padded = table;
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    if (isHead && padded.size() >= 12) setBe32(padded, 8, 0); // checkSumAdjustment is left out
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += be32(padded, i);
    return sum;
}

} // namespace

class TestWoff : public QObject {
    Q_OBJECT
private slots:
    void iconFontsUnwrapIntoTheirOriginalTables_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("family");
        QTest::newRow("filled") << QStringLiteral("material-icons.woff") << QStringLiteral("Material Icons");
        QTest::newRow("outlined") << QStringLiteral("material-icons-outlined.woff") << QStringLiteral("Material Icons Outlined");
    }
    void iconFontsUnwrapIntoTheirOriginalTables() {
        QFETCH(QString, file);
        QFETCH(QString, family);
        const QByteArray woff = shipped(file);
        QVERIFY2(!woff.isEmpty(), qPrintable(file + QStringLiteral(" is missing from the icon package")));
        const auto font = sfntFromWoff(woff);
        QVERIFY(font.has_value());

        const int tables = qFromBigEndian<quint16>(font->constData() + 4);
        QCOMPARE(tables, int(qFromBigEndian<quint16>(woff.constData() + 12)));
        for (int i = 0; i < tables; ++i) {
            const qsizetype record = 12 + qsizetype(i) * 16;
            const quint32 tag = be32(*font, record), checksum = be32(*font, record + 4), offset = be32(*font, record + 8),
                          length = be32(*font, record + 12);
            QCOMPARE(offset % 4, 0u);
            QVERIFY(qint64(offset) + length <= font->size());
            QCOMPARE(tableChecksum(font->mid(offset, length), tag == 0x68656164 /* head */), checksum);
        }

        const QRawFont raw(*font, 24);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), family);
        const QString storefront = icons::glyph(QStringLiteral("storefront"));
        QVERIFY(!storefront.isEmpty());
        QVERIFY(raw.supportsCharacter(storefront.toUcs4().first()));
    }

    void everyIconFaceDrawsFromItsFile() {
        // Drawn straight from the shipped files: each face inks the tile's glyph, the two faces
        // differ, and a name the table lacks draws nothing.
        const auto inked = [](const QPixmap& pixmap) {
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
            return count;
        };
        const QPixmap filled = icons::pixmap(QStringLiteral("format_paint"), 24, Qt::black, true);
        const QPixmap outlined = icons::pixmap(QStringLiteral("format_paint"), 24, Qt::black, false);
        QVERIFY(inked(filled) > 40);
        QVERIFY(inked(outlined) > 40);
        QVERIFY(filled.toImage() != outlined.toImage());
        QCOMPARE(inked(icons::pixmap(QStringLiteral("no_such_icon"), 24, Qt::black)), 0);
        // Other sizes come from the same files.
        QVERIFY(inked(icons::pixmap(QStringLiteral("format_paint"), 48, Qt::black, true)) > 4 * 40);

        // An icon is drawn for the pixel ratio it is shown at, 1.5× included, and greyed when disabled.
        const QIcon icon = icons::icon(QStringLiteral("format_paint"), Qt::black, true);
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const QPixmap shown = icon.pixmap(QSize(24, 24), ratio);
            QCOMPARE(shown.size(), QSize(24, 24) * ratio);
            QCOMPARE(shown.devicePixelRatio(), ratio);
            QVERIFY(inked(shown) > 40 * ratio * ratio);
        }
        QVERIFY(icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage() != icon.pixmap(QSize(24, 24)).toImage());
    }

    void theCodePointTableFindsEveryName() {
        // Against a pattern over the shipped table: every name with its code point.
        const QByteArray table = shipped(QStringLiteral("_codepoints.scss"));
        QVERIFY(!table.isEmpty());
        static const QRegularExpression line(QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]+)"));
        int names = 0;
        for (auto it = line.globalMatch(QString::fromUtf8(table)); it.hasNext(); ++names) {
            const auto m = it.next();
            const QByteArray name = m.captured(1).toLatin1();
            QCOMPARE(icons::codepointIn(table, QLatin1String(name)), std::optional(char32_t(m.captured(2).toUInt(nullptr, 16))));
        }
        QVERIFY(names > 2000);

        // Odd lines: digits first, a tab, the last line without its comma; a name is whole (no
        // match inside a longer one), and broken or missing entries give nothing.
        const QByteArray odd("$map: map-merge((\n  \"10k\": e951,\n  \"a\":\te0b0,\n  \"fact_check\": f0c5,\n"
                             "  \"no_value\": ,\n  \"last\": e56b\n), $map);");
        const std::pair<const char*, std::optional<char32_t>> cases[] = {
            {"10k", 0xe951}, {"a", 0xe0b0}, {"last", 0xe56b}, {"fact_check", 0xf0c5},
            {"check", std::nullopt}, {"no_value", std::nullopt}, {"missing", std::nullopt}, {"", std::nullopt}};
        for (const auto& [name, want] : cases) QCOMPARE(icons::codepointIn(odd, QLatin1String(name)), want);
        QCOMPARE(icons::codepointIn(QByteArray("\"cut"), QLatin1String("cut")), std::nullopt);
    }

    void damagedFilesAreRefused() {
        const QByteArray woff = shipped(QStringLiteral("material-icons.woff"));
        QVERIFY(!woff.isEmpty());
        QVERIFY(!sfntFromWoff(QByteArray()).has_value());
        QVERIFY(!sfntFromWoff(shipped(QStringLiteral("Roboto-Regular.ttf"))).has_value()); // not a WOFF
        QVERIFY(!sfntFromWoff(woff.left(woff.size() - 100)).has_value());                   // cut short

        QByteArray noTables = woff.left(44);
        setBe32(noTables, 8, 44);
        noTables[12] = 0;
        noTables[13] = 0;
        QVERIFY(!sfntFromWoff(noTables).has_value());

        QByteArray beyond = woff; // first table placed past the end
        setBe32(beyond, 44 + 4, quint32(woff.size()));
        QVERIFY(!sfntFromWoff(beyond).has_value());

        // A compressed table whose data is damaged: find one and spoil its zlib stream.
        QByteArray spoiled = woff;
        const int count = qFromBigEndian<quint16>(woff.constData() + 12);
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const qsizetype entry = 44 + qsizetype(i) * 20;
            const quint32 offset = be32(woff, entry + 4), comp = be32(woff, entry + 8), orig = be32(woff, entry + 12);
            if (comp < orig && comp > 16) {
                for (quint32 k = 2; k < 12; ++k) spoiled[offset + k] = char(0xFF);
                found = true;
            }
        }
        QVERIFY(found);
        QVERIFY(!sfntFromWoff(spoiled).has_value());
    }
};

QTEST_MAIN(TestWoff)
#include "tst_woff.moc"
