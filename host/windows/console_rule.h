#pragma once
// Where the desktop program's printed output goes. The program is a GUI-subsystem executable, so
// Windows gives it no console of its own: it borrows the console of whoever started it, opens a
// new one only for a developer under a debugger, and otherwise runs silent.
// Plain Win32 and the C runtime; no Qt, so the cross-compiled checks can run it under Wine.

namespace corvessa::win {

enum class ConsoleOutcome { None = 0, Attached = 1, Created = 2 };

enum class StdStream { Output = 1, Error = 2 };

// The system calls the rule makes, replaceable so that each branch can be exercised.
struct ConsoleOps {
    bool (*attachToParent)();
    bool (*debuggerPresent)();
    bool (*createConsole)();
    bool (*streamIsOpen)(StdStream);       // has the runtime a usable handle for the stream?
    bool (*reopenOnConsole)(StdStream);    // reopen the stream on "CONOUT$"
    void (*duplicateFromOutput)(StdStream);
    void (*resynchronise)();               // line up the C++ streams with the C ones
};

ConsoleOps systemConsoleOps();

// Attach to the parent's console; failing that, with a debugger present, create a console and
// reopen standard output and error on it (a stream that cannot be reopened shares the output's
// descriptor); otherwise leave the program without a console. After attaching, only the streams
// that the parent did not already hand over (redirected to a file or pipe) move to the console.
ConsoleOutcome applyConsoleRule(const ConsoleOps& ops = systemConsoleOps());

} // namespace corvessa::win
