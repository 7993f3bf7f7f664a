// Link and video cards hand only web addresses to the browser; anything else becomes a notice.
#include "render/block_box.h"
#include "render/static_block.h"
#include "ui/notices.h"

#include <QDesktopServices>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace corvessa;

namespace {

const BlockColors kColors{QColor(0x24, 0x70, 0x5C), QColor(0xE3, 0xF0, 0xEC)};
// Every scheme of the table has a handler here, so an address that slipped through would be seen.
const QStringList kSchemes{"http", "https", "file", "javascript", "smb", "httpx", "ms-settings", "data"};

// Records each URL that QDesktopServices routes to it; init() registers its slot by the name
// "open".
class UrlSink : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

} // namespace

class TestLinkCards : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void schemes_data();
    void schemes();

private:
    // A member, so the handlers registered in init() point at one sink for the whole data row.
    UrlSink m_sink;
};

// Runs before every row: empties the record and routes each scheme in kSchemes to the sink.
void TestLinkCards::init() {
    m_sink.opened.clear();
    for (const QString& s : kSchemes) QDesktopServices::setUrlHandler(s, &m_sink, "open");
}

// Runs after every row and removes each handler that init() registered.
void TestLinkCards::cleanup() {
    for (const QString& s : kSchemes) QDesktopServices::unsetUrlHandler(s);
}

void TestLinkCards::schemes_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("opened"); // empty: refused with a notice
    QTest::newRow("link https") << R"j({"type": "link", "url": "https://example.org/guia"})j" << "https://example.org/guia";
    QTest::newRow("link http") << R"j({"type": "link", "url": "http://example.org/"})j" << "http://example.org/";
    QTest::newRow("link file") << R"j({"type": "link", "url": "file:///etc/passwd"})j" << "";
    QTest::newRow("link javascript") << R"j({"type": "link", "url": "javascript:alert(1)"})j" << "";
    QTest::newRow("link smb") << R"j({"type": "link", "url": "smb://servidor/recurso"})j" << "";
    QTest::newRow("link custom handler") << R"j({"type": "link", "url": "ms-settings:privacy"})j" << "";
    QTest::newRow("video https") << R"j({"type": "embed", "src": "https://example.org/v.mp4"})j" << "https://example.org/v.mp4";
    QTest::newRow("video look-alike scheme") << R"j({"type": "embed", "src": "httpx://example.org/v"})j" << "";
}

// Builds the card in a shown window and taps it; either exactly one expected address reaches the
// sink with no notice, or nothing reaches it and the card shows a notice beginning "No se puede
// abrir «".
void TestLinkCards::schemes() {
    QFETCH(QString, block);
    QFETCH(QString, opened);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* card = StaticBlock::create(Json::parse(block.toStdString()), kColors, {}, &window);
    QVERIFY(card);
    layout->addWidget(card);
    window.resize(600, 400);
    window.show();
    auto* box = qobject_cast<BlockBox*>(card);
    // Link and embed blocks alike must come out as a tappable BlockBox.
    QVERIFY(box && box->isTappable());
    box->tap();
    if (opened.isEmpty()) {
        QVERIFY(m_sink.opened.isEmpty());
        QVERIFY2(Notices::current(card).startsWith(QStringLiteral("No se puede abrir «")), qPrintable(Notices::current(card)));
    } else {
        QCOMPARE(m_sink.opened, QStringList{opened});
        QVERIFY(Notices::current(card).isEmpty());
    }
}

QTEST_MAIN(TestLinkCards)
#include "tst_link_cards.moc"
