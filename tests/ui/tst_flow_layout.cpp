// The wrapping row layout behind chips, words and sentences with gaps.
#include "ui/flow_layout.h"
#include "render/activity_chrome.h"

#include <QtTest>

using namespace corvessa;
using namespace corvessa::activities;

namespace {

// Fixed sizes make each item's hint exact, so the line arithmetic in the tests below comes out to
// the pixel.
QWidget* fixed(QWidget* parent, int w, int h) {
    auto* box = new QWidget(parent);
    box->setFixedSize(w, h);
    return box;
}

} // namespace

class TestFlowLayout : public QObject {
    Q_OBJECT
private slots:
    void wrapsWhenTheNextItemDoesNotFit();
    void centresItemsOnTheirLine();
    void longTextTakesTheFullWidthAndWraps();
};

// The placed geometry shows the gaps: b starts at 100 + 10 = 110 and c at 20 + 8 = 28, so 10 is
// the gap within a line and 8 the gap between lines.
void TestFlowLayout::wrapsWhenTheNextItemDoesNotFit() {
    FlowBox box(10, 8);
    QWidget* a = fixed(&box, 100, 20);
    QWidget* b = fixed(&box, 100, 20);
    QWidget* c = fixed(&box, 100, 20);
    for (QWidget* w : {a, b, c}) box.flow()->addWidget(w);
    QCOMPARE(box.heightForWidth(320), 20); // 100 + 10 + 100 + 10 + 100 fits
    QCOMPARE(box.heightForWidth(315), 48); // the third goes to a second line
    box.resize(315, 48);
    box.flow()->activate();
    QCOMPARE(a->geometry(), QRect(0, 0, 100, 20));
    QCOMPARE(b->geometry(), QRect(110, 0, 100, 20));
    QCOMPARE(c->geometry(), QRect(0, 28, 100, 20));
    // Each item is wider than 50, yet each still takes its own line, giving 3 × 20 + 2 × 8 = 76.
    QCOMPARE(box.heightForWidth(50), 20 * 3 + 8 * 2); // one per line, never dropped
}

// A line is as tall as its tallest item (40), and the shorter one is offset by (40 − 20) / 2 = 10.
void TestFlowLayout::centresItemsOnTheirLine() {
    FlowBox box(6, 8);
    box.flow()->setCentreLines(true);
    QWidget* tall = fixed(&box, 60, 40);
    QWidget* small = fixed(&box, 60, 20);
    box.flow()->addWidget(tall);
    box.flow()->addWidget(small);
    box.resize(300, box.heightForWidth(300));
    box.flow()->activate();
    QCOMPARE(box.height(), 40);
    QCOMPARE(small->geometry().top(), 10);
    QCOMPARE(tall->geometry().top(), 0);
}

void TestFlowLayout::longTextTakesTheFullWidthAndWraps() {
    FlowBox box(6, 8);
    // Replacing each of 40 'x' characters with "palabra " builds one long text whose single-line
    // width is more than 300.
    auto* text = new WrapText(QString(40, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("palabra ")),
                              corvessa::TextStyles::font(15), Qt::black, &box);
    box.flow()->addWidget(text);
    QVERIFY(text->sizeHint().width() > 300);
    box.resize(300, box.heightForWidth(300));
    box.flow()->activate();
    QCOMPARE(text->width(), 300);
    QCOMPARE(text->height(), text->heightForWidth(300));
    // heightForWidth at a huge width is the height of one line, so the text must wrap to more than
    // three lines at 300.
    QVERIFY(text->height() > 3 * text->heightForWidth(100000));
}

QTEST_MAIN(TestFlowLayout)
#include "tst_flow_layout.moc"
