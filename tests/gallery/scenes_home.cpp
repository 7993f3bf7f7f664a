// The home screen with the shipped content: its four sections and the about dialog.
#include "scenes_catalogue.h"

#include "screens/about_dialog.h"
#include "screens/areas_tab.h"
#include "screens/tools_tab.h"
#include "screens/routes_tab.h"
#include "screens/home_screen.h"
#include "testkit.h"
#include "ui/scroll_page.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace gallery {

// The body runs once per process. The flag is set before the lookups, so a failed or empty lookup
// is not retried and simply leaves no progress. The first two lessons of the first module of the
// first course, or fewer if the module has fewer, are marked completed with 1.0.
void seedProgress(Context& ctx) {
    static bool done = false;
    if (done) return;
    done = true;
    auto courses = ctx.library->courses().wait();
    if (!courses.ok() || courses->isEmpty()) return;
    auto modules = ctx.library->modulesOfCourse(courses->first().code).wait();
    if (!modules.ok() || modules->isEmpty()) return;
    auto lessons = ctx.library->lessonsOfModule(modules->first().code).wait();
    if (!lessons.ok()) return;
    // std::min<int> makes the size an int before comparing. With one lesson only index 0 is
    // marked; with none, nothing is marked.
    for (int i = 0; i < std::min<int>(2, lessons->size()); ++i)
        (void)ctx.library->markCompleted(lessons->at(i).slug, 1.0).wait();
}

} // namespace gallery

namespace {

using corvessa::HomeScreen;

// Every home scene seeds progress before building the screen, so the first one built writes the
// marks and the later ones find them already there.
HomeScreen* home(gallery::Context& ctx) {
    gallery::seedProgress(ctx);
    return new HomeScreen(ctx.library);
}

// Ready once the wanted section is shown with its data (Inicio when the package lacks it).
bool sectionReady(QWidget* w, HomeScreen::Seccion s) {
    // Called on every check. The section switch happens on the first check after the sections have
    // loaded, and readiness then depends on the loaded state of the tab type.
    auto* h = static_cast<HomeScreen*>(w);
    if (!h->sectionsLoaded()) return false;
    // irA runs only when another section is current, so repeated checks do not switch again.
    if (h->currentSection() != s) h->irA(s);
    QWidget* tab = h->currentTab();
    if (auto* t = qobject_cast<corvessa::AreasTab*>(tab)) return t->isLoaded();
    if (auto* t = qobject_cast<corvessa::RutasTab*>(tab)) return t->isLoaded();
    if (auto* t = qobject_cast<corvessa::HerramientasTab*>(tab)) return t->isLoaded();
    return h->isLoaded();
}

gallery::Registration inicio({QStringLiteral("home-inicio"), [](gallery::Context& ctx) { return static_cast<QWidget*>(home(ctx)); },
                              [](QWidget* w) { return sectionReady(w, HomeScreen::Seccion::inicio); }, 600});

// Inicio scrolled down to the route strip and the tools.
gallery::Registration previews({QStringLiteral("home-inicio-previews"),
                                [](gallery::Context& ctx) { return static_cast<QWidget*>(home(ctx)); },
                                [](QWidget* w) {
                                    if (!sectionReady(w, HomeScreen::Seccion::inicio)) return false;
                                    auto* page = static_cast<HomeScreen*>(w)->currentTab()->findChild<corvessa::ScrollPage*>();
                                    const auto titles = page->findChildren<QWidget*>(QStringLiteral("TituloSeccion"));
                                    // The second title named TituloSeccion is scrolled into view,
                                    // with 24 passed as the margin. With fewer than two titles
                                    // nothing scrolls, but the scene is still ready.
                                    if (titles.size() > 1) page->scrollToWidget(titles.at(1), 24);
                                    return true;
                                },
                                600});

gallery::Registration areas({QStringLiteral("home-areas"), [](gallery::Context& ctx) { return static_cast<QWidget*>(home(ctx)); },
                             [](QWidget* w) { return sectionReady(w, HomeScreen::Seccion::areas); }, 800});

gallery::Registration rutas({QStringLiteral("home-rutas"), [](gallery::Context& ctx) { return static_cast<QWidget*>(home(ctx)); },
                             [](QWidget* w) { return sectionReady(w, HomeScreen::Seccion::rutas); }, 800});

gallery::Registration herramientas({QStringLiteral("home-herramientas"),
                                    [](gallery::Context& ctx) { return static_cast<QWidget*>(home(ctx)); },
                                    [](QWidget* w) { return sectionReady(w, HomeScreen::Seccion::herramientas); }, 800});

gallery::Registration about({QStringLiteral("home-about"), [](gallery::Context& ctx) { return static_cast<QWidget*>(home(ctx)); },
                             [](QWidget* w) {
                                 auto* h = static_cast<HomeScreen*>(w);
                                 // The dialog is only built once the Inicio section is ready, so
                                 // it opens over a loaded home screen.
                                 if (!sectionReady(w, HomeScreen::Seccion::inicio)) return false;
                                 // On the window itself, so nothing the home screen builds later draws above it.
                                 // (looked up by name: the backdrop has no meta-object of its own for findChild to tell apart)
                                 if (!h->window()->findChild<QWidget*>(QStringLiteral("DialogBackdrop"))) {
                                     // Parented to the window, so Qt deletes the dialog along with
                                     // the window.
                                     auto* about = new corvessa::AboutDialog(h->window());
                                     about->show();
                                     new gallery::DialogBackdrop(h->window(), about);
                                 }
                                 return true;
                             },
                             600});

} // namespace
