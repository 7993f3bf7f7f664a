/*
 * Keeps at most one notice label per top-level window. The label is found again as the window's
 * direct child named "Notice" and is created the first time a notice is shown. Notices::show sets
 * the text and restarts a single-shot timer that hides the notice after Notices::durationMs. The
 * notice filters its window's events, so a resize while it is visible places it again. Placement
 * centres it near the bottom of the window and lifts it above visible widgets marked
 * "noticeAbove".
 */
#include "ui/notices.h"
#include "ui/accessibility.h"

#include "app_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace corvessa {

namespace {

class Notice : public QLabel {
public:
    explicit Notice(QWidget* window) : QLabel(window) {
        setObjectName(QStringLiteral("Notice"));
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setFont(TextStyles::font(14, QFont::Medium));
        setStyleSheet(QStringLiteral("#Notice { background: %1; color: white; border-radius: 10px; padding: 14px 18px; }")
                          .arg(hex(Palette::ink)));
        setAccessibleName(QStringLiteral("Aviso"));
        // Watching the window lets eventFilter place the notice again whenever the window is
        // resized.
        window->installEventFilter(this);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { QLabel::hide(); });
    }
    void present(const QString& text) {
        setText(text);
        place();
        QLabel::show();
        raise();
        access::announce(this, text); // the notice never takes the focus
        // start() restarts a running timer, so each new notice gets its full duration even if an
        // older one's timer was still counting.
        m_timer.start(Notices::durationMs);
    }
    void place() {
        QWidget* w = parentWidget();
        // The width is capped at 560 and at the window width less a page gap on each side, but it
        // never goes below 200.
        const int width = std::min(560, w->width() - 2 * Gap::page);
        setFixedWidth(std::max(200, width));
        adjustSize();
        QRect at((w->width() - this->width()) / 2, w->height() - height() - Gap::page, this->width(), height());
        // Never over the buttons a person is about to press: widgets that set "noticeAbove"
        // (a lesson's footer, a tool's action bar) push the notice up above their visible part.
        for (const QWidget* keep : w->findChildren<QWidget*>()) {
            if (!keep->property("noticeAbove").toBool() || !keep->isVisible()) continue;
            const QRect shown = keep->visibleRegion().boundingRect();
            if (shown.isEmpty()) continue;
            const QRect r(keep->mapTo(w, shown.topLeft()), shown.size());
            // Each overlapping marked widget moves the notice so its bottom sits Gap::s above that
            // widget's visible top; widgets are checked in findChildren order.
            if (r.intersects(at)) at.moveBottom(r.top() - Gap::s);
        }
        move(at.topLeft());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parentWidget() && e->type() == QEvent::Resize && isVisible()) place();
        // Returning false lets the window handle the event as usual.
        return false;
    }
    QTimer m_timer;
};

Notice* noticeOf(QWidget* anywhere, bool create) {
    if (!anywhere) return nullptr;
    QWidget* window = anywhere->window();
    auto* existing = window->findChild<Notice*>(QStringLiteral("Notice"), Qt::FindDirectChildrenOnly);
    if (existing || !create) return existing;
    return new Notice(window);
}

} // namespace

void Notices::show(QWidget* anywhere, const QString& text) {
    if (auto* n = noticeOf(anywhere, true)) {
        n->hide();
        n->present(text);
    }
}

void Notices::hide(QWidget* anywhere) {
    if (auto* n = noticeOf(anywhere, false)) n->hide();
}

QString Notices::current(QWidget* anywhere) {
    auto* n = noticeOf(anywhere, false);
    return n && n->isVisible() ? n->text() : QString();
}

} // namespace corvessa
