#pragma once
// Work that can wait until a widget's first frame is on screen: runs once, from the event loop,
// after the event that first painted the widget has been handled. Dropped with the widget.
#include <functional>

class QWidget;

namespace corvessa {

void afterFirstPaint(QWidget* widget, std::function<void()> task);

} // namespace corvessa
