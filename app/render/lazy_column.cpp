/*
 * Keeps a scroll area's widget as a column of item slots, each with a laid-out top and height, and
 * builds an item only when it comes within half a viewport of the visible range. Construction
 * installs the column in the area, listens to scrolling and to viewport resizes, lays out once,
 * and then builds what is visible. After that, relayout and buildVisible run after every build,
 * layout request, scroll or resize. relayout gives each built host a centred width and each
 * unbuilt slot an estimated height, and keeps the first visible item at its screen offset. The
 * m_busy flag stops relayout and buildVisible from re-entering each other when the scroll bar
 * value changes during layout.
 */
#include "render/lazy_column.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// Holds one item in a layout, so that an item replaced by the block placeholder is swapped
// inside its host and the column keeps track of it.
QWidget* makeHost(QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(QStringLiteral("LessonItem"));
    auto* v = new QVBoxLayout(host);
    // Zero margins and spacing make the host exactly the size of its one item, so heightOf
    // measures only the item.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    return host;
}

// True for a widget that Tab could land on: shown relative to its window, enabled, with a focus
// policy that includes Tab focus, and with no focus proxy to take the focus instead.
bool takesTabFocus(const QWidget* w) {
    return w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !w->focusProxy();
}

} // namespace

// A negative count gives an empty column.
LazyColumn::LazyColumn(QScrollArea* area, int count, Builder builder, Metrics metrics, QWidget* parent)
    : QWidget(parent), m_area(area), m_builder(std::move(builder)), m_metrics(metrics), m_slots(std::size_t(std::max(0, count))) {
    setObjectName(QStringLiteral("LessonColumn"));
    // The area must not size the column itself; relayout sizes it to the viewport width and the
    // full content height.
    m_area->setWidgetResizable(false);
    m_area->setWidget(this);
    // Viewport resizes reach eventFilter, which lays out for the new width and builds items that
    // come into view.
    m_area->viewport()->installEventFilter(this);
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisible(); });
    // relayout runs first so that every slot has a top and an estimated height before buildVisible
    // picks the slots near the view.
    relayout();
    buildVisible();
}

// Looks in the host's layout for its first child widget that is not hidden. A slot with no host,
// because it is not built or its builder returned nullptr, gives nullptr. An out-of-range index
// throws from at().
QWidget* LazyColumn::item(int index) const {
    const Slot& s = m_slots.at(std::size_t(index));
    if (!s.host) return nullptr;
    QLayout* l = s.host->layout();
    for (int i = 0; l && i < l->count(); ++i)
        if (QWidget* w = l->itemAt(i)->widget(); w && !w->isHidden()) return w;
    return nullptr;
}

// Walks up from w to the ancestor whose parent is this column, which is a host, then looks for the
// slot that holds it; w may be a host itself. A widget outside the column, or a direct child that
// no slot holds any more, gives -1.
int LazyColumn::indexOf(const QWidget* w) const {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->parentWidget() != this) continue;
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].host == p) return int(i);
        return -1;
    }
    return -1;
}

// A built host reports its real geometry. Otherwise the result spans the full column width with
// the slot's laid-out top and height, which is the estimate for an unbuilt slot and zero for an
// item that draws nothing.
QRect LazyColumn::itemRect(int index) const {
    const Slot& s = m_slots.at(std::size_t(index));
    return s.host ? s.host->geometry() : QRect(0, s.top, width(), s.height);
}

// Marks the slot built before calling the builder, so an item that draws nothing is not tried
// again. Its host is deleted and the slot keeps a null host, which relayout gives zero height.
// itemBuilt is emitted in both cases. build does not lay out; callers run relayout afterwards.
void LazyColumn::build(int index) {
    Slot& s = m_slots.at(std::size_t(index));
    if (s.built) return;
    s.built = true;
    QWidget* host = makeHost(this);
    if (QWidget* w = m_builder(index, host)) {
        w->setParent(host);
        host->layout()->addWidget(w);
        s.host = host;
        host->show();
    } else {
        delete host;
    }
    emit itemBuilt(index);
}

void LazyColumn::ensureBuilt(int index) {
    // Out-of-range indices and slots that are already built are ignored.
    if (index < 0 || index >= count() || isBuilt(index)) return;
    build(index);
    relayout();
}

void LazyColumn::rebuild(int index) {
    // Acts only on a built slot; an unbuilt slot is left for buildVisible.
    if (index < 0 || index >= count() || !isBuilt(index)) return;
    Slot& s = m_slots[std::size_t(index)];
    if (QWidget* old = s.host) {
        // Hidden at once so that item() skips it. deleteLater defers the deletion to the event
        // loop, so a call made from code running inside the old item returns into live objects.
        old->hide();
        old->deleteLater();
    }
    s.host = nullptr;
    // Clearing built lets build run again for this slot.
    s.built = false;
    build(index);
    relayout();
}

void LazyColumn::scrollToItem(int index) {
    if (index < 0 || index >= count()) return;
    // Items above it are built too, so that it does not move once they are.
    for (int i = 0; i <= index; ++i)
        if (!isBuilt(i)) build(i);
    relayout();
    // After relayout the slot's top is settled for this pass, so the bar value puts the item's top
    // at the viewport's top. The bar clamps the value to its range near the end of the column.
    m_area->verticalScrollBar()->setValue(m_slots[std::size_t(index)].top);
    // Builds what lies around the new position; that can only shift items below this one.
    buildVisible();
}

// Prefers the height for the given width. It falls back to the size hint when the host has no
// height for width or returns a negative value, and it never returns less than zero.
int LazyColumn::heightOf(QWidget* host, int width) const {
    int h = host->hasHeightForWidth() ? host->heightForWidth(width) : -1;
    if (h < 0) h = host->sizeHint().height();
    return std::max(0, h);
}

void LazyColumn::relayout() {
    if (m_busy) return;
    m_busy = true;
    QScrollBar* bar = m_area->verticalScrollBar();
    const int value = bar->value();
    // Keep the first item in view where it is while items above it change height.
    int anchor = -1;
    int anchorOffset = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // The anchor is the first slot whose bottom lies below the scroll position, i.e. the first
        // one at least partly in view. Example: at value 500 a slot at top 400 and height 160 is
        // the anchor, with offset -100. If the items above it grow and its top becomes 460, the
        // bar is set to 560.
        if (m_slots[i].top + m_slots[i].height > value) {
            anchor = int(i);
            anchorOffset = m_slots[i].top - value;
            break;
        }
    }

    const int viewportWidth = m_area->viewport()->width();
    // Example with side 20 and maxWidth 790: a viewport of 1000 gives width 790 and x 105, and a
    // viewport of 500 gives width 460 and x 20. A tiny viewport still gets at least 1 px.
    const int width = std::max(1, std::min(m_metrics.maxWidth, viewportWidth - 2 * m_metrics.side));
    const int x = std::max(0, (viewportWidth - width) / 2);
    int y = m_metrics.top;
    for (Slot& s : m_slots) {
        int h = 0;
        // Unbuilt slots take the estimate; a built slot without a host (an item that draws
        // nothing) keeps 0.
        if (!s.built) h = m_metrics.estimate;
        else if (s.host) h = heightOf(s.host, width);
        s.top = y;
        s.height = h;
        if (s.host) s.host->setGeometry(x, y, width, h);
        // Zero-height slots add no gap, so an empty item takes no space at all.
        if (h > 0) y += h + m_metrics.gap;
    }
    // The column is never shorter than the viewport.
    resize(viewportWidth, std::max(y + m_metrics.bottom, m_area->viewport()->height()));
    // The anchor is restored only when the view is scrolled away from the top; at value 0 the view
    // stays at the top.
    if (anchor >= 0 && value > 0) {
        const int wanted = m_slots[std::size_t(anchor)].top - anchorOffset;
        if (wanted != value) bar->setValue(wanted);
    }
    m_busy = false;
}

// Builds every unbuilt slot that overlaps the view extended by half a viewport above and below,
// then lays out and looks again, because real heights can differ from the estimate and bring more
// slots into range. Example: at value 1000 with a 600 px viewport the range is 700 to 1900. It
// stops after the first round that builds nothing, and after at most count()+1 rounds.
void LazyColumn::buildVisible() {
    if (m_busy) return;
    for (int round = 0; round <= count(); ++round) {
        const int value = m_area->verticalScrollBar()->value();
        const int extent = m_area->viewport()->height() / 2;
        const int lo = value - extent;
        const int hi = value + m_area->viewport()->height() + extent;
        bool any = false;
        for (int i = 0; i < count(); ++i) {
            const Slot& s = m_slots[std::size_t(i)];
            if (s.built) continue;
            // max(1, height) gives a slot with a zero estimate a one-pixel extent, so it can still
            // fall inside the range.
            if (s.top + std::max(1, s.height) < lo || s.top > hi) continue;
            build(i);
            any = true;
        }
        if (!any) break;
        relayout();
    }
}

bool LazyColumn::event(QEvent* e) {
    // Posted to the column when a child's geometry hints change; relayout measures again and
    // buildVisible fills any gap that opens.
    if (e->type() == QEvent::LayoutRequest) {
        relayout();
        buildVisible();
    }
    return QWidget::event(e);
}

bool LazyColumn::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_area->viewport() && e->type() == QEvent::Resize) {
        relayout();
        buildVisible();
    }
    return QWidget::eventFilter(watched, e);
}

// Walks the focus chain from just after the host until it comes back to the host, keeping only
// descendants of the host that take Tab focus. With first it returns the first such widget,
// otherwise the last one seen. It returns nullptr when there is no host or no such widget.
QWidget* LazyColumn::focusableIn(int index, bool first) const {
    const Slot& s = m_slots.at(std::size_t(index));
    if (!s.host) return nullptr;
    // The focus chain of one item follows its construction, which is its reading order.
    QWidget* found = nullptr;
    for (QWidget* w = s.host->nextInFocusChain(); w && w != s.host; w = w->nextInFocusChain()) {
        if (!s.host->isAncestorOf(w)) continue;
        if (!takesTabFocus(w)) continue;
        if (first) return w;
        found = w;
    }
    return found;
}

bool LazyColumn::focusFrom(int index, bool forward) {
    // Steps from index in the chosen direction, building and laying out each unbuilt slot so that
    // its widgets exist. Forward takes an item's first focusable widget and backward its last. An
    // index that starts out of range gives false at once.
    for (int i = index; i >= 0 && i < count(); i += forward ? 1 : -1) {
        if (!isBuilt(i)) {
            build(i);
            relayout();
        }
        if (QWidget* w = focusableIn(i, forward)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // The vertical margin of m_metrics.top keeps that much room above the focused widget
            // when scrolling to it.
            m_area->ensureWidgetVisible(w, 0, m_metrics.top);
            return true;
        }
    }
    return false;
}

bool LazyColumn::focusNextPrevChild(bool next) {
    QWidget* current = focusWidget();
    const int from = indexOf(current);
    // With no focused widget, or one outside every item, Qt's own order applies.
    if (from < 0) return QWidget::focusNextPrevChild(next);
    // Inside one item the usual order applies; between items the column decides, building items
    // on the way so that Tab reaches links and buttons further down.
    auto step = [next](QWidget* w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    // Finds the next widget in the chain that takes Tab focus; when it lies in the same item, Qt's
    // default makes the move.
    QWidget* candidate = step(current);
    while (candidate && candidate != current && !takesTabFocus(candidate)) candidate = step(candidate);
    if (candidate && candidate != current && indexOf(candidate) == from) return QWidget::focusNextPrevChild(next);
    // Otherwise the focus goes to the nearest item in that direction that has a focusable widget,
    // built if needed.
    if (focusFrom(from + (next ? 1 : -1), next)) return true;
    // Past the last (or before the first) item: leave the column for whatever surrounds it.
    for (QWidget* w = step(current); w && w != current; w = step(w)) {
        if (isAncestorOf(w) || !takesTabFocus(w)) continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Reached when nothing outside the column takes focus either.
    return QWidget::focusNextPrevChild(next);
}

} // namespace corvessa
