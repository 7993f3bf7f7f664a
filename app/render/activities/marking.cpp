#include "render/activities/marking.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"
#include "lesson/marking_rules.h"
#include "render/games/focus_ring.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace corvessa {

using namespace activities;
namespace C = ActivityColors;

namespace activities {

MarkButton::MarkButton(qreal radius, qreal borderWidth, QWidget* parent)
    : PaintedButton(parent), m_radius(radius), m_borderWidth(borderWidth), m_border(C::hairline()) {
    setCheckable(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MarkButton::setColours(const QColor& fill, const QColor& border) {
    if (fill == m_fill && border == m_border) return;
    m_fill = fill;
    m_border = border;
    update();
}

bool MarkButton::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }
int MarkButton::heightForWidth(int w) const { return layout() ? layout()->totalHeightForWidth(w) : -1; }
QSize MarkButton::sizeHint() const { return layout() ? layout()->totalSizeHint() : QSize(40, 30); }
QSize MarkButton::minimumSizeHint() const { return layout() ? layout()->totalMinimumSize() : QSize(20, 20); }

void MarkButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_borderWidth / 2.0;
    p.setBrush(m_fill);
    p.setPen(m_border.alpha() && m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_radius, m_radius);
    if (hasFocus()) drawKeyboardRing(p, QRectF(rect()).adjusted(-1, -1, 1, 1), m_radius + 1);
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
                                     C::secondaryGrey(), this));
    m_column->addSpacing(10);
    for (int i = 0; i < input.lines.size(); ++i) {
        if (i > 0) m_column->addSpacing(8);
        auto* line = new MarkButton(10, 1.4, this);
        line->setAccessibleName(input.lines[i].text);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(9);
        auto* box = new IconView(QStringLiteral("check_box_outline_blank"), 22, C::faintGrey(), false, line);
        row->addWidget(box, 0, Qt::AlignTop);
        auto* text = new WrapText(input.lines[i].text, TextStyles::font(15), C::ink(), line);
        text->setLineHeight(1.2);
        row->addWidget(text, 1);
        connect(line, &QAbstractButton::clicked, this, [this, i] { toggle(i); });
        m_column->addWidget(line);
        m_lines << line;
        m_boxes << box;
    }
    m_check = new CheckButton(accent, this);
    connect(m_check, &QAbstractButton::clicked, this, &ErrorDetectiveActivity::check);
    addCheckButton(m_column, m_check);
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
        QColor fill = Qt::white, border = C::hairline();
        switch (activity::errorLineLook(m_input.lines[i], marked, m_verdict.has_value())) {
        case activity::LineLook::Plain: break;
        case activity::LineLook::Marked: fill = C::tint(m_accent, 0.08); border = m_accent; break;
        case activity::LineLook::Correct: fill = C::tint(C::green(), 0.07); border = C::green(); break;
        case activity::LineLook::Wrong: fill = C::tint(C::red(), 0.06); border = C::red(); break;
        }
        m_lines[i]->setColours(fill, border);
        m_lines[i]->setChecked(marked);
        m_boxes[i]->setIcon(marked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"));
        m_boxes[i]->setColor(marked ? m_accent : C::faintGrey());
    }
    if (m_check) m_check->setEnabled(!m_marked.isEmpty());
}

void ErrorDetectiveActivity::check() {
    if (m_verdict || m_marked.isEmpty()) return;
    m_verdict = activity::errorDetectiveCorrect(m_input.lines, m_marked);
    refresh();
    for (auto* line : m_lines) line->setEnabled(false);
    addFeedback(m_column, new Feedback(*m_verdict, {}, activity::errorDetectiveMessage(*m_verdict), this), this);
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

// ---- HighlightActivity ----------------------------------------------------------------------

HighlightActivity::HighlightActivity(int blockIndex, LessonRun* run, const QColor& accent,
                                     const activity::Highlight& input, QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input), m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("HighlightActivity"));
    if (!input.categories.isEmpty()) m_current = input.categories.first();
    addLabel(m_column, new Label(QStringLiteral("Marca en el texto"), accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    m_column->addSpacing(12);
    if (activity::categorized(input)) {
        auto* flow = new FlowBox(7, 6, this);
        for (const QString& category : input.categories) {
            auto* chip = new Pill(category, TextStyles::font(13, QFont::Bold), flow);
            chip->setAccessibleDescription(QStringLiteral("Categoría"));
            connect(chip, &QAbstractButton::clicked, this, [this, category] { setCurrentCategory(category); });
            flow->flow()->addWidget(chip);
            m_chips << chip;
        }
        m_column->addWidget(flow);
        m_column->addSpacing(12);
    }
    auto* box = new Box(C::page(), C::hairline(), 1.0, 12, this);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(12, 12, 12, 12);
    auto* flow = new FlowBox(5, 7, box);
    flow->flow()->setCentreLines(true);
    for (int i = 0; i < input.words.size(); ++i) {
        auto* word = new MarkButton(6, 1.2, flow);
        auto* row = new QHBoxLayout(word);
        row->setContentsMargins(5, 2, 5, 2);
        auto* text = new WrapText(input.words[i], TextStyles::font(16), C::ink(), word);
        row->addWidget(text);
        word->setAccessibleName(input.words[i]);
        connect(word, &QAbstractButton::clicked, this, [this, i] { toggle(i); });
        flow->flow()->addWidget(word);
        m_words << word;
        m_wordTexts << text;
    }
    inner->addWidget(flow);
    m_column->addWidget(box);
    m_column->addSpacing(8);
    m_status = new WrapText({}, TextStyles::font(13), C::secondaryGrey(), this);
    m_column->addWidget(m_status);
    m_check = new CheckButton(accent, this);
    connect(m_check, &QAbstractButton::clicked, this, &HighlightActivity::check);
    addCheckButton(m_column, m_check);
    refresh();
}

QString HighlightActivity::status() const { return m_status->text(); }

void HighlightActivity::setCurrentCategory(const QString& category) {
    if (m_verdict || !m_input.categories.contains(category)) return;
    m_current = category;
    refresh();
}

void HighlightActivity::toggle(int word) {
    if (m_verdict || word < 0 || word >= m_input.words.size()) return;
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
        QColor fill = Qt::white, border = verified ? C::hairline() : QColor(Qt::transparent);
        switch (activity::highlightWordLook(m_input, i, m_marked, m_assigned, verified)) {
        case activity::WordLook::Plain: break;
        case activity::WordLook::Marked: fill = C::tint(m_accent, 0.12); border = m_accent; break;
        case activity::WordLook::MarkedAlt: fill = C::tint(C::amber(), 0.12); border = C::amber(); break;
        case activity::WordLook::Correct: fill = C::tint(C::green(), 0.10); border = C::green(); break;
        case activity::WordLook::WrongMark: fill = C::tint(C::red(), 0.10); border = C::red(); break;
        case activity::WordLook::Missed: fill = C::tint(C::amber(), 0.10); border = C::amber(); break;
        case activity::WordLook::Extra: fill = C::tint(C::red(), 0.06); border = C::red(); break;
        }
        m_words[i]->setColours(fill, border);
        m_words[i]->setChecked(marked);
        m_words[i]->setAccessibleDescription(marked && activity::categorized(m_input)
                                                 ? QStringLiteral("Marcada: ") + m_assigned.value(i)
                                                 : (marked ? QStringLiteral("Marcada") : QString()));
        QFont font = TextStyles::font(16, marked ? QFont::Bold : QFont::Normal);
        if (m_wordTexts[i]->font() != font) {
            m_wordTexts[i]->setFont(font);
            m_wordTexts[i]->updateGeometry();
        }
    }
    for (Pill* chip : m_chips) {
        const bool current = chip->text() == m_current;
        chip->setChecked(current);
        chip->setLook(current ? Look{C::tint(m_accent, 0.12), m_accent, m_accent, {}, {}}
                              : Look{Qt::white, C::hairline(), C::secondaryGrey(), {}, {}});
    }
    m_status->setText(activity::highlightStatus(m_input, int(m_marked.size())));
    if (m_check) m_check->setEnabled(!m_marked.isEmpty());
}

void HighlightActivity::check() {
    if (m_verdict || m_marked.isEmpty()) return;
    m_verdict = activity::highlightCorrect(m_input, m_marked, m_assigned);
    const QString message = activity::highlightMessage(m_input, m_marked, m_assigned);
    refresh();
    for (auto* word : m_words) word->setEnabled(false);
    addFeedback(m_column, new Feedback(*m_verdict, m_input.evidence, message, this), this);
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

} // namespace corvessa
