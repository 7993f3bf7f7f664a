// The shared pieces of every activity: labels, result boxes, the check button and the chips.
#include "render/activity_chrome.h"
#include "render/md_text.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;

class TestActivitiesChrome : public QObject {
    Q_OBJECT
private slots:
    void labels();
    void feedbackTitles_data();
    void feedbackTitles();
    void feedbackLite();
    void checkButtonWithoutActionCannotBePressed();
    void selfChipLooks();
};

// The Label upper-cases the text it is given, including accented letters, so "Predicción" is shown
// as "PREDICCIÓN" in the accent colour at ExtraBold weight.
void TestActivitiesChrome::labels() {
    const QColor accent(0x40, 0x52, 0x96);
    Label label(QStringLiteral("Predicción"), accent);
    QCOMPARE(label.text(), QStringLiteral("PREDICCIÓN"));
    QCOMPARE(label.colour(), accent);
    QCOMPARE(label.font().weight(), QFont::ExtraBold);
    // labelWordsearch returns a new Label that the test takes over with a unique_ptr. An empty
    // name falls back to "SOPA DE LETRAS", while a given name is upper-cased the same way as
    // Label.
    std::unique_ptr<Label> games(labelWordsearch({}, accent));
    QCOMPARE(games->text(), QStringLiteral("SOPA DE LETRAS"));
    std::unique_ptr<Label> named(labelWordsearch(QStringLiteral("Memoria"), accent));
    QCOMPARE(named->text(), QStringLiteral("MEMORIA"));
}

// Each row gives a verdict, an optional markdown explanation and an optional message. The third
// row shows that a non-empty message replaces the verdict title even when the answer is wrong.
void TestActivitiesChrome::feedbackTitles_data() {
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("right") << true << QString() << QString() << QStringLiteral("¡Correcto!");
    QTest::newRow("wrong") << false << QStringLiteral("Mira la **base**.") << QString() << QStringLiteral("Todavía no");
    QTest::newRow("message wins") << false << QString() << QStringLiteral("2 de 3 parejas") << QStringLiteral("2 de 3 parejas");
}

// For each row the test checks the title and the fill, which is the verdict colour at 0.07 alpha.
// It also checks that an explanation becomes exactly one MdText, with the markdown stripped
// ("**base**" gives "base") and drawn in ink.
void TestActivitiesChrome::feedbackTitles() {
    QFETCH(bool, correct);
    QFETCH(QString, explanation);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Feedback feedback(correct, explanation, message);
    QCOMPARE(feedback.title(), title);
    QCOMPARE(feedback.fill(), withAlpha(correct ? Palette::green : Palette::red, 0.07));
    const auto views = feedback.findChildren<MdText*>();
    if (explanation.isEmpty()) {
        QVERIFY(views.isEmpty()); // the title alone
    } else {
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.first()->plainText(), QStringLiteral("Mira la base."));
        QCOMPARE(views.first()->style().color, Palette::ink);
    }
}

// FeedbackLite uses the same 0.07 tint as Feedback, but it shows its text as a single MdText with
// no WrapText title above it.
void TestActivitiesChrome::feedbackLite() {
    FeedbackLite win(true, QStringLiteral("¡Palabra descubierta!"));
    QCOMPARE(win.fill(), withAlpha(Palette::green, 0.07));
    QVERIFY(win.findChildren<WrapText*>().isEmpty()); // no title, only the text
    QCOMPARE(win.findChild<MdText*>()->plainText(), QStringLiteral("¡Palabra descubierta!"));
    FeedbackLite lose(false, QStringLiteral("La palabra era «LATEX»."));
    QCOMPARE(lose.fill(), withAlpha(Palette::red, 0.07));
}

// The host must be shown and exposed before the events and grabs, so that clicks reach a mapped
// widget and grab() paints the real state. The pixel at x 6, halfway down, is read as the button's
// drawn colour.
void TestActivitiesChrome::checkButtonWithoutActionCannotBePressed() {
    QWidget host;
    auto* button = new CheckButton(Qt::darkBlue, &host);
    QCOMPARE(button->text(), QStringLiteral("Comprobar"));
    button->setEnabled(false);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Neither a mouse click nor Return may emit clicked while the button is disabled.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks.count(), 0);
    // Drawn in hairline while it cannot be pressed, in the accent colour once it can.
    const QImage off = button->grab().toImage();
    QCOMPARE(off.pixelColor(6, button->height() / 2), Palette::hairline);
    button->setEnabled(true);
    const QImage on = button->grab().toImage();
    QCOMPARE(on.pixelColor(6, button->height() / 2), QColor(Qt::darkBlue));
    // Once it is enabled, a single click counts exactly once.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

// The look's target is compared rather than the colour currently shown, so any transition between
// looks does not affect the result. Unselected, the chip is hairline with grey text; selected, it
// uses the given colour with a 0.09 fill.
void TestActivitiesChrome::selfChipLooks() {
    SelfChip chip(QStringLiteral("Lo acerté"), QStringLiteral("check"), Palette::green);
    QCOMPARE(chip.look().target().border, Palette::hairline);
    QCOMPARE(chip.look().target().fore, Palette::secondaryGrey);
    chip.setSelected(true);
    QVERIFY(chip.isChecked());
    QCOMPARE(chip.look().target().border, Palette::green);
    QCOMPARE(chip.look().target().fill, withAlpha(Palette::green, 0.09));
    QCOMPARE(chip.look().target().fore, Palette::green);
    // A tap does not flip it by itself: the activity decides what is selected.
    chip.click();
    QVERIFY(chip.isSelected());
    QVERIFY(chip.isChecked());
}

QTEST_MAIN(TestActivitiesChrome)
#include "tst_activities_chrome.moc"
