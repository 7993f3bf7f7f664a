#include "ui/keys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace corvessa {

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()) return false;
        auto* button = qobject_cast<QAbstractButton*>(o);
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

} // namespace

void enterActivates(QAbstractButton* button) {
    static EnterFilter filter;
    button->installEventFilter(&filter);
}

} // namespace corvessa
