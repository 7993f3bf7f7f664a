#include "ui/nav_stack.h"

#include <QKeySequence>
#include <QShortcut>

namespace corvessa {

NavStack::NavStack(QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("NavStack"));
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
                                     QKeySequence(QKeySequence::Back)}) {
        auto* back = new QShortcut(keys, this);
        back->setContext(Qt::WidgetWithChildrenShortcut);
        connect(back, &QShortcut::activated, this, [this] { pop(); });
    }
}

void NavStack::push(QWidget* screen, std::function<void()> onClosed) {
    m_entries.push_back({screen, std::move(onClosed)});
    addWidget(screen);
    setCurrentWidget(screen);
    screen->setFocus(Qt::OtherFocusReason);
    emit changed();
}

bool NavStack::pop() {
    if (m_entries.size() <= 1) return false;
    Entry top = m_entries.back();
    m_entries.pop_back();
    setCurrentWidget(m_entries.back().screen);
    removeWidget(top.screen);
    top.screen->hide();
    top.screen->deleteLater();
    m_entries.back().screen->setFocus(Qt::OtherFocusReason);
    emit changed();
    if (top.onClosed) top.onClosed();
    return true;
}

void NavStack::replaceAll(QWidget* screen) {
    auto old = std::move(m_entries);
    m_entries.clear();
    m_entries.push_back({screen, {}});
    addWidget(screen);
    setCurrentWidget(screen);
    for (const Entry& e : old) {
        removeWidget(e.screen);
        e.screen->hide();
        e.screen->deleteLater();
    }
    emit changed();
}

QWidget* NavStack::top() const { return m_entries.empty() ? nullptr : m_entries.back().screen; }

NavStack* NavStack::of(const QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* stack = qobject_cast<NavStack*>(p)) return stack;
    return nullptr;
}

} // namespace corvessa
