// What the visual blocks read from their fields: chart rows and bar lengths, mind maps, formula
// boxes with their nesting sizes, visual items, source comparisons and picture paths.
#include "lesson/block_fields.h"
#include "lesson/lesson_document.h"
#include "lesson/visual_fields.h"

#include <QtTest>

using namespace corvessa;

namespace {
// Wraps Json::parse so tests can pass raw string literals directly.
Json parse(const char* json) { return Json::parse(json); }
} // namespace

class TestVisualFields : public QObject {
    Q_OBJECT
private slots:
    void chartRows_data();
    void chartRows();
    void chartFallsBack_data();
    void chartFallsBack();
    void chartValueOfWrongKindThrows();
    void chartValueText_data();
    void chartValueText();
    void mindMap();
    void mindMapFallsBack();
    void formulaSizesMultiplyThroughNesting();
    void formulaKeysInOrder();
    void formulaTopLevelRowIsText();
    void formulaFallsBack_data();
    void formulaFallsBack();
    void visualItems_data();
    void visualItems();
    void visualGroupAndScenes();
    void sourceCompare();
    void figurePaths_data();
    void figurePaths();
};

// Each row keeps min(labels, values) entries. Its fraction is the value's magnitude over the
// largest magnitude in the first object of "series". In the first row the largest is 10, so -5
// gives 0.5 and 2.5 gives 0.25.
void TestVisualFields::chartRows_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("fractions");
    QTest::newRow("positive, negative, fraction")
        << R"({"labels": ["Lunes", "Martes", "Miércoles"], "series": [{"values": [10, -5, 2.5]}]})"
        << QStringList{"Lunes", "Martes", "Miércoles"} << QList<double>{1.0, 0.5, 0.25};
    QTest::newRow("more labels than values")
        << R"({"labels": ["a", "b", "c", "d", "e"], "series": [{"values": [1, 2, 4]}]})"
        << QStringList{"a", "b", "c"} << QList<double>{0.25, 0.5, 1.0};
    // Three rows, but scaled to the largest of all five values.
    QTest::newRow("more values than labels")
        << R"({"labels": ["a", "b", "c"], "series": [{"values": [1, 2, 4, 8, -16]}]})"
        << QStringList{"a", "b", "c"} << QList<double>{1.0 / 16, 2.0 / 16, 4.0 / 16};
    // With every value zero, each fraction is 0 rather than a division by zero.
    QTest::newRow("all zero") << R"({"labels": ["a", "b"], "series": [{"values": [0, 0]}]})"
                              << QStringList{"a", "b"} << QList<double>{0.0, 0.0};
    // The number 7 in "series" is skipped, and only the first object is read, not the one with
    // 100. Its largest value is 6, so 3 gives 0.5, and the non-text labels become "1" and "true".
    QTest::newRow("first object of series, labels as text")
        << R"({"labels": [1, true], "series": [7, {"values": [3, 6]}, {"values": [100, 100]}]})"
        << QStringList{"1", "true"} << QList<double>{0.5, 1.0};
}

void TestVisualFields::chartRows() {
    QFETCH(QString, json);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, fractions);
    const auto chart = readChart(Json::parse(json.toStdString()));
    QVERIFY(chart);
    QCOMPARE(int(chart->rows.size()), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(chart->rows[std::size_t(i)].label, labels[i]);
        QCOMPARE(chart->rows[std::size_t(i)].fraction, fractions[i]);
    }
    // A bar's length is the value's magnitude over the maximum, times the width: 5 / 10 × 300 =
    // 150. A maximum of 0 gives length 0.
    QCOMPARE(barLength(-5, 10, 300), 150.0);
    QCOMPARE(barLength(3, 0, 300), 0.0);
}

// Each of these rows is missing a needed part, so no chart is read.
void TestVisualFields::chartFallsBack_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("no series") << R"({"labels": ["a"]})";
    QTest::newRow("no labels") << R"({"series": [{"values": [1]}]})";
    QTest::newRow("no object in series") << R"({"labels": ["a"], "series": [[1, 2]]})";
    QTest::newRow("empty values") << R"({"labels": ["a"], "series": [{"values": []}]})";
}

void TestVisualFields::chartFallsBack() {
    QFETCH(QString, json);
    QVERIFY(!readChart(Json::parse(json.toStdString())));
}

// A value or labels field of the wrong kind throws BlockFieldError instead of falling back to no
// chart.
void TestVisualFields::chartValueOfWrongKindThrows() {
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, readChart(parse(R"({"labels": ["a"], "series": [{"values": ["3"]}]})")));
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, readChart(parse(R"({"labels": "a, b", "series": []})")));
}

// Whole values print with no decimals; other values print with one decimal after a point, rounded,
// so 1.26 becomes "1.3".
void TestVisualFields::chartValueText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 10.0 << "10";
    QTest::newRow("negative whole") << -5.0 << "-5";
    QTest::newRow("half") << 2.5 << "2.5";
    QTest::newRow("rounded to one decimal") << 1.26 << "1.3";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestVisualFields::chartValueText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(corvessa::chartValueText(value), text);
}

// A string center is not an object, so the center label is empty, yet the map is still read
// because it has branches. Of the three branch entries the string is dropped, leaving two.
// Children take an object's label, a number or a string, each as text.
void TestVisualFields::mindMap() {
    const auto m = readMindMap(parse(R"({"center": "Idea", "branches": [
        {"label": "Rama", "children": [{"label": "Hijo"}, 42, "texto"]}, "no objeto", {"label": "Otra"}]})"));
    QVERIFY(m);
    QCOMPARE(m->center, QString()); // a center that is not an object has no label
    QCOMPARE(int(m->branches.size()), 2);
    QCOMPARE(m->branches[0].children, (QStringList{"Hijo", "42", "texto"}));
    QCOMPARE(readMindMap(parse(R"({"center": {"label": "Centro"}})"))->center, QStringLiteral("Centro"));
}

// An empty center with no branches, or neither key at all, gives no map. "branches" given as an
// object throws.
void TestVisualFields::mindMapFallsBack() {
    QVERIFY(!readMindMap(parse(R"({"center": {"label": ""}, "branches": []})")));
    QVERIFY(!readMindMap(parse(R"({"type": "mindmap"})")));
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, readMindMap(parse(R"({"branches": {"label": "x"}})")));
}

// Top-level tokens get size 22. Each fraction level multiplies its parts by 0.86, and an index or
// exponent multiplies by 0.6, while a subscript's base keeps its parent's size. The exponent
// inside the index is therefore 22 × 0.6 × 0.6.
void TestVisualFields::formulaSizesMultiplyThroughNesting() {
    const auto f = readFormula(parse(R"({"math": {"row": [
        {"frac": {"num": {"frac": {"num": "a", "den": "b"}}, "den": {"row": ["c", "+", "d"]}}},
        {"sub": {"base": "x", "idx": {"sup": {"base": "i", "exp": "2"}}}}]}})"));
    QVERIFY(f);
    QCOMPARE(int(f->tokens.size()), 2);
    const MathBox& frac = f->tokens[0];
    QCOMPARE(frac.kind, MathBox::Kind::Frac);
    QCOMPARE(frac.size, 22.0);
    const MathBox& inner = frac.children[0];
    QCOMPARE(inner.kind, MathBox::Kind::Frac);
    QCOMPARE(inner.size, 22 * 0.86);
    QCOMPARE(inner.children[0].size, 22 * 0.86 * 0.86);
    const MathBox& den = frac.children[1];
    QCOMPARE(den.kind, MathBox::Kind::Row);
    QCOMPARE(int(den.children.size()), 3); // a row of three tokens side by side
    QCOMPARE(den.children[2].text, QStringLiteral("d"));
    // A row inside a denominator passes its own scaled size, 22 × 0.86, to each token unchanged.
    QCOMPARE(den.children[2].size, 22 * 0.86);
    const MathBox& sub = f->tokens[1];
    QCOMPARE(sub.children[0].size, 22.0);
    QCOMPARE(sub.children[1].kind, MathBox::Kind::Sup);
    QCOMPARE(sub.children[1].children[1].size, 22 * 0.6 * 0.6);
    // Compound parts are wrapped in parentheses, and row tokens are joined with spaces, so "c",
    // "+", "d" becomes "c + d".
    QCOMPARE(mathText(frac), QStringLiteral("(a/b)/(c + d)"));
    QCOMPARE(mathText(sub), QStringLiteral("x_(i^2)"));
}

void TestVisualFields::formulaKeysInOrder() {
    // With both "sup" and "sub" present, the box is a Sub. A "frac" whose value is not an object
    // is passed over, so the next key, "sup", decides the kind.
    const MathBox both = mathToken(parse(R"({"sup": {"base": "a", "exp": "2"}, "sub": {"base": "a", "idx": "1"}})"));
    QCOMPARE(both.kind, MathBox::Kind::Sub);
    const MathBox notObject = mathToken(parse(R"({"frac": "1/2", "sup": {"base": "a", "exp": "2"}})"));
    QCOMPARE(notObject.kind, MathBox::Kind::Sup);
    // A bare number becomes a text box holding its JSON text.
    const MathBox number = mathToken(parse("3.5"));
    QCOMPARE(number.kind, MathBox::Kind::Text);
    QCOMPARE(number.text, QStringLiteral("3.5"));
}

// "row" is not taken as a token on its own: the whole object falls back to text that includes the
// key name.
void TestVisualFields::formulaTopLevelRowIsText() {
    const MathBox row = mathToken(parse(R"({"row": ["a", "b"]})"));
    QCOMPARE(row.kind, MathBox::Kind::Text);
    QVERIFY(row.text.contains(QStringLiteral("row")));
}

// A formula needs "math" to be an object holding a non-empty "row"; any other shape gives none.
void TestVisualFields::formulaFallsBack_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("math is text") << R"({"math": "a/b"})";
    QTest::newRow("no math") << R"({"title": "t"})";
    QTest::newRow("empty row") << R"({"math": {"row": []}})";
    QTest::newRow("no row") << R"({"math": {}})";
}

void TestVisualFields::formulaFallsBack() {
    QFETCH(QString, json);
    QVERIFY(!readFormula(Json::parse(json.toStdString())));
}

void TestVisualFields::visualItems_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("circle");
    QTest::newRow("no kind") << R"({"glyph": "A"})" << "text" << 1.0 << "A" << 1 << false;
    QTest::newRow("value when no glyph") << R"({"kind": "number", "value": 12, "size": 2})" << "number" << 2.0 << "12" << 1 << false;
    QTest::newRow("glyph over value") << R"({"kind": "emoji", "glyph": "🎨", "value": "x"})" << "emoji" << 1.0 << "🎨" << 1 << false;
    QTest::newRow("neither") << R"({"kind": "text"})" << "text" << 1.0 << "" << 1 << false;
    QTest::newRow("shape count 0") << R"({"kind": "shape", "count": 0})" << "shape" << 1.0 << "" << 1 << false;
    QTest::newRow("shape count 40") << R"({"kind": "shape", "count": 40, "shape": "circle"})" << "shape" << 1.0 << "" << 12 << true;
    QTest::newRow("shape count truncated") << R"({"kind": "shape", "count": 3.9, "shape": "square"})" << "shape" << 1.0 << "" << 3 << false;
    QTest::newRow("negative count") << R"({"kind": "shape", "count": -4})" << "shape" << 1.0 << "" << 1 << false;
    QTest::newRow("kind circle is text") << R"({"kind": "circle", "glyph": "o"})" << "circle" << 1.0 << "o" << 1 << false;
}

void TestVisualFields::visualItems() {
    QFETCH(QString, json);
    QFETCH(QString, kind);
    QFETCH(double, size);
    QFETCH(QString, content);
    QFETCH(int, count);
    QFETCH(bool, circle);
    const VisualItem item = readVisualItem(Json::parse(json.toStdString()));
    QCOMPARE(item.kind, kind);
    QCOMPARE(item.size, size);
    QCOMPARE(item.content, content);
    QCOMPARE(item.count, count);
    QCOMPARE(item.circle, circle);
}

// Non-object entries are dropped at each level. The string scene goes, leaving two scenes; the
// number item goes, leaving one; and "x" goes from the group, leaving two. A scene with an empty
// item list is still kept.
void TestVisualFields::visualGroupAndScenes() {
    const auto v = readVisualExplanation(parse(R"({"title": "T", "scenes": [
        {"caption": "c", "narration": "**n**", "items": [{"kind": "group", "items": [{"glyph": 1}, "x", {"kind": "shape"}]}, 5]},
        "no es escena", {"items": []}]})"));
    QCOMPARE(v.title, QStringLiteral("T"));
    QCOMPARE(int(v.scenes.size()), 2);
    QCOMPARE(int(v.scenes[0].items.size()), 1);
    QCOMPARE(int(v.scenes[0].items[0].items.size()), 2);
    QVERIFY(v.scenes[1].items.empty());
    // A size given as text throws instead of defaulting.
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, readVisualItem(parse(R"({"size": "grande"})")));
}

// Only sources with non-empty text are kept, so the one left is the unlabeled third, with an empty
// label. A missing title defaults to "Compara las fuentes", but an explicit empty title stays
// empty. If no source has text, nothing is read.
void TestVisualFields::sourceCompare() {
    const auto s = readSourceCompare(parse(R"({"sources": [{"label": "A", "text": ""}, "x", {"text": "Sin etiqueta"}]})"));
    QVERIFY(s);
    QCOMPARE(s->title, QStringLiteral("Compara las fuentes"));
    QCOMPARE(int(s->sources.size()), 1);
    QCOMPARE(s->sources[0].label, QString());
    QCOMPARE(readSourceCompare(parse(R"({"title": "", "sources": [{"text": "t"}]})"))->title, QString());
    QVERIFY(!readSourceCompare(parse(R"({"sources": [{"label": "A", "text": ""}]})")));
}

// One leading "assets/" is removed to form the credit key, and the path is
// "assets/content/images/" plus that key. A second "assets/", an inner one, or a "content/images/"
// prefix is kept as it is.
void TestVisualFields::figurePaths_data() {
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "a1702/pictogramas-sga.webp" << "assets/content/images/a1702/pictogramas-sga.webp"
                           << "a1702/pictogramas-sga.webp";
    QTest::newRow("leading assets") << "assets/a1702/pictogramas-sga.webp"
                                    << "assets/content/images/a1702/pictogramas-sga.webp" << "a1702/pictogramas-sga.webp";
    QTest::newRow("only one prefix removed") << "assets/assets/x.webp" << "assets/content/images/assets/x.webp"
                                             << "assets/x.webp";
    QTest::newRow("folder twice") << "content/images/x.webp" << "assets/content/images/content/images/x.webp"
                                  << "content/images/x.webp";
    QTest::newRow("prefix only at the start") << "a/assets/x.webp" << "assets/content/images/a/assets/x.webp"
                                              << "a/assets/x.webp";
}

void TestVisualFields::figurePaths() {
    QFETCH(QString, src);
    QFETCH(QString, path);
    QFETCH(QString, key);
    QCOMPARE(assetPath(src).value_or(QString()), path);
    QCOMPARE(creditKey(src), key);
    // The reader's credit line looks the picture up under the same key.
    Json credits = Json::object();
    credits[key.toStdString()] = {{"author", "Ana"}, {"license", "CC BY 4.0"}};
    QCOMPARE(creditLine(credits, src).value_or(QString()), QStringLiteral("Foto: Ana · CC BY 4.0"));
    // An empty source has no asset path.
    QVERIFY(!assetPath(QString()));
}

QTEST_GUILESS_MAIN(TestVisualFields)
#include "tst_visual_fields.moc"
