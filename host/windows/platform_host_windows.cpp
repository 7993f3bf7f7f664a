// The Windows side of the program: console, COM, title-bar theme, geometry and first frame.
#include "platform_host.h"

#include "app_theme.h"
#include "windows/console_rule.h"
#include "windows/title_bar_theme.h"
#include "windows/window_geometry.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>
#include <shellscalingapi.h>

namespace corvessa::host {

namespace {

// Hides the window from the screen (it still draws) until its first frame is on the surface, so
// the user never sees an empty white window.
constexpr DWORD cloakAttribute = 13;
// A window that somehow never paints still appears after this long.
constexpr int uncloakFallbackMs = 1500;

void setCloaked(HWND window, bool cloaked) {
    const BOOL value = cloaked ? TRUE : FALSE;
    DwmSetWindowAttribute(window, cloakAttribute, &value, sizeof value);
}

// Applies the title-bar theme again when Windows reports a change of colour mode.
class ColourModeFilter : public QObject, public QAbstractNativeEventFilter {
public:
    // Owned by the window; the filter leaves the application when it is destroyed.
    ColourModeFilter(HWND handle, QObject* owner) : QObject(owner), m_window(handle) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->hwnd == m_window && win::isColourModeMessage(msg->message, msg->lParam))
            win::applyTitleBarTheme(m_window);
        return false; // Qt still sees the message (palette and style updates)
    }

private:
    HWND m_window;
};

// Uncloaks the window on the event-loop turn after its first paint (of the window or any widget
// in it), when that frame has been handed to the window manager.
class FirstFrameReveal : public QObject {
public:
    FirstFrameReveal(QMainWindow& window, HWND handle) : QObject(&window), m_window(&window), m_handle(handle) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(uncloakFallbackMs, this, [this] { reveal(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_scheduled && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window.data()) {
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] { reveal(); });
        }
        return false;
    }

private:
    void reveal() {
        if (m_revealed) return;
        m_revealed = true;
        setCloaked(m_handle, false);
        QCoreApplication::instance()->removeEventFilter(this);
    }

    QPointer<QMainWindow> m_window;
    HWND m_handle;
    bool m_scheduled = false;
    bool m_revealed = false;
};

unsigned dpiNearOrigin() {
    const POINT origin{win::logicalWindowRect.x, win::logicalWindowRect.y};
    UINT dpiX = win::baseDpi, dpiY = win::baseDpi;
    if (FAILED(GetDpiForMonitor(MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST), MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return win::baseDpi;
    return dpiX;
}

} // namespace

ProcessSetup::ProcessSetup() {
    win::applyConsoleRule();
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ProcessSetup::~ProcessSetup() {
    if (m_comStarted) CoUninitialize();
}

void ProcessSetup::awaitFontConfiguration() {} // the system's fonts come from DirectWrite here

void prepareWindow(QMainWindow& window) {
    // The page colour from the first instant, whatever is drawn later.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Palette::page);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    // winId() creates the native window, still hidden.
    const HWND handle = reinterpret_cast<HWND>(window.winId());

    // The outer rectangle, scaled for the monitor nearest the origin. Later moves to a monitor of
    // another scale take the rectangle Windows proposes (Qt applies it on WM_DPICHANGED).
    const win::PixelRect r = win::scaledWindowRect(dpiNearOrigin());
    SetWindowPos(handle, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);

    win::applyTitleBarTheme(handle);
    new ColourModeFilter(handle, &window);

    setCloaked(handle, true);
    new FirstFrameReveal(window, handle);
}

} // namespace corvessa::host
