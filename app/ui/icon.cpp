#include "ui/icon.h"

#include "app_theme.h"
#include "data/assets.h"
#include "theme_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

#include <charconv>
#include <cstdint>
#include <cstring>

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

const QHash<QString, char32_t>& codepoints() {
    static const QHash<QString, char32_t> table = [] {
        QFile file(QDir(Assets::dataDir()).filePath(QStringLiteral("fonts/_codepoints.scss")));
        return file.open(QIODevice::ReadOnly) ? icons::readCodepoints(file.readAll()) : QHash<QString, char32_t>();
    }();
    return table;
}

QString family(bool filled) {
    themefonts::loadIconFont(filled);
    return filled ? QStringLiteral("Material Icons") : QStringLiteral("Material Icons Outlined");
}

} // namespace

QString icons::glyph(const QString& name) {
    const auto it = codepoints().find(name);
    if (it == codepoints().end()) return {};
    const char32_t cp = *it;
    return QString::fromUcs4(&cp, 1);
}

QFont icons::font(int pixelSize, bool filled) {
    QFont f(family(filled));
    f.setPixelSize(pixelSize);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPixmap icons::pixmap(const QString& name, int size, const QColor& color, bool filled, qreal dpr) {
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color);
    p.setFont(font(size, filled));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph(name));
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
    p.setFont(icons::font(m_size, m_filled));
    p.drawText(rect(), Qt::AlignCenter, icons::glyph(m_name));
}

} // namespace corvessa
