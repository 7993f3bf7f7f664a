// What a screen reader is told about relations and states: which question labels an option, the
// phrase a match drop-down answers, which choice is checked, which menu item is the current one,
// that a card is a button it can press, how far a bar has gone; what it hears without moving the
// focus (checkpoint results, a moved row's place, a search's count, a notice); where the focus
// goes after a push, a pop, a section switch or a closed dialog; and the spreadsheet as a table
// of cells with headers whose text a reader reads and edits.
#include "a11y_audit.h"
#include "a11y_lesson.h"
#include "catalogue_fixture.h"
#include "screen_host.h"
#include "tool_screen_host.h"

#include "render/activities/choice.h"
#include "render/activities/ordering.h"
#include "render/checkpoint_panel.h"
#include "render/md_text.h"
#include "screens/area_screen.h"
#include "screens/areas_tab.h"
#include "screens/course_screen.h"
#include "screens/text_generator_tool.h"
#include "screens/spreadsheet_tool.h"
#include "screens/home_screen.h"
#include "screens/list_screen.h"
#include "screens/module_screen.h"
#include "screens/sheet_grid.h"
#include "screens/search_screen.h"
#include "screens/tool_parts.h"
#include "ui/accessibility.h"
#include "ui/app_bar.h"
#include "ui/card.h"
#include "ui/nav_destination.h"
#include "ui/notices.h"
#include "ui/progress_bar.h"

#include <QAccessibleActionInterface>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace corvessa;

namespace {

// Qt's accessible interface for w. It may be null, which heard and name check before use.
QAccessibleInterface* ia(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// "role, marcado/seleccionado" as a listener hears the state of w.
QString heard(QWidget* w) {
    QAccessibleInterface* i = ia(w);
    // A missing interface yields a marker string instead of a crash, so it shows up in the
    // comparison.
    if (!i) return QStringLiteral("(sin interfaz)");
    QString out = a11y::roleName(i->role());
    const QAccessible::State s = i->state();
    // Only checked and selected are added, in that order; a checked option reads "opción marcado".
    if (s.checked) out += QStringLiteral(" marcado");
    if (s.selected) out += QStringLiteral(" seleccionado");
    return out;
}

// States joined with '|'. For three options with the second checked this gives "opción|opción
// marcado|opción".
template <class W>
QString heardAll(const QList<W*>& ws) {
    QStringList out;
    for (W* w : ws) out << heard(w);
    return out.join(QLatin1Char('|'));
}

// Gives an empty string when there is no interface, so a missing object compares as an empty name.
QString name(QWidget* w) { return ia(w) ? ia(w)->text(QAccessible::Name) : QString(); }

// The names of what w is related to by `relation`.
QString related(QWidget* w, QAccessible::Relation relation) {
    QStringList out;
    // Takes the Name of each object at the other end of the relation, in the order Qt returns
    // them.
    if (QAccessibleInterface* i = ia(w))
        for (const auto& r : i->relations(relation)) out << r.first->text(QAccessible::Name);
    return out.join(QLatin1Char('|'));
}

template <class T>
T* first(QWidget* in) {
    // findChild searches all descendants, not only direct children, and returns null when none is
    // found.
    return in->findChild<T*>();
}

// What the window's live line says now: the text of its last alert, which a reader speaks.
QString spoken(QWidget* anywhere) {
    QWidget* line = access::liveLine(anywhere);
    QAccessibleInterface* i = ia(line);
    // A line that is not an alert, or that can take the focus, is rejected: the sentence must be
    // heard without moving the focus. The returned name is trimmed.
    if (!i || i->role() != QAccessible::AlertMessage || i->state().focusable) return QStringLiteral("(sin línea viva)");
    return i->text(QAccessible::Name).trimmed();
}

// Everything learnt from one row of the lesson table.
QString lessonFact(const QString& fact, QWidget* screen) {
    // All three activities are looked up first; each branch uses only the ones it needs.
    auto* choice = first<ChoiceActivity>(screen);
    auto* match = first<MatchActivity>(screen);
    auto* sort = first<SortActivity>(screen);
    // Gives the option's label names, then how many objects the question labels, counted as bars
    // plus one. "a|b|c" has two bars, so it gives 3; an empty list still counts as 1.
    if (fact == QStringLiteral("opción nombrada por su pregunta"))
        return related(choice->rows().at(0), QAccessible::Label) + QStringLiteral(" / ") +
               QString::number(related(access::labelOf(choice->rows().at(0)), QAccessible::Labelled).count(QLatin1Char('|')) + 1);
    // The states are read before and after clicking the second option, so the result shows the
    // check moving from none to that one.
    if (fact == QStringLiteral("opción elegida marcada")) {
        const QString before = heardAll(choice->rows());
        choice->rows().at(1)->click();
        return before + QStringLiteral(" → ") + heardAll(choice->rows());
    }
    if (fact == QStringLiteral("desplegable con su frase")) {
        auto* combo = match->combos().at(0);
        // The pick is made by visible text; if findText finds nothing it returns -1, which leaves
        // no item current.
        combo->setCurrentIndex(combo->findText(QStringLiteral("Humedad atrapada")));
        return name(combo) + QStringLiteral(" / ") + name(match->combos().at(1)) + QStringLiteral(" / ") +
               related(combo, QAccessible::Label);
    }
    // Both rows get the same answer, so one verdict is right and one wrong. Each combo's labelling
    // row is then read, marked " (Tab)" when its focus policy includes Tab focus, because the
    // verdict must stay reachable by keyboard.
    if (fact == QStringLiteral("veredicto de pareja alcanzable")) {
        match->choose(0, QStringLiteral("Humedad atrapada"));
        match->choose(1, QStringLiteral("Humedad atrapada"));
        match->check();
        QStringList out;
        for (auto* combo : match->combos()) {
            QWidget* row = access::labelOf(combo);
            out << name(row) + ((row->focusPolicy() & Qt::TabFocus) ? QStringLiteral(" (Tab)") : QString());
        }
        return out.join(QLatin1Char('|'));
    }
    if (fact == QStringLiteral("chip de clasificación marcado")) {
        // The first chip of item 0 is clicked, then the states of that item's chips and what
        // labels its first chip are read.
        sort->chips(0).at(0)->click();
        return heardAll(sort->chips(0)) + QStringLiteral(" / ") + related(sort->chips(0).at(0), QAccessible::Label);
    }
    // Both items go to one category, so exactly one verdict is wrong. Each verdict is read from
    // the name of the row that labels that item's first chip.
    if (fact == QStringLiteral("veredicto de clasificación en el nombre")) {
        sort->assign(0, QStringLiteral("Preparación"));
        sort->assign(1, QStringLiteral("Preparación"));
        sort->check();
        return name(access::labelOf(sort->chips(0).at(0))) + QLatin1Char('|') + name(access::labelOf(sort->chips(1).at(0)));
    }
    if (fact == QStringLiteral("títulos con nivel")) {
        QStringList out;
        // Only views with a heading level above zero are listed, in findChildren order, as role,
        // description and «name».
        for (TextView* t : screen->findChildren<TextView*>())
            if (access::headingLevel(t) > 0)
                out << QStringLiteral("%1 %2 «%3»").arg(heard(t), ia(t)->text(QAccessible::Description), name(t));
        return out.join(QLatin1Char('|'));
    }
    if (fact == QStringLiteral("explicación sin marcas")) {
        // Clicking the second option produces the feedback; its role and name are reported, so any
        // markup left in the text would show in the comparison.
        choice->rows().at(1)->click();
        auto* feedback = first<activities::Feedback>(choice);
        return feedback ? heard(feedback) + QStringLiteral(" «") + name(feedback) + QStringLiteral("»") : QStringLiteral("(sin respuesta)");
    }
    if (fact == QStringLiteral("barra de progreso con valor")) {
        auto* bar = first<ProgressBar>(first<CheckpointPanel>(screen));
        // Without a value interface the bar is reported as having none, and nothing else is read.
        auto* value = ia(bar)->valueInterface();
        if (!value) return QStringLiteral("(sin valor)");
        const QString before = ia(bar)->text(QAccessible::Value);
        choice->rows().at(1)->click(); // the right answer
        // processEvents lets the panel update before the value is read again. In the expected row
        // one right answer takes the bar from 0 % to 10 %, on a range of 0…100.
        QApplication::processEvents();
        return QStringLiteral("%1 %2 → %3, %4…%5")
            .arg(name(bar), before, ia(bar)->text(QAccessible::Value), value->minimumValue().toString(),
                 value->maximumValue().toString());
    }
    // An unknown fact gives a marker that no expected value matches, so a misspelt row fails.
    return QStringLiteral("(hecho desconocido)");
}

} // namespace

// Every slot, and every data row, builds its own fixture and host, so no state carries over
// between them.
class TestAccessibilityStates : public QObject {
    Q_OBJECT
private slots:
    void lesson_data();
    void lesson();
    void homeMenuAndCards();
    void toolChoices();
    void spokenWithoutFocus_data();
    void spokenWithoutFocus();
    void focusAfterSectionSwitch();
    void focusAfterDialog();
    void focusAfterPush_data();
    void focusAfterPush();
    void sheetCells_data();
    void sheetCells();
};

void TestAccessibilityStates::lesson_data() {
    QTest::addColumn<QString>("fact");
    QTest::addColumn<QString>("expected");
    // The fact string is used both as the row's tag and as its fact column.
    auto row = [](const char* fact, const QString& expected) { QTest::newRow(fact) << QString::fromUtf8(fact) << expected; };
    // Options are labelled by their question, and the question labels all three.
    row("opción nombrada por su pregunta", QStringLiteral("¿Cuántos litros para 22 m² a dos manos? / 3"));
    // Before the click no option is checked; clicking index 1 checks the middle one only.
    row("opción elegida marcada",
        QStringLiteral("opción|opción|opción → opción|opción marcado|opción"));
    // The phrase stays in the drop-down's name after a pick; an untouched one says so.
    row("desplegable con su frase",
        QStringLiteral("Ampollado: Humedad atrapada / Eflorescencia: sin elegir / Ampollado"));
    // After checking, the disabled drop-downs leave their verdict to their rows, which Tab reaches.
    row("veredicto de pareja alcanzable",
        QStringLiteral("Ampollado: Humedad atrapada, correcta (Tab)|Eflorescencia: Humedad atrapada, incorrecta (Tab)"));
    // After the click only the first chip is checked, and the chip is labelled by its item's text.
    row("chip de clasificación marcado", QStringLiteral("opción marcado|opción / Lija al agua"));
    row("veredicto de clasificación en el nombre",
        QStringLiteral("Lija al agua: Preparación, correcto|Rodillo de lana: Preparación, incorrecto; era Aplicación"));
    // Two headings are expected, the lesson title at level 1 and a section at level 2, with the
    // level given in the description.
    row("títulos con nivel", QStringLiteral("título Título de nivel 1 «Lección todo»|título Título de nivel 2 «Preparar la pared»"));
    row("explicación sin marcas", QStringLiteral("texto «¡Correcto! El curado total llega después.»"));
    // Name, value before → value after, then minimum…maximum.
    row("barra de progreso con valor", QStringLiteral("Progreso 0 % → 10 %, 0…100"));
}

void TestAccessibilityStates::lesson() {
    QFETCH(QString, fact);
    QFETCH(QString, expected);
    // fx is declared before host, so it is destroyed after host, which uses it.
    a11y::EveryKindLesson fx;
    std::unique_ptr<fixture::Host> host;
    a11y::openEveryKind(fx, host);
    QCOMPARE(lessonFact(fact, host->top()), expected);
}

void TestAccessibilityStates::homeMenuAndCards() {
    fixture::Catalogue cat;
    fixture::Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    QVERIFY(testkit::waitUntil([&] { return home->sectionsLoaded() && home->isLoaded(); }));

    // The current section is the selected menu item, and follows a switch.
    QCOMPARE(heardAll(home->destinations()), QStringLiteral("botón seleccionado|botón|botón|botón"));
    // ir(1) switches to the second section; waiting for an AreaCard confirms its content is in
    // place before the states are read again.
    home->ir(1);
    QVERIFY(testkit::waitUntil([&] { return home->currentTab()->findChild<AreaCard*>(); }));
    // The selected state moves with the switch, so exactly one item is selected.
    QCOMPARE(heardAll(home->destinations()), QStringLiteral("botón|botón seleccionado|botón|botón"));

    // A card is a button whose press action opens what it shows.
    auto* card = home->currentTab()->findChild<AreaCard*>();
    // The card must be a named button whose press action exists; pressing it through the reader
    // must push an AreaScreen, as a click would.
    QAccessibleInterface* i = ia(card);
    QCOMPARE(i->role(), QAccessible::Button);
    QVERIFY(!i->text(QAccessible::Name).isEmpty());
    QAccessibleActionInterface* actions = i->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(fixture::waitForTop<AreaScreen>(host));
}

void TestAccessibilityStates::toolChoices() {
    {
        toolhost::Host host(toolhost::toolOf(R"json({"code": "carta", "title": "Cartas", "engine": "generator",
          "tones": ["formal", "cercano"],
          "templates": [{"slug": "a", "titulo": "Carta formal", "cuerpo": "{x}", "campos": [{"id": "x", "etiqueta": "X"}]},
                        {"slug": "b", "titulo": "Nota breve", "cuerpo": "{x}", "campos": [{"id": "x", "etiqueta": "X"}]}]})json"));
        GeneradorDeTexto* g = host.screen->generator();
        QVERIFY(g);
        // The first template and the first tone start checked.
        QCOMPARE(heardAll(g->templateChips()), QStringLiteral("opción marcado|opción"));
        QCOMPARE(heardAll(g->toneChips()), QStringLiteral("opción marcado|opción"));
        // Clicking the second chips moves the check, so each group keeps exactly one checked chip.
        g->templateChips().at(1)->click();
        g->toneChips().at(1)->click();
        QCOMPARE(heardAll(g->templateChips()), QStringLiteral("opción|opción marcado"));
        QCOMPARE(heardAll(g->toneChips()), QStringLiteral("opción|opción marcado"));
    }
    toolhost::Host host(toolhost::toolOf(R"json({"code": "costos", "title": "Costos", "engine": "spreadsheet", "max_sheets": 3,
      "example": {"sheets": [{"name": "Obra", "cells": {"A1": "2"}}]}})json"));
    HojaDeCalculo* h = host.screen->sheet();
    QCOMPARE(heardAll(h->sheetTabs()), QStringLiteral("pestaña marcado"));
    // The add-sheet chip reads as a plain button, with no checked state.
    QCOMPARE(heard(h->addSheetChip()), QStringLiteral("botón")); // an action, not a choice
    h->addSheetTab();
    // chooseSheet(0) sets the current tab whatever adding left current; chooseSheet(1) then moves
    // the check to the new tab.
    h->chooseSheet(0);
    QCOMPARE(heardAll(h->sheetTabs()), QStringLiteral("pestaña marcado|pestaña"));
    h->chooseSheet(1);
    QCOMPARE(heardAll(h->sheetTabs()), QStringLiteral("pestaña|pestaña marcado"));
}

void TestAccessibilityStates::spokenWithoutFocus_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("said");
    // Sentence expected after one right answer in a checkpoint of ten activities.
    QTest::newRow("checkpoint") << "checkpoint" << "Llevas 1 de 10 actividades · 1 correcta";
    // Only the end of the sentence is fixed, so the row is matched with contains.
    QTest::newRow("sequence") << "sequence" << ": posición 2 de 3"; // the first item, whichever it is after shuffling
    // The count in front varies, so this is checked as a suffix after a leading digit.
    QTest::newRow("search") << "search" << " resultados";
    QTest::newRow("notice") << "notice" << "Archivo guardado";
}

// What changes away from the focus is said through the window's live line: an alert object that
// takes no focus and whose name is the sentence. (Qt passes the alert event on only while a reader
// is connected, so the test reads the line the event points at.)
void TestAccessibilityStates::spokenWithoutFocus() {
    QFETCH(QString, what);
    QFETCH(QString, said);
    QString heardNow;
    if (what == QLatin1String("search")) {
        fixture::Catalogue cat;
        fixture::Host host(new SearchScreen(cat.library));
        QVERIFY(host.activate());
        auto* s = qobject_cast<SearchScreen*>(host.top());
        // The field holds the focus before typing, so the test can check afterwards that the
        // announcement did not move it.
        s->field()->setFocus(Qt::TabFocusReason);
        s->field()->insert(QStringLiteral("lección"));
        QVERIFY(testkit::waitUntil([&] { return !s->isBusy() && s->body() == SearchScreen::Body::Results; }));
        heardNow = spoken(s);
        // The sentence must end with " resultados" and begin with a digit, whatever the count is.
        QVERIFY2(heardNow.endsWith(said) && heardNow.at(0).isDigit(), qPrintable(heardNow));
        QVERIFY(s->field()->hasFocus()); // the typing goes on undisturbed
        return;
    }
    if (what == QLatin1String("notice")) {
        // A bare shown window is enough: the notice only needs a window to attach to.
        QWidget window;
        window.resize(600, 400);
        window.show();
        Notices::show(&window, said);
        QCOMPARE(spoken(&window), said);
        Notices::show(&window, said); // the same words again are heard again: the name still changes
        QCOMPARE(spoken(&window), said);
        return;
    }
    // The two remaining rows both work on the lesson fixture.
    a11y::EveryKindLesson fx;
    std::unique_ptr<fixture::Host> host;
    a11y::openEveryKind(fx, host);
    QVERIFY(host->activate());
    if (what == QLatin1String("checkpoint")) {
        QWidget* option = first<ChoiceActivity>(host->top())->rows().at(1);
        option->setFocus(Qt::TabFocusReason);
        // Space on the focused second option answers the choice; processEvents lets the checkpoint
        // update before its line is read.
        QTest::keyClick(option, Qt::Key_Space);
        QApplication::processEvents();
    } else {
        auto* sequence = first<SequenceActivity>(host->top());
        sequence->downButton(0)->setFocus(Qt::TabFocusReason);
        // Pressing down on the first item moves it to position 2 of 3.
        QTest::keyClick(sequence->downButton(0), Qt::Key_Space);
    }
    heardNow = spoken(host->top());
    // Matched with contains, because the sequence sentence starts with the item's name.
    QVERIFY2(heardNow.contains(said), qPrintable(heardNow));
}

// A "Ver todas" inside a section switches sections and is gone with the old section: the focus
// goes to the menu item of the section now shown, not to whatever followed in the chain.
void TestAccessibilityStates::focusAfterSectionSwitch() {
    fixture::Catalogue cat;
    fixture::Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    QVERIFY(testkit::waitUntil([&] { return home->sectionsLoaded() && home->isLoaded(); }));
    QVERIFY(host.activate());
    // The control is found by its object name and activated with Return, as a keyboard user would.
    auto* all = home->currentTab()->findChild<QWidget*>(QStringLiteral("VerTodas"));
    QVERIFY(all);
    all->setFocus(Qt::TabFocusReason);
    QTest::keyClick(all, Qt::Key_Return);
    // The section is checked straight after the key press, with no wait, so the switch must take
    // place during the press.
    QCOMPARE(home->currentSection(), HomeScreen::Seccion::areas);
    QWidget* f = host.window.focusWidget(); // also while another test's window holds the activation
    QVERIFY(f);
    // The focus must land on the second menu item, which is the areas item, now selected and named
    // with that section's label.
    QCOMPARE(f, static_cast<QWidget*>(home->destinations().at(1)));
    QCOMPARE(heard(f), QStringLiteral("botón seleccionado"));
    QCOMPARE(name(f), HomeScreen::labelOf(HomeScreen::Seccion::areas));
}

// A dialog that closes gives the focus back to the button that opened it.
void TestAccessibilityStates::focusAfterDialog() {
    fixture::Catalogue cat;
    fixture::Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    QVERIFY(testkit::waitUntil([&] { return home->sectionsLoaded() && home->isLoaded(); }));
    QVERIFY(host.activate());
    // The button gets the focus before it is activated, so there is a focus to give back.
    home->aboutButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(home->aboutButton(), Qt::Key_Return);
    QDialog* dialog = nullptr;
    // The dialog is recognised as the new active window; the lambda stores it in dialog for the
    // next step.
    QVERIFY(testkit::waitUntil([&] { return (dialog = qobject_cast<QDialog*>(QApplication::activeWindow())) != nullptr; }));
    // Escape goes to the dialog's focused widget, or to the dialog itself when nothing in it has
    // the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
    // First the host window must be active again, then the focus must be back on the opening
    // button.
    QVERIFY(testkit::waitUntil([&] { return QApplication::activeWindow() == &host.window; }));
    QVERIFY(testkit::waitUntil([&] { return QApplication::focusWidget() == home->aboutButton(); }));
    QVERIFY(!name(home->aboutButton()).isEmpty());
}

void TestAccessibilityStates::focusAfterPush_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("afterTitle");
    // Each screen is opened with Enter on the first card of the one before: home → area → course → module.
    QTest::newRow("área") << 1 << "Área 1" << "botón «Curso uno»";
    QTest::newRow("curso") << 2 << "Curso uno" << "botón «Módulo uno»";
    QTest::newRow("módulo") << 3 << "Módulo uno" << "botón «Lección l1»";
}

// A pushed list screen, whose page starts with no title of its own, puts the focus on its bar's
// title, a level-1 heading between Back and the page; Back puts it on the card that opened the
// screen, also once the list below has reloaded its cards.
void TestAccessibilityStates::focusAfterPush() {
    QFETCH(int, depth);
    QFETCH(QString, title);
    QFETCH(QString, afterTitle);
    fixture::Catalogue cat;
    fixture::Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    QVERIFY(testkit::waitUntil([&] { return home->sectionsLoaded() && home->isLoaded(); }));
    QVERIFY(host.activate());
    // The first opener is the first area card of the home section.
    QWidget* opener = home->currentTab()->findChild<AreaCard*>();
    QString openerHeard;
    ListScreen* screen = nullptr;
    // Each level focuses the opener, records what is heard, presses Return, waits for a new top
    // and for it to load, then finds the next opener by object name: CourseCard on an area screen,
    // ModuleCard below that.
    for (int level = 1; level <= depth; ++level) {
        QVERIFY(opener);
        opener->setFocus(Qt::TabFocusReason);
        // At the end of the loop this holds what was heard on the card that opened the top screen,
        // which Back must restore.
        openerHeard = a11y::focusedText();
        QWidget* below = host.top();
        QTest::keyClick(opener, Qt::Key_Return);
        // Compared by pointer, since a push replaces the top widget.
        QVERIFY(testkit::waitUntil([&] { return host.top() != below; }));
        screen = qobject_cast<ListScreen*>(host.top());
        QVERIFY(screen);
        QVERIFY(testkit::waitUntil([&] { return screen->isLoaded(); }));
        opener = screen->findChild<Card*>(QLatin1String(level == 1 ? "CourseCard" : "ModuleCard"));
    }
    QWidget* heading = screen->appBar()->titleLabel();
    // No key is pressed after the push: the screen must put the focus on its bar's title by
    // itself.
    QCOMPARE(QApplication::focusWidget(), heading);
    QCOMPARE(a11y::focusedText(), QStringLiteral("título «%1»").arg(title));
    QCOMPARE(ia(heading)->text(QAccessible::Description), QStringLiteral("Título de nivel 1"));

    // Tab reaches the first card, Backtab returns to the title, and a second Backtab reaches Back,
    // so the title sits between Back and the page.
    QTest::keyClick(heading, Qt::Key_Tab);
    QCOMPARE(a11y::focusedText(), afterTitle);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), heading);
    QTest::keyClick(heading, Qt::Key_Backtab);
    QCOMPARE(a11y::focusedText(), QStringLiteral("botón «Volver»"));

    // The screen beneath is at count − 2. When it is not a ListScreen the cast yields null, no spy
    // is made and no reload is waited for.
    auto* below = qobject_cast<ListScreen*>(host.stack()->widget(host.stack()->count() - 2));
    std::unique_ptr<QSignalSpy> reloaded(below ? new QSignalSpy(below, &ListScreen::listShown) : nullptr);
    // Escape pops the top screen. With depth 2 the stack holds 3 screens, home included, and drops
    // back to 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(testkit::waitUntil([&] { return host.stack()->depth() == depth; }));
    // Waiting for listShown makes the focus check below run after the list beneath has rebuilt its
    // cards.
    if (reloaded) QVERIFY(testkit::waitUntil([&] { return reloaded->count() > 0; }));
    // Compared by heard text, not by pointer, because a reload may replace the card objects.
    QVERIFY2(testkit::waitUntil([&] { return a11y::focusedText() == openerHeard; }), qPrintable(a11y::focusedText()));
    QTest::qWait(50); // nothing takes it away afterwards
    QCOMPARE(a11y::focusedText(), openerHeard);
    QVERIFY(host.top()->isAncestorOf(QApplication::focusWidget()));
}

namespace {

// A3's text, "Pintura de obra", is 15 characters long; the text rows depend on its offsets.
const char* kSheetCells = R"json({"code": "costos", "title": "Costos", "engine": "spreadsheet", "max_sheets": 3,
  "example": {"sheets": [{"name": "Obra", "cells": {"A1": "2", "B1": "=A1*3", "A3": "Pintura de obra"}}]}})json";

QString cellHeard(QAccessibleInterface* cell) {
    // A null cell reads "(ninguna)", which is what a cell outside the table must give.
    return cell ? QStringLiteral("%1 «%2»").arg(a11y::roleName(cell->role()), cell->text(QAccessible::Name))
                : QStringLiteral("(ninguna)");
}

QString headersOf(const QList<QAccessibleInterface*>& headers) {
    QStringList out;
    // Each header appears as its role followed by its name, joined with '|'.
    for (QAccessibleInterface* h : headers) out << QStringLiteral("%1 %2").arg(a11y::roleName(h->role()), h->text(QAccessible::Name));
    return out.join(QLatin1Char('|'));
}

// Everything learnt from one row of the spreadsheet table.
QString sheetFact(const QString& fact, HojaDeCalculo* h) {
    Rejilla* grid = h->grid();
    QAccessibleInterface* table = ia(grid);
    QAccessibleTableInterface* t = table->tableInterface();
    // Every fact needs the grid's interface to be a table; without one only a marker is returned.
    if (!t) return QStringLiteral("(sin tabla)");
    // For A1, B1 and C4 this reports the name, the 0-based row and column, the span, then column
    // headers / row headers. A cell whose table or parent is not the grid's interface is flagged;
    // C4 gives row 3, column 2.
    if (fact == QStringLiteral("celda en su fila y columna")) {
        QStringList out;
        for (const char* id : {"A1", "B1", "C4"}) {
            QAccessibleInterface* cell = ia(grid->cellInput(QString::fromLatin1(id)));
            QAccessibleTableCellInterface* c = cell->tableCellInterface();
            if (!c) return QStringLiteral("(sin celda)");
            out << QStringLiteral("%1: fila %2, columna %3, %4×%5, %6 / %7%8")
                       .arg(cellHeard(cell))
                       .arg(c->rowIndex())
                       .arg(c->columnIndex())
                       .arg(c->rowExtent())
                       .arg(c->columnExtent())
                       .arg(headersOf(c->columnHeaderCells()), headersOf(c->rowHeaderCells()),
                            c->table() == table && cell->parent() == table ? QString() : QStringLiteral(" (otra tabla)"));
        }
        return out.join(QStringLiteral(" | "));
    }
    if (fact == QStringLiteral("tabla con sus celdas")) {
        // cellAt(0, 1) is B1 and cellAt(2, 0) is A3. A3 at child index 20 shows children run row
        // by row over 10 columns: 2 × 10 + 0.
        QAccessibleInterface* b1 = t->cellAt(0, 1);
        QAccessibleInterface* a3 = t->cellAt(2, 0);
        const int index = table->indexOfChild(a3);
        const QString before = cellHeard(t->selectedCells().value(0));
        // focusCell(4, 3) must make C4 current, so it counts row 4 and column 3 from 1, while the
        // table's indices from 0 give row 3, column 2.
        grid->focusCell(4, 3);
        return QStringLiteral("%1 %2×%3, hijos %4; B1 %5; A3 hijo %6 %7; fuera %8; elegida %9 → %10, %11")
            .arg(cellHeard(table))
            .arg(t->rowCount())
            .arg(t->columnCount())
            .arg(table->childCount())
            .arg(cellHeard(b1))
            .arg(index)
            .arg(table->child(index) == a3 ? QStringLiteral("(el mismo)") : QStringLiteral("(otro)"))
            .arg(cellHeard(t->cellAt(t->rowCount(), 0)), before, cellHeard(t->selectedCells().value(0)),
                 cellHeard(table->focusChild()));
    }
    // A3's text interface is shared by the remaining facts.
    QAccessibleInterface* a3 = ia(grid->cellInput(QStringLiteral("A3")));
    QAccessibleTextInterface* text = a3->textInterface();
    if (!text) return QStringLiteral("(sin texto)");
    // In "Pintura de obra", offsets 8…10 hold "de", and the word at offset 9 spans 8…10. Selecting
    // 0…7 gives one selection, "Pintura", and removing it leaves none.
    if (fact == QStringLiteral("texto leído")) {
        int start = 0, end = 0;
        const QString word = text->textAtOffset(9, QAccessible::WordBoundary, &start, &end);
        text->setSelection(0, 0, 7);
        int selStart = 0, selEnd = 0;
        text->selection(0, &selStart, &selEnd);
        const QString selected = QStringLiteral("%1 %2…%3 «%4»").arg(text->selectionCount()).arg(selStart).arg(selEnd)
                                     .arg(grid->cellInput(QStringLiteral("A3"))->selectedText());
        text->removeSelection(0);
        return QStringLiteral("%1 caracteres; «%2»; palabra en 9 «%3» %4…%5; elegido %6; después %7; valor «%8»")
            .arg(text->characterCount())
            .arg(text->text(8, 10), word)
            .arg(start)
            .arg(end)
            .arg(selected)
            .arg(text->selectionCount())
            .arg(a3->text(QAccessible::Value));
    }
    // The second character's rect must lie inside A3's global rect and to the left of the third.
    // Offset 40, past the end, has an empty rect; the second character's centre maps back to
    // offset 1, and a point outside the cell maps to -1.
    if (fact == QStringLiteral("posición en pantalla")) {
        const QRect cellRect(grid->cellInput(QStringLiteral("A3"))->mapToGlobal(QPoint(0, 0)), grid->cellInput(QStringLiteral("A3"))->size());
        const QRect second = text->characterRect(1);
        const QRect third = text->characterRect(2);
        return QStringLiteral("%1, %2, %3, de vuelta %4, fuera %5")
            .arg(cellRect.contains(second) ? QStringLiteral("dentro") : QStringLiteral("fuera"))
            .arg(second.left() < third.left() ? QStringLiteral("en orden") : QStringLiteral("desordenado"))
            .arg(text->characterRect(40).isEmpty() ? QStringLiteral("sin rect tras el final") : QStringLiteral("rect tras el final"))
            .arg(text->offsetAtPoint(second.center()))
            .arg(text->offsetAtPoint(cellRect.bottomRight() + QPoint(40, 40)));
    }
    // Each step prints A1's raw text, then the names of A1 and B1. Replacing "2" with "5" gives B1
    // = 15, inserting "0" gives 50 and 150, and deleting the first character leaves "0" and 0.
    if (fact == QStringLiteral("texto editado recalcula")) {
        QAccessibleEditableTextInterface* edit = ia(grid->cellInput(QStringLiteral("A1")))->editableTextInterface();
        if (!edit) return QStringLiteral("(sin edición)");
        QStringList out;
        auto step = [&] {
            out << QStringLiteral("%1 → %2 / %3").arg(h->libro().raw(QStringLiteral("A1")), name(grid->cellInput(QStringLiteral("A1"))),
                                                     name(grid->cellInput(QStringLiteral("B1"))));
        };
        edit->replaceText(0, 1, QStringLiteral("5"));
        step();
        edit->insertText(1, QStringLiteral("0"));
        step();
        edit->deleteText(0, 1);
        step();
        // The edits must mark the sheet as unsaved, as typing would.
        return out.join(QStringLiteral(" | ")) + (h->hasUnsavedChanges() ? QStringLiteral(" (sin guardar)") : QString());
    }
    return QStringLiteral("(hecho desconocido)");
}

} // namespace

void TestAccessibilityStates::sheetCells_data() {
    QTest::addColumn<QString>("fact");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* fact, const QString& expected) { QTest::newRow(fact) << QString::fromUtf8(fact) << expected; };
    // Each cell knows its place (0-based) and points at its column letter and row number.
    row("celda en su fila y columna",
        QStringLiteral("celda «A1, 2»: fila 0, columna 0, 1×1, encabezado de columna A / encabezado de fila 1 | "
                       "celda «B1, 6, fórmula =A1*3»: fila 0, columna 1, 1×1, encabezado de columna B / encabezado de fila 1 | "
                       "celda «C4, vacía»: fila 3, columna 2, 1×1, encabezado de columna C / encabezado de fila 4"));
    // The grid's children are its cells row by row; the current cell is its selection.
    row("tabla con sus celdas",
        QStringLiteral("tabla «Hoja de cálculo» ROWS×10, hijos CHILDREN; B1 celda «B1, 6, fórmula =A1*3»; A3 hijo 20 (el mismo); "
                       "fuera (ninguna); elegida celda «A1, 2» → celda «C4, vacía», celda «C4, vacía»"));
    row("texto leído", QStringLiteral("15 caracteres; «de»; palabra en 9 «de» 8…10; elegido 1 0…7 «Pintura»; después 0; "
                                      "valor «Pintura de obra»"));
    row("posición en pantalla", QStringLiteral("dentro, en orden, sin rect tras el final, de vuelta 1, fuera -1"));
    // An edit through the reader lands in the sheet as typing would, and the formula follows.
    row("texto editado recalcula", QStringLiteral("5 → A1, 5 / B1, 15, fórmula =A1*3 | 50 → A1, 50 / B1, 150, fórmula =A1*3 | "
                                                  "0 → A1, 0 / B1, 0, fórmula =A1*3 (sin guardar)"));
}

void TestAccessibilityStates::sheetCells() {
    QFETCH(QString, fact);
    QFETCH(QString, expected);
    toolhost::Host host(toolhost::toolOf(kSheetCells));
    HojaDeCalculo* h = host.screen->sheet();
    QVERIFY(h);
    QVERIFY(host.activate());
    const int rows = h->grid()->rows();
    // The row count is not fixed by the JSON, so it is taken from the grid, and the children are
    // rows × 10 columns.
    expected.replace(QStringLiteral("ROWS"), QString::number(rows)).replace(QStringLiteral("CHILDREN"), QString::number(rows * 10));
    QCOMPARE(sheetFact(fact, h), expected);
}

QTEST_MAIN(TestAccessibilityStates)
#include "tst_accessibility_states.moc"
