/*
 * Reads the current user's AppsUseLightTheme number from the registry, turns it into a
 * dark-or-light choice, and writes that choice to a window's immersive dark mode attribute through
 * a setter passed in. Tests can pass their own setter in place of DwmSetWindowAttribute.
 * isColourModeMessage tells the window procedure when to run this again.
 */
#include "title_bar_theme.h"

#include <dwmapi.h>

namespace corvessa::win {

std::optional<DWORD> readAppsUseLightTheme(HKEY root, const wchar_t* subKey) {
    DWORD value = 0;
    DWORD size = sizeof value;
    // RRF_RT_REG_DWORD refuses text, binary and 64-bit values: only a 32-bit number counts.
    const LSTATUS status = RegGetValueW(root, subKey, lightThemeValue, RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return value;
}

std::optional<bool> darkTitleBar(std::optional<DWORD> appsUseLightTheme) {
    if (!appsUseLightTheme) return std::nullopt;
    // Zero gives dark (true); any other number, such as 1 or 2, gives light (false).
    return *appsUseLightTheme == 0;
}

bool applyTitleBarTheme(HWND window, std::optional<DWORD> appsUseLightTheme, SetWindowAttribute set) {
    const std::optional<bool> dark = darkTitleBar(appsUseLightTheme);
    if (!dark || !window || !set) return false;
    const BOOL on = *dark ? TRUE : FALSE;
    return SUCCEEDED(set(window, immersiveDarkModeAttribute, &on, sizeof on));
}

bool applyTitleBarTheme(HWND window) {
    return applyTitleBarTheme(window, readAppsUseLightTheme(), &DwmSetWindowAttribute);
}

bool isColourModeMessage(UINT message, LPARAM lParam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
    if (message != WM_SETTINGCHANGE || lParam == 0) return false;
    return lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0;
}

} // namespace corvessa::win
