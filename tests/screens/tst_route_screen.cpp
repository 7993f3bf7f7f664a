// Route cards, the Rutas and Herramientas sections, and the route screen on a seeded catalogue.
#include "catalogue_fixture.h"
#include "screen_host.h"

#include "screens/catalogue_text.h"
#include "screens/course_screen.h"
#include "screens/tools_tab.h"
#include "screens/route_screen.h"
#include "screens/routes_tab.h"
#include "ui/app_bar.h"
#include "ui/card.h"
#include "ui/scroll_page.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace corvessa;
using fixture::Host;

// Registered so that a LearningRoute can be a QTest data column in blocks_data and cards_data.
Q_DECLARE_METATYPE(corvessa::LearningRoute)

namespace {

// The first route of the fixture manifest built with default options, the one that fills every
// part of a route.
LearningRoute fullRoute() {
    return LearningRoute::fromJson(fixture::manifest({})["routes"][0]);
}

// Gathers the CursoEnRuta cards under the page's column that are visible relative to the screen,
// so hidden cards are left out; the slot of the same name makes its callers write ::courseLines.
QList<Card*> courseLines(const RutaScreen* s) {
    QList<Card*> out;
    for (Card* c : s->page()->columnWidget()->findChildren<Card*>(QStringLiteral("CursoEnRuta")))
        if (c->isVisibleTo(s)) out << c;
    return out;
}

} // namespace

class TestRouteScreen : public QObject {
    Q_OBJECT
private slots:
    void blocks_data();
    void blocks();
    void stagesInListOrder();
    void courseLines();
    void cards_data();
    void cards();
    void routesSection();
    void stripFits_data();
    void stripFits();
    void stripWheel();
    void toolsSection();
};

void TestRouteScreen::blocks_data() {
    QTest::addColumn<LearningRoute>("route");
    QTest::addColumn<QStringList>("shown");
    // The expected section titles, in the order the screen must show them.
    QTest::newRow("every part") << fullRoute()
                                << QStringList{"Para quién es", "Qué no es", "Cuánto toma", "Qué se da por sabido",
                                               "El recorrido, etapa por etapa", "Actividades", "Productos que dejas",
                                               "Con qué se te evalúa", "Qué dejas al terminar", "Dónde sigue", "Acceso directo",
                                               "Diagnóstico para saber dónde entrar"};
    // A default route with only a name still shows the profile section, even when it is empty.
    LearningRoute bare;
    bare.name = QStringLiteral("Sin nada");
    QTest::newRow("empty profile still shown") << bare << QStringList{"Para quién es"};
    // A copy of the bare route given three parts, which must show just those parts beside the
    // profile, in their fixed places.
    LearningRoute some = bare;
    some.tiempo = QStringLiteral("Un mes");
    some.rubrica = {QStringLiteral("Criterio")};
    some.diagnostico = QStringLiteral("Una prueba");
    QTest::newRow("some parts") << some << QStringList{"Para quién es", "Cuánto toma", "Con qué se te evalúa",
                                                       "Diagnóstico para saber dónde entrar"};
}

void TestRouteScreen::blocks() {
    QFETCH(LearningRoute, route);
    QFETCH(QStringList, shown);
    fixture::Catalogue cat;
    auto* s = new RutaScreen(cat.library, route);
    Host host(s);
    // Compared as one list, so both which sections appear and their order count.
    QCOMPARE(s->sections(), shown);
    QCOMPARE(s->findChild<AppBar*>()->title(), QStringLiteral("Ruta"));
    QCOMPARE(s->findChild<TextLabel*>(QStringLiteral("RutaNombre"))->text(), route.name);
    // The stages heading is present exactly when the route has stages.
    QCOMPARE(s->findChild<QWidget*>(QStringLiteral("EtapasTitulo")) != nullptr, !route.etapas.isEmpty());
    // Without stages, no courses are requested, so none are ever loaded.
    if (route.etapas.isEmpty()) QVERIFY(!s->coursesLoaded() && s->courses().isEmpty()); // nothing is asked
}

void TestRouteScreen::stagesInListOrder() {
    fixture::Catalogue cat;
    auto* s = new RutaScreen(cat.library, fullRoute());
    Host host(s);
    QStringList numbers;
    for (const QWidget* badge : s->findChildren<QWidget*>(QStringLiteral("EtapaNumero"))) numbers << badge->accessibleName();
    // The badges follow the route's own list order (3, 1, 2) and are not sorted.
    QCOMPARE(numbers, (QStringList{"3", "1", "2"}));
    // The blank entry of "previos" is not listed.
    const QWidget* previos = nullptr;
    for (const QWidget* w : s->findChildren<QWidget*>(QStringLiteral("Lista")))
        if (w->accessibleName() == QStringLiteral("Qué se da por sabido")) previos = w;
    QVERIFY(previos);
    // The list's texts are its heading followed by its entries, with the blank entry dropped.
    QCOMPARE(fixture::visibleTexts(previos), (QStringList{"Qué se da por sabido", "Leer etiquetas", "Usar la caja"}));
}

void TestRouteScreen::courseLines() {
    fixture::Catalogue cat;
    auto* s = new RutaScreen(cat.library, fullRoute());
    Host host(s);
    // Until the catalogue answers every line is inert.
    for (const Card* line : ::courseLines(s)) QVERIFY(!line->isTappable());
    // The catalogue answers asynchronously, so the course lines only become live after this wait.
    QVERIFY(testkit::waitUntil([&] { return s->coursesLoaded(); }));
    QCOMPARE(s->courses().keys(), (QStringList{"c1", "c2"}));
    const auto lines = ::courseLines(s);
    // Three lines but only two known courses: the middle line names a course the catalogue lacks.
    QCOMPARE(lines.size(), 3);
    // The route's own names; the lesson count only for a known course.
    QCOMPARE(fixture::visibleTexts(lines.at(0)), (QStringList{"El curso uno", "3 lecciones"}));
    QCOMPARE(fixture::visibleTexts(lines.at(1)), QStringList{"Curso ausente"});
    QCOMPARE(fixture::visibleTexts(lines.at(2)), (QStringList{"El curso dos", "1 lección"}));
    // The line for the unknown course stays untappable even after loading.
    QCOMPARE(lines.at(1)->isTappable(), false);
    QVERIFY(lines.at(0)->isTappable() && lines.at(2)->isTappable());

    QVERIFY(host.activate());
    // Opened, the focus is on the route's name, the page's level-1 heading.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                 QStringLiteral("RutaNombre"));
    // Return on a focused line opens it just as a tap would.
    lines.at(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lines.at(2), Qt::Key_Return);
    auto* course = fixture::waitForTop<CourseScreen>(host);
    QVERIFY(course);
    QCOMPARE(course->course().code, QStringLiteral("c2"));
    // Even a direct activated signal on the inert line pushes nothing, so the stack keeps the
    // route and the course screen only.
    emit lines.at(1)->activated(); // inert: nothing more is pushed
    QCOMPARE(host.stack()->depth(), 2);
}

void TestRouteScreen::cards_data() {
    QTest::addColumn<LearningRoute>("route");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("stages");
    QTest::addColumn<QStringList>("pills");
    // The stage count takes the singular for one stage and the plural otherwise (1 gives "1
    // etapa", 0 gives "0 etapas"); from the rows, "Qué dejas" appears for a result and "Con
    // previos" for previous knowledge.
    QTest::newRow("full, both pills") << fullRoute() << false << "3 etapas" << QStringList{"Qué dejas", "Con previos"};
    QTest::newRow("compact never has pills") << fullRoute() << true << "3 etapas" << QStringList{};
    LearningRoute one;
    one.name = QStringLiteral("Una etapa");
    one.resultado = QStringLiteral("Algo");
    one.etapas = {RouteStage{}};
    QTest::newRow("one stage, result only") << one << false << "1 etapa" << QStringList{"Qué dejas"};
    LearningRoute none;
    none.previos = {QStringLiteral("Algo")};
    QTest::newRow("previous knowledge only") << none << false << "0 etapas" << QStringList{"Con previos"};
}

void TestRouteScreen::cards() {
    QFETCH(LearningRoute, route);
    QFETCH(bool, compact);
    QFETCH(QString, stages);
    QFETCH(QStringList, pills);
    int taps = 0;
    // The callback receives the tapped route; counting the calls shows that a single click reports
    // exactly once.
    TarjetaRuta card(route, compact, [&](const LearningRoute& r) {
        QCOMPARE(r.name, route.name);
        ++taps;
    });
    // A compact card is sized as it would be in the strip, a full card as a wider tile.
    card.resize(compact ? RutaFila::cardWidth : 600, compact ? RutaFila::stripHeight : 200);
    QCOMPARE(card.findChild<TextLabel*>(QStringLiteral("RutaEtapas"))->text(), stages);
    QCOMPARE(card.pillTexts(), pills);
    // A click anywhere on the card counts as the tap.
    QTest::mouseClick(&card, Qt::LeftButton);
    QCOMPARE(taps, 1);
}

void TestRouteScreen::routesSection() {
    fixture::Catalogue cat;
    auto* tab = new RutasTab(cat.library);
    Host host(tab);
    // The routes come from the catalogue asynchronously, so the cards exist only after loading.
    QVERIFY(testkit::waitUntil([&] { return tab->isLoaded(); }));
    QStringList names;
    for (const TarjetaRuta* c : tab->findChildren<TarjetaRuta*>()) {
        QVERIFY(!c->isCompact());
        names << c->route().name;
    }
    // The full cards appear in the catalogue's route order.
    QCOMPARE(names, (QStringList{"Vendedor de mostrador", "Ruta mínima"}));
    QVERIFY(fixture::visibleTexts(tab).contains(QStringLiteral("Rutas por responsabilidad")));
    // An empty strip says so.
    RutaFila empty({}, {});
    QCOMPARE(fixture::visibleTexts(&empty), QStringList{"Sin rutas cargadas."});
}

void TestRouteScreen::stripFits_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("scrolls");
    // Four cards need 1,108 pixels at full width.
    QTest::newRow("room to spare") << 1200 << 268 << false;
    QTest::newRow("exactly enough") << 1108 << 268 << false;
    QTest::newRow("short by 28 px narrows the cards") << 1080 << 261 << false;
    QTest::newRow("short by a card scrolls") << 800 << 268 << true;
}

void TestRouteScreen::stripFits() {
    QFETCH(int, width);
    QFETCH(int, card);
    QFETCH(bool, scrolls);
    // Four copies of the full route, with an empty callback.
    RutaFila strip(QList<LearningRoute>(4, fullRoute()), {});
    strip.resize(width, RutaFila::stripHeight);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    for (const TarjetaRuta* c : strip.cards()) QCOMPARE(c->width(), card);
    QCOMPARE(strip.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, scrolls);
    // Whatever the width, the strip starts at its left edge.
    QCOMPARE(strip.horizontalScrollBar()->value(), 0);
}

// The wheel scrolls the page around the strip; only a sideways (or Shift) wheel moves the strip,
// a whole card at a time, so the first card shown is never cut.
void TestRouteScreen::stripWheel() {
    // The strip has 400 px above it and 1,200 px below inside an 800 × 600 page, so the page
    // itself can scroll vertically around it.
    QScrollArea page;
    page.setWidgetResizable(true);
    auto* column = new QWidget;
    auto* lay = new QVBoxLayout(column);
    lay->addSpacing(400);
    // Five full-width cards are wider than 800 px, so the sideways bar has room to move.
    auto* strip = new RutaFila(QList<LearningRoute>(5, fullRoute()), {});
    lay->addWidget(strip);
    lay->addSpacing(1200);
    page.setWidget(column);
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QScrollBar* sideways = strip->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    // Returns whether the strip kept the event; one it leaves travels up to the page (Qt propagates
    // the ignored wheel events that come from the window system).
    const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers mods) {
        const QPoint at = strip->viewport()->rect().center();
        // A synthetic wheel event with no pixel delta, only an angle delta, where −120 is one
        // notch.
        QWheelEvent e(at, strip->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip->viewport(), &e);
        return e.isAccepted();
    };
    // A plain vertical wheel is ignored by the strip and leaves its bar at 0.
    QVERIFY(!wheel({0, -120}, Qt::NoModifier));
    QCOMPARE(sideways->value(), 0);
    // One notch moves a whole card plus the gap between cards.
    const int step = strip->cards().first()->width() + RutaFila::gap;
    // A sideways notch of −120 moves one card to the right and is accepted.
    QVERIFY(wheel({-120, 0}, Qt::NoModifier));
    QCOMPARE(sideways->value(), step);
    // Shift turns a vertical notch into a sideways one: a second step, clamped at the bar's
    // maximum.
    wheel({0, -120}, Qt::ShiftModifier);
    QCOMPARE(sideways->value(), std::min(2 * step, sideways->maximum()));
    // +240 is two notches back, which brings the bar from at most 2 × step back to 0.
    wheel({0, 240}, Qt::ShiftModifier);
    QCOMPARE(sideways->value(), 0);
}

void TestRouteScreen::toolsSection() {
    fixture::Catalogue cat;
    auto* tab = new HerramientasTab(cat.library);
    Host host(tab);
    QVERIFY(testkit::waitUntil([&] { return tab->isLoaded(); }));
    QStringList seen;
    // Category labels are marked with "# " so they can be told apart from tool codes in one list;
    // the labels are gathered first, then the codes.
    for (const TextLabel* t : tab->findChildren<TextLabel*>())
        if (t->objectName() == QLatin1String("Categoria")) seen << QStringLiteral("# ") + t->text();
    for (const TarjetaHerramienta* c : tab->findChildren<TarjetaHerramienta*>()) seen << c->tool().code;
    // Categories in order of first appearance, each with its tools.
    QCOMPARE(seen, (QStringList{"# Hojas", "# Documentos", "costos", "carta", "aviso"}));
    // Compared with what texts::toolsSummary gives for these arguments, not with a literal string.
    QCOMPARE(tab->findChild<TextLabel*>(QStringLiteral("ResumenHerramientas"))->text(),
             texts::toolsSummary(3, 1, 2));
    const auto cards = tab->findChildren<TarjetaHerramienta*>();
    // Only the first card has a time badge; the second shows its name, description and category
    // with no time.
    QCOMPARE(fixture::visibleTexts(cards.at(0)), (QStringList{"10 min", "Hoja de costos", "Calcula costos.", "Hojas"}));
    QCOMPARE(fixture::visibleTexts(cards.at(1)), (QStringList{"Carta al cliente", "Una carta.", "Documentos"}));
}

int main(int argc, char** argv) {
    // The application and its theme are built before any widget is made.
    Application app(argc, argv);
    AppTheme::build(app);
    TestRouteScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_route_screen.moc"
