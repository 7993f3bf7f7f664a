// The window comes back with the size, place and maximised state it was closed with; a garbled
// entry changes nothing.
#include "ui/window_memory.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace corvessa;

// Each test keeps its entries in an ini file inside its own temporary directory, so no test reads
// what another one stored.
class TestWindowMemory : public QObject {
    Q_OBJECT
private slots:
    void sizeAndPlaceComeBack();
    void maximisedComesBack();
    void garbledEntryIsIgnored();
};

void TestWindowMemory::sizeAndPlaceComeBack() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
    {
        QWidget first;
        first.setGeometry(40, 50, 900, 700);
        rememberWindow(first, settings);
        QCOMPARE(first.size(), QSize(900, 700)); // nothing kept yet: as placed
        first.show();
        // The geometry set after show is the one the second window must get back, so what counts
        // is the state at close, not at the first rememberWindow call.
        first.setGeometry(60, 70, 1000, 640);
        first.close();
    }
    QWidget second;
    // This 400×300 at the origin must be replaced by the stored 1000×640 at 60,70.
    second.setGeometry(0, 0, 400, 300);
    rememberWindow(second, settings);
    QCOMPARE(second.size(), QSize(1000, 640));
    QCOMPARE(second.geometry().topLeft(), QPoint(60, 70));
}

void TestWindowMemory::maximisedComesBack() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
    {
        QWidget first;
        first.resize(800, 600);
        rememberWindow(first, settings);
        first.showMaximized();
        first.close();
    }
    QWidget second;
    second.resize(500, 400);
    // The second window starts at 500×400 and still has to open maximised; the check runs only
    // after show.
    rememberWindow(second, settings);
    second.show();
    QVERIFY(second.isMaximized());
}

void TestWindowMemory::garbledEntryIsIgnored() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
    // Bytes that are no saved geometry; the window must keep exactly the rectangle set on the next
    // lines.
    settings.setValue(QStringLiteral("ventana/geometria"), QByteArray("no es una geometría"));
    QWidget w;
    w.setGeometry(30, 30, 700, 500);
    rememberWindow(w, settings);
    QCOMPARE(w.geometry(), QRect(30, 30, 700, 500));
}

QTEST_MAIN(TestWindowMemory)
#include "tst_window_memory.moc"
