/*
 * Shows a checkpoint's state inside a lesson: a title, then either a reading-only line or a
 * progress bar with its progress and missing-answer lines. Once the checkpoint is finished, it
 * adds a tinted result box with the percentage, the message and, after a failed attempt, a retry
 * button. The figures come from CheckpointFigures, built from the LessonRun, the graded indices
 * and the pass mark. refresh recomputes them and toggles each part on every change signal of the
 * run. The visible lines also feed the accessible description, and any change in them after the
 * first refresh is announced.
 */
#include "render/checkpoint_panel.h"
#include "ui/accessibility.h"

#include "app_theme.h"
#include "render/block_box.h"
#include "lesson/lesson_run.h"
#include "render/md_text.h"
#include "ui/icon.h"
#include "ui/progress_bar.h"
#include "ui/question_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvessa {

namespace {

constexpr qreal kRadius = 16;

// The tinted box that holds the percentage and the message; its colour follows the verdict.
class ResultBox : public QWidget {
public:
    explicit ResultBox(QWidget* parent) : QWidget(parent) {}
    void setColor(const QColor& c) {
        m_color = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        // The box is tinted with 8 % of the colour from the last setColor call.
        p.fillPath(shape, withAlpha(m_color, 0.08));
    }

private:
    QColor m_color;
};

MdStyle lineStyle(qreal size, const QColor& color, int weight = QFont::Normal) {
    MdStyle s;
    s.size = size;
    s.color = color;
    s.weight = weight;
    s.lineHeight = 1.45;
    return s;
}

} // namespace

CheckpointPanel::CheckpointPanel(const CheckpointConfig& config, QSet<int> gradedIndices, LessonRun* run,
                                 const QColor& main, const QColor& light, QWidget* parent)
    : QWidget(parent), m_config(config), m_graded(std::move(gradedIndices)), m_run(run), m_main(main) {
    setObjectName(QStringLiteral("CheckpointPanel"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 20);
    v->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new IconView(QStringLiteral("emoji_events"), 26, main, false, this), 0, Qt::AlignTop);
    m_title = new PlainText(config.title, lineStyle(18, Palette::ink, QFont::Bold), this);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    v->addLayout(header);

    m_readingOnly = new PlainText(CheckpointFigures{}.readingOnlyLine(), lineStyle(15.5, Palette::secondaryGrey), this);
    v->addWidget(m_readingOnly);

    m_bar = new ProgressBar(this);
    m_bar->setBarHeight(10);
    m_bar->setColors(main, light);
    v->addWidget(m_bar);
    m_progress = new PlainText({}, lineStyle(15, Palette::secondaryGrey), this);
    m_progress->setObjectName(QStringLiteral("CheckpointProgress"));
    v->addWidget(m_progress);
    m_missing = new PlainText({}, lineStyle(15, Palette::amber, QFont::DemiBold), this);
    m_missing->setObjectName(QStringLiteral("CheckpointMissing"));
    v->addWidget(m_missing);

    auto* result = new ResultBox(this);
    m_resultBox = result;
    auto* rv = new QVBoxLayout(result);
    rv->setContentsMargins(16, 14, 16, 14);
    rv->setSpacing(4);
    // The widget is created with the panel as parent and moves into the result box when it is
    // added to that box's layout.
    m_percent = new PlainText({}, lineStyle(30, Palette::green, QFont::Black), this);
    m_percent->setObjectName(QStringLiteral("CheckpointPercent"));
    rv->addWidget(m_percent);
    m_message = new PlainText({}, lineStyle(15.5, Palette::ink), this);
    rv->addWidget(m_message);
    // A failed checkpoint says "vuelve a intentarlo": this is the way to.
    m_retry = kindButton(QStringLiteral("Volver a intentar"), "outlined", this);
    m_retry->setObjectName(QStringLiteral("CheckpointRetry"));
    m_retry->setIcon(icons::icon(QStringLiteral("replay"), Palette::ink));
    m_retry->setIconSize(QSize(20, 20));
    rv->addSpacing(8);
    rv->addWidget(m_retry, 0, Qt::AlignLeft);
    // The retry button only re-emits its click as retryRequested; what a retry does is left to
    // whatever connects to that signal.
    connect(m_retry, &QPushButton::clicked, this, &CheckpointPanel::retryRequested);
    v->addWidget(result);
    m_passMark = new PlainText({}, lineStyle(13, Palette::faintGrey), this);
    v->addWidget(m_passMark);

    // Without a run, the panel is filled once here and never refreshes again.
    if (run) connect(run, &LessonRun::changed, this, &CheckpointPanel::refresh);
    refresh();
}

CheckpointFigures CheckpointPanel::figures() const {
    if (!m_run) {
        CheckpointFigures f;
        // Without a run only the total and the pass mark are set, and the other figures keep their
        // defaults.
        f.total = int(m_graded.size());
        f.passMark = m_config.passingScore;
        return f;
    }
    return CheckpointFigures::of(*m_run, m_graded, m_config.passingScore);
}

QColor CheckpointPanel::resultColor() const { return figures().passed() ? Palette::green : Palette::amber; }

void CheckpointPanel::refresh() {
    const CheckpointFigures f = figures();
    // No graded activity means reading only: the reading line replaces the bar, the progress line
    // and the missing line.
    const bool readingOnly = f.total == 0;
    m_readingOnly->setVisible(readingOnly);
    m_bar->setVisible(!readingOnly);
    m_progress->setVisible(!readingOnly);
    const auto missing = f.missingLine();
    m_missing->setVisible(!readingOnly && missing.has_value());
    const bool finished = f.finished();
    m_resultBox->setVisible(finished);
    m_passMark->setVisible(finished);
    m_retry->setVisible(finished && !f.passed());
    if (!readingOnly) {
        // total is nonzero here, so the division is defined; for example, 3 of 4 answered fills
        // the bar to 0.75.
        m_bar->setValue(double(f.answered) / double(f.total));
        m_progress->setText(f.progressLine());
        m_missing->setText(missing.value_or(QString()));
    }
    if (finished) {
        const QColor color = resultColor();
        static_cast<ResultBox*>(m_resultBox)->setColor(color);
        // The percentage also takes the verdict colour, so its style is set again on each refresh.
        m_percent->setStyle(lineStyle(30, color, QFont::Black));
        m_percent->setText(f.percentLine());
        m_message->setText(f.passed() ? m_config.passMessage : m_config.failMessage);
        m_passMark->setText(f.passMarkLine());
    }
    setAccessibleDescription(shownLines().join(QLatin1Char('\n')));
    // A changed result is said aloud: it changes while the person is at an activity far above.
    const QString said = shownLines().mid(1).join(QStringLiteral(". "));
    const QVariant before = property("dichoAntes");
    // On the first refresh the property is still unset, so the starting state is not announced.
    // Later, only a different text is spoken.
    if (before.isValid() && before.toString() != said) access::announce(this, said);
    setProperty("dichoAntes", said);
    // Parts appear and disappear, so the layout must recompute the panel's size.
    updateGeometry();
}

QStringList CheckpointPanel::shownLines() const {
    QStringList out;
    for (PlainText* t : {m_title, m_readingOnly, m_progress, m_missing, m_percent, m_message, m_passMark})
        if (t->isVisibleTo(const_cast<CheckpointPanel*>(this))) out << t->text();
    return out;
}

void CheckpointPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is inset by 1 so the 2 px border stays wholly inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(r, kRadius, kRadius);
    p.fillPath(shape, Palette::white);
    p.setPen(QPen(withAlpha(m_main, 0.35), 2));
    p.drawPath(shape);
}

} // namespace corvessa
