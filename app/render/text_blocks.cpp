// Heading, paragraph, list, callout and quote.
#include "app_theme.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "ui/accessibility.h"
#include "render/static_drawings.h"
#include "lesson/web_address.h"
#include "ui/icon.h"
#include "ui/notices.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace corvessa::drawings {

namespace {

// Width of the marker column; the bullet is 7 across and sits 2 in from the left.
constexpr int kMarkerColumn = 26;
constexpr int kBulletSize = 7;

// The marker of one list item, centred on the item's first line.
class ListMarker : public QWidget {
public:
    ListMarker(std::optional<int> number, const QColor& color, int firstLine, QWidget* parent)
        : QWidget(parent), m_number(number), m_color(color) {
        // The marker is as tall as one first line, so aligned to the top and centred within
        // itself, it sits on the item's first line.
        setFixedSize(kMarkerColumn, firstLine);
        setObjectName(QStringLiteral("ListMarker"));
        // The accessible name matches what is painted: "3." for the third numbered item, a bullet
        // character otherwise.
        setAccessibleName(number ? QString::number(*number) + QLatin1Char('.') : QStringLiteral("•"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_number) {
            p.setPen(m_color);
            p.setFont(fontPx(17.5, QFont::Bold));
            p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QString::number(*m_number) + QLatin1Char('.'));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(m_color);
            // Example: for a first line of 24 the bullet's top is (24 − 7) / 2 = 8.5.
            const qreal top = (height() - kBulletSize) / 2.0;
            p.drawEllipse(QRectF(2, top, kBulletSize, kBulletSize));
        }
    }

private:
    std::optional<int> m_number;
    QColor m_color;
};

struct ToneLook {
    QColor color;
    const char* icon;
};

// Each named tone maps to a colour and an icon name; Info, and any value the switch does not list,
// falls through to the look returned after it.
ToneLook toneLook(CalloutTone tone) {
    switch (tone) {
    case CalloutTone::Tip: return {QColor(0x1B, 0x7F, 0x79), "lightbulb"};
    case CalloutTone::Reflection: return {QColor(0x6A, 0x4C, 0xE0), "psychology"};
    case CalloutTone::Success: return {Palette::green, "check_circle"};
    case CalloutTone::Warning: return {Palette::amber, "warning"};
    case CalloutTone::Danger: return {Palette::red, "error"};
    case CalloutTone::Note: return {QColor(0x4A, 0x55, 0xC8), "sticky_note_2"};
    case CalloutTone::Info: break;
    }
    return {QColor(0x2D, 0x5B, 0xFF), "info"};
}

} // namespace

QWidget* stack(QWidget* parent, QVBoxLayout** layout, const QMargins& margins, int spacing) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(margins);
    v->setSpacing(spacing);
    // The layout out-parameter is optional; pass nullptr when the caller only needs the widget.
    if (layout) *layout = v;
    return w;
}

void openAddress(const QString& address, QWidget* from) {
    // Only addresses accepted by isWebAddress reach the platform; others give a notice with
    // addressRefusedText, and with no from widget nothing is shown at all.
    if (!isWebAddress(address)) {
        if (from) Notices::show(from, addressRefusedText(address));
        return;
    }
    // Strict parsing, so a malformed address is not silently repaired before it is opened.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

QWidget* heading(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    // A missing "level" counts as 2.
    const long long level = f.whole("level", 2);
    MdStyle style;
    style.weight = QFont::ExtraBold;
    style.letterSpacing = -0.3;
    style.lineHeight = 1.25;
    int above = 5;
    // Level 1 gets the largest size, ink colour and 9 above instead of 5; level 2 gets 23 in the
    // area colour; every other value, including 0 and negatives, gets 19.
    if (level == 1) {
        style.size = 28;
        style.color = Palette::ink;
        above = 9;
    } else if (level == 2) {
        style.size = 23;
        style.color = c.main;
    } else {
        style.size = 19;
        style.color = c.main;
    }
    QVBoxLayout* v = nullptr;
    // Extra space above separates the heading from the block before it; 2 below keeps it close to
    // its own text.
    QWidget* w = stack(parent, &v, QMargins(0, above, 0, 2));
    auto* text = new MdText(f.cuerpo(), style, w);
    access::makeReadable(text, level);
    v->addWidget(text);
    return w;
}

QWidget* paragraph(const BlockFields& f, const BlockColors&, QWidget* parent) {
    return new MdText(f.cuerpo(), MdStyle::body(), parent);
}

QWidget* list(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const QStringList items = f.texts("items");
    const auto ordered = f.block().find("ordered");
    // Only a JSON true numbers the list; a string "true" or the number 1 still gives bullets.
    const bool numbered = ordered != f.block().end() && ordered->is_boolean() && ordered->get<bool>();
    QVBoxLayout* v = nullptr;
    QWidget* w = stack(parent, &v, {}, 6);
    const MdStyle style = MdStyle::body();
    // The marker height comes from the body style; for example size 16 at line height 1.5 gives
    // 24.
    const int firstLine = int(std::round(style.size * style.lineHeight));
    for (int i = 0; i < items.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Numbering starts at 1, counting only the items of this list.
        row->addWidget(new ListMarker(numbered ? std::optional<int>(i + 1) : std::nullopt, c.main, firstLine, w), 0, Qt::AlignTop);
        row->addWidget(new MdText(items.at(i), style, w), 1);
        v->addLayout(row);
    }
    return w;
}

QWidget* callout(const BlockFields& f, const BlockColors&, QWidget* parent) {
    const QString title = f.str("title");
    QString body = f.str("text");
    // When "text" is empty, the body is read from the "callout" field.
    if (body.isEmpty()) body = f.str("callout");
    // With neither title nor body the callout draws nothing; a title alone still shows, with an
    // empty body text below it.
    if (title.isEmpty() && body.isEmpty()) return nullptr;
    QString toneName = f.str("tone");
    // The tone name comes from "tone", then "style"; calloutTone turns the name into a tone.
    if (toneName.isEmpty()) toneName = f.str("style");
    const ToneLook tone = toneLook(calloutTone(toneName));

    BoxLook look;
    // The fill is the tone colour at 7 %, with a 4-wide bar at full strength on the edge.
    look.fill = withAlpha(tone.color, 0.07);
    look.bar = tone.color;
    look.barWidth = 4;
    look.radius = Radii::button;
    look.padding = QMargins(14, 14, 16, 14);
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("Callout"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconView(QString::fromLatin1(tone.icon), 22, tone.color, false, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    if (!title.isEmpty()) {
        MdStyle titleStyle;
        titleStyle.size = 16.5;
        titleStyle.weight = QFont::Bold;
        titleStyle.color = tone.color;
        titleStyle.lineHeight = 1.35;
        texts->addWidget(new PlainText(title, titleStyle, box));
    }
    texts->addWidget(new MdText(body, MdStyle::body(16.5), box));
    row->addLayout(texts, 1);
    box->column()->addLayout(row);
    return box;
}

QWidget* quote(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    BoxLook look;
    look.bar = c.main;
    look.barWidth = 5;
    look.radius = 2.5;
    look.padding = QMargins(18, 4, 8, 4);
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("Quote"));
    box->column()->setSpacing(8);
    MdStyle style;
    style.size = 20;
    style.italic = true;
    style.lineHeight = 1.5;
    // The quote text is added even when empty, so this block never returns nullptr.
    box->column()->addWidget(new MdText(f.str("text"), style, box));
    const QString cite = f.str("cite");
    if (!cite.isEmpty()) {
        MdStyle citeStyle;
        citeStyle.size = 14;
        citeStyle.color = Palette::secondaryGrey;
        // The citation is shown after a dash, in small grey text below the quote.
        box->column()->addWidget(new PlainText(QStringLiteral("— ") + cite, citeStyle, box));
    }
    return box;
}

} // namespace corvessa::drawings
