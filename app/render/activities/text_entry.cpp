/*
 * Builds two graded text-entry activities. FillBlankActivity splits its text into pieces and puts
 * a field between each neighbouring pair, or shows a single answer field when the text has no
 * blank; NumericActivity has one field whose text is read as a number. In both, typing calls
 * refresh to enable the check button, and Return or the button calls check. Check runs once: it
 * stores the verdict, adds Feedback, disables the fields, removes the button and reports the
 * verdict to the LessonRun for the block index. NumericActivity answers unreadable input with a
 * hint and no verdict.
 */
#include "render/activities/text_entry.h"

#include "app_theme.h"
#include "lesson/activity_rules.h"
#include "lesson/lesson_run.h"
#include "lesson/number_reading.h"
#include "ui/accessibility.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvessa {

using namespace activities;

namespace {

// A compact field tinted with the accent: a thin accent border that thickens while focused.
QString fieldStyle(const QColor& accent, int radius, bool bordered) {
    // The first arg fills %1 to %3 (tint, resting border, accent); the next two fill the lowest
    // remaining markers, %4 with the radius and %5 with ink. On focus the border grows by one
    // pixel and the padding shrinks by one, so the text does not move; disabled fields keep ink so
    // the answer stays readable after checking.
    const QString fill = hex(withAlpha(accent, 0.06));
    const QString rest = bordered ? hex(withAlpha(accent, 0.40)) : QStringLiteral("transparent");
    return QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: %4px; padding: 5px 8px;"
                          " color: %5; selection-background-color: %3; selection-color: white; }"
                          "QLineEdit:focus { border: 2px solid %3; padding: 4px 7px; }"
                          "QLineEdit:disabled { color: %5; }")
        .arg(fill, rest, hex(accent))
        .arg(radius)
        .arg(hex(Palette::ink));
}

// A fixed-width field with centred bold text; the macOS focus rectangle is turned off so only the
// stylesheet border marks focus.
QLineEdit* makeField(const QColor& accent, int width, int radius, int sizePx, bool bordered, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setFont(TextStyles::font(sizePx, QFont::Bold));
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(width);
    field->setStyleSheet(fieldStyle(accent, radius, bordered));
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    return field;
}

} // namespace

// ---- FillBlankActivity ----------------------------------------------------------------------------

FillBlankActivity::FillBlankActivity(int blockIndex, LessonRun* run, const QColor& accent,
                                     const activity::FillBlank& input, QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input),
      m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("FillBlankActivity"));
    const QStringList pieces = activity::blankPieces(input.text);
    // There is one more piece than blanks, so a single piece means the text has no blank: two
    // blanks give three pieces and two fields.
    m_hasBlanks = pieces.size() > 1;
    addLabel(m_column, new Label(m_hasBlanks ? QStringLiteral("Completa la frase") : QStringLiteral("Escribe la respuesta"),
                                 accent, this));

    if (m_hasBlanks) {
        auto* flow = new FlowBox(6, 8, this);
        flow->flow()->setCentreLines(true);
        for (int i = 0; i < pieces.size(); ++i) {
            const QString piece = pieces[i].trimmed();
            // An empty piece, such as before a blank at the very start, adds no prompt, but the
            // field after it is still added.
            if (!piece.isEmpty()) flow->flow()->addWidget(makePrompt(piece, flow));
            if (i + 1 < pieces.size()) {
                QLineEdit* field = makeField(accent, 130, 8, 16, true, flow);
                // Numbered over pieces minus one: with three pieces the fields read "Espacio 1 de
                // 2" and "Espacio 2 de 2".
                field->setAccessibleName(QStringLiteral("Espacio %1 de %2").arg(i + 1).arg(pieces.size() - 1));
                flow->flow()->addWidget(field);
                m_fields << field;
            }
        }
        m_column->addWidget(flow);
    } else {
        m_column->addWidget(makePrompt(input.text, this));
        m_column->addSpacing(10);
        QLineEdit* field = makeField(accent, 200, 8, 16, true, this);
        field->setAccessibleName(QStringLiteral("Tu respuesta"));
        m_column->addWidget(field, 0, Qt::AlignLeft);
        m_fields << field;
    }

    m_check = new CheckButton(accent, this);
    addCheckButton(m_column, m_check);
    connect(m_check, &QAbstractButton::clicked, this, &FillBlankActivity::check);
    for (QLineEdit* field : m_fields) {
        connect(field, &QLineEdit::textChanged, this, &FillBlankActivity::refresh);
        // Return submits only while the button is enabled, so a press in empty fields does
        // nothing.
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (m_check && m_check->isEnabled()) check();
        });
    }
    refresh();
}

void FillBlankActivity::refresh() {
    if (!m_check) return;
    QStringList texts;
    for (const QLineEdit* f : m_fields) texts << f->text();
    m_check->setEnabled(activity::anyFieldFilled(texts));
}

void FillBlankActivity::check() {
    // Only the first check counts; later calls find the verdict set and return.
    if (m_verdict) return;
    QStringList texts;
    for (const QLineEdit* f : m_fields) texts << f->text();
    // Every field's text, in order, is judged against the input's answers in a single call.
    m_verdict = activity::fillBlankAccepted(texts, m_input.answers);
    // The feedback takes the focus before the fields and the button give it up.
    auto* feedback = new Feedback(*m_verdict, m_input.explanation, {}, this);
    addFeedback(m_column, feedback, this);
    for (QLineEdit* f : m_fields) f->setEnabled(false);
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

// ---- NumericActivity ------------------------------------------------------------------------------

NumericActivity::NumericActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Numeric& input,
                                 QWidget* parent)
    : QWidget(parent), m_blockIndex(blockIndex), m_run(run), m_accent(accent), m_input(input),
      m_column(activityColumn(this)) {
    setObjectName(QStringLiteral("NumericActivity"));
    addLabel(m_column, new Label(QStringLiteral("Respuesta numérica"), accent, this));
    m_column->addWidget(makePrompt(input.prompt, this));
    m_column->addSpacing(12);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_field = makeField(accent, 140, 10, 20, false, this);
    m_field->setMinimumHeight(44);
    // Asks virtual keyboards for a number layout; it does not restrict what can be typed.
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setAccessibleName(QStringLiteral("Respuesta numérica"));
    row->addWidget(m_field);
    m_check = new CheckButton(accent, this);
    row->addWidget(m_check);
    row->addStretch();
    m_column->addLayout(row);
    // The palette's amber marks a missing answer; this darker shade of it stays legible as small text.
    static const QColor hintInk{0x8A, 0x52, 0x00};
    m_hintLine = new QWidget(this);
    auto* hintColumn = new QVBoxLayout(m_hintLine);
    hintColumn->setContentsMargins(0, 6, 0, 0);
    m_hint = new WrapText(activity::numberHint(), TextStyles::font(14, QFont::DemiBold), hintInk, m_hintLine);
    hintColumn->addWidget(m_hint);
    // Hidden until a check fails to read the text as a number.
    m_hintLine->hide();
    m_column->addWidget(m_hintLine);

    connect(m_field, &QLineEdit::textChanged, this, &NumericActivity::refresh);
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_check && m_check->isEnabled()) check();
    });
    connect(m_check, &QAbstractButton::clicked, this, &NumericActivity::check);
    refresh();
}

void NumericActivity::refresh() {
    // Enabled once the trimmed text is non-empty, so spaces alone keep the button off.
    if (m_check) m_check->setEnabled(!m_field->text().trimmed().isEmpty());
    // A changed answer has not been read yet: the hint waits for the next check.
    m_hintLine->hide();
}

void NumericActivity::check() {
    if (m_verdict) return;
    const activity::NumberReading reading = activity::readNumber(m_field->text());
    // Unreadable text shows and announces the hint but sets no verdict; the button stays so the
    // answer can be corrected and checked again.
    if (!reading.isNumber()) {
        m_hintLine->show();
        access::announce(this, m_hint->text());
        return;
    }
    m_hintLine->hide();
    m_verdict = activity::numberAccepted(reading, m_input.expected, m_input.tolerance);
    // The feedback sentence is built from the expected value and tolerance alone, so right and
    // wrong answers show the same sentence.
    auto* feedback = new Feedback(*m_verdict, activity::numericSentence(m_input.expected, m_input.tolerance), {}, this);
    addFeedback(m_column, feedback, this);
    m_field->setEnabled(false);
    removeButton(m_column, m_check);
    report(m_run, m_blockIndex, *m_verdict);
}

} // namespace corvessa
