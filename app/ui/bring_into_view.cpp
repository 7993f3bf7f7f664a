/*
 * Scrolls a widget into view once pending layouts have run. bringIntoView waits one turn of the
 * event loop and flushes posted layout requests. It then hands every ancestor scroll area to
 * showIn, which moves only that area's vertical bar.
 */
#include "ui/bring_into_view.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace corvessa {

namespace {

void showIn(QScrollArea* area, QWidget* w, int margin) {
    QWidget* content = area->widget();
    if (!content || !content->isAncestorOf(w)) return;
    QScrollBar* bar = area->verticalScrollBar();
    const int top = w->mapTo(content, QPoint(0, 0)).y();
    const int bottom = top + w->height();
    const int view = area->viewport()->height();
    const int value = bar->value();
    // Example: top 500, height 100, margin 24, view 300, value 0. The widget fits (148 ≤ 300) and
    // is not above the view, so the next branch sets 624 − 300 = 324.
    if (bottom - top + 2 * margin > view || top - margin < value) bar->setValue(top - margin);
    else if (bottom + margin > value + view) bar->setValue(bottom + margin - view);
}

} // namespace

void bringIntoView(QWidget* w, int margin) {
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, w, [target, margin] {
        if (!target || !target->isVisible()) return;
        // A column that lays itself out on a posted request has not placed the widget yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* p = target->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) showIn(area, target, margin);
    });
}

} // namespace corvessa
