// Reading the fields of static blocks: conventions, video address, code highlights, table rows,
// step parsing, the fallback text and callout tones.
#include "lesson/block_fields.h"

#include <QtTest>

using namespace corvessa;

namespace {
// This helper lets JSON literals be written as Qt strings: it converts the text to std::string and
// hands it to Json::parse.
Json J(const QString& text) { return Json::parse(text.toStdString()); }
} // namespace

class TestBlockFields : public QObject {
    Q_OBJECT
private slots:
    void textConventions();
    void numbersAndLists();
    void videoUrl_data();
    void videoUrl();
    void highlightLines();
    void tableRows();
    void steps_data();
    void steps();
    void fallbackText();
    void calloutTone_data();
    void calloutTone();
};

// For missing and null keys, str falls back to the default, but an empty string is kept as is.
// Numbers, booleans and arrays come back as compact JSON text, so 2.5 is "2.5" and [1, "x"] is
// [1,"x"]. cuerpo uses "text" unless it is empty, in which case it reads "content".
void TestBlockFields::textConventions() {
    const Json block = J(R"({"a": null, "b": "", "c": 3, "d": 2.5, "e": true, "f": [1, "x"], "text": "", "content": "cuerpo"})");
    const BlockFields f(block);
    QCOMPARE(f.str("missing", QStringLiteral("def")), QStringLiteral("def"));
    QCOMPARE(f.str("a", QStringLiteral("def")), QStringLiteral("def"));
    QCOMPARE(f.str("b", QStringLiteral("def")), QString()); // "" is kept
    QCOMPARE(f.str("c"), QStringLiteral("3"));
    QCOMPARE(f.str("d"), QStringLiteral("2.5"));
    QCOMPARE(f.str("e"), QStringLiteral("true"));
    QCOMPARE(f.str("f"), QStringLiteral(R"([1,"x"])"));
    QCOMPARE(f.cuerpo(), QStringLiteral("cuerpo"));
    QCOMPARE(BlockFields(J(R"({"text": "t", "content": "c"})")).cuerpo(), QStringLiteral("t"));
}

// whole truncates toward zero (2.9 to 2, -3.7 to -3) and returns the default for null or absent
// keys. It throws BlockFieldError for the string "3" even though that reads as a number. list
// throws for a non-array and returns an empty array when the key is absent. texts writes each
// element as text, including null as "null".
void TestBlockFields::numbersAndLists() {
    const Json block = J(R"({"level": 2.9, "neg": -3.7, "nothing": null, "word": "3", "items": "a", "list": [1, "b", null]})");
    const BlockFields f(block);
    QCOMPARE(f.whole("level", 0), 2);
    QCOMPARE(f.whole("neg", 0), -3);
    QCOMPARE(f.whole("nothing", 8), 8);
    QCOMPARE(f.whole("absent", 8), 8);
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, f.whole("word", 0));
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, f.list("items"));
    QCOMPARE(f.list("absent"), Json::array());
    QCOMPARE(f.texts("list"), (QStringList{"1", "b", "null"}));
}

// id is read first, with blank ids skipped and numbers accepted. src is tried before url, and
// embed_url is read too. Watch, embed and shorts addresses are rewritten to the plain watch form
// with only the id, dropping extra parameters and surrounding spaces. youtu.be links and other
// hosts pass through unchanged. Values that are not addresses give nothing.
void TestBlockFields::videoUrl_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("url"); // "-" for none
    QTest::newRow("id") << R"({"id": "abcdef"})" << "https://www.youtube.com/watch?v=abcdef";
    QTest::newRow("blank id falls through") << R"({"id": "  ", "src": "https://youtu.be/xyz"})" << "https://youtu.be/xyz";
    QTest::newRow("numeric id") << R"({"id": 1234567})" << "https://www.youtube.com/watch?v=1234567";
    QTest::newRow("watch address with extra parameters")
        << R"({"url": "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s&list=PL1"})"
        << "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
    QTest::newRow("embed address") << R"({"embed_url": " https://www.youtube.com/embed/Ab_-12345?rel=0 "})"
                                   << "https://www.youtube.com/watch?v=Ab_-12345";
    QTest::newRow("shorts address") << R"({"src": "https://youtube.com/shorts/zzzzzz"})"
                                    << "https://www.youtube.com/watch?v=zzzzzz";
    QTest::newRow("short sharing address unchanged") << R"({"src": "https://youtu.be/dQw4w9WgXcQ"})"
                                                     << "https://youtu.be/dQw4w9WgXcQ";
    QTest::newRow("id too short is no match") << R"({"src": "https://x.com/watch?v=abc"})" << "https://x.com/watch?v=abc";
    QTest::newRow("src first, then url") << R"({"src": "sin enlace", "url": "https://a.example/v"})" << "https://a.example/v";
    QTest::newRow("src beats url") << R"({"src": "https://a.example/1", "url": "https://a.example/2"})" << "https://a.example/1";
    QTest::newRow("nothing usable") << R"({"src": "video", "url": "", "title": "x"})" << "-";
    QTest::newRow("nothing at all") << R"({})" << "-";
}

void TestBlockFields::videoUrl() {
    QFETCH(QString, block);
    QFETCH(QString, url);
    // value_or maps "no address" onto "-", so the missing case can share the QString column.
    QCOMPARE(corvessa::videoUrl(J(block)).value_or(QStringLiteral("-")), url);
}

// Numbers are kept, with 4.7 cut to 4, while the string "3" and null are dropped. An absent key
// gives an empty set, and a non-array throws.
void TestBlockFields::highlightLines() {
    QCOMPARE(corvessa::highlightLines(J(R"({"highlight_lines": [2, "3", 4.7, null]})")), (QSet<int>{2, 4}));
    QCOMPARE(corvessa::highlightLines(J(R"({})")), QSet<int>{});
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, corvessa::highlightLines(J(R"({"highlight_lines": 2})")));
}

// Every row is cut or padded with empty cells to the width 3. A row that is not an array, like
// "texto", is skipped, and cells are written as text ("1", "true"). A rows object instead of an
// array throws.
void TestBlockFields::tableRows() {
    const auto rows = corvessa::tableRows(J(R"({"rows": [["a", "b", "c", "d"], "texto", ["x"], [1, true]]})"), 3);
    const QList<QStringList> expected{{"a", "b", "c"}, {"x", "", ""}, {"1", "true", ""}};
    QCOMPARE(rows, expected);
    QVERIFY_THROWS_EXCEPTION(BlockFieldError, corvessa::tableRows(J(R"({"rows": {"a": 1}})"), 2));
}

// Plain string steps are trimmed and dropped when blank. An object's heading wins over its title,
// and a null heading falls back to the title. Object text is kept untrimmed. Objects with neither
// a heading nor any text are skipped, including those whose fields are empty strings.
void TestBlockFields::steps_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("steps"); // heading>text per step, "|" between; no heading: only text
    QTest::newRow("objects and texts")
        << R"({"steps": [{"heading": "Lijar", "text": "Grano 120"}, " Limpiar ", {"title": "Sellar"}, "   ", {"text": " sin título "}]})"
        << "Lijar>Grano 120|Limpiar|Sellar>| sin título ";
    QTest::newRow("heading wins over title") << R"({"steps": [{"heading": "H", "title": "T", "text": "x"}]})" << "H>x";
    QTest::newRow("null heading falls back to title") << R"({"steps": [{"heading": null, "title": "T"}]})" << "T>";
    QTest::newRow("empty object skipped") << R"({"steps": [{}, {"heading": "", "text": ""}, {"text": "y"}]})" << "y";
    QTest::newRow("numbers as text") << R"({"steps": [3]})" << "3";
    QTest::newRow("absent") << R"({})" << "";
}

void TestBlockFields::steps() {
    QFETCH(QString, block);
    QFETCH(QString, steps);
    QStringList parts;
    // Only a present heading adds the '>' mark, so "Sellar>" means a heading with empty text,
    // while "y" means no heading at all.
    for (const RevealStep& s : parseSteps(J(block))) parts << (s.heading ? *s.heading + QLatin1Char('>') : QString()) + s.text;
    QCOMPARE(parts.join(QLatin1Char('|')), steps);
}

// Every field except type is listed as "key: value", joined by " · ", in the order the block gives
// them. Strings appear without quotes and other values as compact JSON. A block with only a type
// gives an empty string.
void TestBlockFields::fallbackText() {
    QCOMPARE(corvessa::fallbackText(J(R"({"title": "Ventas", "type": "chart", "values": [1, 2], "n": null})")),
             QStringLiteral("title: Ventas · values: [1,2] · n: null"));
    QCOMPARE(corvessa::fallbackText(J(R"({"type": "x"})")), QString());
}

// Names must match exactly and in lower case. "ok" maps to Success, "warn" and "important" to
// Warning, and "error" to Danger. "Warning" with a capital and the empty string fall back to Info.
void TestBlockFields::calloutTone_data() {
    QTest::addColumn<QString>("tone");
    QTest::addColumn<int>("expected");
    QTest::newRow("tip") << "tip" << int(CalloutTone::Tip);
    QTest::newRow("reflection") << "reflection" << int(CalloutTone::Reflection);
    QTest::newRow("ok") << "ok" << int(CalloutTone::Success);
    QTest::newRow("warn") << "warn" << int(CalloutTone::Warning);
    QTest::newRow("important") << "important" << int(CalloutTone::Warning);
    QTest::newRow("capital Warning") << "Warning" << int(CalloutTone::Info);
    QTest::newRow("error") << "error" << int(CalloutTone::Danger);
    QTest::newRow("note") << "note" << int(CalloutTone::Note);
    QTest::newRow("empty") << "" << int(CalloutTone::Info);
}

void TestBlockFields::calloutTone() {
    QFETCH(QString, tone);
    QFETCH(int, expected);
    QCOMPARE(int(corvessa::calloutTone(tone)), expected);
}

QTEST_GUILESS_MAIN(TestBlockFields)
#include "tst_block_fields.moc"
