/*
 * Builds a widget that shows a block's parsed steps one at a time behind a button. The constructor
 * lays out an optional title, an empty column for steps and the button, then uncovers step 0
 * itself. Each click runs revealNext, which appends the next step through addStep and advances
 * m_shown; once every step is on screen the button hides. addStep draws a numbered circle beside
 * each step, records which widget should take focus, and puts the new step into Tab order ahead of
 * the button.
 */
#include "render/step_reveal.h"

#include "app_theme.h"
#include "render/block_box.h"
#include "render/md_text.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvessa {

namespace {

constexpr int kCircle = 26;

class StepNumber : public QWidget {
public:
    StepNumber(int number, const QColor& color, QWidget* parent) : QWidget(parent), m_number(number), m_color(color) {
        // Fixed square size keeps the painted circle round whatever the row height.
        setFixedSize(kCircle, kCircle);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
        p.setPen(Qt::white);
        p.setFont(fontPx(13, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    QColor m_color;
};

} // namespace

StepReveal::StepReveal(const Json& block, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_steps(parseSteps(block)), m_accent(accent) {
    setObjectName(QStringLiteral("StepReveal"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const QString title = BlockFields(block).str("title");
    if (!title.isEmpty()) {
        MdStyle s;
        s.size = 17;
        s.weight = QFont::Bold;
        s.lineHeight = 1.35;
        v->addWidget(new PlainText(title, s, this));
        v->addSpacing(8);
    }
    m_stepsColumn = new QVBoxLayout;
    m_stepsColumn->setSpacing(0);
    v->addLayout(m_stepsColumn);

    // The button must exist before addStep(0) below, so that the first step's Tab order can be set
    // against it.
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("NextStep"));
    m_next->setCursor(Qt::PointingHandCursor);
    m_next->setFont(fontPx(14.5, QFont::DemiBold));
    m_next->setIcon(icons::icon(QStringLiteral("expand_more"), accent));
    m_next->setIconSize(QSize(20, 20));
    m_next->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                         " border-radius: 10px; padding: 8px 14px 8px 10px; }"
                                         "QPushButton:hover { background: %3; }"
                                         "QPushButton:focus { border: 2px solid %1; }")
                              .arg(hex(accent), hex(withAlpha(accent, 0.45)), hex(withAlpha(accent, 0.06))));
    m_next->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    v->addWidget(m_next, 0, Qt::AlignLeft);
    connect(m_next, &QPushButton::clicked, this, &StepReveal::revealNext);

    // Example with 3 steps: step 0 is added, m_shown becomes 1, and the button stays visible
    // reading "Paso 2 de 3", the step a click will uncover. With 1 step the button is hidden at
    // once; with 0 steps nothing is added and m_shown stays 0.
    if (!m_steps.empty()) addStep(0);
    m_shown = m_steps.empty() ? 0 : 1;
    m_next->setVisible(m_shown < stepCount());
    m_next->setText(QStringLiteral("Paso %1 de %2").arg(m_shown + 1).arg(stepCount()));
}

void StepReveal::addStep(int index) {
    const RevealStep& step = m_steps.at(std::size_t(index));
    QWidget* lastStop = nullptr;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 10);
    row->setSpacing(10);
    // The circle shows index + 1, so the first step reads 1.
    row->addWidget(new StepNumber(index + 1, m_accent, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (step.heading) {
        MdStyle h;
        h.size = 16.5;
        h.weight = QFont::Bold;
        h.lineHeight = 1.4;
        lastStop = new PlainText(*step.heading, h, this);
        texts->addWidget(lastStop);
    }
    auto* text = new MdText(step.text, MdStyle::body(), this);
    texts->addWidget(text);
    // Focus target if this turns out to be the final step: the heading when the step's text is
    // blank or only whitespace, otherwise the text.
    m_lastText = step.text.trimmed().isEmpty() && lastStop ? lastStop : text;
    row->addLayout(texts, 1);
    m_stepsColumn->addLayout(row);
    // The steps are read before the button that uncovers the next one, in Tab order as on screen.
    if (m_next) QWidget::setTabOrder(text, m_next);
    // The heading goes before its text, so Tab runs heading, text, then button.
    if (lastStop) QWidget::setTabOrder(lastStop, text);
}

void StepReveal::revealNext() {
    // Guard makes further calls harmless once every step is shown.
    if (m_shown >= stepCount()) return;
    addStep(m_shown);
    // m_shown counts the steps on screen, which is also the index of the next step to add.
    ++m_shown;
    if (m_shown < stepCount()) {
        m_next->setText(QStringLiteral("Paso %1 de %2").arg(m_shown + 1).arg(stepCount()));
    } else {
        // The button goes with the last step: the keyboard stays on the step it uncovered instead
        // of falling back to the first one.
        if (m_next->hasFocus() && m_lastText) {
            m_lastText->show(); // laid out later otherwise, and a hidden widget takes no focus
            m_lastText->setFocus(Qt::OtherFocusReason);
        }
        m_next->hide();
    }
}

} // namespace corvessa
