// The visual blocks, figures and function graphs as a reader sees them: bars, fallbacks, the
// placeholder of a missing picture, items of a visual explanation, and a graph that draws once.
#include "testkit.h"

#include "render/chart_view.h"
#include "render/figure_block.h"
#include "render/formula_view.h"
#include "render/graph_block.h"
#include "render/md_text.h"
#include "render/static_block.h"
#include "render/visual_items_view.h"
#include "ui/fitted_picture.h"

#include <QAccessible>
#include <QLayout>
#include <QPainter>
#include <QtTest>
#include <memory>

using namespace corvessa;

namespace {

// Tests the visual block kinds that StaticBlock::create builds from JSON: charts, mind maps,
// formulas, visual explanation items, pictures and function graphs. It checks their geometry, the
// pixel colours of rendered images, and their accessible descriptions, along with when a block
// falls back, yields nothing or throws. initTestCase copies a fixture package once and makes it
// the content directory, so picture sources resolve against it. Several tests paint widgets or
// GraphPainter objects into QImage and sample pixels, so they depend on exact layout numbers such
// as track heights, gaps and margins.
const BlockColors kColors{QColor(0x24, 0x70, 0x5C), QColor(0xE3, 0xF0, 0xEC)};

// The credit callback is passed through to the figure blocks; the default is empty.
std::unique_ptr<QWidget> draw(const std::string& json, const CreditFor& creditFor = {}) {
    return std::unique_ptr<QWidget>(StaticBlock::create(Json::parse(json), kColors, creditFor, nullptr));
}

// The visible texts inside w, top to bottom as the layout placed them.
QStringList textsInOrder(QWidget* w) {
    // Lays the widget out at width 700, using 600 when it reports no height for width. It then
    // shows it and processes events so that mapTo gives placed positions.
    w->resize(700, w->heightForWidth(700) > 0 ? w->heightForWidth(700) : 600);
    w->show();
    QCoreApplication::processEvents();
    QList<TextView*> views = w->findChildren<TextView*>();
    // The stable sort keeps findChildren order among views that sit at the same height.
    std::stable_sort(views.begin(), views.end(),
                     [w](TextView* a, TextView* b) { return a->mapTo(w, QPoint()).y() < b->mapTo(w, QPoint()).y(); });
    QStringList out;
    for (TextView* t : views)
        if (t->isVisibleTo(w)) out << t->plainText();
    return out;
}

} // namespace

class TestVisualBlocks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void chartBars();
    void chartFallbackAndErrors_data();
    void chartFallbackAndErrors();
    void emptyDrawingsTakeNoSpace_data();
    void emptyDrawingsTakeNoSpace();
    void mindMapWithoutCentre();
    void formulaNestedRowSitsAboveTheRule();
    void visualShapeCounts_data();
    void visualShapeCounts();
    void visualTextKinds_data();
    void visualTextKinds();
    void missingPictureShowsPlaceholderThenCaptionAndCredit_data();
    void missingPictureShowsPlaceholderThenCaptionAndCredit();
    void blockWithoutSourceShowsOnlyTheSentence();
    void existingPictureIsDrawnFittedWithAltAsDescription();
    void graphDrawsOnceAndOnlyAgainWhenItChanges();
    void graphAxesFollowTheRanges();
    void graphWithoutUsableCurvesTakesNoSpace();

private:
    // Holds the copied fixture for the whole run, keeping the directory that Assets points at in
    // existence.
    testkit::TempPackage m_package;
};

// Runs once before all tests.
void TestVisualBlocks::initTestCase() {
    m_package.copyFrom(testkit::fixture(QStringLiteral("broken-pictures")));
    Assets::setContentDir(m_package.dir());
}

// Four labels but three values give three rows. The largest magnitude, 10, fills its track; -5
// takes half the width anchored at the right, and 2.5 takes a quarter from the left. The labels
// are not TextViews, so only the title and source appear in the text list.
void TestVisualBlocks::chartBars() {
    auto w = draw(R"({"type": "chart", "title": "Ventas", "labels": ["Lunes", "Martes", "Miércoles", "Jueves"],
        "series": [{"values": [10, -5, 2.5]}], "source": "Caja"})");
    auto* view = w->findChild<ChartView*>();
    QVERIFY(view);
    view->resize(400, view->sizeHint().height());
    QCOMPARE(int(view->rows().size()), 3);
    const QRectF track = view->trackRect(0);
    QCOMPARE(view->barRect(0), track);
    const QRectF half = view->barRect(1);
    QCOMPARE(half.width(), view->trackRect(1).width() / 2);
    QCOMPARE(half.right(), view->trackRect(1).right()); // negative bars start at the right
    QCOMPARE(view->barRect(2).width(), view->trackRect(2).width() / 4);
    QCOMPARE(view->barRect(2).left(), view->trackRect(2).left());
    QCOMPARE(track.height(), 20.0);
    QCOMPARE(view->accessibleDescription(), QStringLiteral("Lunes: 10; Martes: -5; Miércoles: 2.5"));
    QCOMPARE(textsInOrder(w.get()), (QStringList{"Ventas", "Caja"}));

    // In the rendered image, positive bars use the main colour, the negative bar uses
    // Palette::amber, and the unfilled track shows the light colour.
    QImage shot(view->size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    view->render(&shot);
    const QPoint amber = view->barRect(1).center().toPoint();
    QCOMPARE(shot.pixelColor(amber), Palette::amber);
    QCOMPARE(shot.pixelColor(view->barRect(0).center().toPoint()), kColors.main);
    const QPointF emptyPart(view->trackRect(2).right() - 10, view->trackRect(2).center().y());
    QCOMPARE(shot.pixelColor(emptyPart.toPoint()), kColors.light);

    // A label longer than 40 % of the chart wraps onto a second line instead of being cut, so two
    // labels that start alike stay apart; a screen reader hears each row whole.
    auto wide = draw(R"({"type": "chart", "labels": ["Látex interior bajo olor", "Látex interior común"],
        "series": [{"values": [3, 4]}]})");
    auto* two = wide->findChild<ChartView*>();
    QVERIFY(two);
    two->resize(300, two->heightForWidth(300));
    // At width 300 the label column is 120, which is 40 % of 300. The first label wraps onto two
    // lines, and joined again it gives back the whole text.
    QCOMPARE(two->labelColumn(), 120);
    QCOMPARE(two->labelLines(0).size(), 2);
    QCOMPARE(two->labelLines(0).join(QLatin1Char(' ')), QStringLiteral("Látex interior bajo olor"));
    QCOMPARE(two->labelLines(1).join(QLatin1Char(' ')), QStringLiteral("Látex interior común"));
    QVERIFY(two->heightForWidth(300) > two->heightForWidth(2000)); // a second line makes its row taller
    // The label column stops growing at the width of the longest label. Each row is an accessible
    // child named "label: value".
    QCOMPARE(two->labelColumnFor(2000), two->labelColumnFor(3000)); // no wider than the longest label
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(two);
    QCOMPARE(chart->childCount(), 2);
    QCOMPARE(chart->child(0)->text(QAccessible::Name), QStringLiteral("Látex interior bajo olor: 3"));
}

// Missing or empty content produces the fallback widget, while a value of the wrong JSON kind (a
// text value, text events, a text size, an object of curves) throws.
void TestVisualBlocks::chartFallbackAndErrors_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("chart without series") << R"({"type": "chart", "title": "T", "labels": ["a"]})" << "fallback";
    QTest::newRow("chart value as text") << R"({"type": "chart", "labels": ["a"], "series": [{"values": ["3"]}]})" << "error";
    QTest::newRow("mindmap without content") << R"({"type": "mindmap", "center": {"label": ""}})" << "fallback";
    QTest::newRow("formula math as text") << R"({"type": "formula", "math": "a/b"})" << "fallback";
    QTest::newRow("formula empty row") << R"({"type": "formula", "math": {"row": []}})" << "fallback";
    QTest::newRow("timeline events as text") << R"({"type": "timeline", "events": "hoy"})" << "error";
    QTest::newRow("visual size as text") << R"({"type": "visual_explanation", "scenes": [{"items": [{"size": "x"}]}]})" << "error";
    QTest::newRow("graph curves as object") << R"({"type": "graph", "curves": {"expr": "x"}})" << "error";
}

// The fallback is recognised by its object name and by the "key: value" separator in its text.
void TestVisualBlocks::chartFallbackAndErrors() {
    QFETCH(QString, json);
    QFETCH(QString, outcome);
    if (outcome == QLatin1String("error")) {
        QVERIFY_THROWS_EXCEPTION(std::exception, draw(json.toStdString()));
        return;
    }
    auto w = draw(json.toStdString());
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("BlockFallback"));
    QVERIFY(textsInOrder(w.get()).join(QString()).contains(QStringLiteral(": ")));
}

// Each case returns null: a source comparison whose only source is empty, a timeline with nothing
// at all, and a graph with a title but no curves.
void TestVisualBlocks::emptyDrawingsTakeNoSpace_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("source compare with one empty source")
        << R"({"type": "source_compare", "sources": [{"label": "A", "text": ""}]})";
    QTest::newRow("timeline without title or events") << R"({"type": "timeline"})";
    QTest::newRow("graph without curves") << R"({"type": "graph", "title": "Nada"})";
}

void TestVisualBlocks::emptyDrawingsTakeNoSpace() {
    QFETCH(QString, json);
    QVERIFY(!draw(json.toStdString()));
}

// A centre given as a plain string creates no centre widget, yet the branches and their children
// still draw, with the number 7 shown as text. An object centre yields a centre even with no
// branches.
void TestVisualBlocks::mindMapWithoutCentre() {
    auto w = draw(R"({"type": "mindmap", "center": "Texto suelto", "branches": [{"label": "Rama", "children": [7, {"label": "Hijo"}]}]})");
    QVERIFY(w);
    QVERIFY(!w->findChild<QWidget*>(QStringLiteral("MindMapCentre")));
    QCOMPARE(textsInOrder(w.get()), (QStringList{"Rama", "7", "Hijo"}));
    auto withCentre = draw(R"({"type": "mindmap", "center": {"label": "Color"}, "branches": []})");
    QVERIFY(withCentre->findChild<QWidget*>(QStringLiteral("MindMapCentre")));
}

// tokens()[2] is the fraction box, whose children[0] is the numerator row and children[1] the
// denominator.
void TestVisualBlocks::formulaNestedRowSitsAboveTheRule() {
    auto w = draw(R"({"type": "formula", "title": "Rendimiento", "caption": "Litros necesarios",
        "math": {"row": ["L", "=", {"frac": {"num": {"row": ["m²", "×", "manos"]}, "den": "rinde"}}]}})");
    auto* view = w->findChild<FormulaView*>();
    QVERIFY(view);
    const MathBox& frac = view->tokens()[2];
    const QSizeF row = FormulaView::measure(frac.children[0]);
    qreal sum = 0;
    for (const MathBox& t : frac.children[0].children) sum += FormulaView::measure(t).width();
    // Three tokens placed side by side leave two gaps of 3.
    QCOMPARE(row.width(), sum + 2 * 3); // side by side, 3 apart
    const QSizeF whole = FormulaView::measure(frac);
    // The fraction is 8 wider than its wider part, and as tall as both parts plus 1.4 plus 4.
    QCOMPARE(whole.width(), std::max(row.width(), FormulaView::measure(frac.children[1]).width()) + 8);
    QCOMPARE(whole.height(), row.height() + FormulaView::measure(frac.children[1]).height() + 1.4 + 4);
    // A numerator with several tokens is wrapped in parentheses; the single-token denominator is
    // not.
    QCOMPARE(view->accessibleDescription(), QStringLiteral("L = (m² × manos)/rinde"));
    QCOMPARE(textsInOrder(w.get()), (QStringList{"Rendimiento", "Litros necesarios"}));
    // Narrow: the tokens wrap onto more lines.
    QVERIFY(view->heightForWidth(60) > view->heightForWidth(600));
}

// A count of 0 still draws one shape, and 40 is capped at 12.
void TestVisualBlocks::visualShapeCounts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shapes");
    QTest::newRow("zero draws one") << 0 << 1;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("forty draws twelve") << 40 << 12;
}

void TestVisualBlocks::visualShapeCounts() {
    QFETCH(int, count);
    QFETCH(int, shapes);
    const VisualItem item = readVisualItem(Json::parse(QStringLiteral(R"({"kind": "shape", "count": %1, "size": 1})").arg(count).toStdString()));
    VisualItemsView view({item}, kColors.main);
    const qreal side = VisualItemsView::shapeSide(item);
    QCOMPARE(side, 24.0);
    // A row of n shapes measures n sides plus n − 1 gaps of 6; for 3 shapes that is 3 × 24 + 2 × 6
    // = 84.
    QCOMPARE(view.measure(item, 2000), QSizeF(shapes * side + (shapes - 1) * 6, side));
    // Each shape is filled at 25 %, 40 %, 55 %, 70 % of the area colour, then again.
    view.resize(int(view.measure(item, 2000).width()) + 2, int(side));
    QImage shot(view.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    view.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    // The sample point is one pixel right of the first shape's centre. That shape is tinted 25 %
    // toward the area colour, 1 − 0.25 × (1 − c) per channel, and red and green must each match
    // within 2.
    const QColor first = shot.pixelColor(QPoint(int(side / 2) + 1, int(side / 2)));
    const QColor expected = QColor::fromRgbF(1 - 0.25f * (1 - kColors.main.redF()), 1 - 0.25f * (1 - kColors.main.greenF()),
                                             1 - 0.25f * (1 - kColors.main.blueF()));
    QVERIFY2(std::abs(first.red() - expected.red()) <= 2 && std::abs(first.green() - expected.green()) <= 2,
             qPrintable(first.name()));
    // At width 60 only two shapes fit (2 × 24 + 6 = 54), so three or more must wrap to a taller
    // measure.
    if (shapes > 2) QVERIFY(view.measure(item, 60).height() > side); // narrow: the shapes wrap
}

// An item with no kind, or with the kinds circle or count, is drawn as bold 18 px text; a number
// of size 2 is Black at 34, and an emoji of size 1.5 is Normal at 31.
void TestVisualBlocks::visualTextKinds_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::newRow("no kind is text at 18") << R"({"glyph": "Base"})" << 18 << int(QFont::Bold);
    QTest::newRow("circle is text") << R"({"kind": "circle", "glyph": "o"})" << 18 << int(QFont::Bold);
    QTest::newRow("count is text") << R"({"kind": "count", "glyph": "3"})" << 18 << int(QFont::Bold);
    QTest::newRow("number grows with size") << R"({"kind": "number", "value": 12, "size": 2})" << 34 << int(QFont::Black);
    QTest::newRow("emoji") << R"({"kind": "emoji", "glyph": "🎨", "size": 1.5})" << 31 << int(QFont::Normal);
}

void TestVisualBlocks::visualTextKinds() {
    QFETCH(QString, json);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    const VisualItem item = readVisualItem(Json::parse(json.toStdString()));
    VisualItemsView view({item}, kColors.main);
    const QFont f = view.fontOf(item);
    QCOMPARE(f.pixelSize(), pixelSize);
    QCOMPARE(int(f.weight()), weight);
    QVERIFY(view.measure(item, 500).width() > 0);
}

// The source works with or without the "assets/" prefix.
void TestVisualBlocks::missingPictureShowsPlaceholderThenCaptionAndCredit_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::newRow("image") << "image" << "a1673/no-esta.webp";
    QTest::newRow("figure with assets prefix") << "figure" << "assets/a1673/no-esta.webp";
}

// The credit callback records the source it was asked about and returns a fixed credit line.
void TestVisualBlocks::missingPictureShowsPlaceholderThenCaptionAndCredit() {
    QFETCH(QString, type);
    QFETCH(QString, src);
    QString askedFor;
    const CreditFor credit = [&](const QString& s) -> std::optional<QString> {
        askedFor = s;
        return QStringLiteral("Foto: Ana · Corvessa");
    };
    auto w = draw(QStringLiteral(R"({"type": "%1", "src": "%2", "alt": "Tres latas abiertas", "caption": "Latas **abiertas**"})")
                      .arg(type, src).toStdString(), credit);
    auto* figure = qobject_cast<FigureBlock*>(w.get());
    QVERIFY(figure);
    // The callback receives the source exactly as written in the JSON.
    QCOMPARE(askedFor, src);
    // The placeholder appears only after the load fails asynchronously, hence the wait. The texts
    // then run: missing sentence, alt text, caption without its markers, credit.
    QVERIFY(testkit::waitUntil([&] { return figure->placeholder() != nullptr; }));
    QVERIFY(!figure->picture());
    QCOMPARE(textsInOrder(w.get()), (QStringList{QString::fromUtf8(FigureBlock::missingText), "Tres latas abiertas",
                                                 "Latas abiertas", "Foto: Ana · Corvessa"}));
    // The bold part of the caption is heavier, in the same italic grey.
    auto* caption = w->findChild<MdText*>(QStringLiteral("FigureCaption"));
    QVERIFY(caption);
    QTextCursor c(caption->document());
    // Position 8 falls inside "abiertas", the bold part of "Latas abiertas".
    c.setPosition(8);
    QVERIFY(c.charFormat().fontItalic());
    QVERIFY(c.charFormat().fontWeight() > QFont::Normal);
}

// With no src, the placeholder is present at once, and the empty alt adds no text below the
// sentence.
void TestVisualBlocks::blockWithoutSourceShowsOnlyTheSentence() {
    auto w = draw(R"({"type": "figure", "alt": ""})");
    auto* figure = qobject_cast<FigureBlock*>(w.get());
    QVERIFY(figure && figure->placeholder());
    QCOMPARE(textsInOrder(w.get()), QStringList{QString::fromUtf8(FigureBlock::missingText)});
}

// Both block types load the fixture picture asynchronously and settle before they are checked.
void TestVisualBlocks::existingPictureIsDrawnFittedWithAltAsDescription() {
    for (const char* type : {"image", "figure"}) {
        auto w = draw(QStringLiteral(R"({"type": "%1", "src": "assets/a1673/existe.webp", "alt": "Un mostrador"})")
                          .arg(QLatin1String(type)).toStdString());
        auto* figure = qobject_cast<FigureBlock*>(w.get());
        QVERIFY(figure);
        QVERIFY(testkit::waitUntil([&] { return figure->isSettled(); }));
        QVERIFY(!figure->placeholder());
        FittedPicture* picture = figure->picture();
        QVERIFY(picture && picture->aspect() > 0);
        QCOMPARE(picture->accessibleDescription(), QStringLiteral("Un mostrador"));
        // The "assets/" prefix of the source is mapped to "assets/content/images/".
        QCOMPARE(picture->assetPath(), QStringLiteral("assets/content/images/a1673/existe.webp"));
        // Never taller than 430, whatever the width.
        QVERIFY(picture->heightForWidth(4000) <= FigureBlock::maxPictureHeight);
        // Below the cap, the height is the width divided by the aspect ratio, rounded.
        QCOMPARE(picture->heightForWidth(300), int(std::round(300 / picture->aspect())));
    }
}

// "2x" is dropped as unusable, so the legend keeps x^2 and the label of 1/x. The first kept curve
// has colour index 1, its position in the JSON list.
void TestVisualBlocks::graphDrawsOnceAndOnlyAgainWhenItChanges() {
    auto w = draw(R"({"type": "graph", "title": "Curvas", "curves": [{"expr": "2x"}, {"expr": "x^2"},
        {"expr": "1/x", "label": "inversa"}]})");
    auto* block = qobject_cast<GraphBlock*>(w.get());
    QVERIFY(block);
    QCOMPARE(block->legend(), (QStringList{"x^2", "inversa"}));
    QCOMPARE(block->plot()->painter().curves()[0].colorIndex, 1);
    QCOMPARE(block->plot()->accessibleDescription(), QStringLiteral("Curvas: x^2; inversa"));
    w->resize(640, w->heightForWidth(640));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    GraphPlot* plot = block->plot();
    // The plot keeps a 1.6 width-to-height ratio.
    QCOMPARE(plot->height(), int(std::round(plot->width() / 1.6)));
    // The plot renders once after it is exposed, and later repaints do not render again until
    // setPainter installs a new painter.
    QVERIFY(testkit::waitUntil([&] { return plot->renderCount() == 1; }));
    plot->repaint();
    plot->repaint();
    QCOMPARE(plot->renderCount(), 1);
    plot->setPainter(GraphPainter({}, {-1, 1}, {-1, 1}, {}, {}));
    plot->repaint();
    QCOMPARE(plot->renderCount(), 2);
}

// The second and third GraphPainter arguments act as the x and y ranges, and the last two as the
// axis names. "inked" looks for any pixel with lightness under 200 in an area.
void TestVisualBlocks::graphAxesFollowTheRanges() {
    auto draw = [](const GraphPainter& painter) {
        QImage image(320, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        painter.paint(p, image.size());
        p.end();
        return image;
    };
    // An axis pixel is darker than red 200 and within 30 of the faint grey's red.
    auto isAxis = [](const QColor& c) { return c.red() < 200 && std::abs(c.red() - Palette::faintGrey.red()) < 30; };
    auto inked = [](const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 200) return true;
        return false;
    };
    // The numbers of the ticks and the axes' names sit outside the plot, never over a curve.
    const GraphPainter named({}, {0, 20}, {0, 130}, QStringLiteral("días"), QStringLiteral("latas"));
    const QRectF plot = named.plotRect(QSizeF(320, 200));
    QVERIFY(plot.left() > 10 && plot.top() > 10 && plot.bottom() < 170);
    const QRectF xName = named.xLabelRect(QSizeF(320, 200));
    QVERIFY(xName.top() > plot.bottom() && xName.bottom() <= 200 && xName.right() <= plot.right() + 1);
    const QImage withNumbers = draw(named);
    // The y numbers sit left of the plot, the x numbers just below it, and the x name further
    // down, all outside the plot rectangle.
    QVERIFY(inked(withNumbers, QRect(0, int(plot.top()) + 2, int(plot.left()) - 6, int(plot.height()) - 4))); // y numbers
    QVERIFY(inked(withNumbers, QRect(int(plot.left()), int(plot.bottom()) + 6, int(plot.width()), 12)));     // x numbers
    QVERIFY(inked(withNumbers, xName.toAlignedRect()));
    // The zero lines cross inside the plot where the ranges hold zero, and only there.
    const GraphPainter centred({}, {}, {}, {}, {});
    const QRectF c = centred.plotRect(QSizeF(320, 200));
    const QImage around = draw(centred);
    auto axisNear = [&](const QImage& image, int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d)
            if (isAxis(image.pixelColor(vertical ? x + d : x, vertical ? y : y + d))) return true;
        return false;
    };
    QVERIFY(axisNear(around, int(c.center().x()), int(c.top()) + 6, true));
    QVERIFY(axisNear(around, int(c.left()) + 6, int(c.center().y()), false));
    const GraphPainter above({}, {}, {2, 10}, {}, {});
    const QRectF a = above.plotRect(QSizeF(320, 200));
    const QImage high = draw(above);
    // A y range of 2 to 10 excludes zero, so no row at x = left + 30 may show the horizontal axis
    // colour.
    for (int y = int(a.top()) + 2; y < int(a.bottom()) - 2; ++y) QVERIFY(!isAxis(high.pixelColor(int(a.left()) + 30, y)));
}

void TestVisualBlocks::graphWithoutUsableCurvesTakesNoSpace() {
    // When no curve is usable ("2x", "sen(x)" and a bare string), the graph yields null.
    QVERIFY(!draw(R"json({"type": "graph", "curves": [{"expr": "2x"}, {"expr": "sen(x)"}, "x"]})json"));
}

QTEST_MAIN(TestVisualBlocks)
#include "tst_visual_blocks.moc"
