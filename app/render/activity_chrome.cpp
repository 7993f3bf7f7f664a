/*
 * Provides the drawing and layout pieces that all activities share. ActivityShell, Box, the
 * feedback boxes and every painted button draw their rounded shapes through paintRoundedBox, which
 * keeps borders inside the widget's rectangle. WrapText lays plain text out with QTextLayout,
 * caching one height per width. makeText and makePrompt build markup text through MdText instead.
 * SelfChip and CategoryChip hold a LookAnimator that blends between two Look colour sets while a
 * QVariantAnimation runs, and their paint events read current() on each repaint. report forwards a
 * verdict to the lesson run only while that run still exists.
 */
#include "render/activity_chrome.h"
#include "ui/bring_into_view.h"
#include "ui/accessibility.h"

#include "app_theme.h"
#include "lesson/activity_rules.h"
#include "lesson/lesson_run.h"
#include "render/md_text.h"
#include "ui/icon.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

namespace corvessa {

namespace {

// The pen is centred on the path, so the box is inset by half the border width to keep the stroke
// inside r, and the radius shrinks by the same amount to keep the curve concentric. Example: width
// 2 and radius 16 give an inset of 1 and a radius of 15. A fully transparent border gets no pen
// and no inset.
void paintRoundedBox(QPainter& p, const QRectF& r, qreal radius, const QColor& fill, const QColor& border,
                     qreal borderWidth) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = border.alpha() > 0 ? borderWidth / 2.0 : 0.0;
    const QRectF box = r.adjusted(inset, inset, -inset, -inset);
    p.setPen(border.alpha() > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(box, std::max(0.0, radius - inset), std::max(0.0, radius - inset));
}

} // namespace

// The child goes into the column as its only widget, and this reparents it to the shell.
ActivityShell::ActivityShell(QWidget* child, const QColor& frame, QWidget* parent)
    : QWidget(parent), m_child(child), m_frame(frame) {
    setObjectName(QStringLiteral("ActivityShell"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(0);
    column->addWidget(child);
    // Not Fixed: a fixed policy caps the height at the size hint's, which is measured with every
    // text on one line, and wrapped prompts would be cut.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Fills the whole widget: a white body with a 2-pixel border in the frame colour, radius 16.
void ActivityShell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintRoundedBox(p, rect(), 16, Palette::white, m_frame, 2.0);
}

namespace activities {

// ---- WrapText --------------------------------------------------------------------------------

namespace {

// Lays the text out at a width; returns the height and the widest line.
QSizeF layoutText(QTextLayout& layout, qreal width, qreal lineHeight, const QFontMetricsF& fm) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0, widest = 0;
    // Each line takes a fixed step of the font's line spacing times the factor and is centred
    // vertically in that step. Example: spacing 20 and factor 1.45 give a step of 29, so a
    // 20-pixel line sits 4.5 pixels down. The returned height is the line count times the step.
    const qreal step = fm.lineSpacing() * lineHeight;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + (step - line.height()) / 2.0));
        y += step;
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, y};
}

// QTextLayout breaks lines at QChar::LineSeparator. CRLF is folded first; otherwise the remaining
// carriage return would stay in the text in front of the break.
QString layoutString(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

} // namespace

WrapText::WrapText(const QString& text, const QFont& f, const QColor& colour, QWidget* parent)
    : QWidget(parent), m_text(text), m_colour(colour) {
    setFont(f);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

void WrapText::setText(const QString& text) {
    // Equal text returns at once, which keeps the cached height and avoids a relayout.
    if (text == m_text) return;
    m_text = text;
    // The height depends on the text, so the cached width is reset to -1, a value no real width
    // matches.
    m_cachedWidth = -1;
    setAccessibleName(text);
    updateGeometry();
    update();
}

// Colour has no effect on size, so a repaint is enough.
void WrapText::setColour(const QColor& colour) {
    m_colour = colour;
    update();
}

void WrapText::setAlignment(Qt::Alignment a) {
    m_align = a;
    update();
}

// The factor changes every line's step and therefore the height, so the cache is dropped and the
// layout asked again.
void WrapText::setLineHeight(qreal factor) {
    m_lineHeight = factor;
    m_cachedWidth = -1;
    updateGeometry();
}

int WrapText::heightForWidth(int width) const {
    // Only the last width asked for is cached; the mutable members let this const method store it.
    // A zero or negative width is laid out as 1.
    if (width == m_cachedWidth) return m_cachedHeight;
    QTextLayout layout(layoutString(m_text), font());
    const QSizeF s = layoutText(layout, std::max(1, width), m_lineHeight, QFontMetricsF(font()));
    m_cachedWidth = width;
    m_cachedHeight = int(std::ceil(s.height()));
    return m_cachedHeight;
}

QSize WrapText::sizeHint() const {
    QTextLayout layout(layoutString(m_text), font());
    // A width of one million stops wrapping in practice, so the hint is the text on its natural
    // lines (explicit breaks only). The widest line is rounded up and one pixel is added.
    const QSizeF s = layoutText(layout, 1e6, m_lineHeight, QFontMetricsF(font()));
    return {int(std::ceil(s.width())) + 1, int(std::ceil(s.height()))};
}

QSize WrapText::minimumSizeHint() const {
    const QFontMetricsF fm(font());
    // The minimum is four average characters wide, or the whole text if that is narrower, and one
    // line tall. Example: an average width of 7 gives 28 pixels.
    return {std::min(sizeHint().width(), int(fm.averageCharWidth() * 4)), int(std::ceil(fm.lineSpacing() * m_lineHeight))};
}

void WrapText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(m_colour);
    QTextLayout layout(layoutString(m_text), font());
    const QFontMetricsF fm(font());
    // The layout is redone at the current width on each paint. Vertical centring applies only with
    // AlignVCenter; otherwise text starts at the top.
    const QSizeF s = layoutText(layout, width(), m_lineHeight, fm);
    qreal y = 0;
    if (m_align & Qt::AlignVCenter) y = (height() - s.height()) / 2.0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal x = 0;
        // Each line is aligned on its own natural width, so centred text stays centred line by
        // line.
        if (m_align & Qt::AlignHCenter) x = (width() - line.naturalTextWidth()) / 2.0;
        else if (m_align & Qt::AlignRight) x = width() - line.naturalTextWidth();
        line.draw(&p, QPointF(x, y));
    }
}

void WrapText::changeEvent(QEvent* e) {
    // New font metrics change every line height, so the cached height no longer holds.
    if (e->type() == QEvent::FontChange) {
        m_cachedWidth = -1;
        updateGeometry();
    }
    QWidget::changeEvent(e);
}

QWidget* makeText(const QString& text, const QFont& f, const QColor& colour, QWidget* parent) {
    MdStyle style;
    // Only size, weight, italic and colour pass from the font to MdStyle; the line height is
    // always 1.45.
    style.size = f.pixelSize();
    style.weight = f.weight();
    style.italic = f.italic();
    style.color = colour;
    style.lineHeight = 1.45;
    auto* view = new MdText(text, style, parent);
    // The view's own minimum height is measured at whatever width it has at that moment (100
    // pixels before the first layout) and then kept by the layouts, which leaves the column far
    // taller than its content. One line is the honest minimum; the height for the real width
    // comes from heightForWidth.
    view->setMinimumHeight(int(std::ceil(style.size * style.lineHeight)));
    return view;
}

QWidget* makePrompt(const QString& text, QWidget* parent) {
    // Every prompt uses 17 pixels, semibold, in the ink colour.
    return makeText(text, TextStyles::font(17, QFont::DemiBold), Palette::ink, parent);
}

// ---- Labels -------------------------------------------------------------------------------------

namespace {
QFont labelFont() {
    QFont f = TextStyles::font(11, QFont::ExtraBold);
    // Adds 1.1 pixels between letters on top of the 11-pixel extra-bold font.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return f;
}
} // namespace

Label::Label(const QString& text, const QColor& colour, QWidget* parent)
    : WrapText(text.toUpper(), labelFont(), colour, parent) {
    setObjectName(QStringLiteral("ActivityLabel"));
}

Label* labelWordsearch(const QString& text, const QColor& colour, QWidget* parent) {
    return new Label(text.isEmpty() ? QStringLiteral("Sopa de letras") : text, colour, parent);
}

void addLabel(QVBoxLayout* column, Label* label) {
    column->addWidget(label);
    // The 10-pixel gap is part of addLabel, so callers add no spacing of their own under a label.
    column->addSpacing(10);
}

// ---- Boxes --------------------------------------------------------------------------------------

Box::Box(const QColor& fill, const QColor& border, qreal borderWidth, qreal radius, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_border(border), m_borderWidth(borderWidth), m_radius(radius) {}

void Box::setColours(const QColor& fill, const QColor& border) {
    m_fill = fill;
    m_border = border;
    update();
}

void Box::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintRoundedBox(p, rect(), m_radius, m_fill, m_border, m_borderWidth);
}

namespace {

QColor verdictColour(bool correct) { return correct ? Palette::green : Palette::red; }

// The icon sits in its own column with a stretch below it, so it stays level with the first line
// when the text next to it wraps. Callers add the text part to the returned row after the icon.
// The margin applies at the sides; the top and bottom are always 12.
QHBoxLayout* verdictRow(Box* box, bool correct, int margin) {
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(margin, 12, margin, 12);
    row->setSpacing(10);
    auto* icon = new IconView(correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18,
                              verdictColour(correct), false, box);
    auto* iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, 1, 0, 0);
    iconColumn->addWidget(icon);
    iconColumn->addStretch();
    row->addLayout(iconColumn);
    return row;
}

} // namespace

Feedback::Feedback(bool correct, const QString& explanation, const QString& message, QWidget* parent)
    : Box(withAlpha(verdictColour(correct), 0.07), Qt::transparent, 0, 11, parent), m_correct(correct) {
    setObjectName(QStringLiteral("ActivityFeedback"));
    setProperty("focusRadius", 11);
    // A non-empty message wins; otherwise the title follows the verdict.
    m_title = !message.isEmpty() ? message : correct ? QStringLiteral("¡Correcto!") : QStringLiteral("Todavía no");
    auto* row = verdictRow(this, correct, 14);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(new WrapText(m_title, TextStyles::font(15, QFont::Bold), verdictColour(correct), this));
    if (!explanation.isEmpty()) text->addWidget(makeText(explanation, TextStyles::font(15), Palette::ink, this));
    row->addLayout(text, 1);
    // TabFocus makes the box reachable by the Tab key but not by clicking.
    setFocusPolicy(Qt::TabFocus);
    access::setRole(this, QAccessible::StaticText);
    // Screen readers hear the title and, when an explanation exists, its spoken form after a
    // space.
    setAccessibleName(explanation.isEmpty() ? m_title : m_title + QStringLiteral(" ") + access::spoken(explanation));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

FeedbackLite::FeedbackLite(bool success, const QString& text, QWidget* parent)
    : Box(withAlpha(verdictColour(success), 0.07), Qt::transparent, 0, 10, parent), m_success(success) {
    setObjectName(QStringLiteral("ActivityFeedback"));
    setProperty("focusRadius", 10);
    auto* row = verdictRow(this, success, 14);
    // Unlike Feedback there is no title column; the text takes all the stretch beside the icon.
    row->addWidget(makeText(text, TextStyles::font(15), Palette::ink, this), 1);
    setFocusPolicy(Qt::TabFocus);
    access::setRole(this, QAccessible::StaticText);
    setAccessibleName(access::spoken(text));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void addFeedback(QVBoxLayout* column, QWidget* feedback, QWidget* activity, int gap) {
    column->addSpacing(gap);
    column->addWidget(feedback);
    // A widget added to an already visible parent stays hidden until it is shown, so the feedback
    // is shown explicitly whenever the activity is on screen.
    if (activity && activity->isVisible()) feedback->show();
    QWidget* focused = QApplication::focusWidget();
    // Focus moves only when it was on the activity or inside it, so a check made elsewhere does
    // not take the focus away.
    if (focused && activity && (focused == activity || activity->isAncestorOf(focused)))
        feedback->setFocus(Qt::OtherFocusReason);
    // Checked near the bottom of the window, the verdict would otherwise appear out of sight.
    bringIntoView(feedback);
}

// ---- Buttons ------------------------------------------------------------------------------------

CheckButton::CheckButton(const QColor& accent, QWidget* parent) : PaintedButton(parent), m_accent(accent) {
    setText(QStringLiteral("Comprobar"));
    setObjectName(QStringLiteral("CheckButton"));
    setFont(TextStyles::font(15, QFont::Bold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CheckButton::sizeHint() const {
    const QFontMetrics fm(font());
    // The width is the text plus 44 pixels of padding, and the height is fixed at 44. Example:
    // text 90 pixels wide gives 134 by 44.
    return {fm.horizontalAdvance(text()) + 44, 44};
}

void CheckButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool on = isEnabled();
    QColor fill = on ? m_accent : Palette::hairline;
    // When pressed, the enabled fill is drawn darker by a factor of 115; a disabled button stays
    // hairline with grey text.
    if (on && isDown()) fill = fill.darker(115);
    paintRoundedBox(p, rect(), 12, fill, Qt::transparent, 0);
    p.setPen(on ? Palette::white : Palette::secondaryGrey);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

QVBoxLayout* activityColumn(QWidget* activity) {
    auto* column = new QVBoxLayout(activity);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

void addCheckButton(QVBoxLayout* column, CheckButton* button) {
    // The 12-pixel gap above the button belongs to this helper, like the gap in addLabel.
    column->addSpacing(12);
    column->addWidget(button, 0, Qt::AlignLeft);
}

// ---- Looks --------------------------------------------------------------------------------------

namespace {
QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Each channel, alpha included, moves linearly from a to b in floats. Example: white to black
    // at t 0.5 gives mid grey.
    auto lerp = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}
} // namespace

Look blend(const Look& from, const Look& to, qreal t) {
    // At t of 1 or more the target is returned as it is, so a finished change equals it exactly
    // with no rounding in the blend.
    if (t >= 1.0) return to;
    return {mix(from.fill, to.fill, t), mix(from.border, to.border, t), mix(from.fore, to.fore, t),
            mix(from.accent, to.accent, t), mix(from.accentFore, to.accentFore, t)};
}

LookAnimator::LookAnimator(QWidget* owner, int durationMs)
    : QObject(owner), m_owner(owner), m_animation(new QVariantAnimation(this)) {
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_t = v.toDouble();
        m_owner->update();
    });
}

void LookAnimator::set(const Look& look, bool animate) {
    // Setting the same look again once a change has finished does nothing, so repeated calls cause
    // no flicker.
    if (look == m_target && m_t >= 1.0) return;
    // Starting from current() means that interrupting a change carries on from the colours on
    // screen, without a jump.
    m_from = current();
    m_target = look;
    m_animation->stop();
    // A hidden owner takes the new look at once, since no one would see the change.
    if (animate && m_owner->isVisible()) {
        m_t = 0.0;
        m_animation->start();
    } else {
        m_t = 1.0;
    }
    m_owner->update();
}

Look LookAnimator::current() const { return blend(m_from, m_target, m_t); }

// ---- SelfChip -----------------------------------------------------------------------------------

SelfChip::SelfChip(const QString& label, const QString& icon, const QColor& colour, QWidget* parent)
    : PaintedButton(parent), m_label(label), m_icon(icon), m_colour(colour), m_look(new LookAnimator(this)) {
    setText(label);
    setCheckable(true);
    setFont(TextStyles::font(15, QFont::Bold));
    setObjectName(QStringLiteral("SelfChip"));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The first look is set without animation, so the chip does not fade in from empty colours.
    m_look->set({Palette::white, Palette::hairline, Palette::secondaryGrey, {}, {}}, false);
}

void SelfChip::setSelected(bool on) {
    // Only this method changes the selection; nextCheckState is empty, so a click alone does not
    // toggle the chip.
    m_selected = on;
    setChecked(on);
    if (on)
        m_look->set({withAlpha(m_colour, 0.09), m_colour, m_colour, {}, {}});
    else
        m_look->set({Palette::white, Palette::hairline, Palette::secondaryGrey, {}, {}});
}

QSize SelfChip::sizeHint() const {
    const QFontMetrics fm(font());
    // The width is a 17-pixel icon, an 8-pixel gap, the label, and 32 pixels of padding; the
    // height is 46.
    return {fm.horizontalAdvance(m_label) + 17 + 8 + 32, 46};
}

void SelfChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Look look = m_look->current();
    paintRoundedBox(p, rect(), 11, look.fill, look.border, 1.4);
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(m_label);
    // The icon and the label are centred together as one group. Example: width 200 and label 60
    // give a total of 85, so x is 57 and the label starts 25 pixels further along.
    const int total = 17 + 8 + textWidth;
    const int x = (width() - total) / 2;
    p.drawPixmap(x, (height() - 17) / 2, icons::pixmap(m_icon, 17, look.fore, false, devicePixelRatioF()));
    p.setPen(look.fore);
    p.setFont(font());
    p.drawText(QRect(x + 25, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

// ---- CategoryChip ---------------------------------------------------------------------------------------

CategoryChip::CategoryChip(const QString& text, const QFont& f, QWidget* parent)
    : PaintedButton(parent), m_text(text), m_font(f), m_look(new LookAnimator(this)) {
    setText(text);
    setCheckable(true);
    setFont(f);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CategoryChip::setLook(const Look& look, bool animate) { m_look->set(look, animate); }

QSize CategoryChip::sizeHint() const {
    const QFontMetrics fm(m_font);
    // The width is the text plus 28 pixels, and the height is the font height plus 14.
    return {fm.horizontalAdvance(m_text) + 28, fm.height() + 14};
}

void CategoryChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Look look = m_look->current();
    // Radius 20, or half the height for shorter chips, so that the ends stay fully round.
    const qreal radius = std::min(20.0, height() / 2.0);
    paintRoundedBox(p, rect(), radius, look.fill, look.border, 1.4);
    p.setPen(look.fore);
    p.setFont(m_font);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

// ---- IconButton ---------------------------------------------------------------------------------

IconButton::IconButton(const QString& icon, const QColor& colour, int size, QWidget* parent)
    : PaintedButton(parent), m_icon(icon), m_colour(colour), m_size(size) {
    setFixedSize(size, size);
    // The focus ring radius is half the size, which matches the round shape.
    setProperty("focusRadius", size / 2);
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isEnabled();
    // The circle behind the icon appears only on hover (8 % of the colour) or press (16 %), never
    // when disabled.
    if (on && (isDown() || underMouse())) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_colour, isDown() ? 0.16 : 0.08));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // The glyph is two-thirds of the button and centred. Example: size 34 gives a 22-pixel glyph
    // placed 6 pixels in.
    const int glyph = m_size * 2 / 3;
    const QColor colour = on ? m_colour : withAlpha(Palette::faintGrey, 0.6);
    p.drawPixmap((m_size - glyph) / 2, (m_size - glyph) / 2, icons::pixmap(m_icon, glyph, colour, false, devicePixelRatioF()));
}

void report(const QPointer<LessonRun>& run, int blockIndex, bool correct) {
    // The QPointer is null once the LessonRun is destroyed, so a result that arrives after that is
    // dropped.
    if (run) run->report(blockIndex, ActivityResult{correct});
}

} // namespace activities
} // namespace corvessa
