/*
 * Looks at paint events as an event filter, walks each painted widget's parents to find which
 * start screen the frame belongs to, and gathers that in m_painted. After each outermost event,
 * eventHandled prints timing lines for screens not yet reported, then queues the end of the event
 * loop once the learner picker or home with its Inicio figures has shown. A bootstrap screen found
 * failed or recovered ends the program with exit code 1 instead. The clock is held by reference,
 * so it must outlive the probe.
 */
#include "start_probe.h"

#include "screens/bootstrap_screen.h"
#include "ui/start_milestones.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace corvessa {

StartProbe::StartProbe(const QElapsedTimer& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

bool StartProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || m_finished || !watched->isWidgetType()) return false;
    // A paint of any child counts for the screen that contains it; only the bootstrap screen stops
    // the walk.
    for (QObject* o = watched; o; o = o->parent()) {
        const QString name = o->objectName();
        if (o == StartMilestones::instance().homeFiguresPage()) m_painted |= HomeReady | Home;
        else if (name == QLatin1String("HomeScreen")) m_painted |= Home;
        else if (name == QLatin1String("LearnerPicker")) m_painted |= Picker;
        else if (name == QLatin1String("BootstrapScreen")) {
            m_painted |= Bootstrap;
            const auto state = static_cast<BootstrapScreen*>(o)->state();
            if (state == BootstrapScreen::State::Failed || state == BootstrapScreen::State::Recovered) {
                m_finished = true;
                std::fprintf(stderr, "La preparación del contenido no terminó: %s\n",
                             qPrintable(static_cast<BootstrapScreen*>(o)->errorText()));
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
            }
            break;
        }
    }
    return false;
}

void StartProbe::eventHandled() {
    // Only screens not printed before count: m_painted = Home|HomeReady (6) with m_reported = Home
    // (2) gives 4, so only home-ready-ms prints.
    const int fresh = m_painted & ~m_reported;
    m_painted = None;
    if (!fresh) return;
    if (fresh & Bootstrap) report("bootstrap-frame-ms");
    if (fresh & Home) report("first-frame-ms");
    if (fresh & Picker) {
        report("picker-frame-ms");
        m_finished = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    if (fresh & HomeReady) {
        report("home-ready-ms");
        m_finished = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    m_reported |= fresh;
}

void StartProbe::report(const char* name) {
    // The second line gives the moment on the machine's monotonic clock, which every process
    // shares: a benchmark that started this process subtracts its own start moment and gets the
    // whole start, loader included, without the delay of reading this pipe.
    std::printf("%s %.1f\n%s-at-ns %lld\n", name, double(m_clock.nsecsElapsed()) / 1e6, name,
                static_cast<long long>(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
    std::fflush(stdout);
}

} // namespace corvessa
