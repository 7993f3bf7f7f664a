#pragma once
// The application module's entry point.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QMainWindow;

namespace corvessa {

class NavStack;

// The interface binding. Any widget whose event handling throws (a part that fails to draw) is
// replaced by the block error placeholder, and the rest of the screen goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    // Ends the database thread (a running reseed gives up) before the program's globals go away.
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;
    // Called after each outermost event of the GUI thread has been handled: whatever it painted is
    // on screen then.
    void setAfterEvent(std::function<void()> call) { m_afterEvent = std::move(call); }

private:
    int m_depth = 0;
    std::function<void()> m_afterEvent;
};

// The root of the interface: the navigation stack with the bootstrap screen as first screen.
class CorvessaApp : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* title = "Corvessa";
    static constexpr int themeAnimationMs = 200;
    // firstScreen replaces the bootstrap screen (the gallery shows single screens this way).
    explicit CorvessaApp(QWidget* parent = nullptr, QWidget* firstScreen = nullptr);
    NavStack* stack() const { return m_stack; }

private:
    NavStack* m_stack;
};

struct StartOptions {
    QString contentDir; // --content DIR: preview another content package
    bool measureStart = false; // --measure-start: print the time to the first painted frame and quit
    // Waits until the system's font configuration, read on another thread, is ready; run before
    // the first face is registered (the bootstrap frame needs none).
    std::function<void()> awaitFonts;
};

// Reads the module's own options from the command line; unknown arguments are ignored.
// Returns an error text for a malformed option.
std::optional<QString> parseArguments(const QStringList& arguments, StartOptions& out);

// Fonts, theme and the SQLite check; then the root goes into window. Throws when SQLite cannot load.
CorvessaApp* startModule(QMainWindow& window, const StartOptions& options);

} // namespace corvessa
