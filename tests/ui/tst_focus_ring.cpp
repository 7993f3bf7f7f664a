// The focus ring is drawn by one overlay only: no widget paints a ring or a focus border of its
// own (two rings on a hangman key, a dark ring left on a tapped grid cell), and the overlay rings
// a part of a widget where the widget moves a cursor among its parts.
#include "app_theme.h"
#include "lesson/word_games.h"
#include "render/activity_chrome.h"
#include "render/activities/marking.h"
#include "render/activities/ordering.h"
#include "render/activities/study.h"
#include "render/games/hangman.h"
#include "render/games/memory.h"
#include "render/games/wordsearch.h"
#include "screens/tool_parts.h"
#include "ui/focus_ring.h"
#include "ui/keys.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

using namespace corvessa;
using namespace corvessa::activities;

Q_DECLARE_METATYPE(std::function<QWidget*()>)

class TestFocusRing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installKeyboardKit(); }
    void widgetsPaintNoRingOfTheirOwn_data();
    void widgetsPaintNoRingOfTheirOwn();
    void gridRingsItsCursorCellOnlyFromTheKeyboard();
};

void TestFocusRing::widgetsPaintNoRingOfTheirOwn_data() {
    QTest::addColumn<std::function<QWidget*()>>("make");
    const QColor accent = Palette::navy;
    QTest::newRow("hangman key") << std::function<QWidget*()>([] { return new HangmanKey(QStringLiteral("A")); });
    QTest::newRow("memory card") << std::function<QWidget*()>([accent] { return new MemoryCardButton(0, accent); });
    QTest::newRow("flashcard") << std::function<QWidget*()>([accent] { return new FlashCard(accent); });
    QTest::newRow("outline button") << std::function<QWidget*()>([accent] { return new OutlineButton(QStringLiteral("Seguir"), accent); });
    QTest::newRow("mark button") << std::function<QWidget*()>([] {
        auto* b = new MarkButton(8, 1.2);
        b->setFixedSize(120, 40);
        return b;
    });
    QTest::newRow("icon button") << std::function<QWidget*()>([accent] { return new IconButton(QStringLiteral("arrow_upward"), accent); });
    QTest::newRow("check button") << std::function<QWidget*()>([accent] { return new CheckButton(accent); });
    QTest::newRow("feedback") << std::function<QWidget*()>([] { return new Feedback(false, QStringLiteral("Revisa la base.")); });
    QTest::newRow("match drop-down") << std::function<QWidget*()>([] {
        return new MatchCombo({QStringLiteral("Llama"), QStringLiteral("Agua")});
    });
    QTest::newRow("tool chip") << std::function<QWidget*()>([] { return new ChoiceChip(QStringLiteral("Formal")); });
}

// Each widget is grabbed without focus and again with keyboard focus: the pictures are the same,
// because the ring lives on the overlay above the window, not in the widget.
void TestFocusRing::widgetsPaintNoRingOfTheirOwn() {
    QFETCH(std::function<QWidget*()>, make);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Antes"), &window);
    QWidget* subject = make();
    subject->setParent(&window);
    subject->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(before);
    column->addWidget(subject);
    window.resize(420, 260);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    before->setFocus();
    QApplication::processEvents();
    const QImage unfocused = subject->grab().toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), subject);
    QCOMPARE(FocusRing::instance().target(), subject); // the overlay does ring it
    const QImage focused = subject->grab().toImage();
    QCOMPARE(focused, unfocused);
}

void TestFocusRing::gridRingsItsCursorCellOnlyFromTheKeyboard() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Antes"), &window);
    games::WordsearchGame game({QStringLiteral("Rodillo"), QStringLiteral("Brocha")}, 3);
    auto* grid = new WordGridView(game, Palette::navy, &window);
    column->addWidget(before);
    column->addWidget(grid);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    const QRect cell = grid->cellRect(grid->cursor()).translated(grid->mapTo(&window, QPoint(0, 0)));
    const QRect ring = FocusRing::instance().ringRect();
    QVERIFY(ring.contains(cell));
    QVERIFY(ring.width() < grid->width() / 2); // the cell, not the whole grid
    // A tap marks a letter; it leaves no ring on the cell or on the grid.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0).center());
    QCOMPARE(FocusRing::instance().target(), nullptr);
    QTest::keyClick(grid, Qt::Key_Right); // the keyboard brings it back, on the new cell
    QCOMPARE(FocusRing::instance().target(), static_cast<QWidget*>(grid));
    QVERIFY(FocusRing::instance().ringRect().contains(grid->cellRect(1).translated(grid->mapTo(&window, QPoint(0, 0)))));
}

QTEST_MAIN(TestFocusRing)
#include "tst_focus_ring.moc"
