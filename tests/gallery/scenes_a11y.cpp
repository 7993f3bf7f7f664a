// Reading with the keyboard: the focus ring on the lesson title (where the focus lands when the
// lesson opens), on a heading, a paragraph, a list, a question's prompt and a checked match row,
// the same paragraph after a mouse click (no ring: the ring follows the keyboard only), the
// home screen's current menu item, and an area screen's bar title, where a push puts the focus.
#include "gallery.h"

#include "render/activities/ordering.h"
#include "render/lazy_column.h"
#include "screens/lesson_reader.h"
#include "render/md_text.h"
#include "screens/area_screen.h"
#include "screens/home_screen.h"
#include "screens/lesson_screen.h"
#include "ui/accessibility.h"
#include "ui/app_bar.h"
#include "ui/nav_destination.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

using namespace corvessa;

const char* kLesson = R"json({
  "meta": {"objective": "Leer una lección **solo con el teclado**."},
  "blocks": [
    {"type": "heading", "level": 2, "text": "Preparar la **pared**"},
    {"type": "text", "text": "Una pared con **salitre** necesita tratamiento antes de *cualquier* pintura. El salitre aparece como un polvo blanco que vuelve aunque se limpie."},
    {"type": "list", "items": ["Lijar con grano **120**", "Quitar el polvo con un paño húmedo"]},
    {"type": "mcq", "prompt": "¿Cuántos litros hacen falta para **22 m²** a dos manos?", "options": ["2 L", "4 L", "6 L"], "correct_index": 1},
    {"type": "match", "title": "Relaciona cada falla con su causa.", "left_items": ["Ampollado", "Eflorescencia"],
     "right_items": ["Humedad atrapada", "Sales del muro"], "correct_pairs": [[0, 0], [1, 1]]}
  ]
})json";

constexpr int kItemHeading = 1; // item 0 is the lesson header
constexpr int kItemText = 2;
constexpr int kItemList = 3;
constexpr int kItemChoice = 4;
constexpr int kItemMatch = 5;

QWidget* lessonScreen(gallery::Context& ctx) {
    const Lesson l = gallery::inlineLesson(QStringLiteral("galeria-teclado"), QStringLiteral("Leer con el teclado"), kLesson,
                                           true, 1);
    Course c;
    c.code = QStringLiteral("galeria");
    c.area = QStringLiteral("a1678");
    c.name = QStringLiteral("Técnica de aplicación");
    return new LessonScreen(ctx.library, l, c, QStringLiteral("Accesibilidad"));
}

LessonReader* readerOf(QWidget* w) { return static_cast<LessonScreen*>(w)->reader(); }

// Focus as the keyboard gives it: a key press first, so the ring shows as it does for a person.
void keyboardFocus(QWidget* w) {
    w->window()->activateWindow();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(w, &shift);
    w->setFocus(Qt::TabFocusReason);
}

// The first readable text of item whose plain text starts with `start`.
TextView* textOf(LessonReader* r, int item, const QString& start) {
    QWidget* built = r->column()->item(item);
    if (!built) return nullptr;
    QList<TextView*> all = built->findChildren<TextView*>();
    if (auto* own = qobject_cast<TextView*>(built)) all.prepend(own);
    for (TextView* t : all)
        if (access::isReadable(t) && t->plainText().startsWith(start)) return t;
    return nullptr;
}

// The item scrolled into view and the text in it focused from the keyboard.
std::function<bool(QWidget*)> focusText(int item, QString start) {
    return [item, start](QWidget* w) {
        LessonReader* r = readerOf(w);
        r->scrollToItem(std::max(0, item - 1));
        if (!r->column()->isBuilt(item)) return false;
        TextView* t = textOf(r, item, start);
        if (!t) return false;
        keyboardFocus(t);
        return t->hasFocus();
    };
}

gallery::Registration title({QStringLiteral("a11y-focus-1-title"), lessonScreen,
                             [](QWidget* w) {
                                 LessonReader* r = readerOf(w);
                                 if (!r->column()->isBuilt(0)) return false;
                                 auto* t = r->findChild<TextView*>(QStringLiteral("LessonTitle"));
                                 if (!t) return false;
                                 keyboardFocus(t);
                                 return t->hasFocus();
                             },
                             300});
gallery::Registration heading({QStringLiteral("a11y-focus-2-heading"), lessonScreen, focusText(kItemHeading, QStringLiteral("Preparar")), 300});
gallery::Registration paragraph({QStringLiteral("a11y-focus-3-paragraph"), lessonScreen, focusText(kItemText, QStringLiteral("Una pared")), 300});
gallery::Registration list({QStringLiteral("a11y-focus-4-list"), lessonScreen, focusText(kItemList, QStringLiteral("Quitar")), 300});
gallery::Registration prompt({QStringLiteral("a11y-focus-5-prompt"), lessonScreen, focusText(kItemChoice, QStringLiteral("¿Cuántos")), 300});

// A click in a paragraph puts the focus there for selecting and copying, and draws no ring.
gallery::Registration clicked({QStringLiteral("a11y-focus-6-click-no-ring"), lessonScreen,
                               [](QWidget* w) {
                                   LessonReader* r = readerOf(w);
                                   r->scrollToItem(kItemText - 1);
                                   if (!r->column()->isBuilt(kItemText)) return false;
                                   TextView* t = textOf(r, kItemText, QStringLiteral("Una pared"));
                                   if (!t) return false;
                                   w->window()->activateWindow();
                                   const QPointF at(20, 8);
                                   QMouseEvent press(QEvent::MouseButtonPress, at, t->mapToGlobal(at), Qt::LeftButton,
                                                     Qt::LeftButton, Qt::NoModifier);
                                   QApplication::sendEvent(t, &press);
                                   QMouseEvent release(QEvent::MouseButtonRelease, at, t->mapToGlobal(at), Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier);
                                   QApplication::sendEvent(t, &release);
                                   return t->hasFocus();
                               },
                               300});

// A checked match: the combos are off, and each row, now a stop of its own, says its verdict.
gallery::Registration matchChecked({QStringLiteral("a11y-focus-7-match-verdict"), lessonScreen,
                                    [](QWidget* w) {
                                        LessonReader* r = readerOf(w);
                                        r->scrollToItem(kItemMatch - 1);
                                        if (!r->column()->isBuilt(kItemMatch)) return false;
                                        QWidget* item = r->column()->item(kItemMatch);
                                        auto* match = qobject_cast<MatchActivity*>(item);
                                        if (!match && item) match = item->findChild<MatchActivity*>();
                                        if (!match) return false;
                                        if (!match->verdict()) {
                                            for (auto* combo : match->combos()) // as a person picks them
                                                combo->setCurrentIndex(combo->findText(QStringLiteral("Humedad atrapada")));
                                            match->check();
                                        }
                                        QWidget* row = access::labelOf(match->combos().at(1));
                                        if (!row) return false;
                                        keyboardFocus(row);
                                        return row->hasFocus();
                                    },
                                    300});

// Home after Tab reached the side menu: the current section is the ringed item.
gallery::Registration homeMenu({QStringLiteral("a11y-focus-8-home-menu"),
                                [](gallery::Context& ctx) -> QWidget* { return new HomeScreen(ctx.library); },
                                [](QWidget* w) {
                                    auto* h = static_cast<HomeScreen*>(w);
                                    if (!h->isLoaded() || !h->sectionsLoaded()) return false;
                                    const QList<NavDestination*> items = h->destinations();
                                    if (items.isEmpty() || !items.first()->isVisible()) return true;
                                    keyboardFocus(items.first());
                                    return items.first()->hasFocus();
                                },
                                600});

// An area screen as a push leaves it: the bar's title, the screen's level-1 heading, is ringed.
gallery::Registration areaTitle({QStringLiteral("a11y-focus-9-area-title"),
                                 [](gallery::Context& ctx) -> QWidget* {
                                     auto areas = ctx.library->areas().wait();
                                     return new AreaScreen(ctx.library, areas.ok() && !areas->isEmpty() ? areas->first() : Area{});
                                 },
                                 [](QWidget* w) {
                                     auto* s = static_cast<AreaScreen*>(w);
                                     if (!s->isLoaded()) return false;
                                     QWidget* title = s->appBar()->titleLabel();
                                     keyboardFocus(title);
                                     return title->hasFocus();
                                 },
                                 300});

} // namespace
