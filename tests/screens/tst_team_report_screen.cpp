// The manager's area as a manager meets it: the PIN at the door, the table and its sorting, a
// learner's detail, the empty state, and the exports landing in the documents folder.
#include "screen_host.h"

#include "screens/home_screen.h"
#include "screens/learner_menu.h"
#include "screens/team_report_screen.h"
#include "tools/tool_output.h"
#include "ui/notices.h"
#include "ui/question_dialog.h"
#include "ui/text_entry_dialog.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace corvessa;

namespace {

// Awaits a database task and returns its value. Any failure stops the whole test run through
// qFatal with the error text, so setup steps need no checks of their own.
template <class T>
T get(DbTask<T> task) {
    auto r = testkit::await(std::move(task));
    if (!r.ok()) qFatal("query failed: %s", qPrintable(r.error()));
    return r.value();
}

// Builds a temporary package with three lessons and loads a library from it. The first learner is
// renamed Ana, and Bruno and Zoe are added. Members are built in declaration order and destroyed
// in reverse, so the library and store go before the package folder they read.
struct Store {
    testkit::TempPackage pkg;
    std::unique_ptr<testkit::TempStore> store;
    std::shared_ptr<Library> lib;
    explicit Store(bool withCompletions) {
        pkg.writeManifest(testkit::smallManifest());
        pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1), testkit::lessonRecord(2, QStringLiteral("l2"), 2),
                          testkit::lessonRecord(3, QStringLiteral("l3"), 3)});
        store = std::make_unique<testkit::TempStore>(pkg.dir());
        lib = store->load().value();
        get(lib->renameLearner(kFirstLearner, QStringLiteral("Ana")));
        const auto bruno = get(lib->addLearner(QStringLiteral("Bruno"))).id;
        const auto zoe = get(lib->addLearner(QStringLiteral("Zoe"))).id;
        // markCompleted applies to the learner that useLearner last chose. Ana gets l1 at 0.5,
        // Bruno gets all three at 1.0, and Zoe gets l2 at 0.9. The first learner is chosen again
        // at the end.
        if (withCompletions) {
            get(lib->markCompleted(QStringLiteral("l1"), 0.5));
            lib->useLearner(bruno);
            for (const char* s : {"l1", "l2", "l3"}) get(lib->markCompleted(QString::fromLatin1(s), 1.0));
            lib->useLearner(zoe);
            get(lib->markCompleted(QStringLiteral("l2"), 0.9));
            lib->useLearner(kFirstLearner);
        }
    }
};

// Polls the top-level widgets until a visible T that passes which appears; an empty which accepts
// any. The last match wins, and nullptr comes back if the wait runs out.
template <class T>
T* visibleDialog(const std::function<bool(T*)>& which = {}) {
    T* found = nullptr;
    testkit::waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && (!which || which(d))) found = d;
        return found != nullptr;
    });
    return found;
}

// Returns the texts of column c from top to bottom, in the table's current sort order.
QStringList column(QTableWidget* t, int c) {
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r) out << t->item(r, c)->text();
    return out;
}

} // namespace

class TestTeamReportScreen : public QObject {
    Q_OBJECT
private slots:
    void tableSortsAndOpensDetail();
    void emptyStateSaysWhatToDo();
    void pinGuardsTheArea();
    void csvExportLandsInDocuments();
};

void TestTeamReportScreen::tableSortsAndOpensDetail() {
    Store s(true);
    fixture::Host host(new TeamReportScreen(s.lib));
    auto* screen = qobject_cast<TeamReportScreen*>(host.top());
    QVERIFY(testkit::waitUntil([&] { return screen->isLoaded(); }));
    QTableWidget* t = screen->table();
    // One row per learner.
    QCOMPARE(t->rowCount(), 3);
    QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("ReportEmpty"))->isVisibleTo(screen));
    // By lessons completed, most first: Bruno 3, then Ana and Zoe with 1.
    t->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(column(t, 0).first(), QStringLiteral("Bruno"));
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("3 de 3"));
    // By average best score, lowest first: Ana 50 %, Zoe 90 %, Bruno 100 %.
    const int average = t->columnCount() - 2;
    t->sortByColumn(average, Qt::AscendingOrder);
    QCOMPARE(column(t, 0), (QStringList{QStringLiteral("Ana"), QStringLiteral("Zoe"), QStringLiteral("Bruno")}));
    QCOMPARE(column(t, average), (QStringList{QStringLiteral("50 %"), QStringLiteral("90 %"), QStringLiteral("100 %")}));
    // By name, descending.
    t->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(column(t, 0), (QStringList{QStringLiteral("Zoe"), QStringLiteral("Bruno"), QStringLiteral("Ana")}));
    // The chart has one group per learner.
    QVERIFY(screen->chart()->heightForWidth(800) > 3 * 14);
    // Activating a row opens that learner's lessons.
    emit t->itemActivated(t->item(1, 2));
    auto* detail = fixture::waitForTop<LearnerDetailScreen>(host);
    QVERIFY(detail);
    QVERIFY(testkit::waitUntil([&] { return detail->isLoaded(); }));
    QVERIFY(fixture::visibleTexts(detail).join(QLatin1Char('|')).contains(QStringLiteral("3 de 3 lecciones completadas")));
    // No text on the detail screen is cut off.
    QVERIFY(fixture::clippedTexts(detail).isEmpty());
}

void TestTeamReportScreen::emptyStateSaysWhatToDo() {
    Store s(false);
    // With no completions every learner still has a row, and the "ReportEmpty" note is shown as
    // well.
    fixture::Host host(new TeamReportScreen(s.lib), {800, 860});
    auto* screen = qobject_cast<TeamReportScreen*>(host.top());
    QVERIFY(testkit::waitUntil([&] { return screen->isLoaded(); }));
    auto* empty = screen->findChild<QWidget*>(QStringLiteral("ReportEmpty"));
    QVERIFY(empty->isVisibleTo(screen));
    QVERIFY(fixture::visibleTexts(screen).contains(QStringLiteral("Todavía nadie completó una lección")));
    QCOMPARE(screen->table()->rowCount(), 3);
}

void TestTeamReportScreen::pinGuardsTheArea() {
    Store s(true);
    get(s.lib->setManagerPin(QStringLiteral("2468")));
    AppDb::forgetInstance();
    fixture::Host host(new HomeScreen(s.lib));
    auto* home = qobject_cast<HomeScreen*>(host.top());
    // Opening the area from the home screen's learner button asks for the PIN in a password field.
    home->learnerButton()->openTeamReport();
    auto* ask = visibleDialog<TextEntryDialog>();
    QVERIFY(ask);
    QCOMPARE(ask->field()->echoMode(), QLineEdit::Password);
    ask->field()->setText(QStringLiteral("1111"));
    // A wrong PIN shows "PIN incorrecto." in the dialog and pushes nothing, so the stack holds
    // only the home screen.
    QTest::keyClick(ask->field(), Qt::Key_Return);
    QVERIFY(testkit::waitUntil([&] { return ask->problem() == QStringLiteral("PIN incorrecto."); }));
    QCOMPARE(host.stack()->depth(), 1);
    ask->field()->setText(QStringLiteral("2468"));
    // The right PIN opens the report.
    QTest::keyClick(ask->field(), Qt::Key_Return);
    QVERIFY(fixture::waitForTop<TeamReportScreen>(host));
    // The stored value is a salted hash, never the PIN.
    const auto settings = get(s.lib->managerSettings());
    QVERIFY(!settings.pinHash.contains(QStringLiteral("2468")));
    // A PIN containing a letter is refused.
    QVERIFY(!testkit::await(s.lib->setManagerPin(QStringLiteral("12a4"))).ok());
}

void TestTeamReportScreen::csvExportLandsInDocuments() {
    Store s(true);
    QTemporaryDir documents;
    // Exports go to a temporary folder for this test. The override is cleared at the end so later
    // code sees the default folder.
    ToolOutput::setDocumentsFolderOverride(documents.path());
    fixture::Host host(new TeamReportScreen(s.lib));
    auto* screen = qobject_cast<TeamReportScreen*>(host.top());
    QVERIFY(testkit::waitUntil([&] { return screen->isLoaded(); }));
    QTest::mouseClick(screen->csvButton(), Qt::LeftButton);
    auto* question = visibleDialog<QuestionDialog>();
    QVERIFY(question);
    QCOMPARE(question->firstButton()->text(), QStringLiteral("Para Excel en español"));
    // The first choice of export format is taken.
    QTest::mouseClick(question->firstButton(), Qt::LeftButton);
    const QDir out(QDir(documents.path()).filePath(ToolOutput::folderName));
    // The file appears asynchronously, so the folder is polled until it does.
    QVERIFY(testkit::waitUntil([&] { return !out.entryList(QDir::Files).isEmpty(); }));
    QFile file(out.filePath(out.entryList(QDir::Files).first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // This format is written with a UTF-8 byte-order mark, semicolons between fields and a decimal
    // comma, as in "Bruno;3;3" and "0,9".
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains("Bruno;3;3"));
    QVERIFY(bytes.contains("0,9"));
    // The notice follows once the writer thread has answered.
    QVERIFY(testkit::waitUntil([&] { return Notices::current(screen).startsWith(QStringLiteral("Guardado en ")); }));
    ToolOutput::setDocumentsFolderOverride({});
}

QTEST_MAIN(TestTeamReportScreen)
#include "tst_team_report_screen.moc"
