// A GUI-subsystem program, like corvessa_univ, that applies the console rule and reports what came
// of it in its exit code: the outcome, plus 16 when the process's standard output is then a
// console. (The C runtime's streams are not asked: Wine's runtime cannot reopen a stream that
// never had a descriptor, which Windows' can.)
// It carries the program's resources, so the checks can read them back from a real executable.
#include "windows/console_rule.h"

#include <windows.h>

#include <cstdio>

int main() {
    const auto outcome = corvessa::win::applyConsoleRule();
    int code = int(outcome);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output && output != INVALID_HANDLE_VALUE && GetFileType(output) == FILE_TYPE_CHAR) code |= 16;
    std::printf("console_probe: outcome %d\n", int(outcome));
    std::fflush(stdout);
    return code;
}
