/*
 * Checks that the widget's navigation stack has a top screen that is or contains it.
 */
#include "ui/screen_state.h"

#include "ui/nav_stack.h"

namespace corvessa {

bool isOnTop(const QWidget* w) {
    if (!w) return false;
    NavStack* stack = NavStack::of(w);
    if (!stack) return false;
    QWidget* top = stack->top();
    return top && (top == w || top->isAncestorOf(w));
}

} // namespace corvessa
