#pragma once
// Our navigation stack: screens are pushed and popped; the pusher hears when its screen closes.
#include <QStackedWidget>
#include <functional>
#include <vector>

namespace corvessa {

class NavStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit NavStack(QWidget* parent = nullptr);

    // Shows screen on top; onClosed runs after it has been popped.
    void push(QWidget* screen, std::function<void()> onClosed = {});
    // Closes the top screen (never the root).
    bool pop();
    // Makes screen the first and only screen; the previous ones are destroyed.
    void replaceAll(QWidget* screen);
    QWidget* top() const;
    int depth() const { return int(m_entries.size()); }

    // The stack that shows w, or nullptr.
    static NavStack* of(const QWidget* w);

signals:
    void changed();

private:
    struct Entry {
        QWidget* screen;
        std::function<void()> onClosed;
    };
    std::vector<Entry> m_entries;
};

} // namespace corvessa
