// Which addresses of link and video blocks are handed to the browser.
#include "lesson/web_address.h"

#include <QtTest>

using namespace corvessa;

class TestWebAddress : public QObject {
    Q_OBJECT
private slots:
    void onlyWebPagesOpen_data();
    void onlyWebPagesOpen();
    void refusalQuotesShort();
};

// Each row pairs an address with whether isWebAddress should accept it: the accepted rows are http
// and https addresses with a host, in any letter case and with or without a user or port; every
// other scheme, share path, relative path, malformed address, padded string and the empty string
// is expected to be refused.
void TestWebAddress::onlyWebPagesOpen_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://example.org/guia?x=1#a" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://example.org/" << true;
    QTest::newRow("with port and user") << "https://ana@example.org:8443/x" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("smb share") << "smb://servidor/recurso" << false;
    QTest::newRow("windows share") << "\\\\servidor\\recurso" << false;
    QTest::newRow("custom handler") << "ms-settings:privacy" << false;
    QTest::newRow("look-alike scheme") << "httpx://example.org" << false;
    QTest::newRow("mailto") << "mailto:a@example.org" << false;
    QTest::newRow("data") << "data:text/html,<script>x</script>" << false;
    QTest::newRow("no host") << "https:///ruta" << false;
    QTest::newRow("relative") << "/ruta/pagina" << false;
    QTest::newRow("malformed") << "http://mal formado/x" << false;
    // Surrounding blanks are not trimmed: the padded address is expected to be refused even though
    // the same address without the blanks would pass.
    QTest::newRow("blank around") << " https://example.org " << false;
    QTest::newRow("empty") << "" << false;
}

void TestWebAddress::onlyWebPagesOpen() {
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QCOMPARE(isWebAddress(address), opens);
}

void TestWebAddress::refusalQuotesShort() {
    // 5000 letters after the scheme make the refused address far longer than the message may be.
    const QString text = addressRefusedText(QStringLiteral("file:///") + QString(5000, QLatin1Char('a')));
    // The quote must start with the address's own beginning and end in an ellipsis before the
    // closing guillemet, and the whole text must stay under 160 characters.
    QVERIFY(text.startsWith(QStringLiteral("No se puede abrir «file:///aaa")));
    QVERIFY(text.contains(QStringLiteral("…»")));
    QVERIFY(text.size() < 160);
}

QTEST_GUILESS_MAIN(TestWebAddress)
#include "tst_web_address.moc"
