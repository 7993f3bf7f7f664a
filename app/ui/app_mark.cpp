#include "ui/app_mark.h"

#include "app_theme.h"
#include "data/assets.h"
#include "data/result.h"
#include "ui/icon.h"
#include "ui/text_label.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>

#include <map>
#include <optional>

namespace corvessa {

namespace {
// Proportions of the start screen's tile: 76-pixel square, 18-pixel corners, 40-pixel roller.
// Small sizes give the roller more of the tile so that it stays readable in a task bar.
constexpr qreal cornerShare = 18.0 / 76.0;
qreal glyphShare(int size) { return size <= 32 ? 0.66 : 40.0 / 76.0; }

void putLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}
quint32 getLe(QByteArrayView in, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i) v |= quint32(quint8(in.at(at + i))) << (8 * i);
    return v;
}
constexpr int icoHeader = 6;
constexpr int icoEntry = 16;

// Prepared pixels (premultiplied R, G, B, A bytes, row after row) as an image in the screen's
// format; the conversion makes the image's own copy, so the bytes may go afterwards. Null when the
// bytes are not width × height pixels.
QImage rgbaImage(QByteArrayView pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != qsizetype(width) * height * 4) return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), width, height, width * 4,
                  QImage::Format_RGBA8888_Premultiplied)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A prepared file of the data folder's icons/ folder, mapped rather than read (the conversion
// to the screen's format is then the only copy of the pixels on the way to the first frame);
// nothing when the file is missing.
std::optional<Assets::Mapped> mapPrepared(const QString& name) {
    try {
        return Assets::mapBytes(QStringLiteral("icons/") + name);
    } catch (const UserError&) {
        return std::nullopt;
    }
}
QByteArrayView bytesOf(const Assets::Mapped& file) { return {file.bytes().data(), qsizetype(file.bytes().size())}; }
} // namespace

QImage appmark::image(int size) {
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath tile;
    const qreal r = size * cornerShare;
    tile.addRoundedRect(QRectF(0, 0, size, size), r, r);
    p.fillPath(tile, Palette::navy);
    const int glyphPx = qMax(8, qRound(size * glyphShare(size)));
    p.setPen(Palette::white);
    icons::draw(p, QRectF(0, 0, size, size), QStringLiteral("format_paint"), glyphPx, true);
    p.end();
    return out;
}

QString appmark::tileFileName(int pixels) { return QStringLiteral("corvessa-tile-%1.rgba").arg(pixels); }

// Rows of four-byte pixels need no padding, so the image's bytes are the file as they stand.
QByteArray appmark::tilePixels(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    return QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes());
}

QImage appmark::readTilePixels(QByteArrayView bytes, int pixels) { return rgbaImage(bytes, pixels, pixels); }

QPixmap appmark::startTile(qreal devicePixelRatio) {
    const int pixels = devicePixelRatio > 1.0 ? tileFileSizes.last() : tileFileSizes.first();
    const std::optional<Assets::Mapped> file = mapPrepared(tileFileName(pixels));
    QImage prepared = file ? readTilePixels(bytesOf(*file), pixels) : QImage();
    if (prepared.isNull()) prepared = image(pixels); // no prepared file: drawn
    QPixmap out = QPixmap::fromImage(std::move(prepared));
    out.setDevicePixelRatio(qreal(pixels) / tileSize);
    return out;
}

QImage appmark::lineImage(const PreparedLine& line, int scale) {
    TextLabel label(line.text, line.font, line.colour);
    label.setAlignment(line.alignment | Qt::AlignTop);
    const int width = label.sizeHint().width() + TextLabel::preparedInkRoom;
    label.resize(width, label.heightForWidth(width));
    QImage out(label.size() * scale, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(scale);
    out.fill(Qt::transparent);
    label.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

TextLabel* appmark::lineLabel(const PreparedLine& line, int maxLines, QWidget* parent) {
    auto* label = new TextLabel(line.text, line.font, line.colour, maxLines, parent);
    label->setAlignment(line.alignment | Qt::AlignTop);
    label->setPrepared(preparedLine(line, qApp->devicePixelRatio()));
    return label;
}

QString appmark::lineKey(const PreparedLine& line, int scale) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(line.text.toUtf8());
    digest.addData(QByteArrayView("\x1f"));
    digest.addData(line.font.key().toUtf8());
    digest.addData(QByteArrayView("\x1f"));
    digest.addData(line.colour.name(QColor::HexArgb).toUtf8());
    digest.addData(QByteArray::number(int(line.alignment)) + '/' + QByteArray::number(scale));
    return line.stem.left(64) + QLatin1Char('@') + QString::fromLatin1(digest.result().toHex().left(20));
}

bool appmark::suits(const QPixmap& picture, qreal devicePixelRatio) {
    return !picture.isNull() && qFuzzyCompare(picture.devicePixelRatio(), devicePixelRatio);
}

QString appmark::linesFileName(int scale) { return QStringLiteral("corvessa-lines-%1x.rgba").arg(scale); }

QByteArray appmark::linesFile(const QList<std::pair<QString, QImage>>& lines) {
    QByteArray out;
    putLe(out, quint32(lines.size()), 2);
    for (const auto& [stem, image] : lines) {
        const QByteArray name = stem.toUtf8().left(255);
        out.append(char(name.size()));
        out.append(name);
        putLe(out, quint32(image.width()), 2);
        putLe(out, quint32(image.height()), 2);
        out.append(tilePixels(image));
    }
    return out;
}

namespace {
// Where a line's pixels are in a lines file.
struct LineEntry {
    QString stem;
    qsizetype at;
    int width, height;
};

// The lines of a lines file; none when the file is not one.
QList<LineEntry> lineEntries(QByteArrayView bytes) {
    if (bytes.size() < 2) return {};
    const int count = int(getLe(bytes, 0, 2));
    QList<LineEntry> lines;
    qsizetype at = 2;
    for (int i = 0; i < count; ++i) {
        if (at >= bytes.size()) return {};
        const qsizetype nameSize = quint8(bytes.at(at));
        if (bytes.size() - at < 1 + nameSize + 4) return {};
        LineEntry line{QString::fromUtf8(bytes.sliced(at + 1, nameSize)), 0, 0, 0};
        at += 1 + nameSize;
        line.width = int(getLe(bytes, at, 2));
        line.height = int(getLe(bytes, at + 2, 2));
        line.at = at + 4;
        const qsizetype size = qsizetype(line.width) * line.height * 4;
        if (size == 0 || bytes.size() - line.at < size) return {};
        at = line.at + size;
        lines << line;
    }
    if (at != bytes.size()) return {};
    return lines;
}

QImage lineAt(QByteArrayView bytes, const LineEntry& line) {
    return rgbaImage(bytes.sliced(line.at, qsizetype(line.width) * line.height * 4), line.width, line.height);
}

// A lines file of the data folder, mapped for the rest of the program's life: each line is made
// into an image only when it is asked for (the start screen wants two of them).
struct MappedLines {
    std::optional<Assets::Mapped> file;
    QHash<QString, LineEntry> lines;

    explicit MappedLines(const QString& name) : file(mapPrepared(name)) {
        if (file)
            for (const LineEntry& line : lineEntries(bytesOf(*file))) lines.insert(line.stem, line);
    }
};
} // namespace

QHash<QString, QImage> appmark::readLinesFile(QByteArrayView bytes) {
    QHash<QString, QImage> lines;
    for (const LineEntry& line : lineEntries(bytes)) lines.insert(line.stem, lineAt(bytes, line));
    return lines;
}

QPixmap appmark::preparedLine(const PreparedLine& wanted, qreal devicePixelRatio) {
    const int scale = qRound(devicePixelRatio);
    if (!lineScales.contains(scale) || !qFuzzyCompare(devicePixelRatio, qreal(scale))) return {};
    static std::map<QString, MappedLines> files; // by path: a test may point the data folder elsewhere
    const QString name = linesFileName(scale);
    const QString path = Assets::dataDir() + QLatin1Char('/') + name;
    auto file = files.find(path);
    if (file == files.end()) file = files.try_emplace(path, name).first;
    const auto line = file->second.lines.constFind(lineKey(wanted, scale));
    if (line == file->second.lines.cend()) return {};
    QPixmap out = QPixmap::fromImage(lineAt(bytesOf(*file->second.file), *line));
    out.setDevicePixelRatio(scale);
    return out;
}

QIcon appmark::icon() {
    QIcon icon;
    for (int size : sizes) icon.addPixmap(QPixmap::fromImage(image(size)));
    return icon;
}

QByteArray appmark::icoFile(const QList<QImage>& images) {
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pngs << png;
    }
    QByteArray out;
    putLe(out, 0, 2); // reserved
    putLe(out, 1, 2); // icon, not cursor
    putLe(out, quint32(images.size()), 2);
    quint32 offset = icoHeader + icoEntry * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // 256 is written as 0 in the one-byte width and height fields.
        out.append(char(images[i].width() & 0xFF));
        out.append(char(images[i].height() & 0xFF));
        putLe(out, 0, 1); // no palette
        putLe(out, 0, 1);
        putLe(out, 1, 2);  // colour planes
        putLe(out, 32, 2); // bits per pixel
        putLe(out, quint32(pngs[i].size()), 4);
        putLe(out, offset, 4);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs) out.append(png);
    return out;
}

QList<QImage> appmark::readIcoFile(const QByteArray& bytes) {
    if (bytes.size() < icoHeader || getLe(bytes, 0, 2) != 0 || getLe(bytes, 2, 2) != 1) return {};
    const quint32 count = getLe(bytes, 4, 2);
    if (bytes.size() < icoHeader + qsizetype(icoEntry * count)) return {};
    QList<QImage> out;
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype entry = icoHeader + icoEntry * i;
        const quint32 size = getLe(bytes, entry + 8, 4), offset = getLe(bytes, entry + 12, 4);
        if (qsizetype(offset) + qsizetype(size) > bytes.size()) return {};
        const QImage image = QImage::fromData(bytes.mid(offset, size), "PNG");
        if (image.isNull()) return {};
        out << image;
    }
    return out;
}

} // namespace corvessa
