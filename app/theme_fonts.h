#pragma once
// The shipped faces are registered when first wanted: registering one costs reading and parsing
// its file, and the first frames need only a few of them. AppTheme::loadFonts() registers every
// face still missing.
class QApplication;

namespace corvessa::themefonts {

// The faces of the bootstrap and home screens: Roboto from regular to black, no italics.
void loadFirstFrameFaces();
// The filled or the outlined icon font.
void loadIconFont(bool filled);
// AppTheme::build with only the first-frame faces registered (the program's start).
void buildForFirstFrame(QApplication& app);

} // namespace corvessa::themefonts
