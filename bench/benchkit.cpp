/*
 * Prints one named benchmark figure per line, aligned, flushing immediately.
 */
#include "benchkit.h"

namespace benchkit {
void figure(const char* name, double value, const char* unit) {
    std::printf("%-48s %12.3f %s\n", name, value, unit);
    std::fflush(stdout);
}
} // namespace benchkit
