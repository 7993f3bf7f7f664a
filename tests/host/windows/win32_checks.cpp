// Checks of the program's Windows units, run under Wine: the title-bar theme from a registry value
// written here, the console rule with and without a parent console and under a debugger, the
// window geometry at common scales, and the resources compiled into a real executable.
#include "windows/console_rule.h"
#include "windows/title_bar_theme.h"
#include "windows/window_geometry.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

using namespace corvessa::win;

namespace {

// Shared by every check below; main prints both counts, and any failure makes its exit code 1.
int passed = 0;
int failed = 0;

// A pass is only counted. A failure prints its name and, when given, the detail after a dash, as
// in "FAIL: value 1 gives a light title bar - read 0, expected 1".
void check(bool ok, const char* what, const std::string& detail = {}) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL: %s%s%s\n", what, detail.empty() ? "" : " - ", detail.c_str());
}

// Formats optional results for failure details: an absent number prints as "none", and an absent
// decision prints as "unchanged".
std::string show(std::optional<DWORD> v) { return v ? std::to_string(*v) : std::string("none"); }
std::string show(std::optional<bool> v) { return v ? (*v ? "dark" : "light") : "unchanged"; }

// --- Title-bar theme -------------------------------------------------------------------------

struct AttributeCall {
    HWND window;
    DWORD attribute;
    BOOL value;
    DWORD size;
};
// Collects every call made through recordAttribute. themeChecks clears it before each apply, so
// its size and first entry describe that one apply.
std::vector<AttributeCall> attributeCalls;
// Given to applyTitleBarTheme as the attribute setter. It records the call and reports success,
// and it reads the data as a BOOL.
HRESULT WINAPI recordAttribute(HWND w, DWORD attribute, LPCVOID data, DWORD size) {
    attributeCalls.push_back({w, attribute, *static_cast<const BOOL*>(data), size});
    return S_OK;
}
// A setter that always fails, used to see that failure come back from applyTitleBarTheme.
HRESULT WINAPI refuseAttribute(HWND, DWORD, LPCVOID, DWORD) { return E_FAIL; }

// The shapes the theme value is written in. The cases expect only Number to be read back.
enum class Stored { Number, Missing, Text, QuadNumber };

// Creates the key under personalizeKey in HKEY_CURRENT_USER if needed, then writes the value in
// the requested shape. Returns false if either step fails.
bool store(Stored kind, DWORD number) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, personalizeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LSTATUS status = ERROR_SUCCESS;
    switch (kind) {
    case Stored::Number:
        status = RegSetValueExW(key, lightThemeValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
        break;
    case Stored::Missing: {
        const LSTATUS s = RegDeleteValueW(key, lightThemeValue);
        // Deleting a value that is already absent counts as success, so Missing works whatever an
        // earlier case left behind.
        status = s == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : s;
        break;
    }
    case Stored::Text: {
        const wchar_t text[] = L"0";
        // sizeof text includes the terminating null, so the stored string is terminated.
        status = RegSetValueExW(key, lightThemeValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
        break;
    }
    case Stored::QuadNumber: {
        // Widened to eight bytes so the value is stored as REG_QWORD; the case expects this to
        // read as nothing.
        const unsigned long long quad = number;
        status = RegSetValueExW(key, lightThemeValue, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&quad), sizeof quad);
        break;
    }
    }
    // Closed once it has been created, whatever the write returned.
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// Each case writes the registry and reads it back through the real reader. It then checks the
// light/dark decision and applies it through recordAttribute.
void themeChecks() {
    struct Case {
        const char* name;
        Stored kind;
        DWORD number;
        std::optional<DWORD> read;
        std::optional<bool> dark;
    };
    // Row columns are: the shape stored, the number, the expected read, and the expected decision.
    // Here nullopt means the title bar is left as it is.
    const Case cases[] = {
        {"value 0 gives a dark title bar", Stored::Number, 0, 0u, true},
        {"value 1 gives a light title bar", Stored::Number, 1, 1u, false},
        {"any other number is light", Stored::Number, 2, 2u, false},
        {"a missing value changes nothing", Stored::Missing, 0, std::nullopt, std::nullopt},
        {"a text value changes nothing", Stored::Text, 0, std::nullopt, std::nullopt},
        {"a 64-bit value changes nothing", Stored::QuadNumber, 0, std::nullopt, std::nullopt},
    };
    // The handle is only compared with what recordAttribute saw, so it need not name a real
    // window.
    const HWND window = reinterpret_cast<HWND>(0x1234);
    for (const Case& c : cases) {
        // A failed write fails the case and skips it, so nothing is judged against a value left by
        // an earlier case.
        if (!store(c.kind, c.number)) {
            check(false, c.name, "the registry value could not be written");
            continue;
        }
        const std::optional<DWORD> read = readAppsUseLightTheme();
        check(read == c.read, c.name, "read " + show(read) + ", expected " + show(c.read));
        // darkTitleBar is called a second time only to build the detail text.
        check(darkTitleBar(read) == c.dark, c.name, "decided " + show(darkTitleBar(read)));

        attributeCalls.clear();
        const bool applied = applyTitleBarTheme(window, read, &recordAttribute);
        // With a decision, exactly one call is expected: attribute 20, TRUE for dark or FALSE for
        // light, and a BOOL-sized value. Without a decision, nothing may be set and the apply must
        // return false.
        if (c.dark) {
            const bool one = attributeCalls.size() == 1;
            // `one` is tested first, so attributeCalls[0] is read only when an entry exists.
            check(applied && one && attributeCalls[0].window == window && attributeCalls[0].attribute == 20 &&
                      attributeCalls[0].value == (*c.dark ? TRUE : FALSE) && attributeCalls[0].size == sizeof(BOOL),
                  c.name, "attribute 20 not set as expected");
        } else {
            check(!applied && attributeCalls.empty(), c.name, "an attribute was set although nothing should change");
        }
    }
    // A missing key (not only a missing value) reads as nothing.
    check(!readAppsUseLightTheme(HKEY_CURRENT_USER, L"Software\\Corvessa\\NoExiste"), "a missing key reads as nothing");
    // The window manager refusing the attribute is reported, not hidden.
    check(!applyTitleBarTheme(window, 0u, &refuseAttribute), "a refused attribute reports failure");
    // Deletes the value the cases wrote.
    store(Stored::Missing, 0);

    // A setting-change message carries a pointer to a wide string naming the changed area. These
    // checks expect only this name to count as a colour change.
    const wchar_t immersive[] = L"ImmersiveColorSet";
    const wchar_t other[] = L"Policy";
    // The colourisation message counts regardless of its parameters.
    check(isColourModeMessage(WM_DWMCOLORIZATIONCOLORCHANGED, 0), "the colourisation change updates the theme");
    check(isColourModeMessage(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(immersive)), "the colour-set broadcast updates the theme");
    check(!isColourModeMessage(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(other)), "other setting changes are ignored");
    check(!isColourModeMessage(WM_SETTINGCHANGE, 0), "a setting change without a name is ignored");
    check(!isColourModeMessage(WM_PAINT, 0), "unrelated messages are ignored");
}

// --- Window geometry -------------------------------------------------------------------------

void geometryChecks() {
    struct Case {
        unsigned dpi;
        PixelRect expected;
    };
    // Each row is the 96 DPI rectangle scaled by dpi/96. At 120 DPI: 1240×1.25 = 1550, 860×1.25 =
    // 1075, and the offset 10×1.25 = 12.5 is expected as 12.
    const Case cases[] = {
        {96, {10, 10, 1240, 860}},
        {120, {12, 12, 1550, 1075}},
        {144, {15, 15, 1860, 1290}},
        {192, {20, 20, 2480, 1720}},
    };
    for (const Case& c : cases) {
        const PixelRect r = scaledWindowRect(c.dpi);
        // snprintf cuts the text at 128 bytes, so the buffer cannot overflow.
        char detail[128];
        std::snprintf(detail, sizeof detail, "%u DPI gave (%d, %d) %d x %d", c.dpi, r.x, r.y, r.width, r.height);
        check(r == c.expected, "window geometry at a scale", detail);
    }
}

// --- Console rule, with the system calls replaced ---------------------------------------------

struct FakeConsole {
    // The first seven fields are what the replaced operations return. The counters record how
    // often each operation ran. fakeOps's lambdas use this single global, so each case starts by
    // resetting it with fake = {}.
    bool attach = false, debugger = false, create = true, outputOpen = false, errorOpen = false;
    bool reopenOutput = true, reopenError = true;
    int creates = 0, reopens = 0, duplicatesOfError = 0, duplicatesOfOutput = 0, resyncs = 0;
} fake;

// The lambdas are captureless and appear in the order ConsoleOps takes them: attach, debugger,
// create, is-open, reopen, duplicate, resync. The duplicate lambda counts which stream was copied.
ConsoleOps fakeOps() {
    return {
        [] { return fake.attach; },
        [] { return fake.debugger; },
        [] { ++fake.creates; return fake.create; },
        [](StdStream s) { return s == StdStream::Output ? fake.outputOpen : fake.errorOpen; },
        [](StdStream s) { ++fake.reopens; return s == StdStream::Output ? fake.reopenOutput : fake.reopenError; },
        [](StdStream s) { ++(s == StdStream::Error ? fake.duplicatesOfError : fake.duplicatesOfOutput); },
        [] { ++fake.resyncs; },
    };
}

void consoleRuleChecks() {
    fake = {};
    fake.attach = true;
    // Attached, with neither stream open: no new console, each stream reopened once (2 in total),
    // and one resync.
    check(applyConsoleRule(fakeOps()) == ConsoleOutcome::Attached && fake.creates == 0 && fake.reopens == 2 && fake.resyncs == 1,
          "attached: both streams move to the parent's console");

    fake = {};
    fake.attach = true;
    fake.outputOpen = fake.errorOpen = true;
    // Streams the parent already redirected are neither reopened nor resynced.
    check(applyConsoleRule(fakeOps()) == ConsoleOutcome::Attached && fake.reopens == 0 && fake.resyncs == 0,
          "attached: streams redirected by the parent stay where they are");

    fake = {};
    check(applyConsoleRule(fakeOps()) == ConsoleOutcome::None && fake.creates == 0 && fake.reopens == 0,
          "no parent console and no debugger: no console");

    fake = {};
    fake.debugger = true;
    // A debugger with no parent console: one console created and both streams reopened on it, with
    // no duplication.
    check(applyConsoleRule(fakeOps()) == ConsoleOutcome::Created && fake.creates == 1 && fake.reopens == 2 &&
              fake.duplicatesOfError == 0 && fake.resyncs == 1,
          "under a debugger: a new console with both streams reopened on it");

    fake = {};
    fake.debugger = true;
    fake.reopenError = false;
    // When the error stream fails to reopen, it is duplicated once from the output and the output
    // itself is not duplicated.
    check(applyConsoleRule(fakeOps()) == ConsoleOutcome::Created && fake.duplicatesOfError == 1 && fake.duplicatesOfOutput == 0,
          "under a debugger: an error stream that cannot be reopened shares the output's descriptor");

    fake = {};
    fake.debugger = true;
    fake.create = false;
    // A failed creation gives None and nothing is reopened.
    check(applyConsoleRule(fakeOps()) == ConsoleOutcome::None && fake.reopens == 0,
          "under a debugger: a console that cannot be created leaves none");
}

// --- Console rule, for real: the probe started as Windows would start the program -------------

std::wstring besideMe(const wchar_t* file) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    // Keeps the text up to and including the last separator. If no separator is found, npos + 1
    // wraps to 0 and the whole path is erased.
    dir.erase(dir.find_last_of(L"\\/") + 1);
    return dir + file;
}

// Runs the probe and returns its exit code (negative when it could not be run).
int runProbe(DWORD flags, bool underDebugger) {
    // The quotes keep a directory containing spaces as one argument.
    std::wstring command = L"\"" + besideMe(L"console_probe.exe") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // This process becomes the probe's debugger. The loop below must then handle every debug
    // event, or the probe stays stopped.
    if (underDebugger) flags |= DEBUG_ONLY_THIS_PROCESS;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &process))
        return -1;
    if (underDebugger) {
        for (;;) {
            DEBUG_EVENT event{};
            // Twenty seconds without an event gives -2.
            if (!WaitForDebugEvent(&event, 20000)) return -2;
            DWORD status = DBG_CONTINUE;
            // Breakpoints, including the one raised when the process starts, are continued as
            // handled. Any other exception goes back to the probe unhandled.
            if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
                event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            // The debugger receives these image file handles and must close them.
            if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
                CloseHandle(event.u.CreateProcessInfo.hFile);
            if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
            const bool exited = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
            // The exit event is acknowledged before the loop ends so the probe can finish.
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
            if (exited) break;
        }
    }
    // The exit code is read either way, but a timeout returns -3.
    const bool done = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return done ? int(code) : -3;
}

// Runs in a process of its own without a console, so this program's output is never touched.
// Returns the three probe results packed one per byte.
int consoleCasesInChild() {
    // Dropping this process's console makes the first probe start with no parent console.
    FreeConsole();
    const int alone = runProbe(0, false);
    // DETACHED_PROCESS leaves the debugged probe nothing to inherit, so it must create its own
    // console.
    const int debugged = runProbe(DETACHED_PROCESS, true);
    // 0xFFFFFF sets all three bytes to 255. 255 does not match any expected value, so all three
    // checks fail.
    if (!AllocConsole()) return 0xFFFFFF;
    // A GUI program gets no console of its own; DETACHED_PROCESS makes Wine start it the same way.
    const int withParent = runProbe(DETACHED_PROCESS, false);
    // One result per byte, so a negative result such as -1 becomes 255 in its byte.
    return (alone & 0xFF) | ((debugged & 0xFF) << 8) | ((withParent & 0xFF) << 16);
}

void realConsoleChecks() {
    // Reruns this program with the flag main looks for, detached. The child's FreeConsole and
    // AllocConsole then never touch this process's console.
    std::wstring command = L"\"" + besideMe(L"win32_checks.exe") + L"\" --console-cases";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
        check(false, "console cases", "the helper process could not start");
        return;
    }
    WaitForSingleObject(process.hProcess, 120000);
    DWORD packed = 0;
    GetExitCodeProcess(process.hProcess, &packed);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // Unpacks the bytes in the order consoleCasesInChild packed them.
    const int alone = packed & 0xFF, debugged = (packed >> 8) & 0xFF, withParent = (packed >> 16) & 0xFF;
    // 16 is the probe's flag for "standard output is a console".
    const int attached = int(ConsoleOutcome::Attached), created = int(ConsoleOutcome::Created), onConsole = 16;
    check(alone == int(ConsoleOutcome::None), "started without a parent console: no console",
          "probe said " + std::to_string(alone));
    check(withParent == (attached | onConsole), "started from a console: attached, output on that console",
          "probe said " + std::to_string(withParent));
    check(debugged == (created | onConsole), "started under a debugger without a console: a new console",
          "probe said " + std::to_string(debugged));
}

// --- Resources of a real executable ----------------------------------------------------------

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
    wchar_t query[128];
    // Builds the query path for one named string in the string table "0c0a04b0". A missing entry
    // returns an empty string, which fails the comparison.
    std::swprintf(query, 128, L"\\StringFileInfo\\0c0a04b0\\%ls", name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query, &value, &length) || !value) return {};
    // The text is copied into the returned string.
    return static_cast<const wchar_t*>(value);
}

void resourceChecks() {
    const std::wstring probe = besideMe(L"console_probe.exe");
    // Loaded only as data and resources, so the probe's code is never run.
    const HMODULE module = LoadLibraryExW(probe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check(module != nullptr, "the executable's resources can be opened");
    if (!module) return;

    // Looks up name 101 with resource type 14.
    check(FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)) != nullptr, "icon group 101 is present");
    for (int size : {16, 32, 48, 256}) {
        // Each size passes only if the colour bitmap comes back at exactly the requested width and
        // height.
        const HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, 0));
        ICONINFO info{};
        BITMAP bitmap{};
        const bool ok = icon && GetIconInfo(icon, &info) && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) &&
                        bitmap.bmWidth == size && bitmap.bmHeight == size;
        check(ok, "icon 101 has an image of each size", std::to_string(size) + " pixels");
        // GetIconInfo creates bitmaps the caller must delete. Null handles from a failed load are
        // skipped.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (icon) DestroyIcon(icon);
    }

    // Looks up name 1 with type 24 and reads it as the manifest text. If it is absent, the text
    // stays empty and all three manifest checks fail.
    const HRSRC manifestResource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    std::string manifest;
    if (manifestResource) {
        const HGLOBAL loaded = LoadResource(module, manifestResource);
        // The resource bytes are copied before FreeLibrary unloads the module.
        manifest.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, manifestResource));
    }
    check(manifest.find("level=\"asInvoker\"") != std::string::npos, "the manifest runs the program at the invoker's level");
    check(manifest.find(">PerMonitorV2<") != std::string::npos, "the manifest declares per-monitor DPI awareness v2");
    check(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos, "the manifest declares Windows 10 and later");
    FreeLibrary(module);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(probe.c_str(), &ignored);
    std::vector<BYTE> info(size);
    check(size > 0 && GetFileVersionInfoW(probe.c_str(), 0, size, info.data()), "the version resource can be read");
    // With no version data, the string and numeric checks are skipped.
    if (size == 0) return;
    check(versionString(info, L"ProductVersion") == L"0.1.0+1", "product version 0.1.0+1");
    check(versionString(info, L"FileVersion") == L"0.1.0+1", "file version 0.1.0+1");
    check(versionString(info, L"ProductName") == L"Corvessa", "the version names the product");
    check(versionString(info, L"CompanyName") == L"Corvessa", "the version names the maker");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    // MAKELONG(1, 0) is 1. A high word of 0 and a low word of 1 in both halves give 0.1.0.1.
    check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength) && fixed &&
              fixed->dwProductVersionMS == MAKELONG(1, 0) && fixed->dwProductVersionLS == MAKELONG(1, 0),
          "the numeric version is 0.1.0.1");
}

} // namespace

int main(int argc, char** argv) {
    // In child mode, only the real console cases run, and their packed result becomes the exit
    // code.
    if (argc > 1 && std::string(argv[1]) == "--console-cases") return consoleCasesInChild();
    themeChecks();
    geometryChecks();
    consoleRuleChecks();
    realConsoleChecks();
    resourceChecks();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
