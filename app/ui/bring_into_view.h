#pragma once
// Scrolling a widget that just appeared into view.
class QWidget;

namespace corvessa {

// Once the layouts that w changed have settled, scrolls every scroll area around w just enough
// to show it whole, margin pixels clear of the edges; a widget taller than the view shows its
// top. Nothing happens when w is gone or hidden by then.
void bringIntoView(QWidget* w, int margin = 24);

} // namespace corvessa
