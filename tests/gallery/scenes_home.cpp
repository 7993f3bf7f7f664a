// The home screen with the shipped content.
#include "gallery.h"

#include "screens/home_screen.h"

namespace {

gallery::Registration home({QStringLiteral("home"),
                            [](gallery::Context& ctx) { return static_cast<QWidget*>(new corvessa::HomeScreen(ctx.library)); },
                            [](QWidget* w) { return !static_cast<corvessa::HomeScreen*>(w)->areaNames().isEmpty(); }});

} // namespace
