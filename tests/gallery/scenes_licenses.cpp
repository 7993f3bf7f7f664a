// The licences screen: the list, and the Qt entry opened on its texts.
#include "gallery.h"

#include "screens/licenses_screen.h"
#include "ui/expandable_tile.h"

using namespace corvessa;

namespace {

// The closed list. No ready function or delay is given, so the Registration's defaults apply.
gallery::Registration licenses({QStringLiteral("licenses"),
                                [](gallery::Context&) -> QWidget* { return new LicensesScreen(); }});

gallery::Registration licensesOpen({QStringLiteral("licenses-open"),
                                    [](gallery::Context&) -> QWidget* {
                                        auto* screen = new LicensesScreen();
                                        const auto tiles = screen->componentTiles();
                                        // Only the first component tile is opened; with no tiles,
                                        // the scene shows the closed list.
                                        if (!tiles.isEmpty()) tiles.first()->setExpanded(true);
                                        return screen;
                                    }});

} // namespace
