/*
 * Draws one keyboard focus ring for the whole application on an overlay widget placed over the
 * focused widget's window. The FocusRing singleton hears every focus change, filters move, resize,
 * show, hide, parent and enabled events from the focused widget and each ancestor up to its
 * window, and recomputes on each of them. refresh() decides whether a ring is wanted, builds its
 * rectangle in window coordinates, clips it by the ancestors, and hands it with the corner radius
 * to the overlay. Widgets adjust the ring only through the dynamic properties "focusPart",
 * "focusRadius" and "focusMargin".
 */
#include "ui/focus_ring.h"

#include "app_theme.h"
#include "ui/keys.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace corvessa {

class FocusRingOverlay : public QWidget {
public:
    explicit FocusRingOverlay(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("FocusRingOverlay"));
        // The overlay covers the whole window, so clicks must pass through to the widgets beneath
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setRing(const QRect& ring, const QRect& clip, int radius) {
        const QRect old = m_ring;
        m_ring = ring;
        m_clip = clip;
        m_radius = radius;
        // Both the old and the new rectangle are repainted, with 2 px to spare so that antialiased
        // edges outside the rectangles are cleared too.
        update(old.adjusted(-2, -2, 2, 2));
        update(ring.adjusted(-2, -2, 2, 2));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_ring.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(m_clip);
        p.setBrush(Qt::NoBrush);
        const qreal half = FocusRing::band / 2.0;
        // A pen is centred on its path, so the path is inset by half the band (1.5 px for band 3)
        // to keep the stroke inside m_ring. The radius grows by the band less that inset: widget
        // radius 8 gives 9.5, and the outer corner then follows the widget's own corner.
        const QRectF outer = QRectF(m_ring).adjusted(half, half, -half, -half);
        const qreal r = m_radius + FocusRing::band - half;
        p.setPen(QPen(FocusRing::colour, FocusRing::band));
        p.drawRoundedRect(outer, r, r);
        // The white line's centre sits half a band plus half its own width inside the band's
        // centre, 2.5 px, so it touches the band's inner edge; the radius shrinks by the same
        // amount, 9.5 to 7, clamped at 0.
        const qreal in = half + FocusRing::innerLine / 2.0;
        const QRectF inner = outer.adjusted(in, in, -in, -in);
        const qreal ri = std::max<qreal>(0, r - in);
        p.setPen(QPen(Palette::white, FocusRing::innerLine));
        p.drawRoundedRect(inner, ri, ri);
    }

private:
    QRect m_ring, m_clip;
    int m_radius = 0;
};

namespace {

bool isTextField(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    return false;
}

bool isViewport(const QWidget* w) {
    auto* area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

} // namespace

FocusRing& FocusRing::instance() {
    // Created on first use and parented to qApp, so QApplication must exist before the first call,
    // and the application deletes it.
    static FocusRing* ring = new FocusRing;
    return *ring;
}

FocusRing::FocusRing() : QObject(qApp) {
    // The arguments are ignored, since refresh() reads the focus widget again itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { refresh(); });
}

// Returns null whenever the ring is empty, even while some widget holds focus.
QWidget* FocusRing::target() const { return m_ring.isEmpty() ? nullptr : m_target.data(); }

int FocusRing::radiusOf(const QWidget* w) {
    const QVariant v = w->property("focusRadius");
    if (v.isValid()) return v.toInt();
    // Without the property, text fields get radius 10 and every other widget 8.
    if (isTextField(w)) return 10;
    return 8;
}

void FocusRing::setFocusPart(QWidget* w, const QRect& rect, int radius) {
    w->setProperty("focusPart", rect);
    w->setProperty("focusRadius", radius);
    // refresh() only looks at the focus widget, so a part set on an unfocused widget waits until
    // that widget gets focus.
    if (w->hasFocus()) instance().refresh();
}

void FocusRing::unwatch() {
    // QPointer becomes null for a destroyed widget, which is then skipped instead of being
    // touched.
    for (const QPointer<QWidget>& w : m_watched)
        if (w) w->removeEventFilter(this);
    m_watched.clear();
}

void FocusRing::watch(QWidget* target) {
    unwatch();
    // The ancestors are watched as well because moving or resizing any of them moves the ring in
    // window coordinates; the walk stops at the window, which is watched too.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
        if (w->isWindow()) break;
    }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::EnabledChange: refresh(); break;
    default: break;
    }
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

void FocusRing::refresh() {
    QWidget* now = QApplication::focusWidget();
    // Filters are moved only when the focus widget changes; a geometry event alone keeps the
    // watched chain.
    if (now != m_target) {
        m_target = now;
        if (now) watch(now);
        else unwatch();
    }
    QWidget* window = now ? now->window() : nullptr;
    // No ring on a window itself, on a widget that takes no focus, or on a hidden one, and outside
    // text fields only while keyboardInUse() holds.
    const bool wanted = now && window && now != window && now->focusPolicy() != Qt::NoFocus &&
                        now->isVisible() && (keyboardInUse() || isTextField(now));
    QRect ring, clip;
    if (wanted) {
        const QRect part = now->property("focusPart").toRect();
        const QRect own = part.isEmpty() ? QRect(now->mapTo(window, QPoint(0, 0)), now->size())
                                         : part.translated(now->mapTo(window, QPoint(0, 0)));
        // Text that is read rather than operated keeps some air between its letters and the ring;
        // its box is the text itself, so only a scrolling page cuts the ring, not the box.
        const int margin = std::max(0, now->property("focusMargin").toInt());
        // With margin 0 every ancestor between the widget and its window cuts the ring. With a
        // margin only scroll-area viewports do, so a scrolled page hides the ring but a tight
        // parent box does not.
        clip = window->rect();
        for (QWidget* a = now->parentWidget(); a && a != window; a = a->parentWidget())
            if (margin == 0 || isViewport(a)) clip &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
        // Outside the widget where there is room; where an ancestor cuts it off, along the cut.
        const int out = band + margin;
        // With the widget at (100, 50), size 80 by 30, and margin 0, out is 3 and the ring is (97,
        // 47), size 86 by 36, before clipping.
        ring = own.adjusted(-out, -out, out, out) & clip;
    }
    m_ring = ring;
    m_clip = clip;
    // The overlay is made only once a ring is first needed, and follows the focus into another
    // window.
    if (!ring.isEmpty() && (!m_overlay || m_overlay->parentWidget() != window)) {
        if (!m_overlay) m_overlay = new FocusRingOverlay(window);
        else m_overlay->setParent(window);
    }
    if (!m_overlay) return;
    if (ring.isEmpty()) {
        // Clearing the ring repaints its old area; the overlay stays in place for the next ring.
        m_overlay->setRing({}, {}, 0);
        return;
    }
    // The overlay spans the whole window, and the ring and clip are already in window coordinates.
    m_overlay->setGeometry(window->rect());
    m_overlay->setRing(ring, clip, radiusOf(now));
    m_overlay->show();
    // Raising keeps the overlay above children added to the window after it.
    m_overlay->raise();
}

} // namespace corvessa
