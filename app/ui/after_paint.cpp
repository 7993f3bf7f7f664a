#include "ui/after_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace corvessa {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> task) : QObject(widget), m_task(std::move(task)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            // A posted call runs once the paint, and the frame it belongs to, are done.
            QTimer::singleShot(0, parent(), std::move(m_task));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_task;
    bool m_seen = false;
};

} // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> task) { new FirstPaintWatch(widget, std::move(task)); }

} // namespace corvessa
