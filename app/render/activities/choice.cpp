/*
 * Builds two lesson activities: a multiple-choice question drawn as painted rows, and a reveal
 * card whose answer stays hidden until a button is pressed. ChoiceRow and RevealButton paint
 * themselves. A row's colours come from rowColours, pass through a LookAnimator, and are read back
 * by paintEvent. ChoiceActivity makes one row per option; on a pick it restyles every row, updates
 * their accessible names and checked state, appends feedback and reports to the LessonRun.
 * RevealActivity swaps its button for the answer box and two self-assessment chips, and each chip
 * press reports to the LessonRun.
 */
#include "render/activities/choice.h"
#include "ui/accessibility.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"
#include "ui/icon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace corvessa {

using namespace activities;
using activity::RowLook;

namespace activities {

namespace {

// Correct and Wrong ignore the accent and use fixed green or red, with a solid badge and a white
// letter. Selected and Neutral tint with the accent and differ only in their fill and border.
Look rowColours(RowLook look, const QColor& accent) {
    switch (look) {
    case RowLook::Correct: return {withAlpha(Palette::green, 0.08), Palette::green, Palette::ink, Palette::green, Qt::white};
    case RowLook::Wrong: return {withAlpha(Palette::red, 0.07), Palette::red, Palette::ink, Palette::red, Qt::white};
    case RowLook::Selected: return {withAlpha(accent, 0.08), accent, Palette::ink, withAlpha(accent, 0.12), accent};
    case RowLook::Neutral: break;
    }
    return {Qt::white, Palette::hairline, Palette::ink, withAlpha(accent, 0.12), accent};
}

// The badge diameter in pixels. The layout spacing and the painted circle both use it, so the two
// stay aligned.
constexpr int badge = 26;

} // namespace

ChoiceRow::ChoiceRow(int row, const QString& text, const QColor& accent, QWidget* parent)
    : PaintedButton(parent), m_letter(activity::optionLetter(row)), m_accent(accent), m_look(new LookAnimator(this)) {
    setText(text);
    setObjectName(QStringLiteral("ChoiceRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 11, 14, 11);
    layout->setSpacing(12);
    // The reserved width equals the badge plus a 12 px gap, so the label starts just past the
    // circle painted at x = 12.
    layout->addSpacing(badge + 12); // a box layout puts no spacing next to a spacer
    auto* label = new WrapText(text, TextStyles::font(15), Palette::ink, this);
    label->setLineHeight(1.2);
    // The label lets mouse events through, so a click anywhere on the row reaches the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The minimum height keeps a one-line row at least as tall as the badge.
    label->setMinimumHeight(badge);
    label->setAlignment(Qt::AlignVCenter);
    layout->addWidget(label, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(m_letter + QStringLiteral(". ") + text);
    // No animation for the first look, which is applied at construction.
    m_look->set(rowColours(RowLook::Neutral, accent), false);
}

void ChoiceRow::setRowLook(RowLook look, bool animate) {
    m_rowLook = look;
    // The look is kept in m_rowLook, and the animator is handed the colours for it.
    m_look->set(rowColours(look, m_accent), animate);
}

void ChoiceRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = m_look->current();
    // The rectangle is inset by half the 1.6 pen width so the border stroke is not clipped at the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.8, 0.8, -0.8, -0.8);
    p.setPen(QPen(look.border, 1.6));
    p.setBrush(look.fill);
    p.drawRoundedRect(r, 12, 12);
    // The badge is centred vertically at x = 12, which matches the layout's left margin.
    const QRectF circle(12, (height() - badge) / 2.0, badge, badge);
    p.setPen(Qt::NoPen);
    p.setBrush(look.accent);
    p.drawEllipse(circle);
    p.setPen(look.accentFore);
    p.setFont(TextStyles::font(13, QFont::Bold));
    p.drawText(circle, Qt::AlignCenter, m_letter);
}

RevealButton::RevealButton(const QColor& accent, QWidget* parent) : PaintedButton(parent), m_accent(accent) {
    setText(QStringLiteral("Piénsalo y destapa la respuesta"));
    setObjectName(QStringLiteral("RevealButton"));
    setFont(TextStyles::font(15, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize RevealButton::sizeHint() const {
    // The width covers the 20 px icon, an 8 px gap, the text and 40 px of padding; the height is a
    // fixed 48.
    return {QFontMetrics(font()).horizontalAdvance(text()) + 20 + 8 + 40, 48};
}

void RevealButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(m_accent, 0.45), 1.4));
    p.setBrush(isDown() ? withAlpha(m_accent, 0.10) : underMouse() ? withAlpha(m_accent, 0.05)
                                                                              : QColor(Qt::transparent));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 12, 12);
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(text());
    const int total = 20 + 8 + textWidth;
    // The icon and text are centred as one group but never start closer than 12 px to the left
    // edge. For example, width 300 with total 228 gives x = 36.
    const int x = std::max(12, (width() - total) / 2);
    p.drawPixmap(x, (height() - 20) / 2, icons::pixmap(QStringLiteral("visibility"), 20, m_accent, false, devicePixelRatioF()));
    p.setPen(m_accent);
    p.setFont(font());
    // The text starts 28 px after x, which is the icon plus the gap. It is elided to leave 8 px on
    // the right when the button is narrower than the group.
    p.drawText(QRect(x + 28, 0, width() - x - 28 - 8, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(text(), Qt::ElideRight, width() - x - 36));
}

} // namespace activities

// ---- ChoiceActivity -------------------------------------------------------------------------------

ChoiceActivity::ChoiceActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Choice& input,
                               QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input),
      m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("ChoiceActivity"));
    addLabel(m_column, new Label(input.label, accent, this));
    QWidget* prompt = makePrompt(input.prompt, this);
    m_column->addWidget(prompt);
    m_column->addSpacing(12);
    for (int i = 0; i < input.options.size(); ++i) {
        auto* row = new ChoiceRow(i, input.options[i], accent, this);
        access::setRole(row, QAccessible::RadioButton);
        access::setChecked(row, false);
        access::setLabelledBy(row, prompt);
        // Each row captures its own index, so a click passes that option to choose().
        connect(row, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        m_column->addWidget(row);
        m_column->addSpacing(8); // every row, the last one too, is followed by its gap
        m_rows << row;
    }
}

void ChoiceActivity::choose(int row) {
    // Out-of-range rows are ignored.
    if (m_chosen || row < 0 || row >= m_rows.size()) return;
    m_chosen = row;
    const bool correct = row == m_input.correctIndex;
    for (int i = 0; i < m_rows.size(); ++i) {
        ChoiceRow* r = m_rows[i];
        // Every row is restyled, not only the chosen one. That is why the names below also cover a
        // Correct row that was not picked.
        const RowLook look = activity::choiceRowLook(m_input.graded, m_chosen, m_input.correctIndex, i);
        r->setRowLook(look);
        // The arrow cursor shows the rows no longer invite a click.
        r->setCursor(Qt::ArrowCursor);
        QString name = activity::optionLetter(i) + QStringLiteral(". ") + m_input.options[i];
        if (look == RowLook::Correct) name += i == row ? QStringLiteral(" (tu respuesta, correcta)") : QStringLiteral(" (correcta)");
        else if (look == RowLook::Wrong) name += QStringLiteral(" (tu respuesta, incorrecta)");
        else if (look == RowLook::Selected) name += QStringLiteral(" (tu respuesta)");
        r->setAccessibleName(name);
        // Only the chosen row is marked checked, which matches radio-button semantics for
        // assistive tools.
        access::setChecked(r, i == row);
    }
    // A graded question gets a Feedback verdict. An ungraded one shows its explanation, if there
    // is one, as plain text.
    if (m_input.graded) {
        m_column->addSpacing(14);
        m_column->addWidget(new Feedback(correct, m_input.explanation, {}, this));
    } else if (!m_input.explanation.isEmpty()) {
        m_column->addSpacing(10);
        // Not a verdict, so no markup and no colour: plain secondary-grey text.
        m_column->addWidget(new WrapText(m_input.explanation, TextStyles::font(15), Palette::secondaryGrey, this));
    }
    if (!m_input.evidence.isEmpty()) {
        m_column->addSpacing(8);
        m_column->addWidget(new WrapText(m_input.evidence, TextStyles::font(13, QFont::Normal, true), Palette::faintGrey, this));
    }
    // The result is reported from the comparison with correctIndex whether or not the question is
    // graded.
    report(m_run, m_blockIndex, correct);
}

// ---- RevealActivity -------------------------------------------------------------------------------

RevealActivity::RevealActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Reveal& input,
                               QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input),
      m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("RevealActivity"));
    addLabel(m_column, new Label(input.label, accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    // The context box is added only when there is context text.
    if (!input.context.isEmpty()) {
        m_column->addSpacing(10);
        auto* box = new Box(Palette::page, Palette::hairline, 1.0, 12, this);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(14, 12, 14, 12);
        inner->addWidget(makeText(input.context, TextStyles::font(15), Palette::ink, box));
        m_column->addWidget(box);
    }
    m_column->addSpacing(12);
    m_revealButton = new RevealButton(accent, this);
    connect(m_revealButton, &QAbstractButton::clicked, this, &RevealActivity::reveal);
    m_column->addWidget(m_revealButton);
}

void RevealActivity::reveal() {
    // Revealing happens once; later clicks return here.
    if (m_revealed) return;
    m_revealed = true;
    // Focus is read before the button is removed, because removing the button takes the focus with
    // it.
    const bool hadFocus = m_revealButton->hasFocus();
    removeButton(m_column, m_revealButton);

    auto* box = new Box(withAlpha(m_accent, 0.07), Qt::transparent, 0, 12, this);
    box->setObjectName(QStringLiteral("RevealAnswer"));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(16, 14, 16, 14);
    inner->setSpacing(0);
    inner->addWidget(new WrapText(QStringLiteral("Respuesta"), TextStyles::font(15, QFont::Bold), m_accent, box));
    inner->addSpacing(6);
    inner->addWidget(makeText(m_input.answer, TextStyles::font(15), Palette::ink, box));
    if (!m_input.explanation.isEmpty()) {
        inner->addSpacing(10);
        inner->addWidget(makeText(m_input.explanation, TextStyles::font(15), Palette::secondaryGrey, box));
    }
    if (!m_input.evidence.isEmpty()) {
        inner->addSpacing(8);
        inner->addWidget(new WrapText(m_input.evidence, TextStyles::font(13, QFont::Normal, true), Palette::faintGrey, box));
    }
    box->setAccessibleName(QStringLiteral("Respuesta: ") + m_input.answer);
    m_column->addWidget(box);
    m_column->addSpacing(10);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_gotIt = new SelfChip(QStringLiteral("Lo acerté"), QStringLiteral("check"), Palette::green, this);
    m_notYet = new SelfChip(QStringLiteral("Todavía no"), QStringLiteral("close"), Palette::red, this);
    connect(m_gotIt, &QAbstractButton::clicked, this, [this] { assess(SelfAssessment::GotIt); });
    connect(m_notYet, &QAbstractButton::clicked, this, [this] { assess(SelfAssessment::NotYet); });
    chips->addWidget(m_gotIt, 1);
    chips->addWidget(m_notYet, 1);
    m_column->addLayout(chips);
    if (isVisible()) {
        // Shown now rather than on the next turn of the loop, so the focus can move onto them.
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(m_gotIt), static_cast<QWidget*>(m_notYet)}) w->show();
    }
    // Focus moves only if the button had it, so a keyboard user lands on the first chip.
    if (hadFocus) m_gotIt->setFocus(Qt::TabFocusReason);
}

void RevealActivity::assess(SelfAssessment value) {
    // The chips exist only after reveal(), and None is ignored. A later press can change the
    // answer, and each press reports again.
    if (!m_revealed || value == SelfAssessment::None) return;
    m_self = value;
    // Both chips are updated so that only the pressed one shows as selected.
    m_gotIt->setSelected(value == SelfAssessment::GotIt);
    m_notYet->setSelected(value == SelfAssessment::NotYet);
    report(m_run, m_blockIndex, value == SelfAssessment::GotIt);
}

} // namespace corvessa
