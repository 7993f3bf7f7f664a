#pragma once
// Small helpers for benchmark programs: medians of repeated runs, printing figures.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace benchkit {

// Median wall time in milliseconds of runs calls of f.
template <class F>
double medianMs(int runs, F&& f) {
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void figure(const char* name, double value, const char* unit);

} // namespace benchkit
