#pragma once
// --measure-start: prints when the first frames were on screen, in milliseconds on the clock the
// program started at its first line, then ends the program:
//   bootstrap-frame-ms  the first frame of the bootstrap screen
//   first-frame-ms      the first frame of the home screen
//   home-ready-ms       the first frame with the Inicio section's figures
//   picker-frame-ms     the first frame of the learner picker (several people study here); the
//                       program ends there, since home waits for a name
// Each line is followed by "<name>-at-ns N": the same moment on the monotonic clock that all
// processes share (QDeadlineTimer::current), for a benchmark that measures from the process start.
// A frame counts once it has been painted and handed to the window system, that is when the
// outermost event that painted it has been handled. A preparation that fails ends the program
// with exit code 1 and the failure on the error output.
#include <QElapsedTimer>
#include <QObject>

namespace corvessa {

class StartProbe : public QObject {
public:
    explicit StartProbe(const QElapsedTimer& clock, QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called after each outermost event has been handled.
    void eventHandled();

private:
    enum Seen { None = 0, Bootstrap = 1, Home = 2, HomeReady = 4, Picker = 8 };
    void report(const char* name);

    const QElapsedTimer& m_clock;
    int m_painted = None;  // what the frame being painted shows
    int m_reported = None; // what has been printed already
    bool m_finished = false;
};

} // namespace corvessa
