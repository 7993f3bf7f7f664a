// A notice never covers the buttons a person is about to press: it sits above any visible widget
// that asks for it, and at the bottom of the window otherwise.
#include "ui/notices.h"

#include "app_theme.h"

#include <QApplication>
#include <QtTest>

using namespace corvessa;

class TestNotices : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void TestNotices::placement_data() {
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("covered");
    QTest::newRow("bar that asks") << true << true << false;
    QTest::newRow("bar that does not ask") << false << true << true;
    QTest::newRow("hidden bar that asks") << true << false << true;
}

void TestNotices::placement() {
    QFETCH(bool, asks);
    QFETCH(bool, shown);
    QFETCH(bool, covered);
    QWidget window;
    window.resize(800, 600);
    auto* bar = new QWidget(&window);
    bar->setGeometry(0, 520, 800, 80);
    bar->setProperty("noticeAbove", asks);
    bar->setVisible(shown);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Notices::show(&window, QStringLiteral("Guardado en Documentos"));
    auto* notice = window.findChild<QWidget*>(QStringLiteral("Notice"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(window.rect().contains(notice->geometry()));
    QCOMPARE(notice->geometry().intersects(QRect(0, 520, 800, 80)), covered);
    // A resized window keeps the notice clear of the bar.
    bar->setGeometry(0, 420, 700, 80);
    window.resize(700, 500);
    QTRY_COMPARE(notice->geometry().intersects(bar->geometry()), covered);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppTheme::build(app);
    TestNotices t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_notices.moc"
