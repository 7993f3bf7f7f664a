// Search as people type it: queries without accents or in capitals, on the shipped content.
#include "gallery.h"
#include "scenes_catalogue.h"

#include "screens/search_screen.h"

#include <QLineEdit>

namespace {

using namespace corvessa;

// Progress is seeded before the screen exists, and the query goes into the field only after
// construction, so the search runs against the seeded library.
QWidget* searchFor(gallery::Context& ctx, const QString& text) {
    gallery::seedProgress(ctx);
    auto* s = new SearchScreen(ctx.library);
    s->field()->setText(text);
    return s;
}

// The cast is valid only for widgets built by searchFor. The scene counts as ready once the search
// is idle and has produced at least one course name, so a query that matches nothing never
// settles.
bool settled(QWidget* w) {
    auto* s = static_cast<SearchScreen*>(w);
    return !s->isBusy() && !s->courseNames().isEmpty();
}

gallery::Registration unaccented({QStringLiteral("search-unaccented-latex"),
                                  [](gallery::Context& ctx) { return searchFor(ctx, QStringLiteral("latex")); }, settled});
gallery::Registration capitals({QStringLiteral("search-unaccented-capitals"),
                                [](gallery::Context& ctx) { return searchFor(ctx, QStringLiteral("SINTETICO")); }, settled});

} // namespace
