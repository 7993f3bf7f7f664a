#pragma once
// Our navigation stack: screens are pushed and popped; the pusher hears when its screen closes.
// The stack owns the Back gesture for its window: Escape, Alt+Left, the keyboard's Back key and
// the mouse's Back button close the top screen, whatever has the focus (or when nothing has it).
#include <QPointer>
#include <QStackedWidget>
#include <functional>
#include <vector>

namespace corvessa {

// A screen that may hold unsaved work implements this; Back asks it before closing it.
class LeaveGuard {
public:
    virtual ~LeaveGuard() = default;
    // True: close now. False: the screen keeps itself open for now (it may ask the person and
    // call NavStack::pop() itself once they agree).
    virtual bool mayLeave() = 0;
};

class NavStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit NavStack(QWidget* parent = nullptr);
    ~NavStack() override;

    // Shows screen on top; onClosed runs after it has been popped. The focus moves into the new
    // screen; the widget that had it is remembered and gets it back when the screen closes.
    void push(QWidget* screen, std::function<void()> onClosed = {});
    // Closes the top screen (never the root), without asking it.
    bool pop();
    // The person's Back: asks a LeaveGuard top screen first, then pops.
    bool goBack();
    // Makes screen the first and only screen; the previous ones are destroyed.
    void replaceAll(QWidget* screen);
    QWidget* top() const;
    int depth() const { return int(m_entries.size()); }

    // The stack that shows w, or nullptr.
    static NavStack* of(const QWidget* w);
    // Puts the focus on the screen's own focus (its focus proxy, or itself when it takes focus),
    // else on its first widget that Tab would reach (the screen itself when none does), so the
    // keyboard and screen readers start from a named element.
    static void focusEntry(QWidget* screen, Qt::FocusReason reason = Qt::OtherFocusReason);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* screen;
        std::function<void()> onClosed;
        QPointer<QWidget> returnFocus; // what had the focus on the screen below when this one came
    };
    void restoreFocus(const Entry& closed);
    std::vector<Entry> m_entries;
    // Whether the person pressed a key or a button in this window since the last pop: only then
    // does a focus found elsewhere than on the opener count as their own choice.
    bool m_inputSincePop = false;
};

} // namespace corvessa
