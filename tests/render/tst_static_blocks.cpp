// The drawings of the static blocks, the study cards and the markup view, built as widgets.
#include "render/block_box.h"
#include "lesson/block_fields.h"
#include "render/md_text.h"
#include "render/rethink_card.h"
#include "render/scratchpad_box.h"
#include "render/static_block.h"
#include "render/step_reveal.h"
#include "render/writing_field.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <memory>

using namespace corvessa;

namespace {

// Tests that StaticBlock::create turns parsed JSON block descriptions into widget trees, and that
// MdText lays out markup. Each case parses a JSON string with the shared colour pair, then
// inspects the result through findChildren and the accessors of the concrete block classes. A null
// result means the block draws nothing, and JSON values of the wrong kind must throw. init and
// cleanup send every http and https opening to a UrlSink around each test function, so link cards
// can be clicked and their addresses read back without a browser.
const BlockColors kColors{QColor(0x24, 0x70, 0x5C), QColor(0xE3, 0xF0, 0xEC)};

// Wraps the raw pointer so each test owns and deletes the tree. It passes an empty third argument
// and no parent. The pointer is null when the block has nothing to show, and nothingTakesNoSpace
// tests exactly that.
std::unique_ptr<QWidget> draw(const char* json) {
    return std::unique_ptr<QWidget>(StaticBlock::create(Json::parse(json), kColors, {}, nullptr));
}

// Lists the plainText of every TextView descendant that is not explicitly hidden, in findChildren
// order, so expected lists follow the order in which blocks create their views. isHidden works
// without show(), and it is how rethinkCard tells a collapsed hint from an open one.
QStringList texts(const QWidget* w) {
    QStringList out;
    for (const TextView* t : w->findChildren<TextView*>())
        if (!t->isHidden()) out << t->plainText();
    return out;
}

// Receives the addresses the platform is asked to open.
class UrlSink : public QObject {
    Q_OBJECT
public:
    // Holds the addresses in the order the handler received them; init empties it before every
    // test function.
    QStringList opened;
public slots:
    // Registered by the name "open" through setUrlHandler, so it must stay a slot taking a const
    // QUrl reference.
    void open(const QUrl& url) { opened << url.toString(); }
};

} // namespace

class TestStaticBlocks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void headingLevels_data();
    void headingLevels();
    void headingShowsContentWhenTextEmpty();
    void listMarkers_data();
    void listMarkers();
    void callout_data();
    void callout();
    void codePanel();
    void tableCells();
    void linkCard();
    void videoCard();
    void readingCard();
    void nothingTakesNoSpace_data();
    void nothingTakesNoSpace();
    void wrongKindsThrow_data();
    void wrongKindsThrow();
    void unknownTypeFallsBack();
    void rethinkCard();
    void argumentBuilderHasFixedHint();
    void scratchpadHeights_data();
    void scratchpadHeights();
    void stepReveal();
    void markupIsNeverHtml();
    void textHeightFollowsWidth();

private:
    // Lives as long as the test object, because both URL handlers point at it between init and
    // cleanup.
    UrlSink m_sink;
};

// Runs before every test function, so opened counts only the clicks of that test; both schemes are
// routed because link blocks may carry either.
void TestStaticBlocks::init() {
    m_sink.opened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_sink, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_sink, "open");
}

// Removes both handlers after each test so no later opening reaches the sink.
void TestStaticBlocks::cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

// Level 1 is 28 px in Palette::ink; an absent or null level means 2 (23 px); 2.9 is cut to 2; 4
// and 0 both fall to the level 3 size of 19. Every level except 1 uses the block's main colour.
void TestStaticBlocks::headingLevels_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("inInk");
    QTest::newRow("level 1") << R"({"type": "heading", "level": 1, "text": "A"})" << 28 << true;
    QTest::newRow("default level 2") << R"({"type": "heading", "text": "A"})" << 23 << false;
    QTest::newRow("2.9 is 2") << R"({"type": "heading", "level": 2.9, "text": "A"})" << 23 << false;
    QTest::newRow("4 looks like 3") << R"({"type": "heading", "level": 4, "text": "A"})" << 19 << false;
    QTest::newRow("0") << R"({"type": "heading", "level": 0, "text": "A"})" << 19 << false;
    QTest::newRow("null level is 2") << R"({"type": "heading", "level": null, "text": "A"})" << 23 << false;
}

// Each level, whatever its size, must use the ExtraBold weight.
void TestStaticBlocks::headingLevels() {
    QFETCH(QString, block);
    QFETCH(int, size);
    QFETCH(bool, inInk);
    auto w = draw(block.toUtf8().constData());
    auto* text = w->findChild<MdText*>();
    QVERIFY(text);
    QCOMPARE(int(text->style().size), size);
    QCOMPARE(text->style().weight, int(QFont::ExtraBold));
    QCOMPARE(text->style().color, inInk ? Palette::ink : kColors.main);
}

// An empty text falls back to content. A heading with neither still yields a widget with positive
// height at width 400, unlike the blocks in nothingTakesNoSpace.
void TestStaticBlocks::headingShowsContentWhenTextEmpty() {
    auto w = draw(R"({"type": "heading", "text": "", "content": "Desde content"})");
    QCOMPARE(texts(w.get()), QStringList{QStringLiteral("Desde content")});
    auto empty = draw(R"({"type": "heading"})");
    QVERIFY(empty); // an empty heading line still stands
    QVERIFY(empty->heightForWidth(400) > 0);
}

// Only a JSON true numbers the items ("1.", "2."); the string "true" gives bullets. An object item
// is shown as its compact JSON text.
void TestStaticBlocks::listMarkers_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("markers");
    QTest::newRow("ordered") << R"({"type": "list", "ordered": true, "items": ["a", "b"]})" << QStringList{"1.", "2."};
    QTest::newRow("text true shows dots") << R"({"type": "list", "ordered": "true", "items": ["a", "b"]})"
                                          << QStringList{"•", "•"};
    QTest::newRow("unordered objects as text") << R"({"type": "list", "items": [{"text": "x"}]})" << QStringList{"•"};
}

void TestStaticBlocks::listMarkers() {
    QFETCH(QString, block);
    QFETCH(QStringList, markers);
    auto w = draw(block.toUtf8().constData());
    QStringList got;
    // Markers are found by the object name ListMarker and read through accessibleName, so each
    // marker's symbol must be stored there.
    for (const QWidget* m : w->findChildren<QWidget*>(QStringLiteral("ListMarker"))) got << m->accessibleName();
    QCOMPARE(got, markers);
    // Only the object-item row checks the body; its JSON is expected without spaces.
    if (block.contains(QLatin1String("{\"text\""))) QCOMPARE(texts(w.get()), QStringList{QStringLiteral(R"({"text":"x"})")});
}

// Tone matching is case-sensitive, so "Warning" gets the default blue and "warn" gets amber. An
// empty tone defers to style, and the "callout" key supplies the text. A title alone shows its
// asterisks unchanged, followed by an empty body view.
void TestStaticBlocks::callout_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QColor>("bar");
    const QColor blue(0x2D, 0x5B, 0xFF), amber(0xC9, 0x7A, 0x11), teal(0x1B, 0x7F, 0x79);
    QTest::newRow("capital Warning is the default look") << R"({"type": "callout", "tone": "Warning", "text": "x"})"
                                                        << QStringList{"x"} << blue;
    QTest::newRow("warn is amber") << R"({"type": "callout", "tone": "warn", "text": "x"})" << QStringList{"x"} << amber;
    QTest::newRow("style when tone empty") << R"({"type": "callout", "tone": "", "style": "tip", "callout": "c"})"
                                           << QStringList{"c"} << teal;
    QTest::newRow("title only keeps an empty body") << R"({"type": "callout", "title": "**T**"})"
                                                    << QStringList{"**T**", ""} << blue;
}

// The callout is returned as the BlockBox itself, and its side bar colour comes from look().
void TestStaticBlocks::callout() {
    QFETCH(QString, block);
    QFETCH(QStringList, shown);
    QFETCH(QColor, bar);
    auto w = draw(block.toUtf8().constData());
    auto* box = qobject_cast<BlockBox*>(w.get());
    QVERIFY(box);
    QCOMPARE(box->look().bar, bar);
    QCOMPARE(texts(w.get()), shown);
}

void TestStaticBlocks::codePanel() {
    auto w = draw(R"({"type": "code", "code": "uno\n\ntres\ncuatro", "highlight_lines": [2, "3", 4.7],
                      "filename": "mezcla.txt", "language": "texto", "caption": "Pie"})");
    auto* lines = w->findChild<TextView*>(QStringLiteral("CodeLines"));
    QVERIFY(lines);
    QTextDocument* doc = lines->document();
    QCOMPARE(doc->blockCount(), 4);
    // The empty second line holds a single space.
    QCOMPARE(doc->findBlockByNumber(1).text(), QStringLiteral(" ")); // an empty line keeps its height
    QStringList lit;
    for (int i = 0; i < 4; ++i)
        if (doc->findBlockByNumber(i).blockFormat().hasProperty(QTextFormat::BackgroundBrush)) lit << QString::number(i + 1);
    QCOMPARE(lit, (QStringList{"2", "4"}));
    QVERIFY(texts(w.get()).contains(QStringLiteral("TEXTO")));
    QVERIFY(texts(w.get()).contains(QStringLiteral("mezcla.txt")));
    QVERIFY(texts(w.get()).contains(QStringLiteral("Pie")));

    // Without a filename, the language appears as written rather than upper-cased.
    auto languageOnly = draw(R"({"type": "code", "code": "x", "language": "texto"})");
    QVERIFY(texts(languageOnly.get()).contains(QStringLiteral("texto")));
}

// The caption comes first, then the column names. Each row is cut or padded to the column count:
// "sobra" is dropped, the plain-text row "fila suelta" is skipped, and the one-cell row gains an
// empty cell.
void TestStaticBlocks::tableCells() {
    auto w = draw(R"({"type": "table", "columns": ["Producto", "Rinde"], "caption": "Látex",
                      "rows": [["Interior", "10", "sobra"], "fila suelta", ["Exterior"]]})");
    QCOMPARE(texts(w.get()), (QStringList{"Látex", "Producto", "Rinde", "Interior", "10", "Exterior", ""}));
    // After sizing to width 500, the table must ask for more height at 120 because the cells wrap.
    w->resize(500, w->heightForWidth(500));
    QVERIFY(w->heightForWidth(120) > w->heightForWidth(500));
}

// With no label, "Enlace" heads the card and the note follows. A click at (40, 20) and a Space key
// press each open the URL once through the sink, so the count reaches 2.
void TestStaticBlocks::linkCard() {
    auto w = draw(R"({"type": "link", "url": "https://example.org/guia", "note": "Guía"})");
    QCOMPARE(texts(w.get()), (QStringList{"Enlace", "Guía", "Se abre en el navegador"}));
    auto* box = qobject_cast<BlockBox*>(w.get());
    QVERIFY(box && box->isTappable());
    QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    w->resize(500, w->heightForWidth(500));
    w->show();
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(m_sink.opened, QStringList{QStringLiteral("https://example.org/guia")});
    QTest::keyClick(w.get(), Qt::Key_Space);
    QCOMPARE(m_sink.opened.size(), 2);

    // An explicit empty label shows as an empty first text, and an empty URL leaves the card not
    // tappable.
    auto emptyLabel = draw(R"({"type": "link", "label": "", "url": ""})");
    QCOMPARE(texts(emptyLabel.get()).first(), QString());
    QVERIFY(!qobject_cast<BlockBox*>(emptyLabel.get())->isTappable());
}

// The caption is joined to the browser notice with " · ". The opened address keeps only the v
// parameter, so &t=5 is dropped. tap() opens it without showing the widget.
void TestStaticBlocks::videoCard() {
    auto w = draw(R"({"type": "embed", "url": "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=5", "caption": "Demostración"})");
    QCOMPARE(texts(w.get()), (QStringList{"Video de YouTube", "Demostración · Se abre en el navegador"}));
    qobject_cast<BlockBox*>(w.get())->tap();
    QCOMPARE(m_sink.opened, QStringList{QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ")});
}

// A minutes value of 0 still prints "0 min", an empty title falls back to "Lectura", and the
// content loses its bold markers. Without minutes, no time line appears.
void TestStaticBlocks::readingCard() {
    auto zero = draw(R"({"type": "reading", "minutes": 0, "title": "", "content": "**Leer**"})");
    QCOMPARE(texts(zero.get()), (QStringList{"Lectura", "0 min", "Leer"}));
    auto none = draw(R"({"type": "reading", "title": "Ficha", "purpose": "Para qué"})");
    QCOMPARE(texts(none.get()), (QStringList{"Ficha", "Para qué"}));
}

// Each of these returns null: a callout with no words, code of only spaces, a table with rows but
// no columns, and an embed whose src is not an address.
void TestStaticBlocks::nothingTakesNoSpace_data() {
    QTest::addColumn<QString>("block");
    QTest::newRow("callout without title or text") << R"({"type": "callout", "tone": "tip"})";
    QTest::newRow("code of blanks") << R"({"type": "code", "code": "   "})";
    QTest::newRow("table without columns") << R"({"type": "table", "rows": [["a"]]})";
    QTest::newRow("embed without address") << R"({"type": "embed", "src": "video"})";
}

void TestStaticBlocks::nothingTakesNoSpace() {
    QFETCH(QString, block);
    QVERIFY(!draw(block.toUtf8().constData()));
}

// Values of the wrong JSON kind throw instead of being coerced; a string level throws even though
// a null level means 2. A src with a space throws, while the non-address "video" in
// nothingTakesNoSpace only yields null.
void TestStaticBlocks::wrongKindsThrow_data() {
    QTest::addColumn<QString>("block");
    QTest::newRow("list items a text") << R"({"type": "list", "items": "a, b"})";
    QTest::newRow("heading level a text") << R"({"type": "heading", "level": "2"})";
    QTest::newRow("table rows an object") << R"({"type": "table", "columns": ["a"], "rows": {"x": 1}})";
    QTest::newRow("scratchpad rows a text") << R"({"type": "scratchpad", "rows": "8"})";
    QTest::newRow("steps an object") << R"({"type": "step_reveal", "steps": {"a": 1}})";
    QTest::newRow("malformed video address") << R"({"type": "embed", "src": "http://mal formado/x"})";
}

void TestStaticBlocks::wrongKindsThrow() {
    QFETCH(QString, block);
    QVERIFY_THROWS_EXCEPTION(std::exception, draw(block.toUtf8().constData()));
}

// Type names match case-sensitively, so "Heading" reaches the BlockFallback widget. It lists the
// other fields as "key: value" joined with " · ", without the type.
void TestStaticBlocks::unknownTypeFallsBack() {
    auto w = draw(R"({"type": "Heading", "text": "Hola", "level": 2})");
    QCOMPARE(w->objectName(), QStringLiteral("BlockFallback"));
    QCOMPARE(texts(w.get()), QStringList{QStringLiteral("text: Hola · level: 2")});
}

// Without a hint there is no hint button. With one, the hint text stays hidden until the button is
// clicked, and the button's text toggles between showing and hiding.
void TestStaticBlocks::rethinkCard() {
    auto plain = draw(R"({"type": "reflection", "prompt": "¿Qué *harías*?"})");
    auto* card = qobject_cast<RethinkCard*>(plain.get());
    QVERIFY(card);
    QVERIFY(!card->hintButton());
    QCOMPARE(card->field()->placeholderText(), QStringLiteral("Escribe aquí tu respuesta…"));

    auto hinted = draw(R"({"type": "reflection", "prompt": "P", "hint": "Piensa en el cliente"})");
    card = qobject_cast<RethinkCard*>(hinted.get());
    QVERIFY(card->hintButton());
    QCOMPARE(card->hintButton()->text(), QStringLiteral("Ver una pista"));
    QVERIFY(!texts(hinted.get()).contains(QStringLiteral("Piensa en el cliente")));
    card->hintButton()->click();
    QCOMPARE(card->hintButton()->text(), QStringLiteral("Ocultar pista"));
    QVERIFY(texts(hinted.get()).contains(QStringLiteral("Piensa en el cliente")));
    card->hintButton()->click();
    QCOMPARE(card->hintButton()->text(), QStringLiteral("Ver una pista"));
    QVERIFY(!card->hintShown());

    // The reflection field grows with its text but stays within 3 to 8 lines: 5 lines show 5, 10
    // show 8, and an empty field shows 3.
    card->field()->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    QCOMPARE(card->field()->visibleLines(), 5);
    card->field()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    QCOMPARE(card->field()->visibleLines(), 8);
    card->field()->clear();
    QCOMPARE(card->field()->visibleLines(), 3);
}

// The argument builder uses the same card, but its hint is a fixed sentence and the JSON hint is
// never shown.
void TestStaticBlocks::argumentBuilderHasFixedHint() {
    auto w = draw(R"({"type": "argument_builder", "prompt": "Defiende", "hint": "propia"})");
    auto* card = qobject_cast<RethinkCard*>(w.get());
    card->hintButton()->click();
    QVERIFY(texts(w.get()).contains(
        QStringLiteral("Anticipa la objeción de quien piensa distinto y respóndele con evidencia, no con consignas.")));
    QVERIFY(!texts(w.get()).contains(QStringLiteral("propia")));
}

// Rows are kept within 4 to 20: 2 becomes 4, 50 becomes 20, an absent value gives 8, and 10.9 is
// cut to 10. Without a title, the default one is shown.
void TestStaticBlocks::scratchpadHeights_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("title");
    QTest::newRow("2 gives 4") << R"({"type": "scratchpad", "rows": 2})" << 4 << "Cuaderno de trabajo";
    QTest::newRow("50 gives 20") << R"({"type": "scratchpad", "rows": 50, "title": "Notas"})" << 20 << "Notas";
    QTest::newRow("absent gives 8") << R"({"type": "scratchpad"})" << 8 << "Cuaderno de trabajo";
    QTest::newRow("10.9 gives 10") << R"({"type": "scratchpad", "rows": 10.9})" << 10 << "Cuaderno de trabajo";
}

void TestStaticBlocks::scratchpadHeights() {
    QFETCH(QString, block);
    QFETCH(int, lines);
    QFETCH(QString, title);
    auto w = draw(block.toUtf8().constData());
    auto* pad = qobject_cast<ScratchpadBox*>(w.get());
    QVERIFY(pad);
    QCOMPARE(pad->field()->visibleLines(), lines);
    // Thirty newlines leave the height unchanged; unlike the reflection field, the scratchpad
    // scrolls rather than grows.
    pad->field()->setPlainText(QString(QLatin1Char('\n')).repeated(30));
    QCOMPARE(pad->field()->visibleLines(), lines); // fixed: it scrolls instead
    QCOMPARE(texts(w.get()).first(), title);
    QCOMPARE(pad->field()->placeholderText(), QStringLiteral("Escribe aquí…"));
}

// The blank "   " step is not counted, so the five entries make 4 steps. One step is shown at
// first, and the button names the next step "Paso 2 de 4".
void TestStaticBlocks::stepReveal() {
    auto w = draw(R"({"type": "step_reveal", "title": "Pintar", "steps": ["Lijar", {"title": "Limpiar"}, "   ", "Sellar", "Pintar"]})");
    auto* steps = qobject_cast<StepReveal*>(w.get());
    QVERIFY(steps);
    QCOMPARE(steps->stepCount(), 4);
    QCOMPARE(steps->shown(), 1);
    QCOMPARE(steps->nextButton()->text(), QStringLiteral("Paso 2 de 4"));
    QVERIFY(!steps->nextButton()->isHidden());
    // Three clicks reveal the remaining three steps and hide the button.
    for (int i = 0; i < 3; ++i) steps->nextButton()->click();
    QCOMPARE(steps->shown(), 4);
    QVERIFY(steps->nextButton()->isHidden());
    // After all steps are shown, the list holds the title, then an empty entry between "Limpiar"
    // and "Sellar".
    QCOMPARE(texts(w.get()), (QStringList{"Pintar", "Lijar", "Limpiar", "", "Sellar", "Pintar"}));

    // With no steps, nothing is shown and the button is hidden from the start.
    auto none = draw(R"({"type": "step_reveal", "steps": []})");
    QCOMPARE(qobject_cast<StepReveal*>(none.get())->shown(), 0);
    QVERIFY(qobject_cast<StepReveal*>(none.get())->nextButton()->isHidden());
}

// Tags and entities stay literal text. Bold and code markers are removed, and the backslash-n in
// the source becomes a real line break.
void TestStaticBlocks::markupIsNeverHtml() {
    MdText text(QStringLiteral("<b>no</b> &amp; **sí** `<i>`\\nfin"), MdStyle::body());
    QCOMPARE(text.plainText(), QStringLiteral("<b>no</b> &amp; sí <i>\nfin"));
    // The bold run is heavier than the rest; the code run uses the monospace family.
    QTextBlock first = text.document()->firstBlock();
    int heavy = 0, mono = 0;
    for (auto it = first.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.fontWeight() == QFont::ExtraBold) heavy += it.fragment().length();
        if (f.fontFamilies().toStringList().contains(AppTheme::monoFamily())) mono += it.fragment().length();
    }
    // The bold run "sí" is two characters long, and the code run "<i>" is three.
    QCOMPARE(heavy, 2);
    QCOMPARE(mono, 3);
}

// Height depends on width: the long sentence needs more height at 120 than at 2000. A repeated
// width returns the same value.
void TestStaticBlocks::textHeightFollowsWidth() {
    MdText text(QStringLiteral("Una frase bastante larga que tiene que partirse en varias líneas cuando el ancho es poco."),
                MdStyle::body());
    QVERIFY(text.hasHeightForWidth());
    const int wide = text.heightForWidth(2000);
    const int narrow = text.heightForWidth(120);
    QVERIFY(narrow > wide);
    QCOMPARE(text.heightForWidth(2000), wide); // same answer from the cache
    // At width 2000 the height is round(17.5 × 1.62) = round(28.35) = 28.
    QCOMPARE(wide, int(std::round(17.5 * 1.62)));
}

// The moc include is needed because the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestStaticBlocks)
#include "tst_static_blocks.moc"
