#include "ui/nav_stack.h"

#include "ui/accessibility.h"
#include "ui/keys.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

namespace corvessa {

namespace {

bool takesTab(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// The visible widget in screen that stands for the one that opened the next screen (a list screen
// rebuilds its cards when it is uncovered): the same kind with the same name; failing that, the
// same kind and object name (a card whose words changed with the reload, such as the continue card
// naming the next lesson).
QWidget* standIn(QWidget* screen, const QByteArray& kind, const QString& name, const QString& objectName) {
    if (!screen) return nullptr;
    const QList<QWidget*> all = screen->findChildren<QWidget*>();
    auto find = [&](auto same) -> QWidget* {
        for (QWidget* w : all)
            if (w->metaObject()->className() == kind && same(w) && w->isVisibleTo(screen) && takesTab(w)) return w;
        return nullptr;
    };
    if (!name.isEmpty())
        if (QWidget* w = find([&](QWidget* w) { return w->accessibleName() == name; })) return w;
    if (!objectName.isEmpty()) return find([&](QWidget* w) { return w->objectName() == objectName; });
    return nullptr;
}

} // namespace

NavStack::NavStack(QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("NavStack"));
    installKeyboardKit();
    // One shortcut for every Back key: two shortcuts on the same keys (Alt+Left is also the
    // platform's Back on Linux) are ambiguous and neither fires. The window context keeps Back
    // working when the focus sits on a widget that was just removed, or on nothing at all.
    auto* back = new QShortcut(this);
    back->setKeys({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)});
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, this, [this] { goBack(); });
    qApp->installEventFilter(this);
}

NavStack::~NavStack() {
    if (qApp) qApp->removeEventFilter(this);
}

bool NavStack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == window()) m_inputSincePop = true;
    }
    // The mouse's Back button, anywhere over this stack's window while it is the active one.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == window() && window()->isActiveWindow()) {
            goBack();
            return true;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

namespace {

// The screen's title when a reader can stop on it (so the person hears where they are), else its
// first control; false while the screen shows neither yet.
bool focusFirstNamed(QWidget* screen, Qt::FocusReason reason) {
    QWidget* chosen = nullptr;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !takesTab(w)) continue;
        if (access::headingLevel(w) == 1) {
            chosen = w;
            break;
        }
        if (!chosen) chosen = w;
    }
    if (chosen) chosen->setFocus(reason);
    return chosen != nullptr;
}

// Looks for the title of a screen still being built this many times, 40 ms apart.
constexpr int kBuildTries = 10;

// A screen that builds its content after it is shown (a lesson lays out its items lazily) gets
// the focus on its title once the title is there, unless the focus has moved on meanwhile.
void focusWhenBuilt(QPointer<QWidget> screen, Qt::FocusReason reason, int triesLeft) {
    QTimer::singleShot(triesLeft == kBuildTries ? 0 : 40, screen, [screen, reason, triesLeft] {
        if (!screen || !screen->isVisible()) return;
        // The window's focus widget, which is the one that gets the focus once an inactive window
        // is activated: something else chose it meanwhile.
        QWidget* f = screen->window()->focusWidget();
        if (f && f != screen) return;
        if (!focusFirstNamed(screen, reason) && triesLeft > 1) focusWhenBuilt(screen, reason, triesLeft - 1);
    });
}

} // namespace

void NavStack::focusEntry(QWidget* screen, Qt::FocusReason reason) {
    if (!screen) return;
    // A screen that names its own first element (a focus proxy such as the search field, or
    // itself) gets the focus there.
    if (screen->focusProxy() || screen->focusPolicy() != Qt::NoFocus) {
        screen->setFocus(reason);
        return;
    }
    if (focusFirstNamed(screen, reason)) return;
    screen->setFocus(reason);
    focusWhenBuilt(screen, reason, kBuildTries);
}

void NavStack::push(QWidget* screen, std::function<void()> onClosed) {
    QPointer<QWidget> had;
    if (QWidget* below = top()) {
        QWidget* f = QApplication::focusWidget();
        if (!f || !below->isAncestorOf(f)) f = below->focusWidget();
        if (f && below->isAncestorOf(f)) had = f;
    }
    m_entries.push_back({screen, std::move(onClosed), had});
    addWidget(screen);
    setCurrentWidget(screen);
    focusEntry(screen);
    emit changed();
}

bool NavStack::goBack() {
    if (m_entries.size() <= 1) return false;
    if (auto* guard = dynamic_cast<LeaveGuard*>(m_entries.back().screen); guard && !guard->mayLeave()) return false;
    return pop();
}

bool NavStack::pop() {
    if (m_entries.size() <= 1) return false;
    Entry closed = m_entries.back();
    m_entries.pop_back();
    setCurrentWidget(m_entries.back().screen);
    removeWidget(closed.screen);
    closed.screen->hide();
    closed.screen->deleteLater();
    restoreFocus(closed);
    emit changed();
    if (closed.onClosed) closed.onClosed();
    return true;
}

void NavStack::restoreFocus(const Entry& closed) {
    QWidget* screen = m_entries.back().screen;
    // The widget that opened the screen, while it is still part of the uncovered screen.
    if (closed.returnFocus && screen->isAncestorOf(closed.returnFocus) && closed.returnFocus->isVisibleTo(screen) &&
        closed.returnFocus->isEnabled()) {
        QWidget* opener = closed.returnFocus;
        opener->setFocus(Qt::OtherFocusReason);
        // A list that reloads now replaces its cards: the focus follows to the new card of the
        // same name instead of falling onto the page.
        const QByteArray kind = opener->metaObject()->className();
        const QString name = opener->accessibleName();
        const QString objectName = opener->objectName();
        // Hiding the old card already moved the focus on along the chain (to the screen's Back
        // button once the whole list is gone): that is no choice of the person's.
        QPointer<QWidget> uncovered = screen;
        m_inputSincePop = false;
        connect(opener, &QObject::destroyed, this, [this, uncovered, kind, name, objectName] {
            QTimer::singleShot(0, uncovered, [this, uncovered, kind, name, objectName] {
                if (!uncovered || !uncovered->isVisible()) return;
                QWidget* f = uncovered->window()->focusWidget(); // also while the window is not active
                if (m_inputSincePop && f && uncovered->isAncestorOf(f) && f->focusPolicy() != Qt::NoFocus &&
                    !f->accessibleName().isEmpty())
                    return;
                if (QWidget* again = standIn(uncovered, kind, name, objectName)) again->setFocus(Qt::OtherFocusReason);
                else focusEntry(uncovered);
            });
        });
        return;
    }
    focusEntry(screen);
}

void NavStack::replaceAll(QWidget* screen) {
    auto old = std::move(m_entries);
    m_entries.clear();
    m_entries.push_back({screen, {}, {}});
    addWidget(screen);
    setCurrentWidget(screen);
    for (const Entry& e : old) {
        removeWidget(e.screen);
        e.screen->hide();
        e.screen->deleteLater();
    }
    focusEntry(screen);
    emit changed();
}

QWidget* NavStack::top() const { return m_entries.empty() ? nullptr : m_entries.back().screen; }

NavStack* NavStack::of(const QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* stack = qobject_cast<NavStack*>(p)) return stack;
    return nullptr;
}

} // namespace corvessa
