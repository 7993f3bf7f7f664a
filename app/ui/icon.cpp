#include "ui/icon.h"

#include "app_theme.h"
#include "data/assets.h"
#include "data/result.h"
#include "ui/glyph_outline.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvessa {

// The code-point table ships as lines of «"name": hex,». A name is looked up in its bytes when
// first drawn: building a table of all 2,000 names cost more than a millisecond on the way to
// the first frame, which draws a dozen.
std::optional<char32_t> icons::codepointIn(QByteArrayView table, QLatin1String name) {
    if (name.isEmpty()) return std::nullopt;
    const std::string needle = '"' + std::string(name.data(), size_t(name.size())) + "\":";
    const std::string_view text(table.data(), size_t(table.size()));
    // A skip table over the whole name: a plain search stops at every quotation mark of the
    // table's two thousand lines, and home's first frame looks up a dozen names.
    const auto at = std::search(text.begin(), text.end(), std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    if (at == text.end()) return std::nullopt;
    const char* p = text.data() + (at - text.begin()) + needle.size();
    const char* const end = text.data() + text.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    std::uint32_t cp = 0;
    const auto [next, error] = std::from_chars(p, end, cp, 16);
    if (error != std::errc() || next == p) return std::nullopt;
    return char32_t(cp);
}

namespace {

// A shipped file mapped into memory rather than read: the icon faces are read only where they
// are used (the tables and the glyphs drawn), and a mapping costs no copy. A missing file draws
// no icons.
struct IconFile {
    explicit IconFile(const char* name) {
        try {
            file.emplace(Assets::mapBytes(QStringLiteral("fonts/") + QLatin1String(name)));
            bytes = QByteArray::fromRawData(file->bytes().data(), qsizetype(file->bytes().size()));
        } catch (const UserError&) {
        }
    }
    std::optional<Assets::Mapped> file;
    QByteArray bytes; // a view of the mapping
};

struct IconFiles {
    IconFile codepoints{"_codepoints.scss"};
    IconFile outlined{"material-icons-outlined.ttf"};
    IconFile filled{"material-icons.ttf"};
};

const IconFiles& iconFiles() {
    // Never freed, so never unmapped: the outline readers keep pointing into the files.
    static const IconFiles* files = new IconFiles;
    return *files;
}

std::optional<char32_t> codepointOf(const QString& name) {
    static QMutex mutex;
    static QHash<QString, std::optional<char32_t>> found;
    const QMutexLocker lock(&mutex);
    if (auto it = found.constFind(name); it != found.constEnd()) return *it;
    const QByteArray latin1 = name.toLatin1();
    const auto cp = icons::codepointIn(iconFiles().codepoints.bytes, QLatin1String(latin1));
    found.insert(name, cp);
    return cp;
}

const OutlineFont& face(bool filled) {
    static const OutlineFont* faces =
        new OutlineFont[2]{OutlineFont(iconFiles().outlined.bytes), OutlineFont(iconFiles().filled.bytes)};
    return faces[filled ? 1 : 0];
}

// A glyph's outline is read from the file once; drawing it at any size only scales it.
QPainterPath outlineOf(bool filled, quint32 glyph) {
    static QMutex mutex;
    static QHash<quint32, QPainterPath> read[2];
    const QMutexLocker lock(&mutex);
    QHash<quint32, QPainterPath>& cache = read[filled ? 1 : 0];
    if (auto it = cache.constFind(glyph); it != cache.constEnd()) return *it;
    return *cache.insert(glyph, face(filled).outline(glyph));
}

} // namespace

QString icons::glyph(const QString& name) {
    const auto cp = codepointOf(name);
    if (!cp) return {};
    const char32_t c = *cp;
    return QString::fromUcs4(&c, 1);
}

void icons::draw(QPainter& painter, const QRectF& box, const QString& name, int pixelSize, bool filled) {
    const auto cp = codepointOf(name);
    const OutlineFont& font = face(filled);
    if (!cp || !font.isValid()) return;
    const quint32 glyph = font.glyphIndex(*cp);
    if (glyph == 0) return;
    const QPainterPath outline = outlineOf(filled, glyph);
    const qreal scale = qreal(pixelSize) / font.unitsPerEm();
    const qreal advance = font.advance(glyph) * scale, ascent = font.ascender() * scale,
                descent = -font.descender() * scale;
    // Centred as one line of text would be: by its advance across, by ascent plus descent down;
    // and, as text is, on whole device pixels down and quarter pixels across, which keeps the
    // icon's edges as sharp as the glyphs drawn before it was filled as a path.
    QPointF origin(box.x() + (box.width() - advance) / 2.0, box.y() + (box.height() - (ascent + descent)) / 2.0 + ascent);
    const QTransform device = painter.deviceTransform();
    if (device.type() <= QTransform::TxScale) {
        const QPointF at = device.map(origin);
        origin = device.inverted().map(QPointF(std::floor(at.x() * 4.0) / 4.0, std::round(at.y())));
    }
    const QColor colour = painter.pen().color();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.translate(origin);
    painter.scale(scale, -scale); // font units point up
    painter.drawPath(outline);
    painter.restore();
}

QPixmap icons::pixmap(const QString& name, int size, const QColor& color, bool filled, qreal dpr) {
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color);
    draw(p, QRectF(0, 0, size, size), name, size, filled);
    return pm;
}

namespace {

// An icon drawn at the size and pixel ratio asked for, when first asked for: a screen at 1×
// never pays for a 2× picture, and one at 1.25× or 1.5× gets its own instead of a scaled one.
class GlyphIconEngine final : public QIconEngine {
public:
    GlyphIconEngine(const QString& name, const QColor& color, bool filled) : m_name(name), m_color(color), m_filled(filled) {}

    QIconEngine* clone() const override { return new GlyphIconEngine(*this); }
    QString key() const override { return QStringLiteral("corvessa-glyph"); }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        const quint64 key = (quint64(side) << 8) | quint64(mode);
        if (auto it = m_drawn.constFind(key); it != m_drawn.constEnd()) return *it;
        QPixmap out = icons::pixmap(m_name, side, m_color, m_filled, 1.0);
        if (mode != QIcon::Normal)
            if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = QApplication::palette();
                out = app->style()->generatedIconPixmap(mode, out, &option);
            }
        m_drawn.insert(key, out);
        return out;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

private:
    QString m_name;
    QColor m_color;
    bool m_filled;
    QHash<quint64, QPixmap> m_drawn; // side and mode → picture
};

} // namespace

QIcon icons::icon(const QString& name, const QColor& color, bool filled) {
    return QIcon(new GlyphIconEngine(name, color, filled));
}

IconView::IconView(const QString& name, int size, const QColor& color, bool filled, QWidget* parent)
    : QWidget(parent), m_name(name), m_size(size), m_color(color), m_filled(filled) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setIcon(const QString& name) { m_name = name; update(); }
void IconView::setColor(const QColor& color) { m_color = color; update(); }

void IconView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(m_color);
    icons::draw(p, rect(), m_name, m_size, m_filled);
}

} // namespace corvessa
