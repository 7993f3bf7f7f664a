// The area, course and module screens on a seeded catalogue: their headers, cards and rows, and
// the reload that follows a pushed screen being closed.
#include "catalogue_fixture.h"
#include "screen_host.h"

#include "screens/area_screen.h"
#include "screens/course_screen.h"
#include "screens/lesson_screen.h"
#include "screens/module_screen.h"
#include "ui/app_bar.h"
#include "ui/card.h"
#include "ui/progress_bar.h"
#include "ui/scroll_page.h"

using namespace corvessa;
using fixture::Host;

namespace {

// Searches the library's areas by code and returns a default-constructed Area when no code
// matches.
Area areaOf(const std::shared_ptr<Library>& lib, const QString& code) {
    // Keep the answer alive for the loop: a range over *await(...) would dangle.
    const auto areas = testkit::await(lib->areas());
    for (const Area& a : *areas)
        if (a.code == code) return a;
    return {};
}

// Unwraps the awaited answer and then the module inside it, so the code must exist in the seeded
// catalogue.
CourseModule moduleOf(const std::shared_ptr<Library>& lib, const QString& code) { return **testkit::await(lib->module(code)); }

// Collects the cards with the given object name in the page's column, counting only those visible
// relative to that column, so hidden cards are left out.
QList<Card*> entries(const ListScreen* screen, const QString& name) {
    QList<Card*> out;
    for (Card* c : screen->page()->columnWidget()->findChildren<Card*>(name))
        if (c->isVisibleTo(screen->page()->columnWidget())) out << c;
    return out;
}

// Returns the text of the first HeaderFigures label visible in the screen, or an empty string when
// none is visible.
QString headerFigures(const ListScreen* screen) {
    for (const auto* t : screen->page()->columnWidget()->findChildren<TextLabel*>(QStringLiteral("HeaderFigures")))
        if (t->isVisibleTo(screen)) return t->text();
    return {};
}

// True when any HeaderDescription label is visible in the screen; the header tests use it to check
// that an empty description is left out.
bool hasDescription(const ListScreen* screen) {
    for (const auto* t : screen->page()->columnWidget()->findChildren<TextLabel*>(QStringLiteral("HeaderDescription")))
        if (t->isVisibleTo(screen)) return true;
    return false;
}

// Finds the first descendant whose object name starts with "Badge" and returns
// "name:accessibleName", such as "BadgePosition:1" or "BadgeDone:Completada"; an empty string when
// the row has none.
QString badgeOf(const Card* row) {
    for (const QWidget* w : row->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("Badge"))) return w->objectName() + QLatin1Char(':') + w->accessibleName();
    return {};
}

} // namespace

// Drives the area, course and module screens against the fixture catalogue inside a Host, waiting
// for each load to finish.
class TestCatalogueScreens : public QObject {
    Q_OBJECT
private slots:
    void headers_data();
    void headers();
    void courseCards();
    void lessonRows();
    void moduleUsesFallbackStyleUntilCourseArrives();
    void completingLessonUpdatesModuleAndCourse();
    void lessonRowOpensTheReader();
};

// Each row gives a screen kind, a code, the expected app bar title, whether a description shows,
// the figures line and how many entries are visible.
void TestCatalogueScreens::headers_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("description");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<int>("entries");
    // The area's figures are counted from its stored lessons (l3 has no minutes).
    QTest::newRow("area") << "area" << "a1673" << "Área 1" << true << "1 curso · 3 lecciones · 20 min" << 1;
    // The figures say 1 curso while 2 cards are expected: the empty course gets a card but, having
    // no stored lessons, is not counted in the figures.
    QTest::newRow("area with an empty course") << "area" << "a1675" << "Área 2" << true << "1 curso · 1 lección · 10 min" << 2;
    QTest::newRow("course") << "course" << "c1" << "Curso uno" << true << "2 módulos · 3 lecciones · 30 min" << 2;
    QTest::newRow("course without description") << "course" << "c2" << "Curso 2" << false << "1 módulo · 1 lección · 10 min" << 1;
    // A module's figures are completion rather than totals: "0 de 2" means none of its 2 lessons
    // is completed yet.
    QTest::newRow("module") << "module" << "m1" << "Módulo uno" << true << "0 de 2 completadas" << 2;
    QTest::newRow("module without description") << "module" << "m2" << "Módulo dos" << false << "0 de 1 completadas" << 1;
}

void TestCatalogueScreens::headers() {
    QFETCH(QString, screen);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(bool, description);
    QFETCH(QString, figures);
    QFETCH(int, entries);
    fixture::Catalogue cat;
    ListScreen* s = nullptr;
    // The course screen is built from the coursesByCode map indexed by the row's code; any kind
    // other than area or course is taken as module.
    if (screen == QLatin1String("area")) s = new AreaScreen(cat.library, areaOf(cat.library, code));
    else if (screen == QLatin1String("course")) s = new CourseScreen(cat.library, (*testkit::await(cat.library->coursesByCode()))[code]);
    else s = new ModuleScreen(cat.library, moduleOf(cat.library, code));
    Host host(s, {800, 860});
    // The spinner must show as soon as the screen is hosted, before the load completes, and be
    // gone afterwards.
    QVERIFY(s->showsSpinner());
    QVERIFY(testkit::waitUntil([&] { return s->isLoaded(); }));
    QVERIFY(!s->showsSpinner());
    QCOMPARE(s->appBar()->title(), title);
    QCOMPARE(hasDescription(s), description);
    QCOMPARE(headerFigures(s), figures);
    // Area screens list CourseCard entries, course screens ModuleCard entries and module screens
    // LessonRow entries.
    const QString entryName = screen == QLatin1String("area") ? QStringLiteral("CourseCard")
                              : screen == QLatin1String("course") ? QStringLiteral("ModuleCard")
                                                                  : QStringLiteral("LessonRow");
    // The :: prefix is needed because the QFETCH variable entries hides the helper function of the
    // same name.
    QCOMPARE(::entries(s, entryName).size(), entries);
}

// Area a1675 holds one course with lessons and one without, which appears as the second card.
void TestCatalogueScreens::courseCards() {
    fixture::Catalogue cat;
    auto* s = new AreaScreen(cat.library, areaOf(cat.library, QStringLiteral("a1675")));
    Host host(s);
    QVERIFY(testkit::waitUntil([&] { return s->isLoaded(); }));
    const auto cards = entries(s, QStringLiteral("CourseCard"));
    QCOMPARE(cards.size(), 2);
    // A course without lessons: an empty bar and 0 of 0.
    const Card* empty = cards.at(1);
    QCOMPARE(empty->accessibleName(), QStringLiteral("Curso vacío"));
    QCOMPARE(empty->findChild<ProgressBar*>()->value(), 0.0);
    QCOMPARE(empty->findChild<TextLabel*>(QStringLiteral("CourseLine"))->text(), QStringLiteral("0 módulos · 0 de 0 completadas"));
    QCOMPARE(cards.at(0)->findChild<TextLabel*>(QStringLiteral("CourseLine"))->text(), QStringLiteral("1 módulo · 0 de 1 completadas"));
    // The description is left out when empty.
    QVERIFY(!fixture::visibleTexts(cards.at(0)).contains(QString()));
    // The empty course shows a placeholder line in place of a description.
    QVERIFY(fixture::visibleTexts(empty).contains(QStringLiteral("Sin lecciones todavía")));
}

void TestCatalogueScreens::lessonRows() {
    fixture::Catalogue cat;
    auto* m1 = new ModuleScreen(cat.library, moduleOf(cat.library, QStringLiteral("m1")));
    Host host(m1);
    QVERIFY(testkit::waitUntil([&] { return m1->isLoaded(); }));
    const Card* first = entries(m1, QStringLiteral("LessonRow")).at(0);
    // A row shows its title, its subtitle and its minutes, and its badge is its position.
    QCOMPARE(fixture::visibleTexts(first), (QStringList{"Lección l1", "Saludar al cliente", "10 min"}));
    QCOMPARE(badgeOf(first), QStringLiteral("BadgePosition:1"));
    QVERIFY(!first->findChild<QWidget*>(QStringLiteral("InheritedMark")));

    auto* m2 = new ModuleScreen(cat.library, moduleOf(cat.library, QStringLiteral("m2")));
    // m2 is pushed on the same host's stack, so both module screens stay alive.
    host.stack()->push(m2);
    QVERIFY(testkit::waitUntil([&] { return m2->isLoaded(); }));
    const Card* inherited = entries(m2, QStringLiteral("LessonRow")).at(0);
    // No minutes for 0, and the mark of inherited material with its tooltip.
    QCOMPARE(fixture::visibleTexts(inherited), QStringList{"Lección l3"});
    QCOMPARE(badgeOf(inherited), QStringLiteral("BadgePosition:3"));
    QCOMPARE(inherited->findChild<QWidget*>(QStringLiteral("InheritedMark"))->toolTip(),
             QStringLiteral("Material de consulta heredado de la biblioteca"));
}

// Module m2x is first drawn with area a1673's style; once its course loads the style and the
// header figures' colour switch to area a1675's.
void TestCatalogueScreens::moduleUsesFallbackStyleUntilCourseArrives() {
    fixture::Catalogue cat;
    auto* s = new ModuleScreen(cat.library, moduleOf(cat.library, QStringLiteral("m2x")));
    QCOMPARE(s->style().main, AreaStyle::of(QStringLiteral("a1673")).main);
    Host host(s);
    QVERIFY(testkit::waitUntil([&] { return s->course().has_value() && s->isLoaded(); }));
    QCOMPARE(s->style().main, AreaStyle::of(QStringLiteral("a1675")).main);
    QCOMPARE(s->page()->columnWidget()->findChild<TextLabel*>(QStringLiteral("HeaderFigures"))->color(),
             AreaStyle::of(QStringLiteral("a1675")).main);
}

void TestCatalogueScreens::completingLessonUpdatesModuleAndCourse() {
    fixture::Catalogue cat;
    fixture::LessonStandIn reader;
    auto* area = new AreaScreen(cat.library, areaOf(cat.library, QStringLiteral("a1673")));
    Host host(area);
    QVERIFY(testkit::waitUntil([&] { return area->isLoaded(); }));
    auto courseCard = [&] { return entries(area, QStringLiteral("CourseCard")).at(0); };
    QCOMPARE(courseCard()->findChild<ProgressBar*>()->value(), 0.0);

    emit courseCard()->activated();
    auto* course = fixture::waitForTop<CourseScreen>(host);
    QVERIFY(course && testkit::waitUntil([&] { return course->isLoaded(); }));
    emit entries(course, QStringLiteral("ModuleCard")).at(0)->activated();
    auto* module = fixture::waitForTop<ModuleScreen>(host);
    QVERIFY(module && testkit::waitUntil([&] { return module->isLoaded() && module->course(); }));

    emit entries(module, QStringLiteral("LessonRow")).at(0)->activated();
    QVERIFY(testkit::waitUntil([&] { return host.top()->objectName() == QLatin1String("LessonStandIn"); }));
    QCOMPARE(reader.opened, QStringList{"l1"});
    QCOMPARE(reader.modules.value(0), std::optional<QString>(QStringLiteral("Módulo uno")));
    // The completion is written while the module is hidden, so only a reload on return can show
    // it.
    QVERIFY(testkit::await(cat.library->markCompleted(QStringLiteral("l1"), 1.0)).ok());

    // The spy is created before the pop so the listShown of the reload is caught.
    QSignalSpy moduleShown(module, &ListScreen::listShown);
    host.stack()->pop();
    // The old list stays, without a spinner, until the new one arrives.
    QVERIFY(!module->showsSpinner());
    QCOMPARE(badgeOf(entries(module, QStringLiteral("LessonRow")).at(0)), QStringLiteral("BadgePosition:1"));
    QVERIFY(moduleShown.wait());
    // After the reload the first row's badge changes from its position to the completed mark.
    QCOMPARE(badgeOf(entries(module, QStringLiteral("LessonRow")).at(0)), QStringLiteral("BadgeDone:Completada"));
    QCOMPARE(headerFigures(module), QStringLiteral("1 de 2 completadas"));

    QSignalSpy courseShown(course, &ListScreen::listShown);
    host.stack()->pop();
    QVERIFY(courseShown.wait());
    QSignalSpy areaShown(area, &ListScreen::listShown);
    host.stack()->pop();
    QVERIFY(areaShown.wait());
    // Course c1 has 3 lessons and 1 is completed, so its card's bar reads 1/3 and its line "1 de 3
    // completadas".
    QCOMPARE(courseCard()->findChild<ProgressBar*>()->value(), 1.0 / 3.0);
    QCOMPARE(courseCard()->findChild<TextLabel*>(QStringLiteral("CourseLine"))->text(), QStringLiteral("2 módulos · 1 de 3 completadas"));
}

// Uses the real lesson screen, opened from m2's only row, which is lesson l3.
void TestCatalogueScreens::lessonRowOpensTheReader() {
    fixture::Catalogue cat; // no stand-in: the real lesson screen
    auto* m2 = new ModuleScreen(cat.library, moduleOf(cat.library, QStringLiteral("m2")));
    Host host(m2);
    QVERIFY(testkit::waitUntil([&] { return m2->isLoaded(); }));
    emit entries(m2, QStringLiteral("LessonRow")).at(0)->activated();
    auto* lesson = fixture::waitForTop<LessonScreen>(host);
    QVERIFY(lesson);
    QCOMPARE(lesson->current().slug, QStringLiteral("l3"));
    QVERIFY(lesson->reader());
    // Back on the module the list reloads.
    QSignalSpy shown(m2, &ListScreen::listShown);
    host.stack()->pop();
    QVERIFY(shown.wait());
    // Popping the lesson returns the module to the top, and the module lists again.
    QCOMPARE(host.top(), m2);
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    // The whole theme is built before any test runs.
    AppTheme::build(app);
    TestCatalogueScreens t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_catalogue_screens.moc"
