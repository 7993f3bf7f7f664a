// The home screen on seeded catalogues: its sections, layouts, summary, continue card,
// headings and previews, keyboard use and the reload of a section drawn anew.
#include "catalogue_fixture.h"
#include "screen_host.h"
#include "ui/start_milestones.h"
#include "ui/accessibility.h"

#include "screens/area_screen.h"
#include "screens/catalogue_text.h"
#include "screens/areas_tab.h"
#include "screens/tool_screen.h"
#include "screens/tools_tab.h"
#include "screens/home_screen.h"
#include "screens/overview_tab.h"
#include "screens/route_screen.h"
#include "screens/routes_tab.h"
#include "screens/search_screen.h"
#include "ui/card.h"
#include "ui/cover_view.h"
#include "ui/nav_destination.h"
#include "ui/pill.h"
#include "ui/progress_bar.h"
#include "ui/responsive_grid.h"
#include "ui/runs_label.h"

#include <QAbstractButton>
#include "ui/text_label.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace corvessa;
using fixture::Host;
using Seccion = HomeScreen::Seccion;

// Registers the list of sections with the meta-type system so a QVariant can hold it.
Q_DECLARE_METATYPE(QList<HomeScreen::Seccion>)

namespace {

// Waits until both the section list and the current tab report loaded. It returns nullptr on
// timeout, so every caller QVERIFYs the result.
HomeScreen* loadedHome(Host& host) {
    auto* home = qobject_cast<HomeScreen*>(host.top());
    if (!testkit::waitUntil([&] { return home->sectionsLoaded() && home->isLoaded(); })) return nullptr;
    return home;
}

// Accessible names of every "TituloSeccion" widget under w, in findChildren order, which the tests
// compare as the page's order of headings.
QStringList headings(const QWidget* w) {
    QStringList out;
    for (const QWidget* t : w->findChildren<QWidget*>(QStringLiteral("TituloSeccion"))) out << t->accessibleName();
    return out;
}

// Paints w and its children over opaque white. Without DrawWindowBackground the widget's own
// background is not painted, so two renderings differ only in what the widgets draw.
QImage rendered(QWidget* w) {
    QImage out(w->size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    w->render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

// The largest difference of one colour channel between two renderings of the same size.
int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// Texts of every "Pastilla" pill under w, in findChildren order.
QStringList pills(const QWidget* w) {
    QStringList out;
    for (const Pill* p : w->findChildren<Pill*>(QStringLiteral("Pastilla"))) out << p->text();
    return out;
}

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT
private slots:
    void sections_data();
    void sections();
    void selectedIndexClamps_data();
    void selectedIndexClamps();
    void railFromWidth_data();
    void railFromWidth();
    void gridColumns_data();
    void gridColumns();
    void areasHeading_data();
    void areasHeading();
    void summaryFiguresAndPills_data();
    void summaryFiguresAndPills();
    void continueCard();
    void continueCardAbsentWhenAllCompleted();
    void seeAllGoesToSection_data();
    void seeAllGoesToSection();
    void keyboardReachesAndOpens();
    void ctrlFOpensSearch();
    void startFocusIsNoHiddenAction();
    void summaryFailureOffersRetry();
    void sectionReloadsWhenDrawnAnew();
    void toolCardsOpenTheirTool();
    void routeStripOpensRoute();
    void frameLinesArePrepared_data();
    void frameLinesArePrepared();
};

// Inicio and Áreas are always offered. Rutas and Herramientas, and their preview headings on
// Inicio, appear only when the catalogue has routes or tools.
void TestHomeScreen::sections_data() {
    QTest::addColumn<bool>("routes");
    QTest::addColumn<bool>("tools");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("previews");
    const QString areas = QStringLiteral("Las tres áreas"), rutas = QStringLiteral("Rutas de formación"),
                  tools = QStringLiteral("Herramientas prácticas");
    QTest::newRow("both") << true << true << QStringList{"Inicio", "Áreas", "Rutas", "Herramientas"} << QStringList{areas, rutas, tools};
    QTest::newRow("routes only") << true << false << QStringList{"Inicio", "Áreas", "Rutas"} << QStringList{areas, rutas};
    QTest::newRow("tools only") << false << true << QStringList{"Inicio", "Áreas", "Herramientas"} << QStringList{areas, tools};
    QTest::newRow("neither") << false << false << QStringList{"Inicio", "Áreas"} << QStringList{areas};
}

void TestHomeScreen::sections() {
    QFETCH(bool, routes);
    QFETCH(bool, tools);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, previews);
    fixture::Options o;
    o.routes = routes;
    o.tools = tools;
    fixture::Catalogue cat(o);
    // At 800 by 860 the home screen uses the bottom bar, and no visible text may be clipped at
    // that size.
    Host host(new HomeScreen(cat.library), {800, 860});
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QStringList shown;
    for (NavDestination* d : home->destinations()) shown << d->label();
    QCOMPARE(shown, labels);
    QCOMPARE(headings(home->currentTab()), previews);
    QCOMPARE(home->currentTab()->findChild<RutaFila*>() != nullptr, routes);
    // The tools pill appears in the summary only when the catalogue has tools.
    QCOMPARE(pills(home->currentTab()).contains(QStringLiteral("3 herramientas")), tools);
    QCOMPARE(fixture::clippedTexts(home), QStringList());
}

void TestHomeScreen::selectedIndexClamps_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("shownBefore");
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<int>("indexAfter");
    // Before the routes and tools answer only Inicio and Áreas are offered.
    QTest::newRow("inside both lists") << 1 << int(Seccion::areas) << int(Seccion::areas) << 1;
    QTest::newRow("clamped, then inside") << 3 << int(Seccion::areas) << int(Seccion::herramientas) << 3;
    QTest::newRow("outside the final list") << 6 << int(Seccion::areas) << int(Seccion::inicio) << 0;
}

void TestHomeScreen::selectedIndexClamps() {
    QFETCH(int, requested);
    QFETCH(int, shownBefore);
    QFETCH(int, shownAfter);
    QFETCH(int, indexAfter);
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library), {800, 860});
    auto* home = qobject_cast<HomeScreen*>(host.top());
    QVERIFY(!home->sectionsLoaded());
    // ir is called before the sections load, so the first check sees the clamped choice.
    home->ir(requested);
    QCOMPARE(int(home->currentSection()), shownBefore);
    QVERIFY(testkit::waitUntil([&] { return home->sectionsLoaded(); }));
    QCOMPARE(int(home->currentSection()), shownAfter);
    QCOMPARE(home->selectedIndex(), indexAfter);
    // The destination at the current section's index must be the selected one; if none is
    // selected, -1 fails the comparison.
    int selected = -1;
    const auto dests = home->destinations();
    for (int i = 0; i < dests.size(); ++i)
        if (dests.at(i)->isSelected()) selected = i;
    QCOMPARE(selected, int(home->sections().indexOf(home->currentSection())));
}

void TestHomeScreen::railFromWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("rail");
    // 979 and 980 bracket the point where the rail replaces the bottom bar.
    QTest::newRow("979") << 979 << false;
    QTest::newRow("980") << 980 << true;
    QTest::newRow("800") << 800 << false;
    QTest::newRow("1240") << 1240 << true;
}

void TestHomeScreen::railFromWidth() {
    QFETCH(int, width);
    QFETCH(bool, rail);
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library), {width, 860});
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QCOMPARE(home->width(), width);
    QCOMPARE(home->usesRail(), rail);
    // The rail and the brand show together, and the bottom bar shows only without them.
    QCOMPARE(home->findChild<QWidget*>(QStringLiteral("Rail"))->isVisible(), rail);
    QCOMPARE(home->findChild<QWidget*>(QStringLiteral("Marca"))->isVisible(), rail);
    QCOMPARE(home->findChild<QWidget*>(QStringLiteral("BarraInferior"))->isVisible(), !rail);
    QCOMPARE(home->destinations().size(), 4);
    // Both carry the same destinations, and choosing one works the same.
    home->destinations().at(1)->activated();
    QCOMPARE(home->currentSection(), Seccion::areas);
}

void TestHomeScreen::gridColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // Each pair of rows brackets a change in the number of columns: up to 440 one column, up to
    // 660 two, up to 980 three, above that four.
    QTest::newRow("440") << 440 << 1;
    QTest::newRow("441") << 441 << 2;
    QTest::newRow("660") << 660 << 2;
    QTest::newRow("661") << 661 << 3;
    QTest::newRow("980") << 980 << 3;
    QTest::newRow("981") << 981 << 4;
    QTest::newRow("1000") << 1000 << 4;
}

void TestHomeScreen::gridColumns() {
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(ResponsiveGrid::columnsFor(width), columns);
    // Card width is the grid width minus one 14-pixel gap between each pair of columns, shared out
    // evenly. For example, 660 wide with two columns gives (660 − 14) / 2 = 323.
    const qreal cardWidth = (width - (columns - 1) * 14.0) / columns;
    QCOMPARE(ResponsiveGrid::cardWidth(width), cardWidth);

    QList<Area> areas;
    for (int i = 0; i < 5; ++i) {
        Area a;
        a.code = fixture::areaCode(i);
        a.name = QStringLiteral("Área %1").arg(i);
        // Descriptions of 20, 40, … up to 100 characters, broken into words of four letters, wrap
        // to different heights, so sharing one height per row is a real test.
        a.description = QString(20 * (i + 1), QLatin1Char('x')).replace(QStringLiteral("xxxxx"), QStringLiteral("xxxx "));
        areas << a;
    }
    // The grid is built on its own, outside any screen, and sized to the height it asks for at
    // that width.
    AreaGrid grid(areas, {});
    grid.resize(width, grid.heightForWidth(width));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const auto cards = grid.cards();
    QSet<int> lefts;
    for (QWidget* card : cards) {
        lefts.insert(card->x());
        QVERIFY2(qAbs(card->width() - cardWidth) <= 1.0, qPrintable(QString::number(card->width())));
    }
    // Counts distinct left edges. The min covers a grid holding fewer cards than columns.
    QCOMPARE(lefts.size(), std::min(columns, int(cards.size())));
    // The cards of one row share its height; rows are 14 pixels apart.
    if (columns < cards.size()) {
        QCOMPARE(cards.at(0)->height(), cards.at(columns - 1)->height());
        // The first row starts at the top, so the second starts at the first row's height plus the
        // 14-pixel gap.
        QCOMPARE(cards.at(columns)->y(), cards.at(0)->height() + 14);
    }
    // QRect::bottom is one less than y plus height, hence the +1. The grid's own height ends
    // exactly at the last card.
    QCOMPARE(cards.last()->geometry().bottom() + 1, grid.heightForWidth(width));
}

void TestHomeScreen::areasHeading_data() {
    QTest::addColumn<int>("areas");
    QTest::addColumn<QString>("heading");
    // The heading wording changes with the count: a singular heading for one area, the number
    // spelled out for three, digits for thirteen.
    QTest::newRow("one") << 1 << QStringLiteral("El área");
    QTest::newRow("three") << 3 << QStringLiteral("Las tres áreas");
    QTest::newRow("thirteen") << 13 << QStringLiteral("Las 13 áreas");
}

void TestHomeScreen::areasHeading() {
    QFETCH(int, areas);
    QFETCH(QString, heading);
    fixture::Options o;
    o.areas = areas;
    fixture::Catalogue cat(o);
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QCOMPARE(headings(home->currentTab()).first(), heading);
    QCOMPARE(home->currentTab()->findChild<AreaGrid*>()->cards().size(), areas);
    // The Áreas section names the count too.
    home->irA(Seccion::areas);
    auto* tab = qobject_cast<AreasTab*>(home->currentTab());
    QVERIFY(testkit::waitUntil([&] { return tab->isLoaded(); }));
    QVERIFY(fixture::visibleTexts(tab).contains(texts::areasIntro(areas)));
}

void TestHomeScreen::summaryFiguresAndPills_data() {
    QTest::addColumn<bool>("routesAndTools");
    QTest::addColumn<bool>("lessons");
    QTest::addColumn<QStringList>("completed");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<double>("bar");
    QTest::addColumn<QStringList>("pills");
    // The bar is completed lessons over all lessons: 1 of 5 gives 0.2, 3 of 5 gives 0.6.
    QTest::newRow("one of five") << true << true << QStringList{"l2"} << QStringLiteral("1 de 5 lecciones completadas") << 0.2
                                 << QStringList{"3 áreas · 2 rutas", "40 min de material", "3 herramientas"};
    // A completion whose lesson is gone from the catalogue still counts.
    QTest::newRow("plain lists") << false << true << QStringList{"l1", "l2", "borrada"} << QStringLiteral("3 de 5 lecciones completadas")
                                 << 0.6 << QStringList{"3 áreas", "40 min de material"};
    QTest::newRow("no lessons") << false << false << QStringList{} << QStringLiteral("0 de 0 lecciones completadas") << 0.0
                                << QStringList{"3 áreas", " de material"};
}

void TestHomeScreen::summaryFiguresAndPills() {
    QFETCH(bool, routesAndTools);
    QFETCH(bool, lessons);
    QFETCH(QStringList, completed);
    QFETCH(QString, figures);
    QFETCH(double, bar);
    QFETCH(QStringList, pills);
    fixture::Options o;
    // Routes and tools are switched on or off together; that choice decides whether the first pill
    // names routes and whether a tools pill exists.
    o.routes = o.tools = routesAndTools;
    o.lessons = lessons;
    fixture::Catalogue cat(o);
    // Completions are stored before the screen is built, so its first load already counts them.
    for (const QString& slug : completed) QVERIFY(testkit::await(cat.library->markCompleted(slug, 1.0)).ok());
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QWidget* tab = home->currentTab();
    QCOMPARE(tab->findChild<RunsLabel*>(QStringLiteral("ResumenCifras"))->text(), figures);
    QCOMPARE(tab->findChild<ProgressBar*>(QStringLiteral("ResumenBarra"))->value(), bar);
    // ::pills names the helper, which the fetched QStringList called pills hides here.
    QCOMPARE(::pills(tab), pills);
}

void TestHomeScreen::continueCard() {
    fixture::Catalogue cat;
    // With l1 completed, the continue card points at the next lesson, l2.
    QVERIFY(testkit::await(cat.library->markCompleted(QStringLiteral("l1"), 1.0)).ok());
    fixture::LessonStandIn reader;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    auto* card = home->currentTab()->findChild<Card*>(QStringLiteral("Continuar"));
    QVERIFY(card);
    const QStringList shown = fixture::visibleTexts(card);
    // The card shows, in this order: its label, the lesson title, the area and lesson position,
    // and the action.
    QCOMPARE(shown, (QStringList{"CONTINÚA DONDE VAS", "Lección l2", "Área 1 · Lección 2", "Seguir leyendo"}));
    QCOMPARE(card->look().background, AreaStyle::of(QStringLiteral("a1673")).dark);
    // No cover in the package: the box takes the area's main colour.
    auto* cover = card->findChild<CoverView*>();
    // Waits until the cover has finished looking for a picture before checking that none was
    // found.
    QVERIFY(testkit::waitUntil([&] { return cover->isSettled(); }));
    QVERIFY(!cover->hasPicture());
    QCOMPARE(cover->fill(), AreaStyle::of(QStringLiteral("a1673")).main);
    QCOMPARE(cover->size(), QSize(132, 118));

    // Activating the card opens the reader with lesson l2, course c1 and the module's name.
    emit card->activated();
    QVERIFY(testkit::waitUntil([&] { return host.top()->objectName() == QLatin1String("LessonStandIn"); }));
    QCOMPARE(reader.opened, QStringList{"l2"});
    QCOMPARE(reader.courses, QStringList{"c1"});
    QCOMPARE(reader.modules.value(0), std::optional<QString>(QStringLiteral("Módulo uno")));
}

// With all five lessons completed there is nothing to continue: no card, and the bar is full.
void TestHomeScreen::continueCardAbsentWhenAllCompleted() {
    fixture::Catalogue cat;
    for (const char* slug : {"l1", "l2", "l3", "l2x", "l3x"})
        QVERIFY(testkit::await(cat.library->markCompleted(QString::fromLatin1(slug), 1.0)).ok());
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QVERIFY(!home->currentTab()->findChild<Card*>(QStringLiteral("Continuar")));
    QCOMPARE(home->currentTab()->findChild<ProgressBar*>(QStringLiteral("ResumenBarra"))->value(), 1.0);
}

void TestHomeScreen::seeAllGoesToSection_data() {
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("section");
    // Heading 0 leads to Áreas, 1 to Rutas and 2 to Herramientas.
    QTest::newRow("areas") << 0 << int(Seccion::areas);
    QTest::newRow("routes") << 1 << int(Seccion::rutas);
    QTest::newRow("tools") << 2 << int(Seccion::herramientas);
}

void TestHomeScreen::seeAllGoesToSection() {
    QFETCH(int, heading);
    QFETCH(int, section);
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    const auto titles = home->currentTab()->findChildren<QWidget*>(QStringLiteral("TituloSeccion"));
    QCOMPARE(titles.size(), 3);
    // Each heading holds its own "VerTodas" button, which switches to that heading's section.
    auto* button = titles.at(heading)->findChild<QPushButton*>(QStringLiteral("VerTodas"));
    QCOMPARE(button->text(), QStringLiteral("Ver todas"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(home->currentSection()), section);
}

void TestHomeScreen::keyboardReachesAndOpens() {
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QVERIFY(host.activate());
    // Walk the Tab order from the search button once round.
    home->searchButton()->setFocus(Qt::TabFocusReason);
    QStringList reached;
    QSet<QWidget*> seen;
    // Up to 200 Tab presses, stopping when focus is lost or returns to a widget already seen. Each
    // widget is recorded by object name, or by class name when it has none.
    for (int i = 0; i < 200; ++i) {
        QWidget* w = QApplication::focusWidget();
        if (!w || seen.contains(w)) break;
        seen.insert(w);
        reached << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Destinations have no object name, so they are listed by their class name.
    for (const char* name : {"AreaCard", "Continuar", "VerTodas", "TarjetaRutaCompacta", "TarjetaHerramienta",
                             "corvessa::NavDestination"})
        QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
    // The default catalogue has three areas, and each area card must be a Tab stop of its own.
    QVERIFY(reached.count(QStringLiteral("AreaCard")) == 3);

    auto* card = home->currentTab()->findChild<AreaCard*>();
    // Return on a focused area card opens that card's area screen.
    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Return);
    auto* area = fixture::waitForTop<AreaScreen>(host);
    QVERIFY(area);
    QCOMPARE(area->area().code, card->area().code);
    // Escape goes back.
    QVERIFY(testkit::waitUntil([&] { return area->isLoaded(); }));
    // Escape goes to the focused widget, or to the area screen itself when nothing holds focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : area, Qt::Key_Escape);
    QVERIFY(testkit::waitUntil([&] { return host.top() == home; }));

    // Space on a destination selects it.
    auto* dest = home->destinations().at(1);
    dest->setFocus(Qt::TabFocusReason);
    // Space on a focused destination selects it, just as Return does on a card.
    QTest::keyClick(dest, Qt::Key_Space);
    QCOMPARE(home->currentSection(), Seccion::areas);
}

// A summary that cannot be read says why with "Reintentar" instead of turning a spinner for good;
// the retry reads everything again.
void TestHomeScreen::summaryFailureOffersRetry() {
    fixture::Catalogue cat;
    // Storing "previos" as a string instead of a list makes reading the summary fail, and the
    // failure text quotes that rule.
    QVERIFY(testkit::await(cat.library->db().setMeta(QStringLiteral("routes"), QStringLiteral(R"([{"name": "Ruta", "previos": "a"}])"))).ok());
    Host host(new HomeScreen(cat.library));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    QVERIFY(home);
    auto* tab = qobject_cast<InicioTab*>(home->currentTab());
    QVERIFY(tab);
    QVERIFY(testkit::waitUntil([&] { return tab->findChild<QWidget*>(QStringLiteral("InicioFallo")) != nullptr; }));
    // QPointer because the retry may delete the failure widget. The last check accepts it either
    // deleted or hidden.
    QPointer<QWidget> failure = tab->findChild<QWidget*>(QStringLiteral("InicioFallo"));
    QVERIFY(failure->isVisible());
    auto* text = failure->findChild<TextLabel*>(QStringLiteral("InicioFalloTexto"));
    QVERIFY(text);
    QVERIFY2(text->text().contains(QStringLiteral("\"previos\" debe ser una lista")), qPrintable(text->text()));
    QVERIFY(!tab->isLoaded());

    // The routes meta is reset to an empty list before the retry, so the second read succeeds.
    QVERIFY(testkit::await(cat.library->db().setMeta(QStringLiteral("routes"), QStringLiteral("[]"))).ok());
    auto* retry = failure->findChild<QPushButton*>(QStringLiteral("InicioReintentar"));
    QVERIFY(retry);
    retry->click();
    QVERIFY(testkit::waitUntil([&] { return tab->isLoaded(); }));
    // After a successful retry the start milestones hold the page of home figures, and it is
    // visible.
    QVERIFY(StartMilestones::instance().homeFiguresPage() && StartMilestones::instance().homeFiguresPage()->isVisible());
    QVERIFY(!failure || !failure->isVisible());
}

void TestHomeScreen::ctrlFOpensSearch() {
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QVERIFY(host.activate());
    // Ctrl+F is first sent from a focused area card, inside the tab.
    home->currentTab()->findChild<AreaCard*>()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    auto* search = fixture::waitForTop<SearchScreen>(host);
    QVERIFY(search);
    // The search screen must give its field focus so the user can type straight away.
    QVERIFY(testkit::waitUntil([&] { return search->field()->hasFocus(); }));
    // Also with the focus nowhere in particular (as right after start-up).
    host.stack()->pop();
    QVERIFY(testkit::waitUntil([&] { return host.top() == home; }));
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QTest::keyClick(&host.window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(fixture::waitForTop<SearchScreen>(host));
    // The header bar's buttons carry their tooltips.
    QCOMPARE(home->searchButton()->toolTip(), QStringLiteral("Buscar en todas las lecciones"));
    QCOMPARE(home->creditsButton()->toolTip(), QStringLiteral("Créditos de imagen"));
    QCOMPARE(home->aboutButton()->toolTip(), QStringLiteral("Acerca de"));
}

void TestHomeScreen::startFocusIsNoHiddenAction() {
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    QVERIFY(host.activate());
    // At start the focus is on the page's title, a heading: no button waits unseen for Enter.
    QTRY_VERIFY(host.window.focusWidget() && access::headingLevel(host.window.focusWidget()) == 1);
    QWidget* start = host.window.focusWidget();
    QCOMPARE(start->accessibleName(), QStringLiteral("Corvessa"));
    // Return and Space on the heading open nothing; the stack keeps depth 1.
    QTest::keyClick(start, Qt::Key_Return);
    QTest::keyClick(start, Qt::Key_Space);
    QCOMPARE(host.stack()->depth(), 1);
    // Tab goes on to the bar's buttons.
    QTest::keyClick(start, Qt::Key_Tab);
    // The next Tab lands on a button.
    QVERIFY(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
}

void TestHomeScreen::sectionReloadsWhenDrawnAnew() {
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    auto figures = [&] { return home->currentTab()->findChild<RunsLabel*>(QStringLiteral("ResumenCifras"))->text(); };
    QCOMPARE(figures(), QStringLiteral("0 de 5 lecciones completadas"));

    auto continueTitle = [&] {
        // The second visible text of the continue card is the lesson title, after its label.
        return fixture::visibleTexts(home->currentTab()->findChild<Card*>(QStringLiteral("Continuar"))).value(1);
    };
    QCOMPARE(continueTitle(), QStringLiteral("Lección l1"));

    // A lesson is marked while a screen covers the home screen; back by Escape, the figures and
    // the continue card are current, and the keyboard is back on the continue card.
    QVERIFY(host.activate());
    auto* card = home->currentTab()->findChild<Card*>(QStringLiteral("Continuar"));
    // The continue card is given focus before leaving, so the return of focus can be checked
    // afterwards.
    card->setFocus(Qt::TabFocusReason);
    emit home->currentTab()->findChild<AreaCard*>()->activated();
    QVERIFY(fixture::waitForTop<AreaScreen>(host));
    // The completion is stored while the area screen covers home, so home must notice it when
    // shown again.
    QVERIFY(testkit::await(cat.library->markCompleted(QStringLiteral("l1"), 1.0)).ok());
    // Escape pops the area screen at once. The figures are read again asynchronously, hence the
    // wait.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(host.top(), home);
    QVERIFY(testkit::waitUntil([&] { return figures() == QStringLiteral("1 de 5 lecciones completadas"); }));
    QCOMPARE(continueTitle(), QStringLiteral("Lección l2"));
    // Compares object names, so a rebuilt continue card with the same name counts as regaining
    // focus.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                 QStringLiteral("Continuar"));

    // Drawn anew after switching sections: current too.
    QVERIFY(testkit::await(cat.library->markCompleted(QStringLiteral("l2"), 1.0)).ok());
    // Switching to Áreas and back draws Inicio anew, which reads the figures again.
    home->irA(Seccion::areas);
    home->irA(Seccion::inicio);
    QVERIFY(testkit::waitUntil([&] { return home->isLoaded(); }));
    QCOMPARE(figures(), QStringLiteral("2 de 5 lecciones completadas"));
}

void TestHomeScreen::routeStripOpensRoute() {
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    auto* strip = home->currentTab()->findChild<RutaFila*>();
    // The route strip holds two compact cards of a fixed width, each without pills.
    QCOMPARE(strip->cards().size(), 2);
    for (TarjetaRuta* card : strip->cards()) {
        QCOMPARE(card->width(), RutaFila::cardWidth);
        QVERIFY(card->isCompact());
        QVERIFY(card->pillTexts().isEmpty());
    }
    // Activating the second card opens that route's screen.
    emit strip->cards().at(1)->activated();
    auto* route = fixture::waitForTop<RutaScreen>(host);
    QVERIFY(route);
    QCOMPARE(route->route().name, QStringLiteral("Ruta mínima"));
}

void TestHomeScreen::toolCardsOpenTheirTool() {
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library));
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    // From the Inicio preview and from the Herramientas section alike.
    auto open = [&](TarjetaHerramienta* card) {
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        auto* tool = fixture::waitForTop<HerramientaScreen>(host);
        QVERIFY(tool);
        QCOMPARE(tool->tool().code, card->tool().code);
        host.stack()->pop();
        QVERIFY(testkit::waitUntil([&] { return host.top() == home; }));
    };
    // value(1) takes the second tool card of the Inicio preview; value gives nullptr when there is
    // none, which the QVERIFY in open reports.
    open(home->currentTab()->findChildren<TarjetaHerramienta*>().value(1));
    home->irA(Seccion::herramientas);
    // The Herramientas tab loads its cards asynchronously, so the test waits for at least one.
    QVERIFY(testkit::waitUntil([&] { return !home->currentTab()->findChildren<TarjetaHerramienta*>().isEmpty(); }));
    open(home->currentTab()->findChildren<TarjetaHerramienta*>().value(0));
}

int main(int argc, char** argv) {
    // The application object and its theme are built once, before qExec runs the test functions.
    Application app(argc, argv);
    AppTheme::build(app);
    TestHomeScreen t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_home_screen.moc"

void TestHomeScreen::frameLinesArePrepared_data() {
    QTest::addColumn<int>("width");
    // One width shows the rail, the other the bottom bar, so both sets of prepared labels are
    // checked.
    QTest::newRow("rail") << 1240;
    QTest::newRow("bottom bar") << 800;
}

// Home's first frame draws its name, subtitle and section names from prepared pictures (no text
// to shape on the way to it), and they are the text they stand for: pixel for pixel where the
// text sits on a whole pixel, else the text half a pixel to the left (a centred line with an odd
// number of spare pixels). A label given less room than its picture draws the text.
void TestHomeScreen::frameLinesArePrepared() {
    QFETCH(int, width);
    fixture::Catalogue cat;
    Host host(new HomeScreen(cat.library), {width, 860});
    HomeScreen* home = loadedHome(host);
    QVERIFY(home);
    // The picture at width w against the text at width w, or at w - 1 (the text half a pixel to
    // the left when centred), over the rows from `top` down and the columns both have.
    auto sameAsText = [](QWidget* w, int top, const std::function<void()>& dropPicture) {
        // Renders three times: with the picture, without it, and without it one pixel narrower. It
        // restores the width afterwards. Each comparison covers the band from top down and only
        // the columns the narrower rendering has.
        const QImage picture = rendered(w);
        dropPicture();
        const QImage text = rendered(w);
        w->resize(w->width() - 1, w->height());
        const QImage leftward = rendered(w);
        w->resize(w->width() + 1, w->height());
        const QRect band(0, top, leftward.width(), w->height() - top);
        // Passes if the picture matches the text exactly, or matches the text drawn one pixel
        // narrower.
        return largestDifference(picture.copy(band), text.copy(band)) == 0 ||
               largestDifference(picture.copy(band), leftward.copy(band)) == 0;
    };
    QStringList prepared;
    // Every visible TextLabel that draws a picture is checked, recorded, and then made to draw its
    // text.
    for (TextLabel* label : home->findChildren<TextLabel*>()) {
        if (!label->isVisible() || !label->drawsPrepared()) continue;
        prepared << label->text();
        QVERIFY2(sameAsText(label, 0, [label] { label->setPrepared(QPixmap()); }), qPrintable(label->text()));
        // A null pixmap turns drawing from a picture off.
        QVERIFY(!label->drawsPrepared());
    }
    QStringList expected{QStringLiteral("Corvessa"), QStringLiteral("Capacitación para tiendas de pintura y decoración")};
    // With the rail, the app's name is drawn in two places, so it is expected twice.
    if (home->usesRail()) expected.prepend(QStringLiteral("Corvessa")); // the rail's own name
    // Both lists are sorted, so the order of findChildren does not matter.
    prepared.sort();
    expected.sort();
    QCOMPARE(prepared, expected);
    for (NavDestination* d : home->destinations()) {
        const int labelTop = (d->height() - 52) / 2 + 36; // under the pill, where the label is drawn
        // Passing two null pixmaps drops the destination's prepared labels, so it draws its text.
        QVERIFY2(sameAsText(d, labelTop, [d] { d->setPreparedLabels(QPixmap(), QPixmap()); }), qPrintable(d->label()));
    }

    // Too narrow for the picture: the text, cut with an ellipsis.
    TextLabel* subtitle = nullptr;
    // Finds the subtitle by the start of its text.
    for (TextLabel* label : home->findChildren<TextLabel*>())
        if (label->text().startsWith(QStringLiteral("Capacitación"))) subtitle = label;
    QVERIFY(subtitle);
    appmark::PreparedLine subtitleLine;
    // Looks up the prepared line by its stem. If none matches, the default-constructed line is
    // used unchanged.
    for (const appmark::PreparedLine& line : HomeScreen::preparedLines())
        if (line.stem == QLatin1String("home-subtitle")) subtitleLine = line;
    // A picture at scale 1.0 makes the label draw it, until a width too narrow for it makes the
    // label draw elided text instead.
    subtitle->setPrepared(appmark::preparedLine(subtitleLine, 1.0));
    QVERIFY(subtitle->drawsPrepared());
    subtitle->resize(120, subtitle->height());
    QVERIFY(!subtitle->drawsPrepared());
    QVERIFY(subtitle->isElided());
}
