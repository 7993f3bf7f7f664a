/*
 * Implements the sort, match and sequence activities, a read-only sequence view, and MatchCombo
 * and MatchRow used by match. Each activity keeps the learner's answer in its own container (item
 * to category, pair to chosen text, or a reorderable item list) and calls refresh after every
 * change to restyle controls and enable the check button. check stores the verdict once, adds
 * feedback, locks the controls, rewrites accessible names so they carry the verdict, removes the
 * check button and reports to the lesson run. A stored verdict makes assign, choose, move and
 * check return at once.
 */
#include "render/activities/ordering.h"
#include "ui/accessibility.h"

#include "app_theme.h"
#include "lesson/activity_rules.h"
#include "lesson/lesson_run.h"
#include "ui/icon.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace corvessa {

using namespace activities;

namespace activities {

// ---- MatchCombo -----------------------------------------------------------------------------------

MatchCombo::MatchCombo(const QStringList& texts, QWidget* parent) : QComboBox(parent), m_border(Palette::hairline) {
    addItems(texts);
    // Starts with no selection so the placeholder shows and a choice must be made; paintEvent
    // treats index -1 as nothing chosen.
    setCurrentIndex(-1);
    setPlaceholderText(QStringLiteral("Elige…"));
    setFont(TextStyles::font(15));
    setFocusPolicy(Qt::StrongFocus);
    setProperty("focusRadius", 9);
    setCursor(Qt::PointingHandCursor);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    view()->setTextElideMode(Qt::ElideRight);
    // An Ignored horizontal policy leaves the width to MatchRow, which sets the combo's geometry
    // itself.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void MatchCombo::setBorder(const QColor& colour) {
    m_border = colour;
    update();
}

QSize MatchCombo::sizeHint() const { return {160, 42}; }
QSize MatchCombo::minimumSizeHint() const { return {60, 42}; }

void MatchCombo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border, 1.4));
    p.setBrush(Qt::white);
    // Inset by one pixel so the 1.4 pen is not clipped at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
    const int arrow = 22;
    // The text area leaves 12 pixels on the left and the arrow plus 12 pixels on the right; the
    // shown text is elided to that width.
    const QRect textRect = rect().adjusted(12, 0, -(arrow + 12), 0);
    const bool chosen = currentIndex() >= 0;
    p.setFont(font());
    p.setPen(chosen ? Palette::ink : Palette::faintGrey);
    const QString shown = chosen ? currentText() : placeholderText();
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font()).elidedText(shown, Qt::ElideRight, textRect.width()));
    // The arrow is dimmed once the combo is disabled, which is how a checked match looks locked.
    const QColor arrowColour = isEnabled() ? Palette::secondaryGrey : withAlpha(Palette::faintGrey, 0.7);
    p.drawPixmap(width() - arrow - 8, (height() - arrow) / 2,
                 icons::pixmap(QStringLiteral("expand_more"), arrow, arrowColour, false, devicePixelRatioF()));
}

// An ignored wheel event goes on to the parent, so scrolling the lesson over a combo scrolls the
// page instead of changing the choice.
void MatchCombo::wheelEvent(QWheelEvent* e) { e->ignore(); }

// ---- MatchRow -------------------------------------------------------------------------------------

MatchRow::MatchRow(const QString& left, MatchCombo* combo, QWidget* parent)
    : QWidget(parent), m_left(new WrapText(left, TextStyles::font(15), Palette::ink, this)), m_combo(combo) {
    m_left->setLineHeight(1.2);
    m_left->setAlignment(Qt::AlignVCenter);
    // The row, not a layout, places both children in resizeEvent, so the combo must be the row's
    // own child.
    combo->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The row is as tall as the wrapped left text at its width or the combo, whichever is taller.
int MatchRow::heightForWidth(int width) const {
    return std::max(m_left->heightForWidth(leftWidth(width)), m_combo->sizeHint().height());
}

QSize MatchRow::sizeHint() const { return {480, heightForWidth(480)}; }
QSize MatchRow::minimumSizeHint() const { return {200, m_combo->sizeHint().height()}; }

void MatchRow::resizeEvent(QResizeEvent*) {
    const int lw = leftWidth(width());
    m_left->setGeometry(0, 0, lw, height());
    const int ch = m_combo->sizeHint().height();
    // The combo takes the width left after the text and a 10-pixel gap, centred vertically at its
    // own hint height.
    m_combo->setGeometry(lw + 10, (height() - ch) / 2, width() - lw - 10, ch);
}

} // namespace activities

// ---- SortActivity ---------------------------------------------------------------------------------

SortActivity::SortActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Sort& input,
                           QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input), m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("SortActivity"));
    addLabel(m_column, new Label(QStringLiteral("Clasifica"), accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    m_column->addSpacing(12);
    // Each item is its text followed by one chip per category; chips act as radio buttons labelled
    // by the text, and m_chips[i] holds item i's chips in category order.
    for (int i = 0; i < input.items.size(); ++i) {
        auto* text = new WrapText(input.items[i].text, TextStyles::font(15), Palette::ink, this);
        text->setLineHeight(1.2);
        access::makeReadable(text);
        text->setAccessibleName(input.items[i].text);
        m_column->addWidget(text);
        m_column->addSpacing(6);
        auto* flow = new FlowBox(7, 6, this);
        QList<CategoryChip*> chips;
        for (const QString& category : input.categories) {
            auto* chip = new CategoryChip(category, TextStyles::font(14, QFont::Medium), flow);
            chip->setAccessibleDescription(input.items[i].text);
            access::setRole(chip, QAccessible::RadioButton);
            access::setLabelledBy(chip, text);
            connect(chip, &QAbstractButton::clicked, this, [this, i, category] { assign(i, category); });
            flow->flow()->addWidget(chip);
            chips << chip;
        }
        m_chips << chips;
        m_column->addWidget(flow);
        m_column->addSpacing(10); // every item, the last one too, is followed by its gap
    }
    m_check = new CheckButton(accent, this);
    connect(m_check, &QAbstractButton::clicked, this, &SortActivity::check);
    addCheckButton(m_column, m_check);
    // Initial looks are set without animation.
    refresh(false);
}

void SortActivity::assign(int item, const QString& category) {
    if (m_verdict || item < 0 || item >= m_input.items.size()) return;
    // insert replaces an earlier choice, so an item has at most one category and tapping another
    // chip moves it.
    m_assignment.insert(item, category);
    refresh();
}

// Before the verdict only the chosen chip is accented. After it the chip of the right category
// turns green whether chosen or not, a wrongly chosen chip red, and the rest stay plain with ink
// text.
void SortActivity::refresh(bool animate) {
    const Look plain{Qt::white, Palette::hairline, Palette::secondaryGrey, {}, {}};
    for (int i = 0; i < m_chips.size(); ++i) {
        const auto chosen = m_assignment.constFind(i);
        for (CategoryChip* chip : m_chips[i]) {
            const bool isChosen = chosen != m_assignment.cend() && *chosen == chip->text();
            chip->setChecked(isChosen);
            access::setChecked(chip, isChosen);
            Look look = plain;
            if (!m_verdict) {
                if (isChosen) look = {withAlpha(m_accent, 0.10), m_accent, Palette::ink, {}, {}};
            } else if (chip->text() == m_input.items[i].category) {
                look = {withAlpha(Palette::green, 0.08), Palette::green, Palette::ink, {}, {}};
            } else if (isChosen) {
                look = {withAlpha(Palette::red, 0.06), Palette::red, Palette::ink, {}, {}};
            } else {
                look.fore = Palette::ink;
            }
            chip->setLook(look, animate);
        }
    }
    // Checking needs a category for every item: three items need three entries.
    if (m_check) m_check->setEnabled(m_assignment.size() == m_input.items.size());
}

void SortActivity::check() {
    if (m_verdict) return;
    // The verdict is true only when every item is right: 2 of 3 gives false, while sortMessage
    // still receives 2 and 3.
    const int correct = activity::sortCorrectCount(m_input.items, m_assignment);
    const int total = int(m_input.items.size());
    m_verdict = correct == total;
    addFeedback(m_column, new Feedback(*m_verdict, {}, activity::sortMessage(correct, total), this), this);
    // Refreshing after the verdict switches the chips to their verdict looks.
    refresh();
    // The verdict of every item goes into its text, which Tab still reaches once the chips are off.
    for (int i = 0; i < m_chips.size() && i < m_input.items.size(); ++i) {
        const QString chosen = m_assignment.value(i);
        const bool right = chosen == m_input.items[i].category;
        // labelOf on the first chip finds the item text it is labelled by; an item with no chips
        // is skipped.
        if (QWidget* text = m_chips[i].isEmpty() ? nullptr : access::labelOf(m_chips[i].first()))
            text->setAccessibleName(right ? QStringLiteral("%1: %2, correcto").arg(m_input.items[i].text, chosen)
                                          : QStringLiteral("%1: %2, incorrecto; era %3")
                                                .arg(m_input.items[i].text, chosen, m_input.items[i].category));
    }
    // Disabled chips drop out of the Tab order, which is why the verdict was written into each
    // item text above.
    for (const auto& chips : m_chips)
        for (CategoryChip* chip : chips) chip->setEnabled(false);
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

// ---- MatchActivity --------------------------------------------------------------------------------

MatchActivity::MatchActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Match& input,
                             QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input),
      m_rights(activity::matchRights(input.pairs, blockIndex)), m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("MatchActivity"));
    addLabel(m_column, new Label(QStringLiteral("Relaciona"), accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    m_column->addSpacing(12);
    for (int i = 0; i < input.pairs.size(); ++i) {
        if (i > 0) m_column->addSpacing(9);
        // Every combo lists the same right-hand texts in the order matchRights gives for these
        // pairs and this block index; the combo starts without a parent until MatchRow takes it.
        auto* combo = new MatchCombo(m_rights);
        combo->setAccessibleName(input.pairs[i].left);
        access::setRole(combo, QAccessible::ComboBox);
        // On each change the name is announced again when accessibility is active, then the chosen
        // text, or an empty one for no selection, goes to choose.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i, combo](int index) {
            if (QAccessible::isActive()) {
                QAccessibleEvent named(combo, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&named);
            }
            choose(i, index >= 0 ? combo->itemText(index) : QString());
        });
        auto* row = new MatchRow(input.pairs[i].left, combo, this);
        row->setAccessibleName(access::spoken(input.pairs[i].left)); // the phrase that names the drop-down
        // The combo is labelled by its row, and check later reaches the row back through labelOf.
        access::setLabelledBy(combo, row);
        m_column->addWidget(row);
        m_combos << combo;
    }
    m_check = new CheckButton(accent, this);
    connect(m_check, &QAbstractButton::clicked, this, &MatchActivity::check);
    addCheckButton(m_column, m_check);
    refresh();
}

void MatchActivity::choose(int pair, const QString& text) {
    if (m_verdict || pair < 0 || pair >= m_input.pairs.size()) return;
    // An empty text removes the pair's entry, so m_choices holds only real choices, which refresh
    // counts against the number of pairs.
    if (text.isEmpty())
        m_choices.remove(pair);
    else
        m_choices.insert(pair, text);
    refresh();
}

void MatchActivity::refresh() {
    if (m_check) m_check->setEnabled(m_choices.size() == m_input.pairs.size());
}

void MatchActivity::check() {
    if (m_verdict) return;
    const int correct = activity::matchCorrectCount(m_input.pairs, m_choices);
    const int total = int(m_input.pairs.size());
    // As with sort, the verdict is true only when every pair is right.
    m_verdict = correct == total;
    addFeedback(m_column, new Feedback(*m_verdict, {}, activity::matchMessage(correct, total), this), this);
    for (int i = 0; i < m_combos.size(); ++i) {
        // Each combo's border turns green or red by comparing its chosen text with the pair's
        // right side.
        const bool right = m_choices.value(i) == m_input.pairs[i].right;
        m_combos[i]->setBorder(right ? Palette::green : Palette::red);
        m_combos[i]->setAccessibleDescription(right ? QStringLiteral("Correcta") : QStringLiteral("Incorrecta"));
        m_combos[i]->setEnabled(false);
        // A disabled combo is no Tab stop: the row carries the verdict instead.
        if (QWidget* row = access::labelOf(m_combos[i])) {
            // The row is made readable so the verdict written into its name is still reachable
            // once the combo is disabled.
            access::makeReadable(row);
            row->setAccessibleName(QStringLiteral("%1: %2, %3")
                                       .arg(m_input.pairs[i].left, m_choices.value(i), right ? QStringLiteral("correcta")
                                                                                             : QStringLiteral("incorrecta")));
        }
    }
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

// ---- SequenceActivity -----------------------------------------------------------------------------

SequenceActivity::SequenceActivity(int blockIndex, LessonRun* run, const QColor& accent,
                                   const activity::Sequence& input, QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input),
      m_order(activity::rotatedStart(input.items)), m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("SequenceActivity"));
    addLabel(m_column, new Label(QStringLiteral("Ponlo en orden"), accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    m_column->addSpacing(12);
    // Rows are built once and never move; refresh writes m_order[i] into row i, so reordering
    // changes texts, not widgets.
    for (int i = 0; i < m_order.size(); ++i) {
        auto* row = new Box(Qt::white, Palette::hairline, 1.3, 11, this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(14, 5, 6, 5);
        line->setSpacing(2);
        auto* text = new WrapText({}, TextStyles::font(15), Palette::ink, row);
        text->setLineHeight(1.2);
        text->setAlignment(Qt::AlignVCenter);
        line->addWidget(text, 1);
        line->addSpacing(8);
        auto* up = new IconButton(QStringLiteral("arrow_upward"), accent, 34, row);
        auto* down = new IconButton(QStringLiteral("arrow_downward"), accent, 34, row);
        // The arrows capture the row position, not an item, so up on row i moves whichever item is
        // at i now.
        connect(up, &QAbstractButton::clicked, this, [this, i] { move(i, -1); });
        connect(down, &QAbstractButton::clicked, this, [this, i] { move(i, +1); });
        line->addWidget(up);
        line->addWidget(down);
        m_column->addWidget(row);
        m_column->addSpacing(8); // every box, the last one too, is followed by its gap
        m_rows << row;
        m_texts << text;
        m_up << up;
        m_down << down;
    }
    m_check = new CheckButton(accent, this);
    connect(m_check, &QAbstractButton::clicked, this, &SequenceActivity::check);
    addCheckButton(m_column, m_check);
    // The first refresh fills the rows with the starting order from rotatedStart.
    refresh();
}

void SequenceActivity::refresh() {
    // Up is disabled on the first row, down on the last, and every arrow after the verdict; rows
    // are named like "Posición 2 de 4".
    const int n = int(m_order.size());
    for (int i = 0; i < n; ++i) {
        const QString& text = m_order[i].text;
        m_texts[i]->setText(text);
        m_rows[i]->setAccessibleName(QStringLiteral("Posición %1 de %2: %3").arg(i + 1).arg(n).arg(text));
        m_up[i]->setAccessibleName(QStringLiteral("Subir: ") + text);
        m_down[i]->setAccessibleName(QStringLiteral("Bajar: ") + text);
        m_up[i]->setEnabled(!m_verdict && i > 0);
        m_down[i]->setEnabled(!m_verdict && i < n - 1);
    }
}

void SequenceActivity::move(int position, int step) {
    if (m_verdict) return;
    const int target = position + step;
    // Source and target must both be inside the list: moving row 0 up gives target -1 and does
    // nothing.
    if (target < 0 || target >= m_order.size() || position < 0 || position >= m_order.size()) return;
    // Keyboard users keep hold of the item they are moving.
    const bool focused = m_up[position]->hasFocus() || m_down[position]->hasFocus();
    // moveItem updates m_order, and refresh then rewrites every row's text and names.
    activity::moveItem(m_order, position, step);
    refresh();
    // Focus follows the item to its new row: the same arrow if it is still enabled, otherwise the
    // other one, so moving up into row 0, whose up arrow is disabled, lands on its down arrow.
    if (focused) {
        IconButton* same = step < 0 ? m_up[target] : m_down[target];
        IconButton* other = step < 0 ? m_down[target] : m_up[target];
        (same->isEnabled() ? same : other)->setFocus(Qt::TabFocusReason);
    }
    // The row that moved is not the focused control: its new place is said aloud.
    access::announce(this, QStringLiteral("%1: posición %2 de %3").arg(m_order[target].text).arg(target + 1).arg(m_order.size()));
}

void SequenceActivity::check() {
    if (m_verdict) return;
    // sequenceCorrect compares the current order with the input's correct order.
    m_verdict = activity::sequenceCorrect(m_order, m_input.correctOrder);
    const QString message = *m_verdict ? QStringLiteral("¡El orden es correcto!") : QStringLiteral("El orden aún no es el correcto.");
    addFeedback(m_column, new Feedback(*m_verdict, {}, message, this), this);
    // Refreshing after the verdict disables every arrow.
    refresh();
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

// ---- SequenceReading ------------------------------------------------------------------------------

SequenceReading::SequenceReading(const QColor& accent, const activity::SequenceReading& input, QWidget* parent)
    : QWidget(parent) {
    // A read-only view: the texts as bullets in the given order, then, only when there is an
    // explanation, a tinted box headed by the correct order.
    setObjectName(QStringLiteral("SequenceReading"));
    QVBoxLayout* c = activityColumn(this);
    addLabel(c, new Label(QStringLiteral("Ponlo en orden"), accent, this));
    c->addWidget(makePrompt(input.prompt, this));
    c->addSpacing(12);
    for (int i = 0; i < input.texts.size(); ++i) {
        if (i > 0) c->addSpacing(6);
        auto* line = new WrapText(QStringLiteral("•  ") + input.texts[i], TextStyles::font(15), Palette::ink, this);
        line->setLineHeight(1.2);
        c->addWidget(line);
    }
    if (!input.explanation.isEmpty()) {
        c->addSpacing(12);
        auto* box = new Box(withAlpha(accent, 0.07), Qt::transparent, 0, 12, this);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(16, 14, 16, 14);
        inner->setSpacing(6);
        inner->addWidget(new WrapText(QStringLiteral("Así queda el orden correcto"), TextStyles::font(15, QFont::Bold), accent, box));
        inner->addWidget(makeText(input.explanation, TextStyles::font(15), Palette::ink, box));
        c->addWidget(box);
    }
}

} // namespace corvessa
