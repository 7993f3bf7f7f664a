// Chart, timeline, mind map, formula and source comparison.
#include "app_theme.h"
#include "lesson/visual_fields.h"
#include "render/block_box.h"
#include "render/chart_view.h"
#include "render/formula_view.h"
#include "render/md_text.h"
#include "render/static_drawings.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace corvessa::drawings {

namespace {

// Timeline: dots 13 across, rail 2.5 wide, 16 between entries. Mind map: branch dots 8, child dots
// 5, children indented 28.
constexpr int kTimelineDot = 13;
constexpr qreal kTimelineRail = 2.5;
constexpr int kTimelineGap = 16;
constexpr int kBranchDot = 8;
constexpr int kChildDot = 5;
constexpr int kChildIndent = 28;

// A filled circle centred in a fixed box, on the first line of the text beside it.
class Dot : public QWidget {
public:
    Dot(int diameter, const QColor& color, int boxWidth, int boxHeight, QWidget* parent)
        : QWidget(parent), m_diameter(diameter), m_color(color) {
        // The caller fixes the box size; the dot is centred inside it, so the box height decides
        // where the dot sits.
        setFixedSize(boxWidth, boxHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // Example: a 5-wide dot in a 12 × 22 box is drawn at (3.5, 8.5).
        p.drawEllipse(QRectF((width() - m_diameter) / 2.0, (height() - m_diameter) / 2.0, m_diameter, m_diameter));
    }

private:
    int m_diameter;
    QColor m_color;
};

// The left edge of a timeline entry: its circle and, but for the last entry, the line running
// down to the next one (through the gap between entries).
class TimelineRail : public QWidget {
public:
    TimelineRail(const QColor& main, const QColor& light, bool last, QWidget* parent)
        : QWidget(parent), m_main(main), m_light(light), m_last(last) {
        // 25 wide: the 13-wide dot plus 12 of space before the entry's text.
        setFixedWidth(kTimelineDot + 12);
        // Expanding vertically, the rail fills its row's full height, including the text column's
        // bottom gap, so the line reaches the next entry's dot.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF dot(0, 3, kTimelineDot, kTimelineDot);
        // The rail runs from 3 below the dot (y 19, as the dot's bottom is 16) to the widget's
        // bottom; the last entry draws only its dot.
        if (!m_last)
            p.fillRect(QRectF(dot.center().x() - kTimelineRail / 2, dot.bottom() + 3, kTimelineRail, height() - dot.bottom() - 3),
                       m_light);
        p.setPen(Qt::NoPen);
        p.setBrush(m_main);
        // The dot is painted after the rail, so it sits on top of it.
        p.drawEllipse(dot);
    }

private:
    QColor m_main;
    QColor m_light;
    bool m_last;
};

// Small, heaviest-weight, letter-spaced style for labels; callers upper-case the text themselves
// before using it.
MdStyle smallCaps(const QColor& color) {
    MdStyle s;
    s.size = 12;
    s.weight = QFont::Black;
    s.letterSpacing = 1.0;
    s.color = color;
    return s;
}

// Bold title style over the body style at the given size (16.5 by default), with line height 1.35.
MdStyle boldTitle(qreal size = 16.5) {
    MdStyle s = MdStyle::body(size);
    s.weight = QFont::Bold;
    s.lineHeight = 1.35;
    return s;
}

// A white card with corners of 14 and a thin border of the area colour at 22 %.
BlockBox* areaCard(const QColor& main, QWidget* parent) {
    BoxLook look;
    look.fill = Palette::white;
    look.border = withAlpha(main, 0.22);
    look.borderWidth = 1;
    look.radius = 14;
    look.padding = QMargins(18, 16, 18, 16);
    return new BlockBox(look, parent);
}

// The centre of a mind map: a pill of the area colour with white heavy text.
class CentrePill : public QWidget {
public:
    CentrePill(const QString& text, const QColor& main, QWidget* parent) : QWidget(parent), m_text(text), m_main(main) {
        setObjectName(QStringLiteral("MindMapCentre"));
        setAccessibleName(text);
        setFont(fontPx(16, QFont::Black));
        // As wide as its text; a narrow card shrinks it and the text is cut with an ellipsis.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        // Example: text 100 wide gives a hint 136 across, 18 of padding each side, and font height
        // + 18 tall.
        return {fm.horizontalAdvance(m_text) + 36, fm.height() + 18};
    }
    // A minimum width of 60 lets a narrow card squeeze the pill below its text width; paintEvent
    // then cuts the text.
    QSize minimumSizeHint() const override { return {60, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_main);
        // A corner radius of half the height gives the pill its round ends.
        p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        p.setPen(Palette::white);
        p.drawText(rect().adjusted(18, 0, -18, 0), Qt::AlignCenter,
                   QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, width() - 36));
    }

private:
    QString m_text;
    QColor m_main;
};

// A dot and a text beside it, the dot centred on the text's first line.
QHBoxLayout* dotted(QWidget* parent, int diameter, const QColor& dotColor, QWidget* text, int firstLine) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The dot box is 12 wide and firstLine tall, aligned to the top so the dot lines up with the
    // text's first line.
    row->addWidget(new Dot(diameter, dotColor, 12, firstLine, parent), 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return row;
}

} // namespace

QWidget* chart(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const auto data = readChart(f.block());
    // Data that readChart cannot use shows the fallback view instead of an empty space.
    if (!data) return StaticBlock::fallback(f.block(), parent);
    BoxLook look;
    look.fill = Palette::white;
    look.border = Palette::hairline;
    look.borderWidth = 1;
    look.radius = Radii::card;
    auto* box = new BlockBox(look, parent);
    box->setObjectName(QStringLiteral("ChartBlock"));
    box->column()->setSpacing(12);
    if (!data->title.isEmpty()) box->column()->addWidget(new PlainText(data->title, boldTitle(), box));
    auto* bars = new ChartView(data->rows, c.main, c.light, box);
    // The chart title also serves as the bars' accessible name, so the chart can be identified
    // without seeing it.
    if (!data->title.isEmpty()) bars->setAccessibleName(data->title);
    box->column()->addWidget(bars);
    if (!data->source.isEmpty()) {
        MdStyle s;
        s.size = 12;
        s.color = Palette::faintGrey;
        box->column()->addWidget(new PlainText(data->source, s, box));
    }
    return box;
}

QWidget* timeline(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const TimelineData data = readTimeline(f.block());
    // With no title and no events nothing is drawn; a title with no events shows only the title.
    if (data.title.isEmpty() && data.events.empty()) return nullptr;
    QVBoxLayout* v = nullptr;
    QWidget* w = stack(parent, &v);
    w->setObjectName(QStringLiteral("TimelineBlock"));
    if (!data.title.isEmpty()) {
        v->addWidget(new PlainText(data.title, boldTitle(18), w));
        v->addSpacing(12);
    }
    for (std::size_t i = 0; i < data.events.size(); ++i) {
        const TimelineEvent& e = data.events[i];
        // last controls both the rail, which stops at the dot, and the gap, which is dropped after
        // the final entry.
        const bool last = i + 1 == data.events.size();
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(new TimelineRail(c.main, c.light, last, w));
        auto* texts = new QVBoxLayout;
        // The gap is the text column's bottom margin, so the expanding rail beside it covers it
        // too.
        texts->setContentsMargins(0, 0, 0, last ? 0 : kTimelineGap);
        texts->setSpacing(3);
        // The label is upper-cased and shown in the small heavy style above the title.
        if (!e.label.isEmpty()) texts->addWidget(new PlainText(e.label.toUpper(), smallCaps(c.main), w));
        if (!e.title.isEmpty()) texts->addWidget(new PlainText(e.title, boldTitle(16), w));
        if (!e.text.isEmpty()) texts->addWidget(new MdText(e.text, MdStyle::body(15.5).withLineHeight(1.55), w));
        // An event with no label, title or text still gets 19 of height, enough for the dot (3 +
        // 13) and some space after it.
        if (texts->count() == 0) texts->addSpacing(kTimelineDot + 6);
        row->addLayout(texts, 1);
        v->addLayout(row);
    }
    return w;
}

QWidget* mindmap(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const auto data = readMindMap(f.block());
    // A mind map that readMindMap cannot use shows the fallback view, as the chart does.
    if (!data) return StaticBlock::fallback(f.block(), parent);
    BlockBox* card = areaCard(c.main, parent);
    card->setObjectName(QStringLiteral("MindMapBlock"));
    QVBoxLayout* col = card->column();
    col->setSpacing(8);
    if (!data->center.isEmpty()) {
        // The centre pill is centred across the card, with 6 of extra space before the first
        // branch.
        col->addWidget(new CentrePill(data->center, c.main, card), 0, Qt::AlignHCenter);
        col->addSpacing(6);
    }
    const MdStyle branchStyle = boldTitle(16);
    MdStyle childStyle = MdStyle::body(15);
    childStyle.color = Palette::secondaryGrey;
    childStyle.lineHeight = 1.45;
    for (const MindBranch& b : data->branches) {
        // The dot box height comes from the branch style; with size 16 at line height 1.35 that is
        // 21.6, rounded to 22, so the dot centres on the label's first line.
        col->addLayout(dotted(card, kBranchDot, c.main, new PlainText(b.label, branchStyle, card),
                              int(std::round(branchStyle.size * branchStyle.lineHeight))));
        for (const QString& child : b.children) {
            // Children use the lighter dot at 55 % and their own style; with size 15 at line
            // height 1.45 the box is 21.75, rounded to 22.
            QHBoxLayout* row = dotted(card, kChildDot, withAlpha(c.main, 0.55), new PlainText(child, childStyle, card),
                                      int(std::round(childStyle.size * childStyle.lineHeight)));
            // The 28 left margin puts each child under its branch, shifted right of the branch
            // dot.
            row->setContentsMargins(kChildIndent, 0, 0, 0);
            col->addLayout(row);
        }
    }
    return card;
}

QWidget* formula(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    // Not const, so the tokens can be moved into the view below.
    auto data = readFormula(f.block());
    if (!data) return StaticBlock::fallback(f.block(), parent);
    BlockBox* card = areaCard(c.main, parent);
    card->setObjectName(QStringLiteral("FormulaBlock"));
    card->column()->setSpacing(12);
    if (!data->title.isEmpty()) card->column()->addWidget(new PlainText(data->title, boldTitle(), card));
    // The tokens are moved into the view; data is not read for tokens again, only for the caption.
    card->column()->addWidget(new FormulaView(std::move(data->tokens), card));
    if (!data->caption.isEmpty()) {
        MdStyle s = MdStyle::body(14.5);
        s.color = Palette::secondaryGrey;
        s.lineHeight = 1.5;
        card->column()->addWidget(new PlainText(data->caption, s, card));
    }
    return card;
}

QWidget* sourceCompare(const BlockFields& f, const BlockColors& c, QWidget* parent) {
    const auto data = readSourceCompare(f.block());
    // Unlike chart, mind map and formula, unusable data draws nothing rather than the fallback
    // view.
    if (!data) return nullptr;
    BoxLook look;
    look.fill = c.light;
    look.radius = 16;
    look.padding = QMargins(18, 16, 18, 18);
    auto* panel = new BlockBox(look, parent);
    panel->setObjectName(QStringLiteral("SourceCompareBlock"));
    QVBoxLayout* col = panel->column();
    col->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    // The icon is aligned to the top, so it stays beside the first line when the title wraps.
    head->addWidget(new IconView(QStringLiteral("compare_arrows"), 22, c.main, false, panel), 0, Qt::AlignTop);
    head->addWidget(new PlainText(data->title, boldTitle().withColor(c.main), panel), 1);
    col->addLayout(head);
    if (!data->prompt.isEmpty()) col->addWidget(new MdText(data->prompt, MdStyle::body(16), panel));
    // One white bordered card per source, in the order the sources were read.
    for (const SourceEntry& s : data->sources) {
        BoxLook cardLook;
        cardLook.fill = Palette::white;
        cardLook.border = Palette::hairline;
        cardLook.borderWidth = 1;
        cardLook.radius = Radii::button;
        cardLook.padding = QMargins(14, 12, 14, 12);
        auto* card = new BlockBox(cardLook, panel);
        card->setObjectName(QStringLiteral("SourceCard"));
        card->column()->setSpacing(4);
        if (!s.label.isEmpty()) card->column()->addWidget(new PlainText(s.label.toUpper(), smallCaps(c.main), card));
        // The source text is added even when the label is empty, so every card has at least its
        // text.
        card->column()->addWidget(new MdText(s.text, MdStyle::body(15.5).withLineHeight(1.55), card));
        col->addWidget(card);
    }
    if (!data->caption.isEmpty())
        col->addWidget(new MdText(data->caption, MdStyle::body(14.5).withItalic().withColor(Palette::secondaryGrey), panel));
    return panel;
}

} // namespace corvessa::drawings
