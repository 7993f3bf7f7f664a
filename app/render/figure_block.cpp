/*
 * Builds a figure as one vertical column: the picture or a placeholder, then an optional caption
 * and an optional credit line. A source that assetPath cannot resolve gets the placeholder at
 * once. A resolved source starts a FittedPicture; if its settled signal reports the file was not
 * found, the placeholder replaces it in the same slot, so the caption and credit keep their place
 * below. isSettled turns true once the placeholder exists or the picture reports itself settled.
 */
#include "render/figure_block.h"

#include "app_theme.h"
#include "lesson/visual_fields.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "ui/fitted_picture.h"
#include "ui/icon.h"

#include <QVBoxLayout>

namespace corvessa {

namespace {

const QColor kPlaceholderBorder(0xE3, 0xE0, 0xD8);
// The widest a lesson item is drawn: pictures are never decoded larger than that.
constexpr int kMaxItemWidth = 790;

// The missing-picture sentence is both shown and used as the accessible name, and the alt text is
// the description. The alt is also shown under the sentence when it is not empty.
QWidget* placeholderBox(const QString& alt, const QColor& main, QWidget* parent) {
    BoxLook look;
    look.border = kPlaceholderBorder;
    look.borderWidth = 1.5;
    look.radius = FigureBlock::pictureRadius;
    look.padding = QMargins(20, 26, 20, 26);
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("FigurePlaceholder"));
    box->setAccessibleName(QString::fromUtf8(FigureBlock::missingText));
    box->setAccessibleDescription(alt);
    QVBoxLayout* column = box->column();
    column->setSpacing(6);
    column->addWidget(new IconView(QStringLiteral("image"), 34, withAlpha(main, 0.55), false, box), 0, Qt::AlignHCenter);
    MdStyle sentence;
    sentence.size = 13;
    sentence.weight = QFont::Bold;
    sentence.color = withAlpha(main, 0.8);
    sentence.alignment = Qt::AlignHCenter;
    column->addWidget(new PlainText(QString::fromUtf8(FigureBlock::missingText), sentence, box));
    if (!alt.isEmpty()) {
        MdStyle altStyle;
        altStyle.size = 14;
        altStyle.color = Palette::secondaryGrey;
        altStyle.lineHeight = 1.45;
        altStyle.alignment = Qt::AlignHCenter;
        column->addWidget(new PlainText(alt, altStyle, box));
    }
    return box;
}

} // namespace

FigureBlock::FigureBlock(const QString& src, const QString& alt, const QString& caption,
                         const std::optional<QString>& credit, const QColor& main, QWidget* parent)
    : QWidget(parent), m_alt(alt), m_main(main), m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("FigureBlock"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    // The picture is filled to the width and capped at maxPictureHeight tall and kMaxItemWidth
    // wide, with rounded corners matching the placeholder's.
    if (const auto path = assetPath(src)) {
        m_picture = new FittedPicture(*path, FittedPicture::Mode::FillWidth, maxPictureHeight, kMaxItemWidth,
                                      pictureRadius, this);
        m_picture->setAccessibleName(QStringLiteral("Ilustración"));
        m_picture->setAccessibleDescription(alt);
        m_column->addWidget(m_picture);
        // The picture can settle after construction, so a missing file is handled here rather than
        // when the widget is built.
        connect(m_picture, &FittedPicture::settled, this, [this](bool found) {
            if (!found) showPlaceholder();
        });
    } else {
        showPlaceholder();
    }
    if (!caption.isEmpty()) {
        auto* text = new MdText(caption, MdStyle::body(15).withItalic().withColor(Palette::secondaryGrey).withLineHeight(1.5), this);
        text->setObjectName(QStringLiteral("FigureCaption"));
        m_column->addWidget(text);
    }
    // A credit that is present but empty draws nothing, the same as no credit.
    if (credit && !credit->isEmpty()) {
        MdStyle small;
        small.size = 12;
        small.color = Palette::faintGrey;
        auto* line = new PlainText(*credit, small, this);
        line->setObjectName(QStringLiteral("FigureCredit"));
        m_column->addWidget(line);
    }
}

bool FigureBlock::isSettled() const { return m_placeholder || (m_picture && m_picture->isSettled()); }

// When a picture is in the column, the placeholder takes its exact slot, and the picture is
// released with deleteLater because this can run from the picture's own signal. Otherwise it goes
// first, before any caption or credit.
void FigureBlock::showPlaceholder() {
    m_placeholder = placeholderBox(m_alt, m_main, this);
    if (m_picture) {
        m_column->replaceWidget(m_picture, m_placeholder);
        m_picture->deleteLater();
        // Clearing the pointer makes picture() return nullptr, and isSettled then rests on the
        // placeholder.
        m_picture = nullptr;
    } else {
        m_column->insertWidget(0, m_placeholder);
    }
}

} // namespace corvessa
