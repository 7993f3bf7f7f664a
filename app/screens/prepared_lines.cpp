#include "screens/prepared_lines.h"

#include "screens/bootstrap_screen.h"
#include "screens/home_screen.h"

namespace corvessa {

// Joins the start screen's prepared lines with home's, start screen's first.
QList<appmark::PreparedLine> shippedLines() { return BootstrapScreen::preparedLines() + HomeScreen::preparedLines(); }

} // namespace corvessa
