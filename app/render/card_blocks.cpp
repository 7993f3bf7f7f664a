// Link card, video card and reading card.
#include "app_theme.h"
#include "data/json_limits.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "render/static_drawings.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

namespace corvessa::drawings {

namespace {

const QColor kVideoRed(0xDD, 0x2C, 0x22);
const QColor kVideoFill(0xFF, 0xF6, 0xF5);
const QColor kVideoBorder(0xFF, 0xD5, 0xD0);
const QString kOpensInBrowser = QStringLiteral("Se abre en el navegador");

// The red play badge of a video card.
class PlayBadge : public QWidget {
public:
    // The fixed size keeps the rounded badge and its centred triangle in the same proportions in
    // any row.
    explicit PlayBadge(QWidget* parent) : QWidget(parent) { setFixedSize(52, 38); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kVideoRed);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const QPointF c = QRectF(rect()).center();
        QPainterPath triangle;
        // The triangle spans 15 px across and 16 px down, with its points from 6 px left of the
        // centre to 9 px right of it.
        triangle.moveTo(c.x() - 6, c.y() - 8);
        triangle.lineTo(c.x() + 9, c.y());
        triangle.lineTo(c.x() - 6, c.y() + 8);
        triangle.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(triangle);
    }
};

// A shared style for the secondary lines of the cards: size 13.5 at line height 1.4, in the given
// colour, weight and slant.
MdStyle small(const QColor& color, int weight = QFont::Normal, bool italic = false) {
    MdStyle s;
    s.size = 13.5;
    s.weight = weight;
    s.italic = italic;
    s.color = color;
    s.lineHeight = 1.4;
    return s;
}

} // namespace

QWidget* linkCard(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const QString url = f.str("url");
    // A missing label falls back to "Enlace". When the card is tappable, the label is also its
    // accessible name.
    const QString label = f.str("label", QStringLiteral("Enlace"));
    const QString note = f.str("note");

    BoxLook look;
    look.fill = c.light;
    look.border = Palette::hairline;
    look.borderWidth = 1;
    look.radius = Radii::card;
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("LinkCard"));
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new IconView(QStringLiteral("open_in_new"), 24, c.main, false, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    MdStyle labelStyle;
    labelStyle.size = 16.5;
    labelStyle.weight = QFont::Bold;
    labelStyle.color = c.main;
    labelStyle.lineHeight = 1.35;
    texts->addWidget(new PlainText(label, labelStyle, box));
    if (!note.isEmpty()) texts->addWidget(new PlainText(note, small(Palette::secondaryGrey), box));
    texts->addWidget(new PlainText(kOpensInBrowser, small(Palette::faintGrey), box));
    row->addLayout(texts, 1);
    box->column()->addLayout(row);
    // The action is set only after every text is in the column, so all of them ignore the mouse.
    // With an empty url the card stays a plain panel, but the tooltip and the address property are
    // still set.
    if (!url.isEmpty()) box->setOnTap([url, box] { openAddress(url, box); }, label);
    box->setToolTip(clipped(url, kMaxQuoted));
    box->setProperty("address", url);
    return box;
}

QWidget* videoCard(const BlockFields& f, const BlockColors&, QWidget* parent) {
    // With no address, no card is built and the caller gets a null widget for this block.
    const auto address = videoUrl(f.block());
    if (!address) return nullptr;
    // Only an address taken unchanged from the block can be malformed; such a card must not
    // pretend to open anything.
    const QUrl url(*address, QUrl::StrictMode);
    // StrictMode makes an address with stray characters or bad escapes invalid. The throw happens
    // before any widget is created, so no partial card exists.
    if (!url.isValid() || url.isRelative()) throw BlockFieldError("dirección de video no válida");

    BoxLook look;
    look.fill = kVideoFill;
    look.border = kVideoBorder;
    look.borderWidth = 1;
    look.radius = Radii::card;
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("VideoCard"));
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new PlayBadge(box), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    const QString title = f.str("title", QStringLiteral("Video de YouTube"));
    MdStyle titleStyle;
    titleStyle.size = 16.5;
    titleStyle.weight = QFont::Bold;
    titleStyle.lineHeight = 1.35;
    texts->addWidget(new PlainText(title, titleStyle, box));
    const QString caption = f.str("caption");
    // For example, caption "Parte 1" gives "Parte 1 · Se abre en el navegador"; with no caption
    // only the browser line is shown.
    texts->addWidget(new PlainText(caption.isEmpty() ? kOpensInBrowser : caption + QStringLiteral(" · ") + kOpensInBrowser,
                                   small(Palette::secondaryGrey), box));
    row->addLayout(texts, 1);
    row->addWidget(new IconView(QStringLiteral("open_in_new"), 20, Palette::secondaryGrey, false, box), 0, Qt::AlignVCenter);
    box->column()->addLayout(row);
    // The address is copied into a QString so the tap closure carries its own copy of the address.
    const QString target = *address;
    // Unlike the link card, a video card that gets this far is always tappable, because its
    // address has passed the checks above.
    box->setOnTap([target, box] { openAddress(target, box); }, title);
    box->setToolTip(clipped(target, kMaxQuoted));
    box->setProperty("address", target);
    return box;
}

QWidget* readingCard(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    BoxLook look;
    look.fill = Palette::white;
    look.border = Palette::hairline;
    look.borderWidth = 1;
    look.radius = Radii::card;
    look.padding = QMargins(18, 16, 18, 16);
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("ReadingCard"));
    box->column()->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new IconView(QStringLiteral("menu_book"), 22, c.main, false, box), 0, Qt::AlignTop);
    QString title = f.str("title");
    // Any empty title, whether absent or given as empty, is shown as "Lectura".
    if (title.isEmpty()) title = QStringLiteral("Lectura");
    MdStyle titleStyle;
    titleStyle.size = 17;
    titleStyle.weight = QFont::Bold;
    titleStyle.lineHeight = 1.3;
    titleRow->addWidget(new PlainText(title, titleStyle, box), 1);
    if (f.has("minutes")) {
        // The minutes field is shown as given plus a unit, for example "12" becomes "12 min". It
        // is not checked as a number.
        auto* minutes = new PlainText(f.str("minutes") + QStringLiteral(" min"), small(Palette::secondaryGrey, QFont::Bold), box);
        minutes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        minutes->setObjectName(QStringLiteral("ReadingMinutes"));
        titleRow->addWidget(minutes, 0, Qt::AlignTop);
    }
    box->column()->addLayout(titleRow);

    const QString purpose = f.str("purpose");
    if (!purpose.isEmpty()) box->column()->addWidget(new PlainText(purpose, small(Palette::secondaryGrey, QFont::Normal, true), box));
    const QString content = f.str("content");
    if (!content.isEmpty()) {
        // The content is the only Markdown part of the card. Title, purpose and minutes stay plain
        // text.
        MdStyle s = MdStyle::body(15.5);
        s.lineHeight = 1.6;
        box->column()->addWidget(new MdText(content, s, box));
    }
    // No tap action is set, so the card takes no focus and its children keep their own mouse
    // handling.
    return box;
}

} // namespace corvessa::drawings
