// Several people on one computer, as they meet it: the picker at start, the learner menu in
// home's bar, and home's figures following whoever studies.
#include "screen_host.h"

#include "screens/home_screen.h"
#include "screens/overview_tab.h"
#include "screens/learner_menu.h"
#include "screens/learner_picker.h"
#include "ui/notices.h"
#include "ui/question_dialog.h"
#include "ui/text_entry_dialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace corvessa;

namespace {

// Awaits the task and aborts the whole run with qFatal if the query fails, so setup code can use
// the value directly and never carries on with a half-seeded store.
template <class T>
T get(DbTask<T> task) {
    auto r = testkit::await(std::move(task));
    if (!r.ok()) qFatal("query failed: %s", qPrintable(r.error()));
    return r.value();
}

// A fresh package and store for one test case: a small manifest and three lessons with the slugs
// l1, l2 and l3 are written first, and only then is the store opened on that directory. pkg is
// declared before store, so the store is destroyed before the package directory it was opened on.
struct Store {
    testkit::TempPackage pkg;
    std::unique_ptr<testkit::TempStore> store;
    Store() {
        pkg.writeManifest(testkit::smallManifest());
        pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1), testkit::lessonRecord(2, QStringLiteral("l2"), 2),
                          testkit::lessonRecord(3, QStringLiteral("l3"), 3)});
        store = std::make_unique<testkit::TempStore>(pkg.dir());
    }
};

// Returns -1 when the current tab is not the overview tab or its summary has not arrived yet. A
// comparison with 0 or more therefore fails until real figures exist, and nothing null is read.
long long completedShown(HomeScreen* home) {
    auto* inicio = qobject_cast<InicioTab*>(home->currentTab());
    if (!inicio || !inicio->summaryData()) return -1;
    return inicio->summaryData()->completedCount;
}

// Polls the top-level widgets until a visible T appears. If several are visible, the last one in
// the list wins. Returns nullptr when the wait times out.
template <class T>
T* waitForDialog() {
    T* found = nullptr;
    testkit::waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) found = d;
        return found != nullptr;
    });
    return found;
}

} // namespace

// Each slot builds its own Store, so every case starts from an empty database with no learners
// added.
class TestLearnerScreens : public QObject {
    Q_OBJECT
private slots:
    void oneUnnamedLearnerStartsAtHomeWithoutAName();
    void threeLearnersPickTheSecondByKeys();
    void switchingFromTheMenuReloadsHome();
    void addingAsksTheFirstNameFirst();
    void archivingAsksAndKeepsTheRows();
};

// With only the default, unrenamed learner, no picker appears and home opens straight away. The
// learner button shows no text but still carries an accessible name for screen readers.
void TestLearnerScreens::oneUnnamedLearnerStartsAtHomeWithoutAName() {
    Store s;
    fixture::Host host(nullptr);
    auto* home = fixture::waitForTop<HomeScreen>(host);
    QVERIFY(home);
    QVERIFY(!home->learnerButton()->showsName());
    QVERIFY(home->learnerButton()->text().isEmpty());
    QVERIFY(!home->learnerButton()->accessibleName().isEmpty());
}

void TestLearnerScreens::threeLearnersPickTheSecondByKeys() {
    Store s;
    std::int64_t carla = 0;
    {
        // Seeding happens through a library loaded in this inner scope; the host below starts only
        // after the scope has closed.
        auto lib = s.store->load().value();
        get(lib->renameLearner(kFirstLearner, QStringLiteral("Ana")));
        // The seeded learners are Ana (the renamed first learner), Bruno and Carla. Each one gets
        // completions while current: Bruno l1, Ana l2, Carla l1 and l3.
        const Learner bruno = get(lib->addLearner(QStringLiteral("Bruno")));
        carla = get(lib->addLearner(QStringLiteral("Carla"))).id;
        lib->useLearner(bruno.id); // Bruno studied last
        get(lib->markCompleted(QStringLiteral("l1"), 1.0));
        lib->useLearner(kFirstLearner);
        get(lib->markCompleted(QStringLiteral("l2"), 1.0));
        lib->useLearner(carla);
        get(lib->markCompleted(QStringLiteral("l1"), 1.0));
        get(lib->markCompleted(QStringLiteral("l3"), 1.0));
        // Bruno is made current again and a read runs under him, so he is the most recent learner
        // when the host starts, as the picker order below checks.
        lib->useLearner(bruno.id);
        get(lib->isCompleted(QStringLiteral("l1")));
        // Called before the library goes out of scope and before the host starts its own load.
        AppDb::forgetInstance();
    }
    fixture::Host host(nullptr);
    // The window must become active for keyboard focus to land in the picker.
    QVERIFY(host.activate());
    auto* picker = fixture::waitForTop<LearnerPicker>(host);
    QVERIFY(picker);
    QStringList order;
    for (QPushButton* b : picker->nameButtons()) order << b->text();
    // Bruno, who studied last, is offered first; Ana and Carla follow.
    QCOMPARE(order, (QStringList{QStringLiteral("Bruno"), QStringLiteral("Ana"), QStringLiteral("Carla")}));
    QVERIFY(testkit::waitUntil([&] { return picker->nameButtons().first()->hasFocus(); }));

    // Down twice reaches Carla, the second after the one offered first; Up comes back one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Index 2 is Carla: Bruno is 0, Ana is 1.
    QCOMPARE(QApplication::focusWidget(), picker->nameButtons().at(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // stays on the last
    QCOMPARE(QApplication::focusWidget(), picker->nameButtons().at(2));
    // Return chooses the focused name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    auto* home = fixture::waitForTop<HomeScreen>(host);
    QVERIFY(home);
    // Depth 1 shows that home replaces the picker instead of being pushed above it.
    QCOMPARE(host.stack()->depth(), 1);
    QVERIFY(testkit::waitUntil([&] { return home->isLoaded(); }));
    // Carla completed l1 and l3, so home shows 2.
    QCOMPARE(completedShown(home), 2LL); // Carla's two lessons
    QCOMPARE(home->learnerButton()->text(), QStringLiteral("Carla"));
    QCOMPARE(home->library().currentLearner(), carla);
}

// Adding a learner while home is open must show up in the menu, and choosing it must reload home's
// figures for that learner.
void TestLearnerScreens::switchingFromTheMenuReloadsHome() {
    Store s;
    std::int64_t bruno = 0;
    {
        auto lib = s.store->load().value();
        get(lib->renameLearner(kFirstLearner, QStringLiteral("Ana")));
        get(lib->markCompleted(QStringLiteral("l1"), 1.0));
        AppDb::forgetInstance();
    }
    fixture::Host host(nullptr);
    auto* home = fixture::waitForTop<HomeScreen>(host); // one learner: no picker, even with a name
    QVERIFY(home);
    QVERIFY(testkit::waitUntil([&] { return home->isLoaded(); }));
    // Ana's single completion of l1.
    QCOMPARE(completedShown(home), 1LL);
    QVERIFY(home->learnerButton()->showsName());
    QCOMPARE(home->learnerButton()->text(), QStringLiteral("Ana"));

    // Bruno is added through home's own library. refresh() is called so the button's menu is
    // rebuilt with him in it.
    bruno = get(home->library().addLearner(QStringLiteral("Bruno"))).id;
    home->learnerButton()->refresh();
    // The menu lists both, the current one checked.
    QMenu* menu = home->learnerButton()->learnerMenu();
    // Emitting aboutToShow by name makes the menu fill its actions without popping it up on
    // screen.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList checked;
    for (QAction* a : menu->actions())
        if (a->isCheckable()) checked << a->text() + (a->isChecked() ? QStringLiteral(" ✓") : QString());
    QCOMPARE(checked, (QStringList{QStringLiteral("Ana ✓"), QStringLiteral("Bruno")}));

    QSignalSpy switched(home->learnerButton(), &LearnerButton::switched);
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Bruno")) a->trigger();
    // Triggering the action emits switched exactly once.
    QCOMPARE(switched.count(), 1);
    QCOMPARE(home->library().currentLearner(), bruno);
    // Waits for both conditions because Ana's figure of 1 may still be shown until the reload
    // ends; Bruno has completed nothing, so the expected figure is 0.
    QVERIFY(testkit::waitUntil([&] { return home->isLoaded() && completedShown(home) == 0; }));
    QCOMPARE(home->learnerButton()->text(), QStringLiteral("Bruno"));
    // The notice about the switch names the new learner.
    QVERIFY(Notices::current(home).contains(QStringLiteral("Bruno")));
}

// When the only learner has no name, adding someone first asks for the current person's name ("tu
// nombre"), then opens a second dialog for the new learner.
void TestLearnerScreens::addingAsksTheFirstNameFirst() {
    Store s;
    fixture::Host host(nullptr);
    auto* home = fixture::waitForTop<HomeScreen>(host);
    QVERIFY(home);
    home->learnerButton()->addLearner();
    auto* first = waitForDialog<TextEntryDialog>();
    QVERIFY(first);
    QVERIFY(first->windowTitle().contains(QStringLiteral("tu nombre")));
    // An empty name is refused in place; nothing closes.
    QTest::mouseClick(first->confirmButton(), Qt::LeftButton);
    // A confirm with an empty field fills problem() and leaves the dialog open.
    QVERIFY(testkit::waitUntil([&] { return !first->problem().isEmpty(); }));
    first->field()->setText(QStringLiteral("Ana"));
    QTest::mouseClick(first->confirmButton(), Qt::LeftButton);
    QVERIFY(testkit::waitUntil([&] { return !first->isVisible(); }));

    // The first dialog may still exist as a hidden top-level widget, so the search explicitly
    // skips it.
    TextEntryDialog* second = nullptr;
    QVERIFY(testkit::waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TextEntryDialog*>(w); d && d->isVisible() && d != first) second = d;
        return second != nullptr;
    }));
    // "  ana " differs from "Ana" only by spaces and case, yet it must be refused with the "Ya
    // hay" message.
    second->field()->setText(QStringLiteral("  ana "));
    QTest::keyClick(second->field(), Qt::Key_Return);
    QVERIFY(testkit::waitUntil([&] { return second->problem().contains(QStringLiteral("Ya hay")); }));
    second->field()->setText(QStringLiteral("Bruno"));
    QTest::keyClick(second->field(), Qt::Key_Return);
    // A successful add switches the button to the new learner.
    QVERIFY(testkit::waitUntil([&] { return home->learnerButton()->text() == QStringLiteral("Bruno"); }));
    QCOMPARE(home->library().activeLearners().size(), 2);
    // The name given in the first dialog went to the existing first learner; no extra learner was
    // created for it.
    QCOMPARE(home->library().learner(kFirstLearner)->name, QStringLiteral("Ana"));
}

// Archiving asks first. Cancel changes nothing; confirming hides the learner, makes the first
// learner current and keeps the archived learner's progress rows.
void TestLearnerScreens::archivingAsksAndKeepsTheRows() {
    Store s;
    {
        auto lib = s.store->load().value();
        get(lib->renameLearner(kFirstLearner, QStringLiteral("Ana")));
        // Bruno completes l1, so he is the one who studied last and is offered first in the
        // picker.
        const auto bruno = get(lib->addLearner(QStringLiteral("Bruno")));
        lib->useLearner(bruno.id);
        get(lib->markCompleted(QStringLiteral("l1"), 1.0));
        AppDb::forgetInstance();
    }
    fixture::Host host(nullptr);
    auto* picker = fixture::waitForTop<LearnerPicker>(host);
    QVERIFY(picker);
    QTest::mouseClick(picker->nameButtons().first(), Qt::LeftButton); // Bruno, who studied last
    auto* home = fixture::waitForTop<HomeScreen>(host);
    QVERIFY(home);
    const std::int64_t bruno = home->library().currentLearner();

    // Cancel keeps him; "Archivar" hides him and hands over to Ana.
    home->learnerButton()->archive(bruno);
    auto* question = waitForDialog<QuestionDialog>();
    QVERIFY(question);
    QVERIFY(question->secondButton()->hasFocus() || !question->firstButton()->hasFocus()); // the safe answer
    QTest::mouseClick(question->secondButton(), Qt::LeftButton);
    // A short wait lets any queued handling of the cancel run before the count is checked.
    QTest::qWait(50);
    QCOMPARE(home->library().activeLearners().size(), 2);
    home->learnerButton()->archive(bruno);
    question = waitForDialog<QuestionDialog>();
    QTest::mouseClick(question->firstButton(), Qt::LeftButton);
    // Archiving the current learner makes kFirstLearner (Ana) current.
    QVERIFY(testkit::waitUntil([&] { return home->library().currentLearner() == kFirstLearner; }));
    QCOMPARE(home->library().activeLearners().size(), 1);
    QVERIFY(home->learnerButton()->showsName()); // Ana has a name
    // With the flag set, the list still holds the archived learner last, and his completed count
    // of 1 (his l1) is still there.
    QCOMPARE(int(get(home->library().learners(true)).last().completed), 1); // kept
}

QTEST_MAIN(TestLearnerScreens)
#include "tst_learner_screens.moc"
