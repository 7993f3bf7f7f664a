// The bootstrap screen in its three looks.
#include "gallery.h"

#include "screens/bootstrap_screen.h"

namespace {

using corvessa::BootstrapScreen;

// Each bootstrap scene builds the screen and sets one look directly; setProgress gets 0.0 here and
// 0.4 in the next scene.
gallery::Registration preparing0({QStringLiteral("bootstrap-preparing-0"), [](gallery::Context&) {
    auto* s = new BootstrapScreen(nullptr, false);
    s->setProgress(0.0);
    return static_cast<QWidget*>(s);
}});

gallery::Registration preparing40({QStringLiteral("bootstrap-preparing-40"), [](gallery::Context&) {
    auto* s = new BootstrapScreen(nullptr, false);
    s->setProgress(0.4);
    return static_cast<QWidget*>(s);
}});

// The failure look shows the given message, here a sample error about the content file.
gallery::Registration failed({QStringLiteral("bootstrap-failed"), [](gallery::Context&) {
    auto* s = new BootstrapScreen(nullptr, false);
    s->showFailure(QStringLiteral("content.jsonl, línea 12: \"payload\" debe ser un objeto (el documento de la lección)."));
    return static_cast<QWidget*>(s);
}});

} // namespace
