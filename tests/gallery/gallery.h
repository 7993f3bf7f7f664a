#pragma once
// The screenshot gallery: named scenes rendered offscreen to PNG at two widths.
// A scenes_*.cpp file registers its scenes with a static Registration.
#include "data/library.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace gallery {

struct Context {
    std::shared_ptr<corvessa::Library> library; // seeded with the shipped content
};

struct Scene {
    QString name;
    // Builds the screen (inside a window-sized host) and returns it.
    std::function<QWidget*(Context&)> build;
    // True once the scene shows what it should (data arrived); polled until a time limit.
    std::function<bool(QWidget*)> ready = [](QWidget*) { return true; };
    int settleMs = 150; // extra time for animations and pictures
};

struct Registration {
    explicit Registration(Scene scene);
};

} // namespace gallery
