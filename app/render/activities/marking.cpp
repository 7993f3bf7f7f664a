/*
 * Implements the error detective and the highlight activity, both built from MarkButton, a
 * checkable box whose fill and border the activity sets from outside. Each activity keeps a set of
 * marked indices; a click goes through toggle, which edits the set and calls refresh, and refresh
 * recolours every button from that set through the look functions of the marking rules. check runs
 * once: it stores the verdict, refreshes into the verdict looks, disables the buttons, adds
 * feedback, removes the check button and reports to the lesson run. Once a verdict is stored,
 * toggle, setCurrentCategory and check return without changing anything.
 */
#include "render/activities/marking.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"
#include "lesson/marking_rules.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace corvessa {

using namespace activities;

namespace {
// Text of "No la marcaste": the amber of a missed line is too light for small letters.
const QColor kMissedText{0x8A, 0x52, 0x08};
// The marks of a highlight before checking, one per category: blue, violet, magenta and slate
// are none of the verdict colours (green, red, amber), so a mark never reads as a verdict.
const QColor kCategoryColours[4] = {QColor(0x03, 0x69, 0xA1), QColor(0x7C, 0x3A, 0xED), QColor(0xBE, 0x18, 0x5D),
                                    QColor(0x4D, 0x5B, 0x63)};
} // namespace

namespace activities {

// Checkable so that setChecked can mirror the marked state, while the emptied nextCheckState keeps
// a click from flipping it by itself; height-for-width lets wrapped text inside make the button
// taller.
MarkButton::MarkButton(qreal radius, qreal borderWidth, QWidget* parent)
    : PaintedButton(parent), m_radius(radius), m_borderWidth(borderWidth), m_border(Palette::hairline) {
    setCheckable(true);
    setProperty("focusRadius", int(radius));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MarkButton::setColours(const QColor& fill, const QColor& border) {
    // Returning on equal colours skips a repaint, since refresh recolours every button after each
    // click.
    if (fill == m_fill && border == m_border) return;
    m_fill = fill;
    m_border = border;
    update();
}

// All size queries defer to the layout the activity puts inside the button (an icon and text row,
// or a word over a category line), so the button wraps its content; with no layout it falls back
// to 40×30 and 20×20 and has no height-for-width.
bool MarkButton::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }
int MarkButton::heightForWidth(int w) const { return layout() ? layout()->totalHeightForWidth(w) : -1; }
QSize MarkButton::sizeHint() const { return layout() ? layout()->totalSizeHint() : QSize(40, 30); }
QSize MarkButton::minimumSizeHint() const { return layout() ? layout()->totalMinimumSize() : QSize(20, 20); }

void MarkButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by half the pen width so the stroke, which is centred on the path,
    // stays inside the widget: a 1.4 border shrinks it by 0.7 on every side.
    const qreal half = m_borderWidth / 2.0;
    p.setBrush(m_fill);
    // A fully transparent border or a zero width draws no outline at all, which is how unmarked
    // highlight words look before checking.
    p.setPen(m_border.alpha() && m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_radius, m_radius);
}

} // namespace activities

// ---- ErrorDetectiveActivity -----------------------------------------------------------------

ErrorDetectiveActivity::ErrorDetectiveActivity(int blockIndex, LessonRun* run, const QColor& accent,
                                               const activity::ErrorDetective& input, QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input), m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("ErrorDetectiveActivity"));
    addLabel(m_column, new Label(QStringLiteral("Detective de errores"), accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    m_column->addSpacing(6);
    m_column->addWidget(new WrapText(QStringLiteral("Toca las líneas que contienen un error."), TextStyles::font(13),
                                     Palette::secondaryGrey, this));
    m_column->addSpacing(10);
    // One MarkButton per line, holding a check-box icon, the line text and a hidden verdict text
    // under it; m_lines, m_boxes and m_verdicts share the same index, which toggle and refresh
    // rely on.
    for (int i = 0; i < input.lines.size(); ++i) {
        if (i > 0) m_column->addSpacing(8);
        auto* line = new MarkButton(10, 1.4, this);
        line->setAccessibleName(input.lines[i].text);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(9);
        auto* box = new IconView(QStringLiteral("check_box_outline_blank"), 22, Palette::faintGrey, false, line);
        row->addWidget(box, 0, Qt::AlignTop);
        auto* text = new WrapText(input.lines[i].text, TextStyles::font(15), Palette::ink, line);
        text->setLineHeight(1.2);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(text);
        auto* verdict = new WrapText({}, TextStyles::font(13, QFont::Bold), Palette::ink, line);
        verdict->hide();
        texts->addWidget(verdict);
        row->addLayout(texts, 1);
        m_verdicts << verdict;
        // The lambda captures the index, so every click goes through toggle and its lock and range
        // checks rather than the button's own checked state.
        connect(line, &QAbstractButton::clicked, this, [this, i] { toggle(i); });
        m_column->addWidget(line);
        m_lines << line;
        m_boxes << box;
    }
    m_check = new CheckButton(accent, this);
    connect(m_check, &QAbstractButton::clicked, this, &ErrorDetectiveActivity::check);
    addCheckButton(m_column, m_check);
    // The first refresh draws every line plain and leaves the check button disabled, since nothing
    // is marked yet.
    refresh();
}

void ErrorDetectiveActivity::toggle(int line) {
    if (m_verdict || line < 0 || line >= m_input.lines.size()) return;
    if (!m_marked.remove(line)) m_marked.insert(line);
    refresh();
}

void ErrorDetectiveActivity::refresh() {
    for (int i = 0; i < m_lines.size(); ++i) {
        const bool marked = m_marked.contains(i);
        QColor fill = Qt::white, border = Palette::hairline, verdictColour = Palette::ink;
        // errorLineLook picks the look from the line, whether it is marked and whether a verdict
        // exists; the switch turns each look into a fill, border and verdict colour, and Plain
        // keeps the white fill and hairline border set just above.
        const activity::LineLook look = activity::errorLineLook(m_input.lines[i], marked, m_verdict.has_value());
        switch (look) {
        case activity::LineLook::Plain: break;
        case activity::LineLook::Marked: fill = withAlpha(Palette::ink, 0.05); border = Palette::ink; break;
        case activity::LineLook::Found:
            fill = withAlpha(Palette::green, 0.07);
            border = Palette::green;
            verdictColour = Palette::darkGreen;
            break;
        case activity::LineLook::Wrong:
            fill = withAlpha(Palette::red, 0.06);
            border = Palette::red;
            verdictColour = Palette::red;
            break;
        // A missed line keeps its white fill and shows only the amber border, with the darker
        // kMissedText for its words.
        case activity::LineLook::Missed:
            border = Palette::amber;
            verdictColour = kMissedText;
            break;
        }
        m_lines[i]->setColours(fill, border);
        m_lines[i]->setChecked(marked);
        // An empty verdict string hides the verdict line; the same text becomes the button's
        // accessible description, so it is spoken too.
        const QString verdict = activity::errorLineVerdict(look);
        m_verdicts[i]->setText(verdict);
        m_verdicts[i]->setColour(verdictColour);
        m_verdicts[i]->setVisible(!verdict.isEmpty());
        m_lines[i]->setAccessibleDescription(verdict);
        m_boxes[i]->setIcon(marked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"));
        m_boxes[i]->setColor(marked ? Palette::ink : Palette::faintGrey);
    }
    // Checking needs at least one marked line.
    if (m_check) m_check->setEnabled(!m_marked.isEmpty());
}

void ErrorDetectiveActivity::check() {
    // Runs only once and only with a mark; the verdict is stored before refresh so that refresh
    // switches every line to its verdict look.
    if (m_verdict || m_marked.isEmpty()) return;
    m_verdict = activity::errorDetectiveCorrect(m_input.lines, m_marked);
    refresh();
    // Disabled lines take neither clicks nor focus, so the answer is visibly locked.
    for (auto* line : m_lines) line->setEnabled(false);
    addFeedback(m_column, new Feedback(*m_verdict, {}, activity::errorDetectiveMessage(*m_verdict), this), this);
    removeButton(m_column, m_check);
    // Reporting comes last, after the view already shows the result.
    report(m_run, m_blockIndex, *m_verdict);
}

// ---- HighlightActivity ----------------------------------------------------------------------

HighlightActivity::HighlightActivity(int blockIndex, LessonRun* run, const QColor& accent,
                                     const activity::Highlight& input, QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input), m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("HighlightActivity"));
    // The first category starts as the current one; with no categories m_current stays empty.
    if (!input.categories.isEmpty()) m_current = input.categories.first();
    addLabel(m_column, new Label(QStringLiteral("Marca en el texto"), accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    m_column->addSpacing(12);
    // Category chips are built only when categorized says so; a chip click sets the current
    // category, which applies to words marked from then on.
    if (activity::categorized(input)) {
        auto* flow = new FlowBox(7, 6, this);
        for (const QString& category : input.categories) {
            auto* chip = new CategoryChip(category, TextStyles::font(13, QFont::Bold), flow);
            chip->setAccessibleDescription(QStringLiteral("Categoría"));
            connect(chip, &QAbstractButton::clicked, this, [this, category] { setCurrentCategory(category); });
            flow->flow()->addWidget(chip);
            m_chips << chip;
        }
        m_column->addWidget(flow);
        m_column->addSpacing(12);
    }
    auto* box = new Box(Palette::page, Palette::hairline, 1.0, 12, this);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(12, 12, 12, 12);
    auto* flow = new FlowBox(5, 7, box);
    flow->flow()->setCentreLines(true);
    const bool categorised = activity::categorized(input);
    for (int i = 0; i < input.words.size(); ++i) {
        auto* word = new MarkButton(6, 1.2, flow);
        auto* row = new QVBoxLayout(word);
        row->setContentsMargins(5, 2, 5, 2);
        row->setSpacing(0);
        auto* text = new WrapText(input.words[i], TextStyles::font(16), Palette::ink, word);
        row->addWidget(text);
        // Every word keeps the room of its category line, so marking one does not move the text.
        auto* category = new WrapText(QStringLiteral("\u00A0"), TextStyles::font(11, QFont::Bold), Palette::ink, word);
        category->setAlignment(Qt::AlignHCenter);
        // Without categories the spare line is hidden, so each word is a single line high.
        category->setVisible(categorised);
        row->addWidget(category);
        m_wordCategories << category;
        word->setAccessibleName(input.words[i]);
        connect(word, &QAbstractButton::clicked, this, [this, i] { toggle(i); });
        flow->flow()->addWidget(word);
        m_words << word;
        m_wordTexts << text;
    }
    inner->addWidget(flow);
    m_column->addWidget(box);
    m_column->addSpacing(8);
    m_status = new WrapText({}, TextStyles::font(13), Palette::secondaryGrey, this);
    m_column->addWidget(m_status);
    m_check = new CheckButton(accent, this);
    connect(m_check, &QAbstractButton::clicked, this, &HighlightActivity::check);
    addCheckButton(m_column, m_check);
    refresh();
}

QString HighlightActivity::status() const { return m_status->text(); }

// Wraps any index, negative ones too, onto the four colours: 5 gives 1, and -1 gives ((-1 % 4) +
// 4) % 4 = 3, because C++ % keeps the sign of the left operand.
QColor HighlightActivity::categoryColour(int index) { return kCategoryColours[((index % 4) + 4) % 4]; }

QString HighlightActivity::wordCategory(int word) const {
    // Empty for an index out of range, an unmarked word or an uncategorised block; otherwise the
    // category stored when the word was marked.
    if (word < 0 || word >= m_wordCategories.size() || !m_marked.contains(word) || !activity::categorized(m_input)) return {};
    return m_assigned.value(word);
}

void HighlightActivity::setCurrentCategory(const QString& category) {
    // Accepts only a listed category and only before checking; words already marked keep the
    // category they were given.
    if (m_verdict || !m_input.categories.contains(category)) return;
    m_current = category;
    refresh();
}

void HighlightActivity::toggle(int word) {
    if (m_verdict || word < 0 || word >= m_input.words.size()) return;
    // Unmarking also drops the word's category. Marking in a categorised block stores the current
    // category, so with "A" current, marking word 3 and then switching to "B" leaves word 3 under
    // "A".
    if (m_marked.remove(word)) {
        m_assigned.remove(word);
    } else {
        m_marked.insert(word);
        if (activity::categorized(m_input)) m_assigned.insert(word, m_current);
    }
    refresh();
}

void HighlightActivity::refresh() {
    const bool verified = m_verdict.has_value();
    for (int i = 0; i < m_words.size(); ++i) {
        const bool marked = m_marked.contains(i);
        // highlightCategoryIndex chooses the word's category index from the assignment, and
        // categoryColour folds it onto the four mark colours.
        const QColor own = categoryColour(activity::highlightCategoryIndex(m_input, i, m_assigned));
        // Before checking, unmarked words get a transparent border and so no outline; after
        // checking every word gets a hairline border unless its look replaces it.
        QColor fill = Qt::white, border = verified ? Palette::hairline : QColor(Qt::transparent);
        switch (activity::highlightWordLook(m_input, i, m_marked, m_assigned, verified)) {
        case activity::WordLook::Plain: break;
        case activity::WordLook::Marked: fill = withAlpha(own, 0.12); border = own; break;
        case activity::WordLook::Correct: fill = withAlpha(Palette::green, 0.10); border = Palette::green; break;
        case activity::WordLook::WrongMark: fill = withAlpha(Palette::red, 0.10); border = Palette::red; break;
        case activity::WordLook::Missed: fill = withAlpha(Palette::amber, 0.10); border = Palette::amber; break;
        case activity::WordLook::Extra: fill = withAlpha(Palette::red, 0.06); border = Palette::red; break;
        }
        m_words[i]->setColours(fill, border);
        m_words[i]->setChecked(marked);
        const QString category = wordCategory(i);
        // A non-breaking space, not an empty string, keeps the category line's height when the
        // word carries no category.
        m_wordCategories[i]->setText(category.isEmpty() ? QStringLiteral("\u00A0") : category);
        m_wordCategories[i]->setColour(own);
        m_words[i]->setAccessibleDescription(marked && activity::categorized(m_input)
                                                 ? QStringLiteral("Marcada: ") + m_assigned.value(i)
                                                 : (marked ? QStringLiteral("Marcada") : QString()));
        // Marked words turn bold; the font is only replaced when it changes, and updateGeometry
        // lets the wider word reflow the FlowBox.
        QFont font = TextStyles::font(16, marked ? QFont::Bold : QFont::Normal);
        if (m_wordTexts[i]->font() != font) {
            m_wordTexts[i]->setFont(font);
            m_wordTexts[i]->updateGeometry();
        }
    }
    // Chips get colours by position, so chip c uses categoryColour(c); the chip whose text equals
    // m_current is checked and tinted in its own colour.
    for (int c = 0; c < m_chips.size(); ++c) {
        CategoryChip* chip = m_chips[c];
        const bool current = chip->text() == m_current;
        const QColor own = categoryColour(c);
        chip->setChecked(current);
        chip->setLook(current ? Look{withAlpha(own, 0.12), own, own, {}, {}} : Look{Qt::white, Palette::hairline, own, {}, {}});
    }
    // The status line is rebuilt from highlightStatus with the current number of marked words.
    m_status->setText(activity::highlightStatus(m_input, int(m_marked.size())));
    if (m_check) m_check->setEnabled(!m_marked.isEmpty());
}

void HighlightActivity::check() {
    if (m_verdict || m_marked.isEmpty()) return;
    // Unlike the error detective, the input's evidence goes into the feedback along with the
    // message.
    m_verdict = activity::highlightCorrect(m_input, m_marked, m_assigned);
    const QString message = activity::highlightMessage(m_input, m_marked, m_assigned);
    refresh();
    for (auto* word : m_words) word->setEnabled(false);
    addFeedback(m_column, new Feedback(*m_verdict, m_input.evidence, message, this), this);
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

} // namespace corvessa
