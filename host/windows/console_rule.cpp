/*
 * Implements the console rule with Win32 and C runtime calls. systemConsoleOps fills the
 * ConsoleOps table with these calls, and applyConsoleRule reaches the system only through that
 * table, so a test can replace any step. The rule first attaches or creates a console, then moves
 * streams, and only then resynchronises the C++ streams.
 */
#include "console_rule.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace corvessa::win {

namespace {

FILE* streamFile(StdStream s) { return s == StdStream::Output ? stdout : stderr; }

bool systemAttach() { return AttachConsole(ATTACH_PARENT_PROCESS) != 0; }
bool systemDebugger() { return IsDebuggerPresent() != 0; }
bool systemCreate() { return AllocConsole() != 0; }

bool systemStreamIsOpen(StdStream s) {
    const int fd = _fileno(streamFile(s));
    // Both -1 and -2 from _get_osfhandle mean no usable handle, so the stream counts as not open.
    return fd >= 0 && _get_osfhandle(fd) != intptr_t(-1) && _get_osfhandle(fd) != intptr_t(-2);
}

bool systemReopen(StdStream s) {
    FILE* unused = nullptr;
    return freopen_s(&unused, "CONOUT$", "w", streamFile(s)) == 0;
}

void systemDuplicate(StdStream s) {
    // When reopening fails, the stream's descriptor becomes a copy of stdout's.
    _dup2(_fileno(stdout), _fileno(streamFile(s)));
}

void systemResynchronise() {
    std::ios::sync_with_stdio();
    std::cout.clear();
    std::cerr.clear();
    std::wcout.clear();
    std::wcerr.clear();
}

void moveToConsole(const ConsoleOps& ops, StdStream s) {
    if (!ops.reopenOnConsole(s)) ops.duplicateFromOutput(s);
}

} // namespace

ConsoleOps systemConsoleOps() {
    return {systemAttach, systemDebugger, systemCreate, systemStreamIsOpen,
            systemReopen, systemDuplicate, systemResynchronise};
}

ConsoleOutcome applyConsoleRule(const ConsoleOps& ops) {
    if (ops.attachToParent()) {
        // "corvessa_univ > registro.txt" hands the streams over already; those stay where they are.
        bool moved = false;
        for (StdStream s : {StdStream::Output, StdStream::Error})
            if (!ops.streamIsOpen(s)) {
                moveToConsole(ops, s);
                moved = true;
            }
        if (moved) ops.resynchronise();
        return ConsoleOutcome::Attached;
    }
    // A console is created only under a debugger; if creation fails, None is returned.
    if (!ops.debuggerPresent() || !ops.createConsole()) return ConsoleOutcome::None;
    for (StdStream s : {StdStream::Output, StdStream::Error}) moveToConsole(ops, s);
    ops.resynchronise();
    return ConsoleOutcome::Created;
}

} // namespace corvessa::win
