#pragma once
// The shipped faces are registered when first wanted: registering one costs reading and parsing
// its file, and the first frames need only a few of them. AppTheme::loadFonts() registers every
// face still missing.
#include <functional>

class QApplication;

namespace corvessa::themefonts {

// The program reads the system's font configuration on another thread while it starts; the first
// face registered waits for it through this gate (run once). Without a gate nothing waits.
void setFontConfigurationGate(std::function<void()> gate);
void awaitFontConfiguration();

// The faces of home's text: Roboto from regular to black, no italics. Home's first frame draws its
// fixed lines from prepared pictures, but the section under it measures text as soon as its
// figures come, and every face it draws with must be in place before any text is measured.
void loadFirstFrameFaces();
// AppTheme::build with only the first-frame faces registered: buildForBootstrap, then
// completeForHome.
void buildForFirstFrame(QApplication& app);

// The program's start draws its bootstrap frame before it pays for the rest of the theme. The
// preparing panel is drawn with the palette and the body font alone, and no face registered: its
// tile and lines are prepared pictures (drawn as text, with their faces, where they are not), and
// it looks the same as with the whole theme.
void buildForBootstrap(QApplication& app);
// The first-frame faces and the application style sheet; does nothing once the style
// sheet is set. Called after the bootstrap frame, and before anything else is shown.
void completeForHome();

} // namespace corvessa::themefonts
