// The lesson reader and the lesson screen on a seeded temporary database: opening, marking and
// unmarking completion, previous/next, failing blocks, lazy items and keyboard reach.
#include "testkit.h"

#include "main.h"
#include "render/block_error.h"
#include "render/activities/choice.h"
#include "render/activities/text_entry.h"
#include "render/checkpoint_panel.h"
#include "render/lazy_column.h"
#include "screens/lesson_footer.h"
#include "screens/lesson_reader.h"
#include "lesson/lesson_run.h"
#include "render/md_text.h"
#include "render/scratchpad_box.h"
#include "ui/accessibility.h"
#include "render/step_reveal.h"
#include "render/writing_field.h"
#include "screens/lesson_screen.h"
#include "screens/screen_links.h"
#include "ui/nav_stack.h"
#include "ui/notices.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <sqlite3.h>

using namespace corvessa;
using testkit::Json;

namespace {

// Parses a JSON literal used to build the lesson records.
Json J(const char* text) { return Json::parse(text); }

// One row of progress as an outside observer of the file sees it: completed, best_score, opened_at.
struct ProgressRow {
    // False when the query finds no row for the slug.
    bool exists = false;
    int completed = 0;
    // Left empty when best_score is NULL, so "never scored" stays distinct from a score of 0.
    std::optional<double> best;
    // Left empty when opened_at is NULL.
    QString openedAt;
};

// Opens the database file read-only with its own connection, apart from the library, so it sees
// only what the library has already written. When the prepare fails or there is no row, the
// default row comes back. sqlite3_finalize accepts the null statement left by a failed prepare.
ProgressRow progressOf(const QString& dbFile, const QString& slug) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    ProgressRow row;
    if (sqlite3_prepare_v2(db, "SELECT completed, best_score, opened_at FROM progress WHERE slug = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
        const QByteArray s = slug.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bound bytes.
        sqlite3_bind_text(st, 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            row.exists = true;
            row.completed = sqlite3_column_int(st, 0);
            if (sqlite3_column_type(st, 1) != SQLITE_NULL) row.best = sqlite3_column_double(st, 1);
            if (sqlite3_column_type(st, 2) != SQLITE_NULL)
                row.openedAt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return row;
}

// A window showing one screen on the navigation stack.
struct Host {
    // Puts the given screen inside a CorvessaApp that is the central widget of a shown main
    // window, 800×700 unless a size is given.
    explicit Host(QWidget* screen, QSize size = {800, 700}) {
        window.resize(size);
        root = new CorvessaApp(&window, screen);
        window.setCentralWidget(root);
        window.show();
    }
    QMainWindow window;
    CorvessaApp* root;
};

} // namespace

// All slots share one package, store and library, so later slots see what earlier ones stored.
// Slots that mark a lesson completed unmark it at the end to keep later slots' expectations true.
// m_host is replaced each time a screen is opened.
class TestLessonReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void openingRecordsAndReadsCompletion();
    void completedLessonOpensCompleted();
    void markUnmarkMark();
    void readingLessonScoresOne();
    void lateAnswerAfterCloseChangesNothing();
    void headerShowsChipTitleObjectiveAndTags();
    void moduleNameAbsentUsesCourse();
    void failingBlockShowsPlaceholder();
    void checkpointPanelFollowsTheRun();
    void retryAfterFailedCheckpoint();
    void feedbackScrollsIntoView();
    void itemsAreBuiltLazilyAndStayAlive();
    void growingBlockPushesTheOthersDown();
    void previousAndNextOpenNeighbours();
    void tabReachesLinksBelowTheFold();
    void stepRevealKeepsTheKeyboardOnTheSteps();
    void escapeGoesBack();

private:
    // Opens the lesson in a new LessonScreen inside a new Host and returns that screen's reader.
    // The module name defaults to "Módulo uno"; nullopt or an empty string leaves it to the
    // course.
    LessonReader* openReader(const QString& slug, std::optional<QString> moduleName = QStringLiteral("Módulo uno"));
    Lesson lesson(const QString& slug);
    Course course();

    // Kept for the whole run: the package directory must outlive the store opened on it.
    std::unique_ptr<testkit::TempPackage> m_package;
    std::unique_ptr<testkit::TempStore> m_store;
    std::shared_ptr<Library> m_library;
    std::unique_ptr<Host> m_host;
};

// Builds one package for every slot: the module lists eight slugs, and seven lesson records are
// written, each shaped for the slots that use it.
void TestLessonReader::initTestCase() {
    m_package = std::make_unique<testkit::TempPackage>();
    Json manifest = testkit::smallManifest();
    manifest["modules"][0]["lessons"] = Json::array({"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"});
    m_package->writeManifest(manifest);

    std::vector<Json> lessons;
    // l1: a reading lesson whose first heading repeats the title; five tags; no illustrations.
    Json l1 = testkit::lessonRecord(1, QStringLiteral("l1"), 1,
                                    J(R"([{"type": "heading", "text": "LECCIÓN L1."}, {"type": "text", "text": "Primero"}])"));
    // Markdown in the objective: the header must show it as plain "Aprender lo básico".
    l1["payload"]["meta"]["objective"] = "Aprender **lo básico**";
    // Five tags, one of them a number. The header test expects only the first three, with 12 shown
    // as "12".
    l1["payload"]["meta"]["tags"] = J(R"(["mostrador", 12, "color", "cuarta", "quinta"])");
    lessons.push_back(l1);
    // l2: four graded blocks (one in a reinforcement) and a custom checkpoint.
    Json l2 = testkit::lessonRecord(2, QStringLiteral("l2"), 2,
                                    J(R"([{"type": "mcq", "prompt": "a", "options": ["x", "y"]},
                                          {"type": "true_false", "prompt": "b", "answer": true},
                                          {"type": "checkpoint", "title": "Repaso", "passing_score": 0.5},
                                          {"type": "mcq", "prompt": "c", "options": ["x", "y"]}])"));
    // The reinforcement block counts as graded, which makes four graded blocks: two mcq, two
    // true_false. The checkpoint block itself is not graded.
    l2["payload"]["reinforcements"] = J(R"([{"blocks": [{"type": "true_false", "prompt": "d", "answer": false}]}])");
    lessons.push_back(l2);
    // l3: a block that cannot be drawn between two that can.
    lessons.push_back(testkit::lessonRecord(3, QStringLiteral("l3"), 3,
                                            J(R"([{"type": "text", "text": "antes"}, {"type": "list", "items": "no es lista"},
                                                  {"type": "text", "text": "después"}])")));
    // l4: long, with a scratchpad first and a link card far below.
    Json many = Json::array();
    many.push_back(J(R"({"type": "scratchpad", "title": "Notas"})"));
    many.push_back(J(R"({"type": "step_reveal", "steps": ["Lijar", "Limpiar", "Sellar"]})"));
    // Eighty paragraphs make l4 tall enough that items far down are not built when the lesson
    // opens.
    for (int i = 0; i < 80; ++i)
        many.push_back({{"type", "text"}, {"text", QStringLiteral("Párrafo %1 con texto suficiente para ocupar sitio en la columna de lectura.").arg(i).toStdString()}});
    many.push_back(J(R"({"type": "link", "url": "https://example.org", "label": "Guía del fabricante"})"));
    lessons.push_back(testkit::lessonRecord(4, QStringLiteral("l4"), 4, many));
    // l5 uses the default blocks of lessonRecord and is the last lesson reachable from c1 in the
    // navigation test.
    lessons.push_back(testkit::lessonRecord(5, QStringLiteral("l5"), 5));
    // l6: two questions (the second option is right) below a long text, and a flashcard.
    Json quiz = Json::array();
    // Twenty texts push the questions below the first screenful.
    for (int i = 0; i < 20; ++i)
        quiz.push_back({{"type", "text"}, {"text", QStringLiteral("Repaso %1 con texto suficiente para ocupar sitio en la columna.").arg(i).toStdString()}});
    quiz.push_back(J(R"({"type": "mcq", "prompt": "¿Primera?", "options": ["no", "sí"], "correct_index": 1})"));
    quiz.push_back(J(R"({"type": "flashcards", "cards": [{"front": "a", "back": "b"}, {"front": "c", "back": "d"}]})"));
    quiz.push_back(J(R"({"type": "mcq", "prompt": "¿Segunda?", "options": ["no", "sí"], "correct_index": 1})"));
    // A passing score of 0.7, so 0 % fails and 100 % passes in the retry test.
    quiz.push_back(J(R"({"type": "checkpoint", "passing_score": 0.7})"));
    // Away from c1, whose neighbours another test counts.
    lessons.push_back(testkit::lessonRecord(6, QStringLiteral("l6"), 1, quiz, QStringLiteral("otra"), QString()));
    // l7: a fill-in between long texts.
    Json fill = Json::array();
    // Thirty texts before the fill-in make it block 30, which the feedback test reaches by that
    // index.
    for (int i = 0; i < 30; ++i)
        fill.push_back({{"type", "text"}, {"text", QStringLiteral("Texto %1 con palabras suficientes para ocupar sitio en la columna.").arg(i).toStdString()}});
    fill.push_back(J(R"({"type": "fill_blank", "text": "La primera mano se llama ___.", "answers": ["fondo"],
                         "explanation": "El fondo sella el poro y deja la superficie pareja para las manos de terminación."})"));
    for (int i = 0; i < 30; ++i)
        fill.push_back({{"type", "text"}, {"text", QStringLiteral("Más texto %1 después de la pregunta.").arg(i).toStdString()}});
    lessons.push_back(testkit::lessonRecord(7, QStringLiteral("l7"), 2, fill, QStringLiteral("otra"), QString()));
    m_package->writeLessons(lessons);

    // The store is opened only after the package files exist, and its load must succeed for any
    // slot to run.
    m_store = std::make_unique<testkit::TempStore>(m_package->dir());
    auto loaded = m_store->load();
    QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
    m_library = loaded.value();
}

// The host goes first because its screens hold the library; the store, with its temporary files,
// goes last.
void TestLessonReader::cleanupTestCase() {
    m_host.reset();
    m_library.reset();
    m_store.reset();
}

// Returns a default Lesson when the lookup fails or finds nothing.
Lesson TestLessonReader::lesson(const QString& slug) {
    auto found = testkit::await(m_library->lesson(slug));
    return found.ok() && *found ? **found : Lesson{};
}

Course TestLessonReader::course() {
    auto found = testkit::await(m_library->course(QStringLiteral("c1")));
    return found.ok() && *found ? **found : Course{};
}

LessonReader* TestLessonReader::openReader(const QString& slug, std::optional<QString> moduleName) {
    // The screen is built with the c1 course; making the new Host destroys the previous window and
    // every screen in it.
    auto* screen = new LessonScreen(m_library, lesson(slug), course(), std::move(moduleName));
    m_host = std::make_unique<Host>(screen);
    return screen->reader();
}

// Opening a lesson with no progress creates its row with completed 0, no best score and an
// opened_at time; the toggle then offers marking.
void TestLessonReader::openingRecordsAndReadsCompletion() {
    QVERIFY(!progressOf(m_store->dbPath(), QStringLiteral("l5")).exists);
    LessonReader* reader = openReader(QStringLiteral("l5"));
    QVERIFY(testkit::waitUntil([&] { return progressOf(m_store->dbPath(), QStringLiteral("l5")).exists; }));
    const ProgressRow row = progressOf(m_store->dbPath(), QStringLiteral("l5"));
    QCOMPARE(row.completed, 0);
    QVERIFY(!row.best);
    QVERIFY(!row.openedAt.isEmpty());
    QVERIFY(!reader->completed());
    QCOMPARE(reader->completionToggle()->text(), QStringLiteral("Marcar completada"));
    QCOMPARE(reader->completionToggle()->toolTip(), QStringLiteral("Marcar como completada"));
}

void TestLessonReader::completedLessonOpensCompleted() {
    // Completed with 0.4 beforehand, so the reader must read completion from the store when it
    // opens.
    QVERIFY(testkit::await(m_library->markCompleted(QStringLiteral("l3"), 0.4)).ok());
    LessonReader* reader = openReader(QStringLiteral("l3"));
    QVERIFY(testkit::waitUntil([&] { return reader->completed(); }));
    QCOMPARE(reader->completionToggle()->text(), QStringLiteral("Quitar marca"));
    QCOMPARE(reader->completionToggle()->toolTip(), QStringLiteral("Marcar como no completada"));
    // Opening again keeps it completed.
    QCOMPARE(progressOf(m_store->dbPath(), QStringLiteral("l3")).completed, 1);
    // Unmarked again because the failing-block slot opens l3 too.
    QVERIFY(testkit::await(m_library->unmarkCompleted(QStringLiteral("l3"))).ok());
}

void TestLessonReader::markUnmarkMark() {
    LessonReader* reader = openReader(QStringLiteral("l2"));
    // Four graded blocks, including the one in the reinforcement.
    QCOMPARE(reader->document().gradedCount(), 4);
    // Three graded blocks right, the fourth never answered: 0.75.
    const QList<int> graded = reader->document().gradedIndices().values();
    QCOMPARE(graded.size(), 4);
    QList<int> sorted = graded;
    // Sorted so the three right answers go to the first three graded blocks in document order.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 3; ++i) reader->run()->report(sorted[i], {true});
    // Waits for the row, which opening the lesson creates, before the toggle is pressed.
    QVERIFY(testkit::waitUntil([&] { return progressOf(m_store->dbPath(), QStringLiteral("l2")).exists; }));

    QTest::mouseClick(reader->completionToggle(), Qt::LeftButton);
    QVERIFY(testkit::waitUntil([&] { return reader->completed(); }));
    QCOMPARE(Notices::current(reader), QStringLiteral("Lección marcada como completada"));
    // 3 right out of 4 graded stores 0.75.
    QCOMPARE(progressOf(m_store->dbPath(), QStringLiteral("l2")).best.value_or(-1), 0.75);
    QCOMPARE(reader->completionToggle()->text(), QStringLiteral("Quitar marca"));

    QTest::mouseClick(reader->completionToggle(), Qt::LeftButton);
    QVERIFY(testkit::waitUntil([&] { return !reader->completed(); }));
    QCOMPARE(Notices::current(reader), QStringLiteral("Lección marcada como no completada"));
    QCOMPARE(progressOf(m_store->dbPath(), QStringLiteral("l2")).completed, 0);
    // Unmarking clears completed but keeps the best score.
    QCOMPARE(progressOf(m_store->dbPath(), QStringLiteral("l2")).best.value_or(-1), 0.75);

    // A worse run never lowers the best score.
    reader->run()->report(sorted[0], {false});
    QTest::mouseClick(reader->completionToggle(), Qt::LeftButton);
    QVERIFY(testkit::waitUntil([&] { return reader->completed(); }));
    QCOMPARE(Notices::current(reader), QStringLiteral("Lección marcada como completada"));
    QCOMPARE(progressOf(m_store->dbPath(), QStringLiteral("l2")).best.value_or(-1), 0.75);
    QCOMPARE(progressOf(m_store->dbPath(), QStringLiteral("l2")).completed, 1);
    QVERIFY(testkit::await(m_library->unmarkCompleted(QStringLiteral("l2"))).ok());
}

// A lesson with no graded blocks is stored with a best score of 1.0 when marked.
void TestLessonReader::readingLessonScoresOne() {
    LessonReader* reader = openReader(QStringLiteral("l1"));
    QCOMPARE(reader->document().gradedCount(), 0);
    reader->completionToggle()->click();
    QVERIFY(testkit::waitUntil([&] { return reader->completed(); }));
    QCOMPARE(progressOf(m_store->dbPath(), QStringLiteral("l1")).best.value_or(-1), 1.0);
    QVERIFY(testkit::await(m_library->unmarkCompleted(QStringLiteral("l1"))).ok());
}

// The store still records completed 1 after the window is hidden, but the reader neither emits
// completedChanged nor shows a notice for that late answer.
void TestLessonReader::lateAnswerAfterCloseChangesNothing() {
    LessonReader* reader = openReader(QStringLiteral("l5"));
    QVERIFY(testkit::waitUntil([&] { return progressOf(m_store->dbPath(), QStringLiteral("l5")).exists; }));
    // Clears any notice left from opening, so the final check only sees what the late answer might
    // show.
    Notices::hide(reader);
    bool changed = false;
    connect(reader, &LessonReader::completedChanged, this, [&] { changed = true; });
    reader->completionToggle()->click();
    m_host->root->stack()->window()->hide(); // put away before the store answers
    QVERIFY(testkit::waitUntil([&] { return progressOf(m_store->dbPath(), QStringLiteral("l5")).completed == 1; }));
    // Gives a late handler time to run before the checks.
    QTest::qWait(50);
    QVERIFY(!changed);
    QCOMPARE(Notices::current(reader), QString());
    QVERIFY(testkit::await(m_library->unmarkCompleted(QStringLiteral("l5"))).ok());
}

void TestLessonReader::headerShowsChipTitleObjectiveAndTags() {
    LessonReader* reader = openReader(QStringLiteral("l1"));
    // Item 0 is the header; block i is item i + 1.
    QWidget* header = reader->item(0);
    QVERIFY(header);
    // The repeated heading is left out: the text block gets block index 0.
    QCOMPARE(reader->document().size(), 1);
    QCOMPARE(qobject_cast<MdText*>(reader->blockView(0))->plainText(), QStringLiteral("Primero"));
    // The chip joins the lesson number with the module name passed in.
    QCOMPARE(header->findChild<QWidget*>(QStringLiteral("LessonChip"))->accessibleName(),
             QStringLiteral("Lección 1 · Módulo uno"));
    auto* none = header->findChild<TextView*>(QStringLiteral("NoIllustrations"));
    QVERIFY(none);
    QCOMPARE(none->plainText(), QStringLiteral("Sin ilustraciones"));
    QCOMPARE(none->toolTip(), QStringLiteral("Esta lección no tiene ilustraciones en el origen"));
    QCOMPARE(none->style().color, Palette::secondaryGrey);
    QCOMPARE(header->findChild<MdText*>(QStringLiteral("LessonTitle"))->plainText(), QStringLiteral("Lección l1"));
    auto* objective = header->findChild<QWidget*>(QStringLiteral("LessonObjective"));
    QVERIFY(objective);
    QStringList objectiveTexts;
    for (auto* t : objective->findChildren<TextView*>()) objectiveTexts << t->plainText();
    QCOMPARE(objectiveTexts, (QStringList{"Qué vas a aprender", "Aprender lo básico"}));
    QStringList chips;
    for (auto* c : header->findChild<QWidget*>(QStringLiteral("LessonTags"))->findChildren<QWidget*>()) chips << c->accessibleName();
    // Only the first three tags appear as chips.
    QCOMPARE(chips, (QStringList{"mostrador", "12", "color"}));
}

void TestLessonReader::moduleNameAbsentUsesCourse() {
    // Both nullopt and an empty module name fall back to the course name, "Curso uno".
    LessonReader* reader = openReader(QStringLiteral("l5"), std::nullopt);
    QCOMPARE(reader->item(0)->findChild<QWidget*>(QStringLiteral("LessonChip"))->accessibleName(),
             QStringLiteral("Lección 5 · Curso uno"));
    reader = openReader(QStringLiteral("l5"), QString());
    QCOMPARE(reader->item(0)->findChild<QWidget*>(QStringLiteral("LessonChip"))->accessibleName(),
             QStringLiteral("Lección 5 · Curso uno"));
    // No objective: no panel.
    QVERIFY(!reader->item(0)->findChild<QWidget*>(QStringLiteral("LessonObjective")));
}

void TestLessonReader::failingBlockShowsPlaceholder() {
    LessonReader* reader = openReader(QStringLiteral("l3"));
    // Three blocks plus three other items: the header at item 0, the checkpoint panel at block
    // count + 1, and one item after it. A block that cannot be drawn still takes its slot.
    QCOMPARE(reader->itemCount(), 3 + 3);
    QVERIFY(qobject_cast<LessonBlockError*>(reader->blockView(1)));
    QCOMPARE(qobject_cast<MdText*>(reader->blockView(0))->plainText(), QStringLiteral("antes"));
    QCOMPARE(qobject_cast<MdText*>(reader->blockView(2))->plainText(), QStringLiteral("después"));
    // Item 4 is block count (3) + 1.
    QVERIFY(qobject_cast<CheckpointPanel*>(reader->item(4)));
    // Nothing of the failed block is left lying around in the column.
    QCOMPARE(reader->column()->findChildren<LessonBlockError*>().size(), 1);
}

// The panel is rebuilt from the run's results as they are reported. With four graded blocks and
// passing 0.5, two right gives 50 % (green, passed), and changing a result to one right gives 25 %
// (amber).
void TestLessonReader::checkpointPanelFollowsTheRun() {
    LessonReader* reader = openReader(QStringLiteral("l2"));
    const int n = reader->document().size();
    // Scrolling there makes the lazy column build the panel before it is looked up.
    reader->scrollToItem(n + 1);
    auto* panel = qobject_cast<CheckpointPanel*>(reader->item(n + 1));
    QVERIFY(panel);
    QCOMPARE(panel->shownLines(), (QStringList{"Repaso", "Llevas 0 de 4 actividades · 0 correctas"}));
    QList<int> graded = reader->document().gradedIndices().values();
    std::sort(graded.begin(), graded.end());
    reader->run()->report(graded[0], {true});
    QCOMPARE(panel->shownLines(), (QStringList{"Repaso", "Llevas 1 de 4 actividades · 1 correcta",
                                              "Te faltan 3 actividades por responder."}));
    reader->run()->report(graded[1], {true});
    reader->run()->report(graded[2], {false});
    reader->run()->report(graded[3], {false});
    QCOMPARE(panel->shownLines(), (QStringList{"Repaso", "Terminaste las 4 actividades · 2 correctas", "50 % de aciertos",
                                              "¡Muy bien! Dominas este tema.", "Para aprobar necesitas 50 %."}));
    QCOMPARE(panel->resultColor(), Palette::green);
    // Reporting a block again replaces its earlier result: 1 right of 4, 25 %.
    reader->run()->report(graded[0], {false});
    QCOMPARE(panel->shownLines().at(2), QStringLiteral("25 % de aciertos"));
    QCOMPARE(panel->shownLines().at(3), QStringLiteral("Repasa la lección y vuelve a intentarlo."));
    QCOMPARE(panel->resultColor(), Palette::amber);
}

// l6 has two mcq blocks whose second option is right, and a checkpoint passing at 0.7. complete()
// unmarks first when the lesson is already marked, so each call stores the score of the current
// run. This shows that a retry resets the run but not what is stored, and that the best score only
// rises.
void TestLessonReader::retryAfterFailedCheckpoint() {
    LessonReader* reader = openReader(QStringLiteral("l6"));
    m_host->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    const int n = reader->document().size();
    QList<int> graded = reader->document().gradedIndices().values();
    std::sort(graded.begin(), graded.end());
    QCOMPARE(graded.size(), 2);
    // Scrolls to the block's item first, because the column builds items lazily.
    auto choiceOf = [&](int block) {
        reader->scrollToItem(block + 1);
        return reader->blockView(block)->findChild<ChoiceActivity*>();
    };
    auto answerAll = [&](int row) {
        for (int block : graded) QTest::mouseClick(choiceOf(block)->rows().at(row), Qt::LeftButton);
    };
    auto best = [&] { return progressOf(m_store->dbPath(), QStringLiteral("l6")).best; };
    auto complete = [&] {
        if (reader->completed()) {
            reader->completionToggle()->click();
            if (!testkit::waitUntil([&] { return !reader->completed(); })) return false;
        }
        reader->completionToggle()->click();
        return testkit::waitUntil([&] { return reader->completed(); });
    };

    // Failed, and completed with that score.
    answerAll(0);
    reader->scrollToItem(n + 1);
    auto* panel = qobject_cast<CheckpointPanel*>(reader->item(n + 1));
    QVERIFY(panel);
    QCOMPARE(panel->shownLines().at(2), QStringLiteral("0 % de aciertos"));
    QVERIFY(panel->retryButton()->isVisible());
    QCOMPARE(panel->retryButton()->text(), QStringLiteral("Volver a intentar"));
    QVERIFY(complete());
    // A failed run still stores its score, 0.0, rather than leaving best empty.
    QCOMPARE(best().value_or(-1), 0.0);

    // Again: every activity is new and unanswered, the first question is in view with the focus.
    ChoiceActivity* before = choiceOf(graded[0]);
    reader->scrollToItem(n + 1);
    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    QVERIFY(reader->run()->results().isEmpty());
    // This checkpoint has no title, so the panel falls back to "Comprobación de lo aprendido".
    QCOMPARE(panel->shownLines(), (QStringList{"Comprobación de lo aprendido", "Llevas 0 de 2 actividades · 0 correctas"}));
    QVERIFY(!panel->retryButton()->isVisible());
    QWidget* first = reader->blockView(graded[0]);
    QVERIFY(first->isAncestorOf(QApplication::focusWidget()));
    const QRect shown(first->mapTo(reader->scrollArea()->viewport(), QPoint(0, 0)), first->size());
    QVERIFY2(reader->scrollArea()->viewport()->rect().intersects(shown), "the first question is scrolled into view");
    QVERIFY(reader->completed()); // what is stored stays
    QTest::qWait(0);
    // The old activity widgets are removed through deferred deletion; flushing it makes choiceOf
    // find the rebuilt widget and not the one about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ChoiceActivity* after = choiceOf(graded[0]);
    QVERIFY(after && after != before);
    QVERIFY(!after->chosen());

    // Answered right this time: passed, and the better score is kept.
    answerAll(1);
    QCOMPARE(panel->shownLines().at(2), QStringLiteral("100 % de aciertos"));
    QCOMPARE(panel->resultColor(), Palette::green);
    QVERIFY(!panel->retryButton()->isVisible());
    QVERIFY(complete());
    QCOMPARE(best().value_or(-1), 1.0);

    // A later worse run never lowers it.
    reader->retryActivities();
    answerAll(0);
    QVERIFY(panel->retryButton()->isVisible());
    QVERIFY(complete());
    QCOMPARE(best().value_or(-1), 1.0);
    QVERIFY(testkit::await(m_library->unmarkCompleted(QStringLiteral("l6"))).ok());
}

void TestLessonReader::feedbackScrollsIntoView() {
    auto* screen = new LessonScreen(m_library, lesson(QStringLiteral("l7")), course(), QStringLiteral("Módulo uno"));
    // A window only 420 tall makes the feedback appear below the visible area.
    m_host = std::make_unique<Host>(screen, QSize(800, 420)); // a short window
    LessonReader* reader = screen->reader();
    m_host->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    // Block 30 is the fill-in that follows the thirty texts.
    const int block = 30;
    reader->scrollToItem(block + 1);
    auto* activity = reader->blockView(block)->findChild<FillBlankActivity*>();
    QVERIFY(activity);
    // The field at the bottom edge of the view, the way a person reading down meets it.
    QScrollBar* bar = reader->scrollArea()->verticalScrollBar();
    QWidget* viewport = reader->scrollArea()->viewport();
    QLineEdit* field = activity->fields().first();
    const int fieldBottom = field->mapTo(reader->column(), QPoint(0, field->height())).y();
    // With the bar at fieldBottom − viewport height + 4, the field's bottom edge sits 4 pixels
    // above the viewport's bottom, so the feedback that appears below it starts out of view.
    bar->setValue(fieldBottom - viewport->height() + 4);
    QCoreApplication::processEvents();
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, QStringLiteral("fondo"));
    QTest::keyClick(field, Qt::Key_Return);
    auto* feedback = activity->findChild<activities::Feedback*>();
    QVERIFY(feedback);
    QVERIFY(feedback->correct());
    auto inView = [&] {
        const QRect r(feedback->mapTo(viewport, QPoint(0, 0)), feedback->size());
        return feedback->isVisible() && viewport->rect().contains(r);
    };
    // The reader has up to three seconds to scroll the whole feedback into view.
    QVERIFY(testkit::waitUntil(inView, 3000));
}

// Items far down are not built at first. Building them on scroll must not rebuild earlier ones:
// the scratchpad is the same widget and keeps its unsaved text.
void TestLessonReader::itemsAreBuiltLazilyAndStayAlive() {
    LessonReader* reader = openReader(QStringLiteral("l4"));
    QVERIFY(testkit::waitUntil([&] { return reader->item(1) != nullptr; }));
    const int last = reader->itemCount() - 1;
    // Item 60 lies among the eighty paragraphs, beyond the first screenful.
    QVERIFY(!reader->column()->isBuilt(60));
    QVERIFY(!reader->column()->isBuilt(last));

    auto* pad = qobject_cast<ScratchpadBox*>(reader->blockView(0));
    QVERIFY(pad);
    pad->field()->setPlainText(QStringLiteral("a medio escribir"));

    reader->scrollToItem(60);
    QVERIFY(reader->column()->isBuilt(60));
    QVERIFY(reader->item(60));
    QScrollBar* bar = reader->scrollArea()->verticalScrollBar();
    QVERIFY(bar->value() > 0);
    bar->setValue(0);
    QCOMPARE(qobject_cast<ScratchpadBox*>(reader->blockView(0)), pad);
    QCOMPARE(pad->field()->toPlainText(), QStringLiteral("a medio escribir"));

    // Scrolling to the end builds the checkpoint and the footer; the first lesson-less neighbour
    // lookup ends with buttons.
    bar->setValue(bar->maximum());
    // The value is set again on every poll, because building items near the end makes the column
    // taller and raises the maximum.
    QVERIFY(testkit::waitUntil([&] {
        bar->setValue(bar->maximum());
        return reader->footer() && reader->footer()->isLoaded();
    }));
    // l4 is a middle lesson of c1, so both neighbours exist.
    QVERIFY(reader->footer()->previousButton());
    QVERIFY(reader->footer()->nextButton());
}

void TestLessonReader::growingBlockPushesTheOthersDown() {
    LessonReader* reader = openReader(QStringLiteral("l4"));
    QVERIFY(testkit::waitUntil([&] { return reader->item(3) != nullptr; }));
    QWidget* view = reader->blockView(1);
    QVERIFY(view);
    // The StepReveal may be the block view itself or a child of it.
    auto* steps = qobject_cast<StepReveal*>(view) ? qobject_cast<StepReveal*>(view) : view->findChild<StepReveal*>();
    QVERIFY(steps);
    QWidget* below = reader->blockView(2);
    const int before = below->mapTo(reader->column(), QPoint(0, 0)).y();
    const int stepsBottom = steps->mapTo(reader->column(), QPoint(0, steps->height())).y();
    // At the start the steps end above the next block.
    QVERIFY(stepsBottom <= before);
    steps->nextButton()->click();
    QVERIFY(testkit::waitUntil([&] { return below->mapTo(reader->column(), QPoint(0, 0)).y() > before; }));
    // Still 18 units between the grown block and the next one.
    QCOMPARE(below->mapTo(reader->column(), QPoint(0, 0)).y() - steps->mapTo(reader->column(), QPoint(0, steps->height())).y(),
             18);
}

// l1 is the first lesson of c1 and l5 the last. Each neighbour button pushes a new screen instead
// of replacing the current one, so pops walk back through every lesson visited. An unknown lesson
// id pushes nothing.
void TestLessonReader::previousAndNextOpenNeighbours() {
    auto* screen = new LessonScreen(m_library, lesson(QStringLiteral("l1")), course(), QStringLiteral("Módulo uno"));
    m_host = std::make_unique<Host>(screen);
    LessonReader* first = screen->reader();
    first->scrollToItem(first->itemCount() - 1);
    QVERIFY(testkit::waitUntil([&] { return first->footer() && first->footer()->isLoaded(); }));
    QVERIFY(!first->footer()->previousButton()); // the first lesson of the course
    QCOMPARE(first->footer()->nextButton()->text(), QStringLiteral("Lección l2 →"));
    // A notice shown now sits above the footer, never over the button about to be pressed (a low
    // window puts the footer where notices go).
    m_host->window.resize(1240, 420);
    first->scrollToItem(first->itemCount() - 1);
    QVERIFY(testkit::waitUntil([&] {
        QScrollBar* bar = first->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        return bar->maximum() > 0;
    }));
    Notices::show(screen, QStringLiteral("Lección marcada como completada"));
    QWidget* notice = screen->window()->findChild<QWidget*>(QStringLiteral("Notice"));
    QVERIFY(notice && notice->isVisible());
    QWidget* next = first->footer()->nextButton();
    const QRect nextInWindow(next->mapTo(screen->window(), QPoint(0, 0)), next->size());
    // Checks that the next button really sits in the bottom 120 pixels, so the overlap check below
    // has a point.
    QVERIFY(nextInWindow.bottom() > screen->window()->height() - 120); // where a notice would go
    QVERIFY(!notice->geometry().intersects(nextInWindow));
    Notices::hide(screen);

    // Each neighbour opens as a screen of its own above this one: back returns to the lesson the
    // button was pressed in.
    NavStack* stack = NavStack::of(screen);
    QVERIFY(stack);
    const auto topLesson = [stack] { return qobject_cast<LessonScreen*>(stack->top()); };
    QTest::mouseClick(first->footer()->nextButton(), Qt::LeftButton);
    QVERIFY(testkit::waitUntil([&] { return topLesson() && topLesson()->current().id == 2; }));
    LessonScreen* secondScreen = topLesson();
    LessonReader* second = secondScreen->reader();
    QVERIFY(second != first);
    QCOMPARE(second->lesson().slug, QStringLiteral("l2"));
    // The neighbour opens with a fresh run and scrolled to the top.
    QCOMPARE(second->run()->results().size(), 0);
    QCOMPARE(second->scrollArea()->verticalScrollBar()->value(), 0);
    second->scrollToItem(second->itemCount() - 1);
    QVERIFY(testkit::waitUntil([&] { return second->footer() && second->footer()->isLoaded(); }));
    QCOMPARE(second->footer()->previousButton()->text(), QStringLiteral("← Lección l1"));
    QCOMPARE(second->footer()->nextButton()->text(), QStringLiteral("Lección l3 →"));
    // The module is named from the catalogue.
    QCOMPARE(second->item(0)->findChild<QWidget*>(QStringLiteral("LessonChip"))->accessibleName(),
             QStringLiteral("Lección 2 · Módulo uno"));

    QTest::mouseClick(second->footer()->previousButton(), Qt::LeftButton);
    // "Previous" from l2 pushes a new l1 screen above l2 rather than returning to the first one,
    // so two pops are needed.
    QVERIFY(testkit::waitUntil([&] { return topLesson() != secondScreen && topLesson()->current().id == 1; }));
    QVERIFY(stack->pop());
    QVERIFY(stack->pop());
    QCOMPARE(stack->top(), static_cast<QWidget*>(screen)); // back twice: the lesson it started from

    // The last lesson has no next button.
    auto* lastScreen = new LessonScreen(m_library, lesson(QStringLiteral("l5")), course(), std::nullopt);
    stack->push(lastScreen);
    LessonReader* last = lastScreen->reader();
    last->scrollToItem(last->itemCount() - 1);
    QVERIFY(testkit::waitUntil([&] { return last->footer() && last->footer()->isLoaded(); }));
    QVERIFY(last->footer()->previousButton());
    QVERIFY(!last->footer()->nextButton());
    // With id 999, openLesson leaves the stack unchanged; the wait gives any async lookup time to
    // finish.
    openLesson(lastScreen, m_library, std::int64_t(999)); // an unknown lesson opens nothing
    QTest::qWait(100);
    QCOMPARE(stack->top(), static_cast<QWidget*>(lastScreen));
}

// Tab must walk from the completion toggle down to the link card at the end of l4, building lazy
// items on the way.
void TestLessonReader::tabReachesLinksBelowTheFold() {
    LessonReader* reader = openReader(QStringLiteral("l4"));
    QVERIFY(m_host->window.isVisible());
    m_host->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    // The link is block n − 1, so its item index is n.
    const int linkItem = reader->document().size(); // the link is the last block
    QVERIFY(!reader->column()->isBuilt(linkItem));
    reader->completionToggle()->setFocus(Qt::TabFocusReason);
    // Every paragraph is a stop of its own (a screen reader reads it there), so the controls are
    // counted apart from the text between them.
    QStringList stops;
    int paragraphs = 0;
    // At most 200 Tab presses; the loop ends as soon as the link card has the focus.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        if (f && access::isReadable(f)) {
            ++paragraphs;
            continue;
        }
        stops << (f ? f->objectName() : QString());
        if (f && f->objectName() == QLatin1String("LinkCard")) break;
    }
    QVERIFY2(stops.contains(QStringLiteral("LinkCard")), qPrintable(stops.join(QLatin1Char(','))));
    // The scratchpad's field and the step button come first, before any other control.
    QCOMPARE(stops.mid(0, 2), (QStringList{"WritingField", "NextStep"})); // the scratchpad, then the step button
    QVERIFY2(paragraphs >= 80, qPrintable(QString::number(paragraphs))); // the title, the step and all 80 paragraphs
    QVERIFY(reader->column()->isBuilt(linkItem));
}

// Revealing a step keeps focus on the button. The new step comes before the button in Tab order,
// and revealing the last step hides the button and moves focus onto that step.
void TestLessonReader::stepRevealKeepsTheKeyboardOnTheSteps() {
    LessonReader* reader = openReader(QStringLiteral("l4"));
    m_host->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    reader->scrollToItem(2);
    auto* steps = qobject_cast<StepReveal*>(reader->blockView(1));
    QVERIFY(steps);
    auto focusedText = [] {
        QWidget* f = QApplication::focusWidget();
        auto* t = qobject_cast<TextView*>(f);
        return t ? t->plainText() : QStringLiteral("<%1>").arg(f ? f->objectName() : QStringLiteral("nada"));
    };
    QPushButton* next = steps->nextButton();
    next->setFocus(Qt::TabFocusReason);
    QTest::keyClick(next, Qt::Key_Space);
    // One press shows the second step, "Limpiar".
    QCOMPARE(steps->shown(), 2);
    QCOMPARE(QApplication::focusWidget(), next);
    // The step just uncovered (shown once the loop turns, before any next key) comes before the
    // button, in Tab order as on screen.
    QCoreApplication::processEvents();
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedText(), QStringLiteral("Limpiar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    // The last step takes the button away and keeps the keyboard.
    QTest::keyClick(next, Qt::Key_Space);
    QCOMPARE(steps->shown(), 3);
    QVERIFY(next->isHidden());
    QCOMPARE(focusedText(), QStringLiteral("Sellar"));
}

// Escape pops the lesson screen, runs the callback given to push, and leaves the plain widget
// below on top.
void TestLessonReader::escapeGoesBack() {
    auto* below = new QWidget;
    m_host = std::make_unique<Host>(below);
    auto* screen = new LessonScreen(m_library, lesson(QStringLiteral("l5")), course(), std::nullopt);
    bool closed = false;
    m_host->root->stack()->push(screen, [&] { closed = true; });
    m_host->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_host->window));
    QVERIFY(testkit::waitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(testkit::waitUntil([&] { return closed; }));
    QCOMPARE(m_host->root->stack()->top(), below);
}

QTEST_MAIN(TestLessonReader)
#include "tst_lesson_reader.moc"
