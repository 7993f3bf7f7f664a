// Everyday use: the focus ring on a light card, on a dark card and on a dark button; the
// question before a save replaces a file; the home screen just back from a completed lesson.
#include "gallery.h"

#include "data/json.h"
#include "screens/text_generator_tool.h"
#include "screens/tool_screen.h"
#include "screens/home_screen.h"
#include "screens/overview_tab.h"
#include "screens/tool_parts.h"
#include "ui/card.h"
#include "ui/nav_stack.h"
#include "ui/question_dialog.h"
#include "ui/scroll_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace corvessa;

// Spec shared by the two tool scenes: a generator tool with one template, presupuesto, whose body
// uses the single required field cliente.
const char* kLetterTool = R"json({
  "code": "carta", "title": "Carta al cliente", "engine": "generator",
  "templates": [{"slug": "presupuesto", "titulo": "Envío de presupuesto", "cuerpo": "Hola {cliente}.",
                 "campos": [{"id": "cliente", "etiqueta": "Cliente", "requerido": true}]}]})json";

// Focus as the keyboard gives it: a key press first, so the ring shows as it does for a person.
void keyboardFocus(QWidget* w) {
    // The window is activated first because in an inactive window setFocus only records the focus
    // widget and the widget does not get keyboard focus.
    w->window()->activateWindow();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // sendEvent delivers the Shift press synchronously, so it has been handled before focus moves
    // on the next line; Shift alone types no text.
    QApplication::sendEvent(w, &shift);
    // The focus-in event the widget receives carries Qt::TabFocusReason, the same reason a Tab
    // press gives.
    w->setFocus(Qt::TabFocusReason);
}

// Ready test shared by the home scenes in this file. The screen's own data and its sections must
// both have loaded; a false result leaves the scene not ready.
bool overviewLoaded(QWidget* w) {
    auto* h = static_cast<HomeScreen*>(w);
    return h->isLoaded() && h->sectionsLoaded();
}

// Waits for the home screen to load, then scrolls the first child named AreaCard in the current
// tab into view and gives it keyboard focus.
gallery::Registration lightCard({QStringLiteral("focus-ring-light-card"),
                                 [](gallery::Context& ctx) -> QWidget* { return new HomeScreen(ctx.library); },
                                 [](QWidget* w) {
                                     if (!overviewLoaded(w)) return false;
                                     auto* tab = static_cast<HomeScreen*>(w)->currentTab();
                                     QWidget* card = tab->findChild<QWidget*>(QStringLiteral("AreaCard"));
                                     // With no AreaCard in the tab, the scene counts as ready
                                     // without any focus rather than waiting.
                                     if (!card) return true;
                                     // findChild<ScrollPage*> is dereferenced without a check, so
                                     // the current tab must hold a ScrollPage. The card is
                                     // scrolled into view before it takes focus, so the ring is on
                                     // screen.
                                     tab->findChild<ScrollPage*>()->scrollToWidget(card, 120);
                                     keyboardFocus(card);
                                     return true;
                                 },
                                 600});

gallery::Registration darkCard({QStringLiteral("focus-ring-dark-card"),
                                [](gallery::Context& ctx) -> QWidget* { return new HomeScreen(ctx.library); },
                                [](QWidget* w) {
                                    if (!overviewLoaded(w)) return false;
                                    // Only a Card named Continuar is focused. When there is none,
                                    // the scene is still ready, shown without focus.
                                    if (auto* card = static_cast<HomeScreen*>(w)->currentTab()->findChild<Card*>(QStringLiteral("Continuar")))
                                        keyboardFocus(card);
                                    return true;
                                },
                                600});

gallery::Registration darkButton({QStringLiteral("focus-ring-dark-button"),
                                  [](gallery::Context&) -> QWidget* {
                                      // The tool screen is built with a null library, from the
                                      // inline spec alone. This registration gives no fourth
                                      // argument, so the Registration's default applies.
                                      return new HerramientaScreen(nullptr, ToolSpec::fromJson(Json::parse(kLetterTool)));
                                  },
                                  [](QWidget* w) {
                                      auto* g = static_cast<HerramientaScreen*>(w)->generator();
                                      keyboardFocus(g->saveButton());
                                      return true;
                                  }});

gallery::Registration replaceQuestion(
    {QStringLiteral("tool-save-replace-question"),
     [](gallery::Context&) -> QWidget* { return new HerramientaScreen(nullptr, ToolSpec::fromJson(Json::parse(kLetterTool))); },
     [](QWidget* w) {
         // Ready checks can run more than once, as the home-after-lesson scene depends on. The
         // backdrop, found by its name, marks the dialog as already built; without this check each
         // call would stack another dialog and backdrop.
         if (w->window()->findChild<QWidget*>(QStringLiteral("DialogBackdrop"))) return true;
         auto* dialog = new QuestionDialog(
             QStringLiteral("Ya existe este archivo"),
             QStringLiteral("«carta-presupuesto.txt» ya está en la carpeta Ostrevo. Puedes reemplazarlo o guardar una copia "
                            "con otro nombre."),
             QStringLiteral("Reemplazar"), QStringLiteral("Guardar una copia"), false, w->window());
         dialog->show();
         keyboardFocus(dialog->secondButton());
         // The backdrop is created after the dialog is shown and focused. Its name,
         // DialogBackdrop, is what the check at the top of this function looks for.
         new gallery::DialogBackdrop(w->window(), dialog);
         return true;
     },
     300});

// Home, a lesson marked completed on a screen pushed above it, then back by Escape.
gallery::Registration homeAfterLesson(
    {QStringLiteral("home-after-completed-lesson"),
     [](gallery::Context& ctx) -> QWidget* { return new HomeScreen(ctx.library); },
     [](QWidget* w) {
         auto* h = static_cast<HomeScreen*>(w);
         // Function-local statics keep state across repeated ready checks. done is the HomeScreen
         // already taken through the round trip; as a QPointer it reads null once that screen is
         // deleted, so a fresh screen from a new run starts over. marked holds the completed slug.
         static QPointer<HomeScreen> done;
         static QString marked;
         if (!overviewLoaded(w)) return false;
         auto* tab = qobject_cast<InicioTab*>(h->currentTab());
         // When the current tab is not an InicioTab, or it has no summary data, the scene is ready
         // without the round trip.
         if (!tab || !tab->summaryData()) return true;
         if (done != h) {
             done = h;
             marked.clear();
             // With no next lesson there is nothing to complete. marked stays empty and the scene
             // is ready.
             if (!tab->summaryData()->next) return true;
             marked = tab->summaryData()->next->slug;
             NavStack* stack = NavStack::of(h);
             // A blank page is pushed above home, and the completion is written while home is
             // covered by it.
             stack->push(new QWidget);
             (void)h->library().markCompleted(marked, 1.0).wait();
             keyboardFocus(stack->top());
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // Escape goes to the widget that holds focus. If keyboardFocus left no widget
             // focused, it goes to the top page.
             QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : stack->top(), &esc);
             // Returning false makes the scene be checked again after going back. Because done now
             // equals h, the next check skips this block and waits at the condition below.
             return false;
         }
         // Ready once the continue card has moved past the lesson just completed; the mark is
         // taken back so the scenes after this one see the gallery's usual progress.
         if (tab->summaryData()->next && tab->summaryData()->next->slug == marked) return false;
         (void)h->library().unmarkCompleted(marked).wait();
         return true;
     },
     600});

} // namespace
