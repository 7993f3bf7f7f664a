// The floor of the start-up figures: about the least a Qt Widgets program does before its first
// frame, a bare window of the portal's size with one label. It reports its first frame the way
// the portal's --measure-start does (once the outermost event that painted it has been handled)
// as "first-frame-ms" and "first-frame-ms-at-ns", then quits.
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

class FloorApp : public QApplication {
public:
    FloorApp(int& argc, char** argv, const QElapsedTimer& clock) : QApplication(argc, argv), m_clock(clock) {}
    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_painted = true;
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        if (--m_depth == 0 && m_painted && !m_done) {
            m_done = true;
            std::printf("first-frame-ms %.1f\nfirst-frame-ms-at-ns %lld\n", double(m_clock.nsecsElapsed()) / 1e6,
                        static_cast<long long>(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
            std::fflush(stdout);
            QTimer::singleShot(0, this, &QCoreApplication::quit);
        }
        return handled;
    }

private:
    const QElapsedTimer& m_clock;
    int m_depth = 0;
    bool m_painted = false;
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    FloorApp app(argc, argv, clock);
    QWidget window;
    window.move(10, 10);
    window.resize(1240, 860);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Corvessa")), 0, Qt::AlignCenter);
    window.show();
    return app.exec();
}
