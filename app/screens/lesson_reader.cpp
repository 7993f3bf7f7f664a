/*
 * Builds the lesson reading screen: a top bar whose toggle flips the stored completion, over a
 * scroll area whose LazyColumn creates items on demand through buildItem. Items are numbered with
 * the header at 0, block i at i+1, the checkpoint panel at n+1 and the footer at n+2, so every
 * conversion between block and item index adds or subtracts one. Library calls answer later; the
 * callbacks that touch widgets first check stillShown, which turns false only after a
 * non-spontaneous hide. One LessonRun is shared by every activity block and the checkpoint panel,
 * and retryActivities resets it and rebuilds the activity items.
 */
#include "screens/lesson_reader.h"

#include "render/activity_block.h"
#include "render/block_box.h"
#include "render/block_error.h"
#include "render/checkpoint_panel.h"
#include "render/lazy_column.h"
#include "screens/lesson_footer.h"
#include "render/lesson_header.h"
#include "lesson/lesson_run.h"
#include "lesson/markdown.h"
#include "render/md_text.h"
#include "render/static_block.h"
#include "ui/app_bar.h"
#include "ui/icon.h"
#include "ui/nav_stack.h"
#include "ui/notices.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvessa {

// The bar above the lesson: back, course name over lesson title, and the completion toggle.
class ReaderTopBar : public QWidget {
public:
    // Lays out the back button, the two stacked labels and the toggle in one row. The course label
    // starts with its full text and the title label starts empty; elide() sets both once a width
    // is known.
    ReaderTopBar(const QString& courseName, const QString& lessonTitle, const QColor& main, QWidget* parent)
        : QWidget(parent), m_main(main), m_lessonTitle(lessonTitle), m_courseFull(courseName) {
        setObjectName(QStringLiteral("ReaderTopBar"));
        setFixedHeight(64);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Gap::s, 0, Gap::m, 0);
        row->setSpacing(Gap::s);
        m_back = makeIconButton(QStringLiteral("arrow_back"), QStringLiteral("Volver"), Palette::ink, this);
        connect(m_back, &QToolButton::clicked, this, [this] {
            // NavStack::of finds the stack that holds this bar; when there is none, the back
            // button does nothing.
            if (auto* stack = NavStack::of(this)) stack->goBack();
        });
        row->addWidget(m_back);

        auto* titles = new QVBoxLayout;
        titles->setSpacing(1);
        titles->setContentsMargins(0, 0, 0, 0);
        m_course = new QLabel(courseName, this);
        m_course->setTextFormat(Qt::PlainText);
        m_course->setFont(fontPx(12.5));
        m_course->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Palette::secondaryGrey)));
        // A small minimum width lets the row shrink the label instead of growing, and elide() then
        // cuts the text to whatever width is left.
        m_course->setMinimumWidth(40);
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("ReaderTitle"));
        m_title->setTextFormat(Qt::PlainText);
        m_title->setFont(fontPx(16.5, QFont::Bold));
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(hex(Palette::ink)));
        m_title->setMinimumWidth(40);
        // The label may show a cut title, so the tooltip keeps the full title as plain text.
        m_title->setToolTip(mdPlainText(lessonTitle));
        // Stretches above and below centre the two labels vertically in the 64-pixel bar.
        titles->addStretch(1);
        titles->addWidget(m_course);
        titles->addWidget(m_title);
        titles->addStretch(1);
        row->addLayout(titles, 1);

        m_toggle = new QPushButton(this);
        m_toggle->setObjectName(QStringLiteral("CompletionToggle"));
        m_toggle->setCursor(Qt::PointingHandCursor);
        m_toggle->setFont(fontPx(15, QFont::DemiBold));
        m_toggle->setIconSize(QSize(22, 22));
        m_toggle->setStyleSheet(QStringLiteral("QPushButton#CompletionToggle { background: transparent; color: %1; border: none;"
                                               " border-radius: 10px; padding: 8px 12px; }"
                                               "QPushButton#CompletionToggle:hover { background: %2; }")
                                    .arg(hex(main), hex(withAlpha(main, 0.08))));
        row->addWidget(m_toggle);
        // Gives the toggle its not-completed icon and text until the stored state arrives.
        setCompleted(false);
    }

    QPushButton* toggle() const { return m_toggle; }
    QToolButton* back() const { return m_back; }

    void setCompleted(bool completed) {
        m_toggle->setIcon(icons::icon(QStringLiteral("check_circle"), m_main, completed));
        m_toggle->setText(completed ? QStringLiteral("Quitar marca") : QStringLiteral("Marcar completada"));
        m_toggle->setToolTip(completed ? QStringLiteral("Marcar como no completada") : QStringLiteral("Marcar como completada"));
        m_toggle->setAccessibleName(m_toggle->text());
        m_toggle->setAccessibleDescription(m_toggle->toolTip());
    }

protected:
    // Label widths change with the bar's width, so the texts are cut again on every resize.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        elide();
    }
    // A label has no real width before the first show, so the texts are cut again here.
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        elide();
    }
    // Fills the bar with the page colour and draws a one-pixel hairline along its bottom edge.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Palette::page);
        p.fillRect(QRect(0, height() - 1, width(), 1), Palette::hairline);
    }

private:
    // Always cuts from the full texts, so a label that grows again gets back text it lost earlier.
    // The width is clamped to at least 10: a label not yet laid out, of width 0, still gets a
    // 10-pixel cut instead of an empty one.
    void elide() {
        const QString plain = mdPlainText(m_lessonTitle);
        m_title->setText(m_title->fontMetrics().elidedText(plain, Qt::ElideRight, std::max(10, m_title->width())));
        m_course->setText(m_course->fontMetrics().elidedText(m_courseFull, Qt::ElideRight, std::max(10, m_course->width())));
    }

    QColor m_main;
    QString m_lessonTitle;
    QString m_courseFull;
    QToolButton* m_back;
    QLabel* m_course;
    QLabel* m_title;
    QPushButton* m_toggle;
};

// m_document is built from m_lesson in the initialiser list; this works because m_lesson is
// declared before m_document in the class. The run is a child of the reader and is destroyed with
// it.
LessonReader::LessonReader(std::shared_ptr<Library> library, Lesson lesson, Course course, const AreaStyle& style,
                           std::optional<QString> moduleName, std::function<void(std::int64_t)> openLessonId,
                           std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)), m_lesson(std::move(lesson)), m_course(std::move(course)),
      m_style(style), m_moduleName(std::move(moduleName)), m_openLessonId(std::move(openLessonId)),
      m_onChanged(std::move(onChanged)), m_document(LessonDocument::of(m_lesson)), m_run(new LessonRun(this)) {
    setObjectName(QStringLiteral("LessonReader"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#LessonReader { background: %1; }").arg(hex(Palette::page)));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_topBar = new ReaderTopBar(m_course.name, m_lesson.title, m_style.main, this);
    connect(m_topBar->toggle(), &QPushButton::clicked, this, [this] {
        // m_completed changes only in setCompleted, after the library answers, so the toggle acts
        // on the last confirmed state.
        if (m_completed) unmarkComplete();
        else markComplete();
    });
    v->addWidget(m_topBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("LessonScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(true);
    QPalette pal = m_scroll->viewport()->palette();
    pal.setColor(QPalette::Window, Palette::page);
    m_scroll->viewport()->setPalette(pal);
    m_scroll->verticalScrollBar()->setSingleStep(40);
    // The column is reached with Tab item by item; the scroll area itself is no stop, and the
    // reader scrolls it with the page keys whatever has the focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    v->addWidget(m_scroll, 1);
    // The item count is fixed here; the column calls buildItem only for the items it needs.
    m_column = new LazyColumn(m_scroll, itemCount(), [this](int index, QWidget* parent) { return buildItem(index, parent); },
                              LazyColumn::Metrics{});

    // Opening: record it without waiting, then ask for the completion state (same connection,
    // so the answer already sees the opening).
    m_library->markOpened(m_lesson.slug).then(this, [](Result<bool>) {});
    // A failed call or a reader already put away drops the answer, and the toggle keeps its
    // initial not-completed look.
    m_library->isCompleted(m_lesson.slug).then(this, [this](Result<bool> answer) {
        if (!stillShown() || !answer.ok()) return;
        setCompleted(*answer);
    });
}

LessonReader::~LessonReader() = default;

// Blocks plus header, checkpoint panel and footer: a 5-block lesson has 8 items, with the footer
// at index 7.
int LessonReader::itemCount() const { return m_document.size() + 3; }

QWidget* LessonReader::item(int index) const { return m_column->item(index); }

void LessonReader::scrollToItem(int index) { m_column->scrollToItem(index); }

QPushButton* LessonReader::completionToggle() const { return m_topBar->toggle(); }

// The footer is always the last item; this yields nullptr until the column has built it.
LessonFooter* LessonReader::footer() const { return qobject_cast<LessonFooter*>(item(itemCount() - 1)); }

// Looks up the credit for one image source among the lesson's credits.
std::optional<QString> LessonReader::creditFor(const QString& src) const { return creditLine(m_lesson.credits, src); }

bool LessonReader::focusNextPrevChild(bool next) {
    QWidget* current = focusWidget();
    // From the top bar into the column: the column builds items until it finds a stop.
    if (next && current == m_topBar->toggle() && m_column->focusFrom(0, true)) return true;
    // Shift+Tab from the back button wraps into the column, searching from its last item toward
    // the top.
    if (!next && current == m_topBar->back() && m_column->focusFrom(m_column->count() - 1, false)) return true;
    // When the column has no focus stop in that direction, Qt's usual focus chain decides.
    return QWidget::focusNextPrevChild(next);
}

// Keys that the focused child does not take arrive here and move the vertical bar. The page keys
// move by a page step, the arrows by the 40-pixel single step set in the constructor, and Home and
// End jump to the ends; any other key goes to QWidget.
void LessonReader::keyPressEvent(QKeyEvent* e) {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    switch (e->key()) {
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return;
    default: break;
    }
    QWidget::keyPressEvent(e);
}

void LessonReader::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_shown = Shown::Yes;
}

void LessonReader::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A minimised window hides spontaneously; only being put away counts.
    if (!e->spontaneous()) m_shown = Shown::No;
}

// The single place that stores the completion flag, updates the toggle and emits completedChanged.
void LessonReader::setCompleted(bool completed) {
    m_completed = completed;
    m_topBar->setCompleted(completed);
    emit completedChanged(completed);
}

// The score is computed by the run over the graded block indices at the moment of the click. On
// success m_onChanged runs even when the reader is already put away, so the caller can still
// refresh; only the toggle and the notice wait for stillShown.
void LessonReader::markComplete() {
    const double score = m_run->completionScore(m_document.gradedIndices());
    m_library->markCompleted(m_lesson.slug, score).then(this, [this](Result<bool> done) {
        if (!done.ok()) {
            if (stillShown()) Notices::show(this, QStringLiteral("No se pudo guardar el progreso: ") + done.error());
            return;
        }
        if (m_onChanged) m_onChanged();
        if (!stillShown()) return;
        setCompleted(true);
        Notices::show(this, QStringLiteral("Lección marcada como completada"));
    });
}

// Same flow as markComplete, without a score; the toggle returns to not completed only after the
// library confirms.
void LessonReader::unmarkComplete() {
    m_library->unmarkCompleted(m_lesson.slug).then(this, [this](Result<bool> done) {
        if (!done.ok()) {
            if (stillShown()) Notices::show(this, QStringLiteral("No se pudo guardar el progreso: ") + done.error());
            return;
        }
        if (m_onChanged) m_onChanged();
        if (!stillShown()) return;
        setCompleted(false);
        Notices::show(this, QStringLiteral("Lección marcada como no completada"));
    });
}

// Resets the run, then rebuilds every Activity block's item (block i is item i+1) so each one
// shows unanswered again. The target is the first activity block, unless graded indices exist, in
// which case the smallest graded index wins. Example: activities at blocks 2 and 5 with graded {5}
// give item 6. With neither activities nor graded blocks nothing is scrolled or focused.
void LessonReader::retryActivities() {
    m_run->reset();
    int first = -1;
    for (int i = 0; i < m_document.size(); ++i) {
        if (routeOf(m_document.block(i)) != BlockRoute::Activity) continue;
        if (first < 0) first = i;
        m_column->rebuild(i + 1);
    }
    const QSet<int>& graded = m_document.gradedIndices();
    if (!graded.isEmpty()) first = *std::min_element(graded.cbegin(), graded.cend());
    if (first < 0) return;
    m_column->scrollToItem(first + 1);
    m_column->focusFrom(first + 1, true);
}

QWidget* LessonReader::buildItem(int index, QWidget* parent) {
    const int n = m_document.size();
    // Built away from the column first: a block that fails half-way leaves nothing behind.
    QWidget staging;
    QWidget* built = nullptr;
    try {
        if (index == 0) {
            built = buildLessonHeader(m_lesson, m_course, m_style, m_moduleName, &staging);
        } else if (index <= n) {
            built = buildBlock(index - 1, &staging);
        } else if (index == n + 1) {
            // The panel gets the checkpoint settings, the graded indices and the shared run, so
            // its result reflects the answers given in the blocks.
            auto* panel = new CheckpointPanel(CheckpointConfig::from(m_document.checkpoint()), m_document.gradedIndices(),
                                              m_run, m_style.main, m_style.light, &staging);
            // The panel's retry button leads to retryActivities, which rebuilds the activity
            // items.
            connect(panel, &CheckpointPanel::retryRequested, this, &LessonReader::retryActivities);
            built = panel;
        } else {
            // The footer gets stillShown as a callback, so its neighbour lookup can also drop
            // answers once the reader is put away.
            built = new LessonFooter(m_library, m_lesson.slug, m_style.main, m_openLessonId, [this] { return stillShown(); },
                                     &staging);
        }
    } catch (...) {
        // Any exception turns the item into an error block; whatever was half built belongs to
        // staging and is destroyed when staging leaves scope.
        built = new LessonBlockError(&staging);
    }
    // Only the returned widget moves to the column's parent. A nullptr, from a block routed to
    // None, passes through and means the item draws nothing.
    if (built) built->setParent(parent);
    return built;
}

// routeOf picks how a block is shown. A static block gets the colours and creditFor for its
// images; an activity gets its block index and the shared run, so its answers are recorded against
// that block.
QWidget* LessonReader::buildBlock(int blockIndex, QWidget* parent) {
    const Json& block = m_document.block(blockIndex);
    switch (routeOf(block)) {
    case BlockRoute::None: return nullptr;
    case BlockRoute::Static:
        return StaticBlock::create(block, {m_style.main, m_style.light}, [this](const QString& src) { return creditFor(src); },
                                   parent);
    case BlockRoute::Activity:
        return ActivityBlock::create(block, blockIndex, m_run, m_style.main, m_style.light, parent);
    }
    // Reached only if routeOf returns a value that none of the cases above handle.
    return nullptr;
}

} // namespace corvessa
