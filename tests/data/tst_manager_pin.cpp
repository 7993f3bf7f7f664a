// The manager's PIN: what is stored, what is accepted, and the wait after five wrong tries.
#include "data/manager_pin.h"

#include <QtTest>

using namespace corvessa;

class TestManagerPin : public QObject {
    Q_OBJECT
private slots:
    void pinRules_data();
    void pinRules();
    void storedValueIsASaltedHash();
    void waitAfterFiveWrongTries();
};

void TestManagerPin::pinRules_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("valid");
    // The accepted PINs are 4 to 8 characters, all ASCII digits. The rows on either side of each
    // limit pin down both ends.
    QTest::newRow("four digits") << "0420" << true;
    QTest::newRow("eight digits") << "12345678" << true;
    QTest::newRow("three digits") << "123" << false;
    QTest::newRow("nine digits") << "123456789" << false;
    QTest::newRow("a letter") << "12a4" << false;
    QTest::newRow("a space") << "12 34" << false;
    // Digits from another script count as digits in Unicode but are still refused.
    QTest::newRow("other digits than 0-9") << QString::fromUtf8("١٢٣٤") << false;
    QTest::newRow("empty") << "" << false;
}

void TestManagerPin::pinRules() {
    QFETCH(QString, pin);
    QFETCH(bool, valid);
    // An empty problem text means the PIN is accepted.
    QCOMPARE(pinProblem(pin).isEmpty(), valid);
}

void TestManagerPin::storedValueIsASaltedHash() {
    const QString a = hashPin(QStringLiteral("2468"));
    // Hashing the same PIN twice gives different strings, so each hash carries its own random
    // salt.
    const QString b = hashPin(QStringLiteral("2468")); // the same PIN on another installation
    QVERIFY(!a.contains(QStringLiteral("2468")));
    // The stored form is an Argon2id encoded string, which holds its salt and parameters. That
    // lets each hash be checked on its own, without knowing how it was made.
    QVERIFY(a.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(a != b);
    QVERIFY(pinMatches(QStringLiteral("2468"), a));
    QVERIFY(pinMatches(QStringLiteral("2468"), b));
    QVERIFY(!pinMatches(QStringLiteral("2469"), a));
    QVERIFY(!pinMatches(QStringLiteral("24680"), a));
    // An empty stored value never matches.
    QVERIFY(!pinMatches(QStringLiteral("2468"), QString()));
    QVERIFY(!pinMatches(QStringLiteral("2468"), QStringLiteral("2468"))); // a stored PIN in clear is never accepted
}

void TestManagerPin::waitAfterFiveWrongTries() {
    std::int64_t now = 1000;
    // The gate reads the time through this callback. The callback captures now by reference, so
    // the test can move the clock without waiting.
    PinGate gate([&now] { return now; });
    const QString stored = hashPin(QStringLiteral("1357"));
    QCOMPARE(gate.attempt(QStringLiteral("1357"), stored), PinGate::Outcome::Accepted);
    for (int i = 0; i < 4; ++i) QCOMPARE(gate.attempt(QStringLiteral("0000"), stored), PinGate::Outcome::Refused);
    // Four refusals in a row start no wait.
    QCOMPARE(gate.waitLeftMs(), 0);
    QCOMPARE(gate.attempt(QStringLiteral("0000"), stored), PinGate::Outcome::Refused); // the fifth
    // The fifth refusal starts a wait of the full kWaitMs, counted from that moment.
    QCOMPARE(gate.waitLeftMs(), PinGate::kWaitMs);
    // While the wait runs, even the right PIN is not looked at.
    now += 29999;
    // 29999 ms after the fifth refusal, 1 ms is left. That holds only if kWaitMs is 30000.
    QCOMPARE(gate.attempt(QStringLiteral("1357"), stored), PinGate::Outcome::MustWait);
    QCOMPARE(gate.waitLeftMs(), 1);
    now += 1;
    // Once the wait has run out, the right PIN is accepted again.
    QCOMPARE(gate.attempt(QStringLiteral("1357"), stored), PinGate::Outcome::Accepted);
    // A success starts the count again.
    for (int i = 0; i < 4; ++i) gate.attempt(QStringLiteral("0000"), stored);
    QCOMPARE(gate.attempt(QStringLiteral("1357"), stored), PinGate::Outcome::Accepted);
    // A success before the fifth wrong try clears the count, so this refusal is only the first of
    // a new run and starts no wait.
    QCOMPARE(gate.attempt(QStringLiteral("0000"), stored), PinGate::Outcome::Refused);
    QCOMPARE(gate.waitLeftMs(), 0);
}

QTEST_GUILESS_MAIN(TestManagerPin)
#include "tst_manager_pin.moc"
