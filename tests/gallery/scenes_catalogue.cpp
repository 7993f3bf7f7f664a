// The catalogue screens below the home screen with the shipped content: area, course, module,
// search in its three looks, image credits and a route.
#include "scenes_catalogue.h"

#include "screens/area_screen.h"
#include "screens/course_screen.h"
#include "screens/credits_screen.h"
#include "screens/module_screen.h"
#include "screens/route_screen.h"
#include "screens/search_screen.h"
#include "ui/expandable_tile.h"
#include "ui/scroll_page.h"
#include "ui/text_label.h"

#include <QLineEdit>

namespace {

using namespace corvessa;

// The area with the most courses, for a full screen.
Area richestArea(gallery::Context& ctx) {
    // Waits for the area list; when that fails, the default Area is returned.
    auto areas = ctx.library->areas().wait();
    Area best;
    if (!areas.ok()) return best;
    for (const Area& a : *areas)
        if (best.code.isEmpty() || a.courseCount > best.courseCount) best = a;
    return best;
}

Course firstCourse(gallery::Context& ctx) {
    // Takes the area of the first course in the library, then returns the first course listed for
    // that area, or a default Course when that list fails or is empty.
    auto courses = ctx.library->coursesOfArea(ctx.library->courses().wait()->first().area).wait();
    return courses.ok() && !courses->isEmpty() ? courses->first() : Course{};
}

// Shown in place of a screen when the content has nothing for the scene; ready callbacks that use
// qobject_cast return true for it.
QWidget* notice(const QString& text) { return new TextLabel(text, TextStyles::body(), Palette::secondaryGrey); }

gallery::Registration area({QStringLiteral("area"), [](gallery::Context& ctx) -> QWidget* {
                                // Progress is seeded before the screen is built, so the screen has
                                // it when it loads.
                                gallery::seedProgress(ctx);
                                return new AreaScreen(ctx.library, richestArea(ctx));
                            },
                            [](QWidget* w) { return static_cast<AreaScreen*>(w)->isLoaded(); }});

gallery::Registration course({QStringLiteral("course"), [](gallery::Context& ctx) -> QWidget* {
                                  gallery::seedProgress(ctx);
                                  return new CourseScreen(ctx.library, firstCourse(ctx));
                              },
                              [](QWidget* w) { return static_cast<CourseScreen*>(w)->isLoaded(); }, 500});

gallery::Registration module({QStringLiteral("module"), [](gallery::Context& ctx) -> QWidget* {
                                  gallery::seedProgress(ctx);
                                  auto modules = ctx.library->modulesOfCourse(firstCourse(ctx).code).wait();
                                  // With no modules, the scene captures the notice instead.
                                  if (!modules.ok() || modules->isEmpty()) return notice(QStringLiteral("Sin módulos"));
                                  return new ModuleScreen(ctx.library, modules->first());
                              },
                              [](QWidget* w) {
                                  auto* m = qobject_cast<ModuleScreen*>(w);
                                  // A null cast means the notice was built, which is ready at
                                  // once; a module screen waits until it has loaded and knows its
                                  // course.
                                  return !m || (m->isLoaded() && m->course().has_value());
                              }});

SearchScreen* searchFor(gallery::Context& ctx, const QString& text) {
    gallery::seedProgress(ctx);
    auto* s = new SearchScreen(ctx.library);
    // An empty text leaves the field untouched, which gives the search-hint look.
    if (!text.isEmpty()) s->field()->setText(text);
    return s;
}

bool searchSettled(QWidget* w) {
    auto* s = static_cast<SearchScreen*>(w);
    // Ready once the screen is not busy and its list of course names is filled.
    return !s->isBusy() && !s->courseNames().isEmpty();
}

// The three search scenes differ only in the text typed into the field.
gallery::Registration searchHint({QStringLiteral("search-hint"),
                                  [](gallery::Context& ctx) -> QWidget* { return searchFor(ctx, QString()); }, searchSettled});
gallery::Registration searchResults({QStringLiteral("search-results"),
                                     [](gallery::Context& ctx) -> QWidget* { return searchFor(ctx, QStringLiteral("cliente")); },
                                     searchSettled});
gallery::Registration searchNone({QStringLiteral("search-none"),
                                  [](gallery::Context& ctx) -> QWidget* { return searchFor(ctx, QStringLiteral("zqxjw")); },
                                  searchSettled});

gallery::Registration credits({QStringLiteral("credits"),
                               [](gallery::Context& ctx) -> QWidget* { return new CreditsScreen(ctx.library); },
                               [](QWidget* w) {
                                   auto* c = static_cast<CreditsScreen*>(w);
                                   // Ready takes two passes: a pass that finds an expanded tile
                                   // scrolls to it and reports ready; otherwise it expands one
                                   // tile and returns false, so the next poll does the scrolling.
                                   if (!c->isLoaded()) return false;
                                   const auto tiles = c->authorTiles();
                                   for (ExpandableTile* t : tiles)
                                       if (t->isExpanded()) {
                                           c->page()->scrollToWidget(t);
                                           return true;
                                       }
                                   // The author with the most images, opened.
                                   ExpandableTile* widest = nullptr;
                                   // The count is the first space-separated word of the subtitle
                                   // read as an integer, 0 when it is not a number; a subtitle
                                   // starting with 12 beats one starting with 9, and ties keep the
                                   // earlier tile.
                                   for (ExpandableTile* t : tiles)
                                       if (!widest || t->subtitle().section(QLatin1Char(' '), 0, 0).toInt() >
                                                          widest->subtitle().section(QLatin1Char(' '), 0, 0).toInt())
                                           widest = t;
                                   // With no author tiles there is nothing to open, and the page
                                   // is captured as it is.
                                   if (!widest) return true;
                                   widest->setExpanded(true);
                                   return false; // scrolled to on the next look
                               }});

// The top of the list: the two texts and the collapsed author cards.
gallery::Registration creditsTop({QStringLiteral("credits-top"),
                                  [](gallery::Context& ctx) -> QWidget* { return new CreditsScreen(ctx.library); },
                                  [](QWidget* w) { return static_cast<CreditsScreen*>(w)->isLoaded(); }});

QWidget* routeScene(gallery::Context& ctx) {
    auto routes = ctx.library->routes().wait();
    // Both route scenes build the first route, or a notice when the content has none.
    if (!routes.ok() || routes->isEmpty()) return notice(QStringLiteral("El paquete no trae rutas."));
    return new RutaScreen(ctx.library, routes->first());
}

gallery::Registration route({QStringLiteral("route"), routeScene, [](QWidget* w) {
                                 auto* r = qobject_cast<RutaScreen*>(w);
                                 return !r || r->coursesLoaded();
                             }});

gallery::Registration routeStages({QStringLiteral("route-stages"), routeScene, [](QWidget* w) {
                                       auto* r = qobject_cast<RutaScreen*>(w);
                                       if (!r) return true;
                                       if (!r->coursesLoaded()) return false;
                                       // Scrolls to the stages only after the courses have loaded,
                                       // then reports ready.
                                       r->scrollToStages();
                                       return true;
                                   }});

} // namespace
