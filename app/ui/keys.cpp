#include "ui/keys.h"

#include "ui/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace corvessa {

namespace {

bool g_keyboard = false;

bool isEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

class KeyboardKit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ShortcutOverride: {
            // A key taken by a shortcut (Escape for Back) never arrives as a key press, yet the
            // person used the keyboard: the place the focus lands next is ringed.
            auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() != Qt::Key_unknown && !(key->modifiers() & Qt::ControlModifier)) setKeyboard(true);
            return false;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() != Qt::Key_unknown && !(key->modifiers() & Qt::ControlModifier)) setKeyboard(true);
            if (!isEnter(key)) return false;
            auto* button = qobject_cast<QAbstractButton*>(o);
            // Only the focused button: a key press also travels up to parents that ignore it.
            if (!button || button != QApplication::focusWidget() || !button->isEnabled() || !button->isVisible())
                return false;
            if (key->isAutoRepeat()) return true;
            button->click();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: setKeyboard(false); return false;
        default: return false;
        }
    }

private:
    static void setKeyboard(bool on) {
        if (g_keyboard == on) return;
        g_keyboard = on;
        FocusRing::instance().refresh();
    }
};

} // namespace

void installKeyboardKit() {
    static KeyboardKit* kit = nullptr;
    if (kit || !qApp) return;
    kit = new KeyboardKit(qApp);
    qApp->installEventFilter(kit);
    FocusRing::instance();
}

void enterActivates(QAbstractButton*) { installKeyboardKit(); }

bool keyboardInUse() { return g_keyboard; }

} // namespace corvessa
