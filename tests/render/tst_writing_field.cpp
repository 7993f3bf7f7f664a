// The writing field of the study cards is exactly as many lines high as its text needs, between
// its minimum and maximum, and scrolls only beyond the maximum.
#include "app_theme.h"
#include "render/writing_field.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace corvessa;

class TestWritingField : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::build(*qApp); }
    void heightFollowsLines_data();
    void heightFollowsLines();
};

void TestWritingField::heightFollowsLines_data() {
    QTest::addColumn<int>("textLines");
    QTest::addColumn<int>("shown");
    QTest::newRow("empty") << 0 << 3;
    QTest::newRow("one line") << 1 << 3;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("four") << 4 << 4;
    QTest::newRow("eight") << 8 << 8;
    QTest::newRow("twelve") << 12 << 8;
}

void TestWritingField::heightFollowsLines() {
    QFETCH(int, textLines);
    QFETCH(int, shown);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* field = new WritingField(QStringLiteral("Escribe aquí"), 3, 8, &host);
    layout->addWidget(field);
    host.resize(420, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QStringList lines;
    for (int i = 0; i < textLines; ++i) lines << QStringLiteral("línea %1").arg(i + 1);
    field->setPlainText(lines.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();

    // The text area holds exactly `shown` lines: not one less (it would scroll), not one more.
    const int text = field->viewport()->height() - int(2 * field->document()->documentMargin());
    const int line = field->lineHeight();
    QVERIFY2(text >= shown * line && text < shown * line + line / 2,
             qPrintable(QStringLiteral("%1 px of text area for %2 lines of %3 px").arg(text).arg(shown).arg(line)));
    QCOMPARE(field->verticalScrollBar()->maximum() > 0, textLines > 8);
}

QTEST_MAIN(TestWritingField)
#include "tst_writing_field.moc"
