/*
 * Lays out and paints a formula made of MathBox trees. measure computes every box's size
 * recursively from font metrics and the spacing constants, and draw walks the same tree, placing
 * children by those sizes, so the two must agree case by case. The constructor measures each
 * top-level token once into m_sizes. centredFlow turns those sizes into wrapped, centred
 * rectangles for both heightForWidth and paintEvent, and each token is drawn at its rectangle's
 * top-left. The accessible description joins each token's mathText with spaces.
 */
#include "render/formula_view.h"

#include "app_theme.h"
#include "render/centred_flow.h"
#include "render/md_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace corvessa {

namespace {

constexpr qreal kTokenGap = 5;    // between top-level tokens
constexpr qreal kLineGap = 8;     // between wrapped lines
constexpr qreal kRowGap = 3;      // between the tokens of a nested row
constexpr qreal kRule = 1.4;      // fraction rule
constexpr qreal kRuleSpace = 2;   // above and below the rule
constexpr qreal kFracSide = 4;    // on each side of a fraction
constexpr qreal kLineHeight = 1.25;

// Sizes below 1 px are raised to 1, so a deeply shrunk box still gets a usable font.
QFont mathFont(qreal size) { return fontPx(std::max<qreal>(size, 1), QFont::DemiBold); }

// Where a superscript's exponent starts above its base (the box's top is the exponent's top
// when that is higher).
qreal supLift(const MathBox& box) { return 0.18 * box.size; }
// A subscript starts 0.32 × size below the box top: at size 20 that is 6.4 px, against a 3.6 px
// lift for a superscript.
qreal subDrop(const MathBox& box) { return 0.32 * box.size; }

void draw(QPainter& p, const MathBox& box, QPointF at);

} // namespace

// Text is its advance width by size × 1.25. Fraction, subscript and superscript read children [0]
// and [1]. For a fraction with a 10×15 numerator and a 20×15 denominator, the width is max(10, 20)
// + 2 × 4 = 28 and the height is 15 + 15 + 1.4 + 2 × 2 = 35.4.
QSizeF FormulaView::measure(const MathBox& box) {
    switch (box.kind) {
    case MathBox::Kind::Text: {
        const QFontMetricsF fm(mathFont(box.size));
        return {fm.horizontalAdvance(box.text), box.size * kLineHeight};
    }
    case MathBox::Kind::Row: {
        qreal w = 0, h = 0;
        for (std::size_t i = 0; i < box.children.size(); ++i) {
            const QSizeF s = measure(box.children[i]);
            // Gaps fall only between children: three children 10 wide give 10 + 13 + 13 = 36.
            w += s.width() + (i ? kRowGap : 0);
            h = std::max(h, s.height());
        }
        return {w, h};
    }
    case MathBox::Kind::Frac: {
        const QSizeF num = measure(box.children[0]);
        const QSizeF den = measure(box.children[1]);
        return {std::max(num.width(), den.width()) + 2 * kFracSide, num.height() + den.height() + kRule + 2 * kRuleSpace};
    }
    case MathBox::Kind::Sub: {
        const QSizeF base = measure(box.children[0]);
        const QSizeF idx = measure(box.children[1]);
        // The index hangs from subDrop, so it adds height only when it reaches below the base. At
        // size 20, a 25-tall base with a 15-tall index gives max(25, 6.4 + 15) = 25.
        return {base.width() + idx.width(), std::max(base.height(), subDrop(box) + idx.height())};
    }
    case MathBox::Kind::Sup: {
        const QSizeF base = measure(box.children[0]);
        const QSizeF exp = measure(box.children[1]);
        const qreal lift = supLift(box);
        // The base is pushed down by the lift. At size 20, a 25-tall base and a 15-tall exponent
        // give max(25 + 3.6, 15) = 28.6.
        return {base.width() + exp.width(), std::max(base.height() + lift, exp.height())};
    }
    }
    // Reached only for a kind outside the listed cases, which gets an empty size.
    return {};
}

namespace {

void draw(QPainter& p, const MathBox& box, QPointF at) {
    // Sizes are re-measured here rather than passed down, so placement follows exactly the same
    // arithmetic as measure.
    const QSizeF size = FormulaView::measure(box);
    switch (box.kind) {
    case MathBox::Kind::Text: {
        p.setFont(mathFont(box.size));
        p.setPen(Palette::ink);
        p.drawText(QRectF(at, size), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, box.text);
        return;
    }
    case MathBox::Kind::Row: {
        qreal x = at.x();
        for (const MathBox& child : box.children) {
            const QSizeF s = FormulaView::measure(child);
            // Each child is centred vertically within the row's height, the height of its tallest
            // child.
            draw(p, child, QPointF(x, at.y() + (size.height() - s.height()) / 2));
            x += s.width() + kRowGap;
        }
        return;
    }
    case MathBox::Kind::Frac: {
        const QSizeF num = FormulaView::measure(box.children[0]);
        const QSizeF den = FormulaView::measure(box.children[1]);
        // inner is the fraction's width without the side margins. Numerator and denominator are
        // each centred within it, and the rule spans all of it.
        const qreal inner = size.width() - 2 * kFracSide;
        draw(p, box.children[0], QPointF(at.x() + kFracSide + (inner - num.width()) / 2, at.y()));
        // The rule sits kRuleSpace under the numerator, and the denominator starts kRuleSpace
        // under the rule, which is the height measure added up.
        const qreal ruleTop = at.y() + num.height() + kRuleSpace;
        p.fillRect(QRectF(at.x() + kFracSide, ruleTop, inner, kRule), Palette::ink);
        draw(p, box.children[1], QPointF(at.x() + kFracSide + (inner - den.width()) / 2, ruleTop + kRule + kRuleSpace));
        return;
    }
    case MathBox::Kind::Sub: {
        const QSizeF base = FormulaView::measure(box.children[0]);
        draw(p, box.children[0], at);
        // The index starts at the base's right edge, subDrop below the box top.
        draw(p, box.children[1], QPointF(at.x() + base.width(), at.y() + subDrop(box)));
        return;
    }
    case MathBox::Kind::Sup: {
        const QSizeF base = FormulaView::measure(box.children[0]);
        // Tops aligned, then the exponent raised: the box starts at the exponent's top.
        draw(p, box.children[0], QPointF(at.x(), at.y() + supLift(box)));
        // The exponent takes the box top and the base is lowered by the lift, matching the
        // superscript height in measure.
        draw(p, box.children[1], QPointF(at.x() + base.width(), at.y()));
        return;
    }
    }
}

} // namespace

FormulaView::FormulaView(std::vector<MathBox> tokens, QWidget* parent) : QWidget(parent), m_tokens(std::move(tokens)) {
    setObjectName(QStringLiteral("FormulaView"));
    // Sizes are cached once, since the tokens do not change after construction.
    for (const MathBox& t : m_tokens) m_sizes.push_back(measure(t));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    QStringList text;
    for (const MathBox& t : m_tokens) text << mathText(t);
    setAccessibleName(QStringLiteral("Fórmula"));
    setAccessibleDescription(text.join(QLatin1Char(' ')));
}

int FormulaView::heightForWidth(int width) const {
    // The height is rounded up so the last wrapped line is never cut.
    return int(std::ceil(centredFlow(m_sizes, width, kTokenGap, kLineGap).height));
}

QSize FormulaView::sizeHint() const {
    qreal w = 0;
    // The preferred width puts every token on one line: widths plus gaps, less the trailing gap.
    // Widths 30 and 20 give 30 + 5 + 20 = 55, and no tokens give 0.
    for (const QSizeF& s : m_sizes) w += s.width() + kTokenGap;
    const int width = int(std::ceil(std::max<qreal>(0, w - kTokenGap)));
    return {width, heightForWidth(std::max(width, 1))};
}

// At the minimum 40 px width the tokens wrap as much as the flow allows, and the height is the
// height at that width.
QSize FormulaView::minimumSizeHint() const { return {40, heightForWidth(40)}; }

void FormulaView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const CentredFlow flow = centredFlow(m_sizes, width(), kTokenGap, kLineGap);
    // Token i is drawn at rectangle i of the flow computed for the current width.
    for (std::size_t i = 0; i < m_tokens.size(); ++i) draw(p, m_tokens[i], flow.rects[i].topLeft());
}

} // namespace corvessa
