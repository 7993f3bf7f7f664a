// The activity factory the reader calls: a framed activity, nothing, or a throw for a broken block.
#include "activity_host.h"

#include "lesson/activity_input.h"
#include "render/activities/choice.h"
#include "render/activities/highlight_reading.h"
#include "render/activities/ordering.h"
#include "render/activities/text_entry.h"

#include <QtTest>

using namespace corvessa;
using testkit::ActivityHost;

class TestActivitiesBlock : public QObject {
    Q_OBJECT
private slots:
    void builds_data();
    void builds();
    void wrongKindsThrowBeforeAnyWidget();
    void shellFramesTheActivity();
};

// Each row gives a block and the class expected inside the frame, with the namespace as metaObject
// reports it. Two options are the least that draws a choice. A sequence without correct_order and
// a highlight without an answer become their reading forms instead of graded activities.
void TestActivitiesBlock::builds_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("className"); // empty: nothing drawn
    QTest::newRow("mcq") << QByteArray(R"({"type":"mcq","options":["a","b"]})") << QStringLiteral("corvessa::ChoiceActivity");
    QTest::newRow("reveal") << QByteArray(R"({"type":"prediction","answer":"x"})") << QStringLiteral("corvessa::RevealActivity");
    QTest::newRow("fill") << QByteArray(R"({"type":"fill_blank","answer":"x"})") << QStringLiteral("corvessa::FillBlankActivity");
    QTest::newRow("numeric") << QByteArray(R"({"type":"numeric_answer"})") << QStringLiteral("corvessa::NumericActivity");
    QTest::newRow("sort") << QByteArray(R"({"type":"sort","categories":["X"]})") << QStringLiteral("corvessa::SortActivity");
    QTest::newRow("match") << QByteArray(R"({"type":"match","pairs":{"a":"1","b":"2"}})") << QStringLiteral("corvessa::MatchActivity");
    QTest::newRow("sequence") << QByteArray(R"({"type":"sequence","items":["a","b"],"correct_order":["a","b"]})")
                              << QStringLiteral("corvessa::SequenceActivity");
    QTest::newRow("sequence reading") << QByteArray(R"({"type":"sequence","items":["a","b"]})")
                                      << QStringLiteral("corvessa::SequenceReading");
    QTest::newRow("highlight reading") << QByteArray(R"({"type":"text_highlight","text":"a b"})")
                                       << QStringLiteral("corvessa::HighlightReading");
    // One option, an unknown type and a checkpoint all make create return nullptr.
    QTest::newRow("too few options") << QByteArray(R"({"type":"mcq","options":["a"]})") << QString();
    QTest::newRow("unknown") << QByteArray(R"({"type":"quiz"})") << QString();
    QTest::newRow("checkpoint") << QByteArray(R"({"type":"checkpoint"})") << QString();
}

// Uses block index 4 and another area's colours, so the result does not depend on the host's
// defaults.
void TestActivitiesBlock::builds() {
    QFETCH(QByteArray, block);
    QFETCH(QString, className);
    ActivityHost host;
    const auto& style = AreaStyle::of(QStringLiteral("a1680"));
    QWidget* w = ActivityBlock::create(Json::parse(block.constData()), 4, &host.run, style.main, style.light, &host.window);
    if (className.isEmpty()) {
        QVERIFY(!w);
        // When nothing is drawn, no half-built child may be left under the window either.
        QVERIFY(host.window.findChildren<QWidget*>().isEmpty());
        return;
    }
    auto* shell = qobject_cast<ActivityShell*>(w);
    QVERIFY(shell);
    QCOMPARE(shell->parentWidget(), &host.window);
    QCOMPARE(QString::fromLatin1(shell->child()->metaObject()->className()), className);
    // The accent colour reaches the label.
    QCOMPARE(shell->findChild<activities::Label*>()->colour(), style.main);
}

// Each block holds a key of the wrong JSON kind: a string for options, an object for items, and a
// string for left_items. Each must throw ActivityKeyError, and after all three the window must
// still have no children.
void TestActivitiesBlock::wrongKindsThrowBeforeAnyWidget() {
    ActivityHost host;
    for (const char* block : {R"({"type":"mcq","options":"a"})", R"({"type":"sort","items":{"a":1}})",
                              R"({"type":"match","left_items":"a","right_items":["b"]})"}) {
        QVERIFY_THROWS_EXCEPTION(ActivityKeyError, ActivityBlock::create(Json::parse(block), 0, &host.run, Qt::red,
                                                                         Qt::blue, &host.window));
    }
    QVERIFY(host.window.findChildren<QWidget*>().isEmpty());
}

// The frame's margins are left 18, top 16, right 18, bottom 18, so the activity sits at (18, 16)
// inside it.
void TestActivitiesBlock::shellFramesTheActivity() {
    ActivityHost host;
    auto* choice = host.make<ChoiceActivity>(R"({"type":"mcq","options":["a","b"]})");
    QVERIFY(choice);
    auto* shell = qobject_cast<ActivityShell*>(choice->parentWidget());
    QVERIFY(shell);
    const QMargins m = shell->layout()->contentsMargins();
    QCOMPARE(m, QMargins(18, 16, 18, 18));
    QCOMPARE(choice->geometry().left(), 18);
    QCOMPARE(choice->geometry().top(), 16);
}

QTEST_MAIN(TestActivitiesBlock)
#include "tst_activities_block.moc"
