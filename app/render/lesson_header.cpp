/*
 * Builds the lesson header as a vertical stack. First comes a top row with the lesson chip and,
 * when the lesson has no assets, a fixed-width note. Then come the title, an objective panel only
 * when there is an objective, and a wrapping row of tag chips only when headerTags returns any.
 * Chip is a self-painted rounded label whose size hint fits its text and whose paint elides the
 * text when the chip is squeezed. Every widget is parented to the header or to its panel or tag
 * holder, so the returned header carries the whole tree.
 */
#include "render/lesson_header.h"
#include "ui/accessibility.h"

#include "render/block_box.h"
#include "lesson/lesson_document.h"
#include "render/md_text.h"
#include "ui/flow_layout.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// Lays chips out left to right and wraps them onto further lines.
// A small rounded chip with one line of text.
class Chip : public QWidget {
public:
    // The Maximum horizontal policy lets the chip shrink below its text width but never grow past
    // it; its height is fixed.
    Chip(const QString& text, const QFont& font, const QColor& color, const QColor& fill, const QColor& border,
         QWidget* parent)
        : QWidget(parent), m_text(text), m_font(font), m_color(color), m_fill(fill), m_border(border) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setAccessibleName(text);
    }
    QString text() const { return m_text; }
    // Text advance plus the padding on both sides, plus one pixel for the border stroke; e.g. text
    // 100 px wide gives 125.
    QSize sizeHint() const override {
        const QFontMetrics fm(m_font);
        return {fm.horizontalAdvance(m_text) + 2 * kPadX + 1, fm.height() + 2 * kPadY};
    }
    // Leaves room for the padding and 24 px of elided text, so a narrow row can shrink the chip
    // down to that width.
    QSize minimumSizeHint() const override { return {2 * kPadX + 24, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel so the 1 px border falls on whole pixels and is not clipped at the
        // edges.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A fully transparent border draws no outline, as with the lesson chip.
        p.setPen(m_border.alpha() ? QPen(m_border, 1) : Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(r, Radii::chip, Radii::chip);
        p.setPen(m_color);
        p.setFont(m_font);
        const QRect inner = rect().adjusted(kPadX, 0, -kPadX, 0);
        // Text that does not fit the inner width ends in an ellipsis.
        p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, inner.width()));
    }

private:
    static constexpr int kPadX = 12;
    static constexpr int kPadY = 6;
    QString m_text;
    QFont m_font;
    QColor m_color;
    QColor m_fill;
    QColor m_border;
};

} // namespace

QString lessonChipText(const Lesson& lesson, const Course& course, const std::optional<QString>& moduleName) {
    // An absent or empty module name falls back to the course name; e.g. position 3 with no module
    // gives "Lección 3 · " followed by the course name.
    const QString place = moduleName && !moduleName->isEmpty() ? *moduleName : course.name;
    return QStringLiteral("Lección %1 · %2").arg(lesson.position).arg(place);
}

QWidget* buildLessonHeader(const Lesson& lesson, const Course& course, const AreaStyle& style,
                           const std::optional<QString>& moduleName, QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("LessonHeader"));
    auto* v = new QVBoxLayout(header);
    v->setContentsMargins(0, 8, 0, 4);
    v->setSpacing(14);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* chip = new Chip(lessonChipText(lesson, course, moduleName), fontPx(13, QFont::Bold), style.main, style.light,
                          Qt::transparent, header);
    chip->setObjectName(QStringLiteral("LessonChip"));
    // Stretch 1 with left alignment keeps the chip at the left and lets the note sit at the right
    // edge.
    top->addWidget(chip, 1, Qt::AlignLeft | Qt::AlignVCenter);
    if (!lesson.hasAssets) {
        MdStyle s;
        s.size = 12.5;
        s.weight = QFont::Bold;
        s.color = Palette::secondaryGrey;
        auto* none = new PlainText(QStringLiteral("Sin ilustraciones"), s, header);
        none->setObjectName(QStringLiteral("NoIllustrations"));
        none->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // Fixed to its natural width so the note never wraps; when room runs short, the chip
        // shrinks instead.
        none->setFixedWidth(none->sizeHint().width());
        none->setToolTip(QStringLiteral("Esta lección no tiene ilustraciones en el origen"));
        top->addWidget(none, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    v->addLayout(top);

    MdStyle titleStyle;
    titleStyle.size = 34;
    titleStyle.weight = QFont::Black;
    titleStyle.lineHeight = 1.18;
    titleStyle.letterSpacing = -0.6;
    auto* title = new MdText(lesson.title, titleStyle, header);
    title->setObjectName(QStringLiteral("LessonTitle"));
    access::makeReadable(title, 1);
    v->addWidget(title);

    if (!lesson.objective.isEmpty()) {
        // The panel is filled with the area's light colour, and its icon and caption use the
        // area's main colour.
        BoxLook look;
        look.fill = style.light;
        look.radius = Radii::card;
        look.padding = QMargins(16, 14, 18, 16);
        auto* panel = new BlockBox(look, header);
        panel->setObjectName(QStringLiteral("LessonObjective"));
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new IconView(QStringLiteral("flag"), 22, style.main, false, panel), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        MdStyle caption;
        caption.size = 12;
        caption.weight = QFont::Black;
        caption.letterSpacing = 1.0;
        caption.color = style.main;
        texts->addWidget(new PlainText(QStringLiteral("Qué vas a aprender"), caption, panel));
        texts->addWidget(new MdText(lesson.objective, MdStyle::body(16.5), panel));
        row->addLayout(texts, 1);
        panel->column()->addLayout(row);
        v->addWidget(panel);
    }

    const QStringList tags = headerTags(lesson.meta());
    // Tag chips wrap onto more lines when they do not fit the width.
    if (!tags.isEmpty()) {
        auto* holder = new QWidget(header);
        holder->setObjectName(QStringLiteral("LessonTags"));
        auto* flow = new FlowLayout(8, 8, holder);
        for (const QString& tag : tags)
            flow->addWidget(new Chip(tag, fontPx(12.5), Palette::secondaryGrey, Qt::transparent, Palette::hairline, holder));
        v->addWidget(holder);
    }
    return header;
}

} // namespace corvessa
