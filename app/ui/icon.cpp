#include "ui/icon.h"

#include "app_theme.h"
#include "data/assets.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QThread>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <future>

namespace corvessa {

// The code-point table ships as lines of «"name": hex,». Read with a plain scan: it is built on
// the start's path, where a regular expression over its 2,000 lines cost most of a millisecond.
QHash<QString, char32_t> icons::readCodepoints(const QByteArray& text) {
    QHash<QString, char32_t> out;
    out.reserve(2400);
    const char* p = text.constData();
    const char* const end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '"', size_t(end - p))))) {
        const char* name = ++p;
        while (p < end && ((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '_')) ++p;
        if (p >= end || *p != '"' || p == name) continue;
        const qsizetype nameLength = p - name;
        ++p;
        if (p >= end || *p != ':') continue;
        ++p;
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        std::uint32_t cp = 0;
        const auto [next, error] = std::from_chars(p, end, cp, 16);
        if (error == std::errc()) out.insert(QString::fromLatin1(name, nameLength), char32_t(cp));
        p = next;
    }
    return out;
}

namespace {

// The code-point table and both faces' bytes: read on a helper thread while the first frames are
// drawn (icons::preload), or here on first use.
struct IconFiles {
    QHash<QString, char32_t> codepoints;
    QByteArray outlined, filled;
};

IconFiles readIconFiles(const QString& fontsDir) {
    const auto bytes = [&fontsDir](const char* name) {
        QFile file(fontsDir + QLatin1Char('/') + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    return {icons::readCodepoints(bytes("_codepoints.scss")), bytes("material-icons-outlined.ttf"),
            bytes("material-icons.ttf")};
}

QString fontsDir() { return QDir(Assets::dataDir()).filePath(QStringLiteral("fonts")); }

std::shared_future<IconFiles>& preloading() {
    static std::shared_future<IconFiles> files;
    return files;
}

const IconFiles& iconFiles() {
    static const IconFiles files = preloading().valid() ? preloading().get() : readIconFiles(fontsDir());
    return files;
}

const QHash<QString, char32_t>& codepoints() { return iconFiles().codepoints; }

// One raw font per face and pixel size. A raw font belongs to the thread that made it: the GUI
// thread keeps them, any other thread makes its own.
QRawFont rawFont(bool filled, int pixelSize) {
    const auto load = [filled](int size) {
        return QRawFont(filled ? iconFiles().filled : iconFiles().outlined, size, QFont::PreferNoHinting);
    };
    const auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return load(pixelSize);
    static auto* fonts = new QHash<int, QRawFont>; // never freed: no font may go after the application
    const int key = pixelSize * 2 + (filled ? 1 : 0);
    if (auto it = fonts->constFind(key); it != fonts->constEnd()) return *it;
    QRawFont font = load(pixelSize);
    if (font.isValid()) fonts->insert(key, font);
    return font;
}

} // namespace

void icons::preload() {
    if (!preloading().valid()) preloading() = std::async(std::launch::async, readIconFiles, fontsDir()).share();
}

QString icons::glyph(const QString& name) {
    const auto it = codepoints().find(name);
    if (it == codepoints().end()) return {};
    const char32_t cp = *it;
    return QString::fromUcs4(&cp, 1);
}

void icons::draw(QPainter& painter, const QRectF& box, const QString& name, int pixelSize, bool filled) {
    const QString text = glyph(name);
    if (text.isEmpty()) return;
    const QRawFont font = rawFont(filled, pixelSize);
    if (!font.isValid()) return;
    const QList<quint32> indexes = font.glyphIndexesForString(text);
    if (indexes.size() != 1 || indexes.first() == 0) return;
    // Centred as one line of text would be: by its advance across, by ascent plus descent down.
    const qreal advance = font.advancesForGlyphIndexes(indexes).first().x();
    const QPointF origin(box.x() + (box.width() - advance) / 2.0,
                         box.y() + (box.height() - (font.ascent() + font.descent())) / 2.0 + font.ascent());
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indexes);
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(origin, run);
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

QIcon icons::icon(const QString& name, int size, const QColor& color, bool filled) {
    QIcon out;
    out.addPixmap(pixmap(name, size, color, filled, 1.0));
    out.addPixmap(pixmap(name, size, color, filled, 2.0));
    return out;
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
