#pragma once
// A window with the navigation stack holding one screen, for widget tests.
#include "main.h"
#include "testkit.h"
#include "ui/nav_stack.h"
#include "ui/text_label.h"

#include <QMainWindow>
#include <QtTest>

namespace fixture {

class Host {
public:
    explicit Host(QWidget* screen, QSize size = {1240, 860}) {
        window.resize(size);
        root = new corvessa::CorvessaApp(&window, screen);
        window.setCentralWidget(root);
        window.show();
    }
    corvessa::NavStack* stack() const { return root->stack(); }
    QWidget* top() const { return stack()->top(); }
    // Makes the window the active one, so shortcuts and focus behave as for a person.
    bool activate() {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QMainWindow window;
    corvessa::CorvessaApp* root;
};

// The texts of the visible text labels inside w, in creation order.
inline QStringList visibleTexts(const QWidget* w) {
    QStringList out;
    for (const auto* t : w->findChildren<corvessa::TextLabel*>())
        if (t->isVisibleTo(w)) out << t->text();
    return out;
}

// The visible texts inside w that got less height than their lines need (cut off at the bottom);
// labels that are meant to show only what fits are left out.
inline QStringList clippedTexts(const QWidget* w) {
    QStringList out;
    for (const auto* t : w->findChildren<corvessa::TextLabel*>())
        if (t->isVisibleTo(w) && !t->fitsHeight() && t->height() < t->heightForWidth(t->width())) out << t->text();
    return out;
}

// Waits until the top of the stack is a widget of type T and returns it.
template <class T>
T* waitForTop(const Host& host) {
    T* out = nullptr;
    testkit::waitUntil([&] { return (out = qobject_cast<T*>(host.top())) != nullptr; });
    return out;
}

} // namespace fixture
