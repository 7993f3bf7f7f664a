/*
 * Builds the row under a lesson with links to the previous and next lessons. It asks the library,
 * one step at a time, for the neighbouring lesson ids of the slug and then their summaries. Before
 * acting on each reply, every step checks that the lesson is still shown. Then an outlined
 * "previous" button goes on the left and a filled "next" button on the right, each opening its
 * lesson through m_openLessonId, and loaded is emitted.
 */
#include "screens/lesson_footer.h"

#include "app_theme.h"
#include "render/block_box.h"
#include "render/md_text.h"

#include <QHBoxLayout>
#include <QPainter>

namespace corvessa {

namespace {
// Fixed button height, horizontal text padding, and the gap between the two buttons.
constexpr int kHeight = 54;
constexpr int kPadX = 18;
constexpr int kBetween = 12;
} // namespace

FooterButton::FooterButton(const QString& text, bool filled, const QColor& color, Qt::Alignment align, QWidget* parent)
    : QAbstractButton(parent), m_filled(filled), m_color(color), m_align(align) {
    setText(text);
    setToolTip(text);
    setAccessibleName(text);
    setFont(fontPx(15, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setProperty("focusRadius", Radii::button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The preferred width fits the whole title plus padding; the minimum, 2×18+40 = 76px, lets a long
// title shrink and be elided.
QSize FooterButton::sizeHint() const { return {fontMetrics().horizontalAdvance(text()) + 2 * kPadX, kHeight}; }
QSize FooterButton::minimumSizeHint() const { return {2 * kPadX + 40, kHeight}; }

// m_hover is read only by paintEvent; update repaints with the new state.
void FooterButton::enterEvent(QEnterEvent* e) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void FooterButton::leaveEvent(QEvent* e) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

// Paints the button itself, so no style sheet affects it.
void FooterButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is inset 1px so the antialiased edge is not clipped at the widget border.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = Radii::button;
    if (m_filled) {
        QColor fill = m_color;
        // Filled buttons darken 112% on hover and 125% while pressed.
        if (m_hover || isDown()) fill = fill.darker(isDown() ? 125 : 112);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.setPen(QPen(Palette::hairline, 1.5));
        // Outlined buttons get a faint ink tint, alpha 10 on hover and 18 pressed, otherwise
        // white. The extra half-pixel inset keeps the 1.5px pen inside.
        p.setBrush(m_hover || isDown() ? QColor(0x1D, 0x24, 0x29, isDown() ? 18 : 10) : QColor(Palette::white));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    p.setFont(font());
    p.setPen(m_filled ? Palette::white : Palette::ink);
    const QRect inner = rect().adjusted(kPadX, 0, -kPadX, 0);
    // The title is elided to the padded width and aligned to the button's side.
    p.drawText(inner, int(m_align | Qt::AlignVCenter), fontMetrics().elidedText(text(), Qt::ElideRight, inner.width()));
}

// The row stays empty until the lookups finish and present fills it.
LessonFooter::LessonFooter(std::shared_ptr<Library> library, const QString& slug, const QColor& main,
                           std::function<void(std::int64_t)> openLessonId, std::function<bool()> stillShown,
                           QWidget* parent)
    : QWidget(parent), m_library(std::move(library)), m_slug(slug), m_main(main), m_openLessonId(std::move(openLessonId)),
      m_stillShown(std::move(stillShown)) {
    setObjectName(QStringLiteral("LessonFooter"));
    setProperty("noticeAbove", true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kBetween);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lookUp();
}

// A failed read is treated as no neighbour, so the footer degrades to fewer buttons rather than
// showing an error.
void LessonFooter::lookUp() {
    // Previous id, then next id, then each summary in the same order.
    m_library->previousLessonId(m_slug).then(this, [this](Result<std::optional<std::int64_t>> prevId) {
        if (!m_stillShown()) return;
        m_library->nextLessonId(m_slug).then(this, [this, prevId](Result<std::optional<std::int64_t>> nextId) {
            if (!m_stillShown()) return;
            const auto previous = prevId.ok() ? *prevId : std::nullopt;
            const auto next = nextId.ok() ? *nextId : std::nullopt;
            // Shared so the previous summary survives until the next fetch finishes in a later
            // callback.
            auto summaries = std::make_shared<std::pair<std::optional<LessonSummary>, std::optional<LessonSummary>>>();
            auto fetchNext = [this, next, summaries] {
                if (!next) {
                    present(summaries->first, std::nullopt);
                    return;
                }
                m_library->summaryOfId(*next).then(this, [this, summaries](Result<std::optional<LessonSummary>> s) {
                    if (!m_stillShown()) return;
                    present(summaries->first, s.ok() ? *s : std::nullopt);
                });
            };
            // With no previous lesson, its summary is skipped and only the next one is fetched.
            if (!previous) {
                fetchNext();
                return;
            }
            m_library->summaryOfId(*previous).then(this, [this, summaries, fetchNext](Result<std::optional<LessonSummary>> s) {
                if (!m_stillShown()) return;
                summaries->first = s.ok() ? *s : std::nullopt;
                fetchNext();
            });
        });
    });
}

// Previous alone gives a left button; next alone is pushed right by a stretch. Both share the row
// equally with stretch 1 each. With neither, the row stays empty but loaded is still emitted.
void LessonFooter::present(const std::optional<LessonSummary>& previous, const std::optional<LessonSummary>& next) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (previous) {
        m_previous = new FooterButton(QStringLiteral("← ") + previous->title, false, m_main,
                                      Qt::AlignLeft, this);
        m_previous->setObjectName(QStringLiteral("PreviousLesson"));
        const std::int64_t id = previous->id;
        connect(m_previous, &QAbstractButton::clicked, this, [this, id] { m_openLessonId(id); });
        row->addWidget(m_previous, 1);
    }
    if (next) {
        if (!previous) row->addStretch(1);
        m_next = new FooterButton(next->title + QStringLiteral(" →"), true, m_main, Qt::AlignRight, this);
        m_next->setObjectName(QStringLiteral("NextLesson"));
        const std::int64_t id = next->id;
        connect(m_next, &QAbstractButton::clicked, this, [this, id] { m_openLessonId(id); });
        row->addWidget(m_next, 1);
    }
    // Marked loaded and the geometry recomputed, so layouts using this widget pick up the new
    // size.
    m_loaded = true;
    updateGeometry();
    emit loaded();
}

} // namespace corvessa
