// The bootstrap screen when the package or the database is in trouble: long failures are cut
// before they reach a label, and a damaged database is set aside with a panel that says so.
#include "testkit.h"

#include "screens/bootstrap_screen.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace corvessa;
using testkit::Json;

class TestBootstrapTrouble : public QObject {
    Q_OBJECT
private slots:
    void hugeFailureIsCut();
    void damagedDatabaseIsSetAsideAndSaid();
};

void TestBootstrapTrouble::hugeFailureIsCut() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    // A 1 MB unterminated string: the parser's own message would quote all of it.
    pkg.writeFile(QStringLiteral("content.jsonl"), "{\"id\": 1, \"slug\": \"" + QByteArray(1 << 20, 'a'));
    testkit::TempStore store(pkg.dir());
    BootstrapScreen boot(nullptr, true);
    boot.resize(1000, 700);
    boot.show();
    QVERIFY(testkit::waitUntil([&] { return boot.state() == BootstrapScreen::State::Failed; }));
    QVERIFY2(boot.errorText().startsWith(QStringLiteral("content.jsonl, línea 1: no es JSON válido")), qPrintable(boot.errorText()));
    QVERIFY(boot.errorText().size() <= BootstrapScreen::maxShownChars + 1);

    boot.showFailure(QString(5'000'000, QLatin1Char('x')), QString(5'000'000, QLatin1Char('y')));
    QCOMPARE(boot.errorText().size(), BootstrapScreen::maxShownChars + 1);
    QVERIFY(boot.errorText().endsWith(QStringLiteral("…")));
    QVERIFY(boot.detailText().size() <= BootstrapScreen::maxShownChars);
}

void TestBootstrapTrouble::damagedDatabaseIsSetAsideAndSaid() {
    testkit::TempPackage pkg;
    pkg.writeManifest(testkit::smallManifest());
    pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1)});
    testkit::TempStore store(pkg.dir());
    QFile file(store.dbPath());
    QVERIFY(QDir().mkpath(QFileInfo(store.dbPath()).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '#'));
    file.close();

    BootstrapScreen boot(nullptr, true);
    QSignalSpy ready(&boot, &BootstrapScreen::ready);
    QVERIFY(testkit::waitUntil([&] { return boot.state() == BootstrapScreen::State::Recovered; }));
    QVERIFY(boot.recoveredText().contains(QStringLiteral("dañada")));
    QVERIFY(boot.recoveredText().contains(QStringLiteral("corvessa-dañada-")));
    QCOMPARE(ready.count(), 0); // the user reads the panel first
    auto* proceed = boot.findChild<QPushButton*>(QStringLiteral("ContinueButton"));
    QVERIFY(proceed);
    proceed->click();
    QCOMPARE(ready.count(), 1);
    QCOMPARE(boot.state(), BootstrapScreen::State::Done);
}

QTEST_MAIN(TestBootstrapTrouble)
#include "tst_bootstrap_screen_trouble.moc"
