// A shipped lesson answered block by block the way a learner would, from the first activity to the
// checkpoint's "Terminaste" and a completion score of 1.0.
#include "testkit.h"

#include "data/models.h"
#include "lesson/lesson_run.h"
#include "main.h"
#include "render/activities/choice.h"
#include "render/activity_chrome.h"
#include "render/checkpoint_panel.h"
#include "render/games/hangman.h"
#include "screens/lesson_reader.h"
#include "screens/lesson_screen.h"

#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;

class TestLessonReaderShipped : public QObject {
    Q_OBJECT
private slots:
    void everyBlockAnsweredReachesTheEnd();
};

void TestLessonReaderShipped::everyBlockAnsweredReachesTheEnd() {
    // The store is built over the source tree's content folder; a failed load stops the test and
    // prints the loader's error.
    testkit::TempStore store(QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content"));
    auto loaded = store.load();
    QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
    auto library = loaded.value();
    // One fixed shipped lesson; the count of three graded blocks, the single game and the
    // checkpoint wording below all depend on what it holds.
    const QString slug = QStringLiteral("a1691-reunion-diaria");
    auto lesson = testkit::await(library->lesson(slug));
    QVERIFY(lesson.ok() && *lesson);
    auto course = testkit::await(library->course((*lesson)->course));
    QVERIFY(course.ok() && *course);

    QMainWindow window;
    window.resize(900, 800);
    // The screen goes inside the application widget in a real window, and the window must be
    // exposed before any block is clicked.
    auto* screen = new LessonScreen(library, **lesson, **course, std::nullopt);
    window.setCentralWidget(new CorvessaApp(&window, screen));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LessonReader* reader = screen->reader();
    // Taken before anything is answered and used again at the end, where completionScore is asked
    // about this same set.
    const QSet<int> graded = reader->document().gradedIndices();
    QCOMPARE(graded.size(), 3); // the hunt for the error (a reveal), a choice and a true-or-false

    int games = 0;
    for (int i = 0; i < reader->document().size(); ++i) {
        // The reader's item is one past the block's index, the same offset that ensureBuilt(i + 1)
        // uses elsewhere; scrolling there comes before blockView asks for the block's widget.
        reader->scrollToItem(i + 1);
        QWidget* view = reader->blockView(i);
        auto* shell = qobject_cast<ActivityShell*>(view);
        // Blocks without an ActivityShell, such as reading text, ask for no answer and are passed
        // over.
        if (!shell) continue;
        const Json& block = reader->document().block(i);
        if (auto* choice = qobject_cast<ChoiceActivity*>(shell->child())) {
            int right = 0;
            // A choice names its right row by correct_index; a true-or-false block has a boolean
            // answer that maps true to row 0 and false to row 1 (answer false gives right = 1);
            // with neither key, row 0 is clicked.
            if (block.contains("correct_index")) right = block["correct_index"].get<int>();
            if (block.contains("answer") && block["answer"].is_boolean()) right = block["answer"].get<bool>() ? 0 : 1;
            QTest::mouseClick(choice->rows()[right], Qt::LeftButton);
        } else if (auto* reveal = qobject_cast<RevealActivity*>(shell->child())) {
            // The "got it" chip appears only after the reveal, so QTRY waits for it before
            // clicking it.
            QTest::mouseClick(reveal->revealButton(), Qt::LeftButton);
            QTRY_VERIFY(reveal->gotItChip());
            QTest::mouseClick(reveal->gotItChip(), Qt::LeftButton);
        } else if (auto* hangman = qobject_cast<HangmanActivity*>(shell->child())) {
            // The keys go to the game only once it has the focus; each character is sent as its
            // own key press.
            hangman->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(hangman, QStringLiteral("hudle"));
            ++games;
        } else {
            // Any other kind of activity is neither answered nor checked for a result.
            continue;
        }
        // Each answered block must leave a result under its own index, and that result must be
        // correct; the index is printed if it is missing.
        QVERIFY2(reader->run()->results().contains(i), qPrintable(QString::number(i)));
        QVERIFY(reader->run()->results().value(i).correct);
    }
    // Exactly one hangman game is met on the way through.
    QCOMPARE(games, 1);

    // The checkpoint panel is found by type anywhere inside the reader, after every block has been
    // answered.
    auto* panel = reader->findChild<CheckpointPanel*>();
    QVERIFY(panel);
    const QStringList lines = panel->shownLines();
    QVERIFY2(lines.contains(QStringLiteral("Terminaste las 3 actividades · 3 correctas")), qPrintable(lines.join(" | ")));
    QVERIFY(lines.contains(QStringLiteral("100 % de aciertos")));
    // With all three graded blocks answered correctly, the score over that set is exactly 1.0.
    QCOMPARE(reader->run()->completionScore(graded), 1.0);
}

QTEST_MAIN(TestLessonReaderShipped)
#include "tst_lesson_reader_shipped.moc"
