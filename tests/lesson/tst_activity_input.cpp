// Reading interactive blocks: which activity a block becomes and with which inputs, or nothing.
#include "lesson/activity_input.h"

#include <QtTest>

using namespace corvessa;
using namespace corvessa::activity;

namespace {

// Joins inside brackets with bars: {"a","b"} gives "[a|b]" and an empty list gives "[]". Items
// that contain bars make the result ambiguous.
QString list(const QStringList& l) { return QLatin1Char('[') + l.join(QLatin1Char('|')) + QLatin1Char(']'); }

// One line per reading, every input written out, so a table row states the whole outcome.
struct Describe {
    // readActivity's "no activity" result. It is written as "nothing", the same text the rows use
    // for `none`.
    QString operator()(const std::monostate&) const { return QStringLiteral("nothing"); }
    QString operator()(const Choice& c) const {
        // Each single-argument arg replaces the lowest remaining marker, so the chain follows the
        // marker order. graded prints as 1 or 0.
        return QStringLiteral("choice label=%1 graded=%2 prompt=%3 options=%4 correct=%5 explanation=%6 evidence=%7")
            .arg(c.label).arg(c.graded).arg(c.prompt, list(c.options)).arg(c.correctIndex).arg(c.explanation, c.evidence);
    }
    QString operator()(const Reveal& r) const {
        return QStringLiteral("reveal label=%1 prompt=%2 context=%3 answer=%4 evidence=%5 explanation=%6")
            .arg(r.label, r.prompt, r.context, r.answer, r.evidence, r.explanation);
    }
    QString operator()(const FillBlank& f) const {
        return QStringLiteral("fill text=%1 answers=%2 explanation=%3").arg(f.text, list(f.answers), f.explanation);
    }
    QString operator()(const Numeric& n) const {
        // Numbers use arg's default formatting, so 2.5 and 0.1 print as written.
        return QStringLiteral("numeric prompt=%1 expected=%2 tolerance=%3").arg(n.prompt).arg(n.expected).arg(n.tolerance);
    }
    QString operator()(const Sort& s) const {
        QStringList items;
        // Written as category:text, so an item with no category shows as ":c".
        for (const auto& i : s.items) items << i.category + QLatin1Char(':') + i.text;
        return QStringLiteral("sort prompt=%1 categories=%2 items=%3").arg(s.prompt, list(s.categories), list(items));
    }
    QString operator()(const Match& m) const {
        QStringList pairs;
        for (const auto& p : m.pairs) pairs << p.left + QLatin1Char('=') + p.right;
        return QStringLiteral("match prompt=%1 pairs=%2").arg(m.prompt, list(pairs));
    }
    QString operator()(const Sequence& s) const {
        QStringList items;
        for (const auto& i : s.items) items << i.id + QLatin1Char(':') + i.text;
        return QStringLiteral("sequence prompt=%1 items=%2 order=%3").arg(s.prompt, list(items), list(s.correctOrder));
    }
    QString operator()(const SequenceReading& r) const {
        return QStringLiteral("reading prompt=%1 texts=%2 explanation=%3").arg(r.prompt, list(r.texts), r.explanation);
    }
    QString operator()(const ErrorDetective& e) const {
        QStringList lines;
        // A "!" prefix marks each line the reader flagged as an error.
        for (const auto& l : e.lines) lines << (l.isError ? QStringLiteral("!") : QString()) + l.text;
        return QStringLiteral("errors prompt=%1 lines=%2").arg(e.prompt, list(lines));
    }
    QString operator()(const Highlight& h) const {
        QStringList marks;
        // Each expected mark is written as word index:category.
        for (auto it = h.expected.cbegin(); it != h.expected.cend(); ++it)
            marks << QString::number(it.key()) + QLatin1Char(':') + it.value();
        return QStringLiteral("highlight prompt=%1 words=%2 expected=%3 categories=%4 evidence=%5")
            .arg(h.prompt, list(h.words), list(marks), list(h.categories), h.evidence);
    }
    QString operator()(const HighlightReading& h) const {
        return QStringLiteral("highlight-reading prompt=%1 words=%2").arg(h.prompt, list(h.words));
    }
    QString operator()(const Flashcards& f) const {
        QStringList cards;
        for (const auto& c : f.cards) cards << c.front + QLatin1Char('/') + c.back;
        return QStringLiteral("flashcards title=%1 cards=%2").arg(f.title, list(cards));
    }
    QString operator()(const Branch& b) const {
        QStringList nodes;
        for (const auto& n : b.nodes) {
            QStringList choices;
            for (const auto& c : n.choices) choices << c.label + QLatin1Char('>') + c.target;
            // Written as id:text, then ":end" for an end node, then its choices as label>target.
            nodes << n.id + QLatin1Char(':') + n.text + (n.isEnd ? QStringLiteral(":end") : QString()) + list(choices);
        }
        return QStringLiteral("branch label=%1 nodes=%2").arg(b.label, list(nodes));
    }
    QString operator()(const Memory& m) const {
        QStringList pairs;
        for (const auto& p : m.pairs) pairs << p.a + QLatin1Char('=') + p.b;
        return QStringLiteral("memory title=%1 instructions=%2 pairs=%3").arg(m.title, m.instructions, list(pairs));
    }
    QString operator()(const Wordsearch& w) const {
        return QStringLiteral("wordsearch title=%1 words=%2").arg(w.title, list(w.words));
    }
    QString operator()(const Hangman& h) const {
        return QStringLiteral("hangman title=%1 word=%2 clue=%3 explanation=%4 attempts=%5")
            .arg(h.title, h.word, h.clue, h.explanation).arg(h.attempts);
    }
};

// The parse runs outside the try, so only ActivityKeyError from readActivity becomes "throws". Any
// other error fails the test.
QString outcome(const char* blockJson) {
    const Json block = Json::parse(blockJson);
    try {
        return std::visit(Describe{}, readActivity(block));
    } catch (const ActivityKeyError&) {
        return QStringLiteral("throws");
    }
}

} // namespace

class TestActivityDispatch : public QObject {
    Q_OBJECT

private:
    // Adds a named row filling the block and expected columns.
    void row(const char* name, const char* block, const QString& expected) {
        QTest::newRow(name) << QByteArray(block) << expected;
    }

private slots:
    void dispatch_data();
    void dispatch();
};

void TestActivityDispatch::dispatch_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("expected");
    // The text Describe writes for a block that gives no activity.
    const QString none = QStringLiteral("nothing");

    // Type matching
    row("no type", R"({"options":["a","b"]})", none);
    // The type must be one of the exact lowercase names: empty, capitalised, numeric and unknown
    // types all give nothing.
    row("empty type", R"({"type":"","options":["a","b"]})", none);
    row("type in capitals", R"({"type":"MCQ","options":["a","b"]})", none);
    row("type not a text", R"({"type":3,"options":["a","b"]})", none);
    row("unknown type", R"({"type":"quiz","options":["a","b"]})", none);

    // mcq
    row("mcq full", R"({"type":"mcq","prompt":"P","options":["a","b"],"correct_index":1,"explanation":"E","evidence":"V"})",
        "choice label=Elige una respuesta graded=1 prompt=P options=[a|b] correct=1 explanation=E evidence=V");
    // Prompt, explanation and evidence default to empty, the index defaults to 0, and the label is
    // fixed.
    row("mcq defaults", R"({"type":"mcq","options":["a","b"]})",
        "choice label=Elige una respuesta graded=1 prompt= options=[a|b] correct=0 explanation= evidence=");
    // Fewer than two options, or null options, give nothing. Options given as text or as an object
    // throw instead.
    row("mcq one option", R"({"type":"mcq","prompt":"P","options":["a"]})", none);
    row("mcq options null", R"({"type":"mcq","options":null})", none);
    row("mcq options a text", R"({"type":"mcq","options":"a, b"})", QStringLiteral("throws"));
    row("mcq options an object", R"({"type":"mcq","options":{"a":1,"b":2}})", QStringLiteral("throws"));
    // Non-text options and prompts are written as their JSON text, so null becomes "null".
    row("mcq option text forms", R"({"type":"mcq","prompt":3,"options":[3,2.5,true,null]})",
        "choice label=Elige una respuesta graded=1 prompt=3 options=[3|2.5|true|null] correct=0 explanation= evidence=");
    // An index given as text counts as absent, so it becomes 0.
    row("mcq numeric text index is absent", R"({"type":"mcq","options":["a","b"],"correct_index":"1"})",
        "choice label=Elige una respuesta graded=1 prompt= options=[a|b] correct=0 explanation= evidence=");
    // Real indices are truncated toward zero (1.9 to 1, -1.5 to -1). An index past the options is
    // kept as it is, and 1e30 is clamped to 2147483647.
    row("mcq real index truncated", R"({"type":"mcq","options":["a","b"],"correct_index":1.9})",
        "choice label=Elige una respuesta graded=1 prompt= options=[a|b] correct=1 explanation= evidence=");
    row("mcq negative index toward zero", R"({"type":"mcq","options":["a","b"],"correct_index":-1.5})",
        "choice label=Elige una respuesta graded=1 prompt= options=[a|b] correct=-1 explanation= evidence=");
    row("mcq index beyond options kept", R"({"type":"mcq","options":["a","b"],"correct_index":7})",
        "choice label=Elige una respuesta graded=1 prompt= options=[a|b] correct=7 explanation= evidence=");
    row("mcq huge index held", R"({"type":"mcq","options":["a","b"],"correct_index":1e30})",
        "choice label=Elige una respuesta graded=1 prompt= options=[a|b] correct=2147483647 explanation= evidence=");

    // prediction and its reveal fallback
    row("prediction with options", R"({"type":"prediction","prompt":"P","options":["a","b"],"correct_index":1})",
        "choice label=Predicción graded=1 prompt=P options=[a|b] correct=1 explanation= evidence=");
    // A single option is not enough for a choice, so a text answer turns the block into a reveal.
    // Its text becomes the context.
    row("prediction reveal", R"({"type":"prediction","prompt":"P","text":"C","options":["a"],"answer":"A","evidence":"V","explanation":"E"})",
        "reveal label=Predicción prompt=P context=C answer=A evidence=V explanation=E");
    // A blank answer is replaced by error_description.
    row("prediction blank answer takes error_description", R"({"type":"prediction","answer":"  ","error_description":"D"})",
        "reveal label=Predicción prompt= context= answer=D evidence= explanation=");
    // A number answer is not read as text. Without options or a text answer, the block gives
    // nothing.
    row("prediction number answer is not a text", R"({"type":"prediction","answer":42})", none);
    row("prediction neither options nor answer", R"({"type":"prediction","prompt":"P","options":["a"]})", none);
    row("prediction blank description", R"({"type":"prediction","error_description":" "})", none);

    // confidence
    row("confidence options", R"({"type":"confidence","prompt":"P","options":["x","y"],"explanation":"E"})",
        "choice label=Tu seguridad graded=0 prompt=P options=[x|y] correct=0 explanation=E evidence=");
    row("confidence levels", R"({"type":"confidence","levels":["x","y","z"]})",
        "choice label=Tu seguridad graded=0 prompt= options=[x|y|z] correct=0 explanation= evidence=");
    // An empty options list falls back to levels. A single level still gives nothing.
    row("confidence empty options fall to levels", R"({"type":"confidence","options":[],"levels":["x","y"]})",
        "choice label=Tu seguridad graded=0 prompt= options=[x|y] correct=0 explanation= evidence=");
    row("confidence one level", R"({"type":"confidence","levels":["x"]})", none);

    // true_false
    row("true_false true", R"({"type":"true_false","prompt":"P","answer":true,"explanation":"E"})",
        "choice label=Verdadero o falso graded=1 prompt=P options=[Verdadero|Falso] correct=0 explanation=E evidence=");
    // A null answer falls back to correct. false selects the second option, index 1.
    row("true_false correct false when answer null", R"({"type":"true_false","answer":null,"correct":false})",
        "choice label=Verdadero o falso graded=1 prompt= options=[Verdadero|Falso] correct=1 explanation= evidence=");
    row("true_false correct when answer missing", R"({"type":"true_false","correct":true})",
        "choice label=Verdadero o falso graded=1 prompt= options=[Verdadero|Falso] correct=0 explanation= evidence=");
    // A text answer gives nothing, and it is not replaced by correct even when correct is present.
    row("true_false answer a text", R"({"type":"true_false","answer":"true"})", none);
    row("true_false answer wins over correct", R"({"type":"true_false","answer":"false","correct":false})", none);
    row("true_false no answer", R"({"type":"true_false","prompt":"P"})", none);

    // fill_blank
    row("fill answers", R"({"type":"fill_blank","text":"El ___ y el ___","answers":["a","b"],"explanation":"E"})",
        "fill text=El ___ y el ___ answers=[a|b] explanation=E");
    // A single answer becomes a one-item list. An empty text is replaced by the prompt.
    row("fill single answer", R"({"type":"fill_blank","prompt":"Q","answer":"x"})", "fill text=Q answers=[x] explanation=");
    row("fill empty text takes prompt", R"({"type":"fill_blank","text":"","prompt":"Q","answers":["x"]})",
        "fill text=Q answers=[x] explanation=");
    // Empty answers are dropped, and a block left with none gives nothing. A text where a list is
    // expected throws.
    row("fill all answers empty", R"({"type":"fill_blank","text":"T","answers":["",""]})", none);
    row("fill no answer at all", R"({"type":"fill_blank","text":"T"})", none);
    row("fill answers a text", R"({"type":"fill_blank","text":"T","answers":"x"})", QStringLiteral("throws"));

    // numeric_answer
    row("numeric", R"({"type":"numeric_answer","prompt":"P","answer":2.5,"tolerance":0.1})",
        "numeric prompt=P expected=2.5 tolerance=0.1");
    // Text values count as absent, so both become 0.
    row("numeric texts are absent", R"({"type":"numeric_answer","answer":"3","tolerance":"1"})",
        "numeric prompt= expected=0 tolerance=0");

    // sort
    row("sort with categories", R"({"type":"sort","prompt":"P","categories":["X","Y"],"items":[{"text":"a","category":"X"},"b",{"text":"c"},{"category":"Y"}]})",
        "sort prompt=P categories=[X|Y] items=[X:a|:c|Y:]");
    // In the row above, the plain text item "b" is dropped, while objects missing text or category
    // keep them empty. Categories with no items still form a sort.
    row("sort with categories and no items", R"({"type":"sort","categories":["X"]})", "sort prompt= categories=[X] items=[]");
    // Without categories, the items become a sequence whose ids are their positions, in the order
    // given. A single item gives nothing.
    row("sort without categories orders", R"({"type":"sort","prompt":"P","items":["A","B","C"]})",
        "sequence prompt=P items=[0:A|1:B|2:C] order=[0|1|2]");
    row("sort without categories one item", R"({"type":"sort","items":["A"]})", none);
    row("sort items a text", R"({"type":"sort","categories":["X"],"items":"a"})", QStringLiteral("throws"));
    row("sort categories a text", R"({"type":"sort","categories":"X","items":["a","b"]})", QStringLiteral("throws"));

    // match
    row("match two-element lists", R"({"type":"match","prompt":"P","pairs":[["a","1"],["b","2"]]})", "match prompt=P pairs=[a=1|b=2]");
    // Pairs are read from left/right, from term with definition, or, when definition is null, from
    // term with match, or from a single-key object. Objects with neither side complete, plain
    // texts and one-element lists are dropped.
    row("match object kinds", R"({"type":"match","pairs":[{"left":"a","right":"1"},{"right":"2"},{"term":"c","definition":"3"},{"term":"d","match":"4"},{"term":"e","definition":null,"match":"5"},{"f":"6"},{"x":1,"y":2},"g",["h"]]})",
        "match prompt= pairs=[a=1|c=3|d=4|e=5|f=6]");
    // An object's pairs keep the key order as written, and the number 1 is written as "1".
    row("match pairs object", R"({"type":"match","pairs":{"b":"2","a":1}})", "match prompt= pairs=[b=2|a=1]");
    // The title is used when the prompt is empty.
    row("match title when prompt empty", R"({"type":"match","title":"T","pairs":[["a","1"],["b","2"]]})", "match prompt=T pairs=[a=1|b=2]");
    // A pair with a blank side is dropped, and fewer than two pairs give nothing. The next row
    // shows the columns are not used in that case.
    row("match blank pairs dropped", R"({"type":"match","pairs":[["a","1"],["b"," "],[" ","2"]]})", none);
    row("match blank pairs do not fall to columns", R"({"type":"match","pairs":[["a"," "]],"left_items":["x","y"],"right_items":["1","2"]})", none);
    // Entries that are not pairs are skipped, so the block falls back to the columns, paired by
    // position. The extra "z" has no partner.
    row("match skipped pairs fall to columns", R"({"type":"match","pairs":[1,2],"left_items":["x","y","z"],"right_items":["1","2"]})",
        "match prompt= pairs=[x=1|y=2]");
    // Each correct pair holds a left index and a right index: [0,1] gives a=2. An index out of
    // range, as in [5,0], is dropped.
    row("match correct pairs", R"({"type":"match","left_items":["a","b"],"right_items":["1","2"],"correct_pairs":[[0,1],[1,0],[5,0]]})",
        "match prompt= pairs=[a=2|b=1]");
    // Each entry needs exactly two numbers. A text index or a third element drops it, and
    // [1.7,0.2] truncates to [1,0], giving b=1.
    row("match correct pairs need numbers", R"({"type":"match","left_items":["a","b"],"right_items":["1","2"],"correct_pairs":[[0,1],["1",0],[1,1,1],[1.7,0.2]]})",
        "match prompt= pairs=[a=2|b=1]");
    // Entries that are not lists are ignored, and the columns pair by position.
    row("match correct pairs not lists pair by position", R"({"type":"match","left_items":["a","b"],"right_items":["1","2"],"correct_pairs":[1,0]})",
        "match prompt= pairs=[a=1|b=2]");
    // An empty column, or a single pair, gives nothing. Columns given as text throw.
    row("match one column empty", R"({"type":"match","left_items":["a","b"],"right_items":[]})", none);
    row("match columns not lists", R"({"type":"match","left_items":"a","right_items":["1","2"]})", QStringLiteral("throws"));
    row("match one pair", R"({"type":"match","pairs":[["a","1"]]})", none);

    // sequence
    row("sequence objects", R"({"type":"sequence","prompt":"P","items":[{"id":"r1","text":"A"},{"text":"B"},{"id":7,"text":"C"}],"correct_order":["r1","1",7]})",
        "sequence prompt=P items=[r1:A|1:B|7:C] order=[r1|1|7]");
    // In the row above, an item without an id takes its position, here "1", and a number id
    // becomes "7". Here, a text with a bar takes the part after the last bar as its id: "Lijar|b"
    // gives b:Lijar and "x|y|z" gives z:x|y. A text without a bar uses itself as id.
    row("sequence texts with bars", R"({"type":"sequence","items":["Lijar|b","|b","a|","x|y|z","plain"],"correct_order":["b"]})",
        "sequence prompt= items=[b:Lijar||b:|b|:a|z:x|y|plain:plain] order=[b]");
    // Without correct_order, the items become a reading of their texts.
    row("sequence without order reads", R"({"type":"sequence","prompt":"P","items":["A",{"text":"B"}],"explanation":"E"})",
        "reading prompt=P texts=[A|B] explanation=E");
    row("sequence one item", R"({"type":"sequence","items":["A"],"correct_order":["A"]})", none);
    row("sequence items a text", R"({"type":"sequence","items":"A|B"})", QStringLiteral("throws"));

    // error_detective
    row("errors lines", R"({"type":"error_detective","prompt":"P","answer":[2,"0",1.2],"lines":[{"text":"a"},"skip",{"text":"b","is_error":true},{"text":"c"}]})",
        "errors prompt=P lines=[a|!b|!c]");
    // A single number marks one line. is_error given as text does not count, and a fixed prompt
    // fills in when none is given.
    row("errors single answer number", R"({"type":"error_detective","answer":0,"lines":[{"text":"a"},{"text":"b","is_error":"true"}]})",
        "errors prompt=Toca la línea que contiene el error. lines=[!a|b]");
    // With no line marked, options make it a choice, error_description makes it a reveal, and
    // neither gives nothing.
    row("errors falls to options", R"({"type":"error_detective","prompt":"P","lines":[{"text":"a"}],"options":["x","y"],"correct_index":1})",
        "choice label=Detecta el error graded=1 prompt=P options=[x|y] correct=1 explanation= evidence=");
    row("errors falls to reveal", R"({"type":"error_detective","prompt":"P","lines":[{"text":"a"}],"error_description":"D"})",
        "reveal label=Detecta el error prompt=P context= answer=D evidence= explanation=");
    row("errors nothing", R"({"type":"error_detective","lines":[{"text":"a"}]})", none);
    row("errors lines a text", R"({"type":"error_detective","lines":"a","options":["x","y"]})", QStringLiteral("throws"));

    // text_highlight
    row("highlight", R"({"type":"text_highlight","prompt":"P","text":"Lija, limpia y sella.","categories":["C"],"evidence":"V","answer":[{"category":"C","matches":[0,3,9,"1"]},{"matches":[3]},"x"]})",
        "highlight prompt=P words=[Lija,|limpia|y|sella.] expected=[0:C|3:] categories=[C] evidence=V");
    // In the row above, 9 lies past the four words and "1" is text, so both are dropped. The later
    // entry leaves word 3 with an empty category. Words split on whitespace, taken from the prompt
    // when there is no text.
    row("highlight words from prompt", R"({"type":"text_highlight","prompt":"uno  dos","answer":[{"category":"C","matches":[1]}]})",
        "highlight prompt=uno  dos words=[uno|dos] expected=[1:C] categories=[] evidence=");
    // When no mark falls on a word (2 and -1 with two words), the block becomes a reading.
    row("highlight marks out of range read", R"({"type":"text_highlight","prompt":"P","text":"a b","answer":[{"category":"C","matches":[2,-1]}]})",
        "highlight-reading prompt=P words=[a|b]");
    // Text of only spaces gives no words and so nothing. matches given as a number throws.
    row("highlight no words", R"({"type":"text_highlight","text":"   ","answer":[{"category":"C","matches":[0]}]})", none);
    row("highlight matches a number", R"({"type":"text_highlight","text":"a b","answer":[{"category":"C","matches":1}]})",
        QStringLiteral("throws"));

    // flashcards and branch
    row("flashcards", R"({"type":"flashcards","title":"T","cards":[{"front":"f","back":"b"},"x",{"front":"g"}]})",
        "flashcards title=T cards=[f/b|g/]");
    // In the row above, text cards are dropped and a missing back stays empty. Cards given as an
    // object throw.
    row("flashcards cards an object", R"({"type":"flashcards","cards":{"front":"f"}})", QStringLiteral("throws"));
    // Choices take their target from goto, and text choices and text nodes are dropped. A number
    // id becomes "2", is_end given as text does not end a node, and the label has a default.
    row("branch", R"({"type":"branch","nodes":[{"id":"a","text":"A","choices":[{"label":"go","goto":"b"},"x"]},{"id":"b","text":"B","is_end":true},{"id":2,"is_end":"true"},"skip"]})",
        "branch label=Elige tu camino nodes=[a:A[go>b]|b:B:end[]|2:[]]");
    // An empty title stays empty instead of taking the default, and no nodes still make a branch.
    row("branch empty title stays", R"({"type":"branch","title":"","nodes":[]})", "branch label= nodes=[]");
    row("branch nodes an object", R"({"type":"branch","nodes":{"id":"a"}})", QStringLiteral("throws"));

    // games
    row("memory", R"({"type":"memory","title":"T","instructions":"I","pairs":[{"a":"1","b":"2"},{"front":"3","back":"4"},{"term":"5","definition":"6"},{"a":null,"front":"7","b":"8"},["9","10"],{"a":" ","b":"x"},"z"]})",
        "memory title=T instructions=I pairs=[1=2|3=4|5=6|7=8|9=10]");
    // In the row above, a null a falls back to front, a blank side drops the pair, and text is
    // dropped. A single pair gives nothing.
    row("memory one pair", R"({"type":"memory","pairs":[["a","b"]]})", none);
    row("memory pairs an object", R"({"type":"memory","pairs":{"a":"b"}})", QStringLiteral("throws"));
    // For game, the game_type picks the activity. Wordsearch words are trimmed, empty ones
    // dropped, and numbers written as text.
    row("game memory", R"({"type":"game","game_type":"memory","pairs":[["a","b"],["c","d"]]})",
        "memory title= instructions= pairs=[a=b|c=d]");
    row("game wordsearch", R"({"type":"game","game_type":"wordsearch","words":[" Rodillo ","",3]})",
        "wordsearch title= words=[Rodillo|3]");
    // A hangman under game gives nothing, while type hangman defaults to 8 attempts and truncates
    // 5.7 to 5.
    row("game hangman is nothing", R"({"type":"game","game_type":"hangman","word":"latex"})", none);
    row("hangman", R"({"type":"hangman","title":"T","word":"Látex","clue":"C","explanation":"E"})",
        "hangman title=T word=Látex clue=C explanation=E attempts=8");
    row("hangman attempts truncated", R"({"type":"hangman","word":"x","attempts":5.7})",
        "hangman title= word=x clue= explanation= attempts=5");
    row("wordsearch all blank", R"({"type":"wordsearch","words":[" ",""]})", none);
    row("wordsearch words a text", R"({"type":"wordsearch","words":"a b"})", QStringLiteral("throws"));
}

void TestActivityDispatch::dispatch() {
    QFETCH(QByteArray, block);
    QFETCH(QString, expected);
    QCOMPARE(outcome(block.constData()), expected);
}

// Runs the tests without a GUI. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestActivityDispatch)
#include "tst_activity_input.moc"
