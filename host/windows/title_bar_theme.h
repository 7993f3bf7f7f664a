#pragma once
// The title bar follows the Windows app colour mode: dark when "AppsUseLightTheme" is 0, light
// when it holds any other number, and left as Windows drew it when the value cannot be read.
// Plain Win32; no Qt, so the cross-compiled checks can run it under Wine.
#include <windows.h>

#include <optional>

namespace corvessa::win {

inline constexpr const wchar_t* personalizeKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr const wchar_t* lightThemeValue = L"AppsUseLightTheme";
// The desktop window manager's immersive dark mode switch for a window's title bar.
inline constexpr DWORD immersiveDarkModeAttribute = 20;

// The 32-bit number under the current user's key; nothing when the key or value is missing or
// holds anything but a 32-bit number.
std::optional<DWORD> readAppsUseLightTheme(HKEY root = HKEY_CURRENT_USER, const wchar_t* subKey = personalizeKey);

// Dark (true), light (false), or nothing to change.
std::optional<bool> darkTitleBar(std::optional<DWORD> appsUseLightTheme);

using SetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Sets the window's dark mode attribute from the value; returns whether it was set.
bool applyTitleBarTheme(HWND window, std::optional<DWORD> appsUseLightTheme, SetWindowAttribute set);
// The same from the registry, through the desktop window manager.
bool applyTitleBarTheme(HWND window);

// Messages after which the colour mode may have changed: the window manager's colourisation
// change, and the settings broadcast naming the immersive colour set.
bool isColourModeMessage(UINT message, LPARAM lParam);

} // namespace corvessa::win
