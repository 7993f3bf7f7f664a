// The icons are filled from outlines read out of the shipped font files. They must be the glyphs
// the font engine would draw for the same code points (TrueType outlines in the filled face,
// compact ones in the outlined face), placed by the same metrics; and a damaged file must give
// no glyph rather than a read outside it.
#include "ui/glyph_outline.h"

#include "data/assets.h"

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

using namespace corvessa;

namespace {

QByteArray dataFile(const QString& name) {
    QFile f(QDir(Assets::dataDir()).filePath(QStringLiteral("fonts/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<char32_t> shippedCodepoints() {
    QList<char32_t> out;
    const QString table = QString::fromUtf8(dataFile(QStringLiteral("_codepoints.scss")));
    static const QRegularExpression line(QStringLiteral("\"[a-z0-9_]+\":\\s*([0-9a-f]+)"));
    for (auto it = line.globalMatch(table); it.hasNext();) out << char32_t(it.next().captured(1).toUInt(nullptr, 16));
    return out;
}

QImage canvas(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage byEngine(const QRawFont& raw, quint32 glyph, int px) {
    QImage image = canvas(px + 4);
    QPainter p(&image);
    p.setPen(Qt::black);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    p.drawGlyphRun(QPointF(2, 2 + px), run);
    return image;
}

QImage byOutline(const OutlineFont& font, quint32 glyph, int px) {
    QImage image = canvas(px + 4);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.translate(2, 2 + px);
    p.scale(qreal(px) / font.unitsPerEm(), -qreal(px) / font.unitsPerEm());
    p.drawPath(font.outline(glyph));
    return image;
}

void faceRows() {
    QTest::addColumn<QString>("file");
    QTest::newRow("filled, TrueType outlines") << QStringLiteral("material-icons.ttf");
    QTest::newRow("outlined, compact outlines") << QStringLiteral("material-icons-outlined.ttf");
}

// The mean difference of coverage per pixel, in steps of 1/255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) sum += qAbs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

} // namespace

class TestGlyphOutline : public QObject {
    Q_OBJECT
private slots:
    void facesReadAsTheFontEngineReadsThem_data() { faceRows(); }
    void facesReadAsTheFontEngineReadsThem() {
        QFETCH(QString, file);
        const QByteArray data = dataFile(file);
        const OutlineFont font(data);
        QVERIFY(font.isValid());
        const QList<char32_t> codepoints = shippedCodepoints();
        QVERIFY(codepoints.size() > 2000);

        // The metrics that place an icon in its box, at the sizes the screens use.
        const quint32 sample = font.glyphIndex(codepoints.first());
        for (int px : {16, 18, 24, 52}) {
            const QRawFont raw(data, px, QFont::PreferNoHinting);
            QCOMPARE(font.ascender() * px / qreal(font.unitsPerEm()), raw.ascent());
            QCOMPARE(-font.descender() * px / qreal(font.unitsPerEm()), raw.descent());
            QCOMPARE(font.advance(sample) * px / qreal(font.unitsPerEm()), raw.advancesForGlyphIndexes({sample}).first().x());
        }

        // Every icon: the same glyph, and the same shape. At 40 px the engine draws outlines as
        // they are (it adjusts compact outlines to the pixel grid at small sizes), so only the
        // rasterizers' rounding may differ.
        const int px = 40;
        const QRawFont raw(data, px, QFont::PreferNoHinting);
        int drawn = 0;
        for (char32_t cp : codepoints) {
            const QList<quint32> engine = raw.glyphIndexesForString(QString::fromUcs4(&cp, 1));
            QCOMPARE(font.glyphIndex(cp), engine.value(0));
            if (engine.value(0) == 0) continue; // an icon only the other face has
            const double difference = meanDifference(byEngine(raw, engine.first(), px), byOutline(font, engine.first(), px));
            if (difference > 2.5) QFAIL(qPrintable(QStringLiteral("U+%1 differs by %2").arg(uint(cp), 0, 16).arg(difference)));
            ++drawn;
        }
        QVERIFY(drawn > 2000);
        QCOMPARE(font.glyphIndex(0x41), 0u); // no letters in an icon face
    }

    // Cut short or with bytes changed anywhere, a file gives at most some glyphs, never a read
    // past its end (the sanitizer build runs this too).
    void damagedFilesGiveNoGlyphs_data() { faceRows(); }
    void damagedFilesGiveNoGlyphs() {
        QFETCH(QString, file);
        const QByteArray data = dataFile(file);
        const OutlineFont whole(data);
        QList<quint32> glyphs;
        for (char32_t cp : shippedCodepoints().mid(0, 400))
            if (quint32 g = whole.glyphIndex(cp)) glyphs << g;
        QVERIFY(!glyphs.isEmpty());

        for (qsizetype cut : {qsizetype(0), qsizetype(11), qsizetype(200), data.size() / 3, data.size() / 2, data.size() - 1}) {
            const QByteArray shortened = data.left(cut);
            const OutlineFont font(shortened);
            for (quint32 g : glyphs) (void)font.outline(g);
        }
        QRandomGenerator random(7);
        for (int round = 0; round < 200; ++round) {
            QByteArray damaged = data;
            // Half the rounds damage the tables' directory and headers, half anywhere.
            const int span = round % 2 ? int(damaged.size()) : 4096;
            for (int k = 0; k < 200; ++k) damaged[random.bounded(span)] = char(random.bounded(256));
            const OutlineFont font(damaged);
            for (quint32 g : glyphs) {
                (void)font.outline(g);
                (void)font.advance(g);
            }
            for (int k = 0; k < 50; ++k) (void)font.glyphIndex(0xe000 + char32_t(random.bounded(0x1000)));
        }
        QVERIFY(!OutlineFont(QByteArray("not a font")).isValid());
    }
};

QTEST_MAIN(TestGlyphOutline)
#include "tst_glyph_outline.moc"
