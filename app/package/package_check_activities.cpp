// Minimum content of the interactive blocks: the rules by which an activity or game would draw
// nothing at all, or could never be answered right.
#include "package/package_check_blocks.h"

#include "lesson/activity_input.h"
#include "lesson/checkpoint.h"
#include "lesson/lesson_document.h"
#include "lesson/marking_rules.h"
#include "lesson/word_games.h"
#include "data/whole_numbers.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <variant>

namespace corvessa::pkg {

namespace {

// Pairs of a match block that survive the reading: both sides non-blank.
int matchPairCount(const Json& b) {
    // A side counts only if characters remain after trimming, so a pair with one blank side is
    // read but not kept. kept grows by this bool, so by 0 or 1 per pair.
    auto keep = [](const QString& l, const QString& r) { return !l.trimmed().isEmpty() && !r.trimmed().isEmpty(); };
    // read counts pairs recognised in any shape, and kept counts those with both sides filled. The
    // two differ whenever an author leaves a side blank.
    int read = 0, kept = 0;
    if (const Json* pairs = presentField(b, "pairs")) {
        if (pairs->is_array()) {
            for (const auto& p : *pairs) {
                QString l, r;
                // Four shapes are tried in this order: an object with left/right, an object with
                // term and definition or match, a one-key object, and a two-element list. Anything
                // else is skipped and does not count as read.
                if (p.is_object() && (p.contains("left") || p.contains("right"))) {
                    l = textOr(p, "left"); r = textOr(p, "right");
                } else if (p.is_object() && (p.contains("term") || p.contains("definition") || p.contains("match"))) {
                    l = textOr(p, "term");
                    // When "definition" is present and not null it wins over "match", even if its
                    // text is blank.
                    r = presentField(p, "definition") ? textOr(p, "definition") : textOr(p, "match");
                } else if (p.is_object() && p.size() == 1) {
                    // A one-key object such as {"perro": "dog"} reads its key as the left side and
                    // its value as the right side.
                    l = qs(p.begin().key()); r = textOf(p.begin().value());
                } else if (p.is_array() && p.size() == 2) {
                    l = textOf(p[0]); r = textOf(p[1]);
                } else {
                    continue;
                }
                ++read;
                kept += keep(l, r);
            }
        } else if (pairs->is_object()) {
            // As an object, "pairs" maps each key to its partner, so {"a": "1", "b": ""} reads two
            // pairs and keeps one.
            for (auto it = pairs->begin(); it != pairs->end(); ++it) {
                ++read;
                kept += keep(qs(it.key()), textOf(it.value()));
            }
        }
    }
    // Once any pair was read from "pairs", its count is final even when it is zero. The parallel
    // lists below are consulted only when "pairs" yielded nothing.
    if (read > 0) return kept;
    const Json* left = presentField(b, "left_items");
    const Json* right = presentField(b, "right_items");
    // Both parallel lists must be non-empty arrays, otherwise no pair can be formed.
    if (!left || !right || !left->is_array() || !right->is_array() || left->empty() || right->empty()) return 0;
    const Json* correct = presentField(b, "correct_pairs");
    // Index pairs are used only when the first entry of "correct_pairs" is itself a list. A list
    // of any other shape falls through to pairing by position.
    if (correct && correct->is_array() && !correct->empty() && (*correct)[0].is_array()) {
        for (const auto& p : *correct) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) continue;
            const auto i = saturatedTrunc<std::int64_t>(p[0].get<double>());
            const auto j = saturatedTrunc<std::int64_t>(p[1].get<double>());
            // Negative or out-of-range indices are skipped rather than counted, so [[0, 5]] with
            // five right items yields nothing.
            if (i < 0 || j < 0 || i >= std::int64_t(left->size()) || j >= std::int64_t(right->size())) continue;
            kept += keep(textOf((*left)[std::size_t(i)]), textOf((*right)[std::size_t(j)]));
        }
        return kept;
    }
    // Without index pairs, items pair by position up to the shorter list: three left items and two
    // right ones give at most two pairs.
    const std::size_t n = std::min(left->size(), right->size());
    for (std::size_t i = 0; i < n; ++i) kept += keep(textOf((*left)[i]), textOf((*right)[i]));
    return kept;
}

// Counts memory pairs whose two faces both have non-blank text. Entries that are neither objects
// nor two-element lists are ignored.
int memoryPairCount(const Json& b) {
    const Json* pairs = presentField(b, "pairs");
    if (!pairs || !pairs->is_array()) return 0;
    // Returns the text of the first key present and not null, in the given order. So {"a": "",
    // "front": "x"} reads the blank "a" and never looks at "front".
    auto first = [](const Json& o, std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (presentField(o, k)) return textOr(o, k);
        return QString();
    };
    int kept = 0;
    for (const auto& p : *pairs) {
        QString a, bb;
        if (p.is_object()) {
            a = first(p, {"a", "front", "term"});
            bb = first(p, {"b", "back", "definition"});
        } else if (p.is_array() && p.size() == 2) {
            a = textOf(p[0]); bb = textOf(p[1]);
        } else {
            continue;
        }
        kept += !a.trimmed().isEmpty() && !bb.trimmed().isEmpty();
    }
    return kept;
}

// The reveal that stands in for a prediction or error hunt without options.
bool hasRevealAnswer(const Json& b) {
    // Only a string "answer" counts. A boolean or numeric one falls through to
    // "error_description".
    const Json* answer = presentField(b, "answer");
    if (answer && answer->is_string() && !qs(answer->get<std::string>()).trimmed().isEmpty()) return true;
    return !textOr(b, "error_description").trimmed().isEmpty();
}

// Counts runs of non-whitespace characters; an empty or all-space text gives 0.
int wordCount(const QString& text) {
    // Static, so the expression is compiled once and reused on every call.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return int(text.split(space, Qt::SkipEmptyParts).size());
}

// Letters A to Z left once accents are folded: what the word search hides.
QString bareWord(const QString& word) { return games::bare(word); }

// Reports nothing drawn when no word has text after trimming. It warns when words exist but none
// has a bare length from 3 to 14: "de" alone gives the warning, while "sol" counts as hidden.
void checkWordsearch(const BlockCheck& c) {
    int usable = 0, hidden = 0;
    if (const Json* words = c.list("words"))
        for (const auto& w : *words) {
            const QString word = textOf(w).trimmed();
            if (word.isEmpty()) continue;
            ++usable;
            const int len = int(bareWord(word).size());
            hidden += len > 2 && len <= 14;
        }
    if (usable == 0) c.drawsNothing(QStringLiteral("la sopa de letras no tiene palabras"));
    else if (hidden == 0) c.warning(QStringLiteral("ninguna palabra tiene entre 3 y 14 letras: no habría nada que encontrar."));
}

// The rules of each type, as the lesson's authors think of them: they name the reason a block
// would draw nothing and report what would make it impossible to answer right.
void activityRules(const BlockCheck& c) {
    const QString& t = c.ref.type;
    // mcq, prediction and confidence share the option rules. A confidence block may take its
    // choices from "levels" when "options" counts zero.
    if (t == QLatin1String("mcq") || t == QLatin1String("prediction") || t == QLatin1String("confidence")) {
        int options = c.count("options");
        if (t == QLatin1String("confidence") && options == 0) options = c.count("levels");
        // Fewer than two choices leaves nothing to pick. The one exception is a prediction with a
        // reveal answer, which returns with no message at all.
        if (options < 2) {
            if (t == QLatin1String("prediction") && hasRevealAnswer(c.block)) return; // a reveal instead
            c.drawsNothing(QStringLiteral("tiene menos de dos opciones"));
            return;
        }
        // Only mcq and prediction need a correct index here.
        if (t != QLatin1String("confidence")) {
            const Json* ci = c.field("correct_index");
            if (!ci) c.warning(QStringLiteral("falta \"correct_index\": la respuesta correcta sería la primera opción."));
            else if (ci->is_number()) {
                // With three options, a correct_index of 3 or -1 falls outside 0 to 2 and raises
                // the error. A non-numeric index gets no message here; the SoftNumber kind check
                // warns about it.
                const auto i = saturatedTrunc<std::int64_t>(ci->get<double>());
                if (i < 0 || i >= options)
                    c.error(QStringLiteral("\"correct_index\" %1 está fuera de las %2 opciones: toda respuesta sería incorrecta.").arg(i).arg(options));
            }
        }
    } else if (t == QLatin1String("true_false")) {
        const Json* answer = c.field("answer");
        // "correct" is consulted only when "answer" yields nothing. Either way the value must be a
        // JSON boolean, so the string "true" fails.
        if (!answer) answer = c.field("correct");
        if (!answer || !answer->is_boolean())
            c.drawsNothing(QStringLiteral("\"answer\" (o \"correct\") no es true ni false"));
    } else if (t == QLatin1String("fill_blank")) {
        bool any = false;
        // A non-empty "answers" list decides alone: if every entry has empty text, the single
        // "answer" key is not consulted.
        if (const Json* answers = c.list("answers"); answers && !answers->empty()) {
            for (const auto& a : *answers) any = any || !textOf(a).isEmpty();
        } else {
            any = !c.str("answer").isEmpty();
        }
        if (!any) c.drawsNothing(QStringLiteral("no tiene respuestas"));
    } else if (t == QLatin1String("numeric_answer")) {
        // Only absence is reported here; a non-numeric answer gets the SoftNumber warning from the
        // kind check.
        if (!c.field("answer")) c.warning(QStringLiteral("falta \"answer\": la respuesta esperada sería 0."));
    } else if (t == QLatin1String("sort")) {
        // With categories, each object item must name one of them with exactly the same text, and
        // each mismatch is a separate error. Without categories, two or more items are enough to
        // draw.
        if (c.count("categories") > 0) {
            QSet<QString> categories;
            for (const auto& cat : *c.list("categories")) categories << textOf(cat);
            int items = 0;
            if (const Json* list = c.list("items"))
                for (const auto& item : *list) {
                    if (!item.is_object()) continue;
                    ++items;
                    if (!categories.contains(textOr(item, "category")))
                        c.error(QStringLiteral("el elemento «%1» tiene la categoría «%2», que no está en \"categories\": nunca se podría acertar.")
                                    .arg(textOr(item, "text"), textOr(item, "category")));
                }
            if (items == 0) c.warning(QStringLiteral("la clasificación no tiene elementos."));
        } else if (c.count("items") < 2) {
            c.drawsNothing(QStringLiteral("no tiene categorías y tiene menos de dos elementos"));
        }
    } else if (t == QLatin1String("match")) {
        if (matchPairCount(c.block) < 2) c.drawsNothing(QStringLiteral("tiene menos de dos parejas completas"));
    } else if (t == QLatin1String("sequence")) {
        QStringList ids;
        if (const Json* items = c.list("items")) {
            for (const auto& item : *items) {
                if (item.is_object()) {
                    // An object without "id" is known by its position, which is the number of ids
                    // gathered before it, so the third item becomes "2". Other items use the text
                    // after the last '|': "Mezclar|p2" has id "p2", and a bar at position 0 keeps
                    // the whole string.
                    ids << (presentField(item, "id") ? textOr(item, "id") : QString::number(ids.size()));
                } else {
                    const QString s = textOf(item);
                    const qsizetype bar = s.lastIndexOf(QLatin1Char('|'));
                    ids << (bar > 0 ? s.mid(bar + 1) : s);
                }
            }
        }
        if (ids.size() < 2) {
            c.drawsNothing(QStringLiteral("tiene menos de dos pasos"));
            return;
        }
        // Every entry of correct_order that is not a step id gets its own error; ids are compared
        // as text.
        if (const Json* order = c.list("correct_order"))
            for (const auto& id : *order)
                if (!ids.contains(textOf(id)))
                    c.error(QStringLiteral("\"correct_order\" nombra «%1», que no es el id de ningún paso: nunca se podría acertar.").arg(textOf(id)));
    } else if (t == QLatin1String("error_detective")) {
        int lines = 0;
        if (const Json* list = c.list("lines"))
            for (const auto& line : *list) lines += line.is_object();
        // The block draws nothing only when all three conditions hold: fewer than two object
        // lines, fewer than two options, and no reveal answer.
        if (lines < 2 && c.count("options") < 2 && !hasRevealAnswer(c.block))
            c.drawsNothing(QStringLiteral("tiene menos de dos líneas, menos de dos opciones y ninguna respuesta para revelar"));
    } else if (t == QLatin1String("text_highlight")) {
        QString text = c.str("text");
        // "prompt" stands in for the text only when "text" is empty.
        if (text.isEmpty()) text = c.str("prompt");
        const int words = wordCount(text);
        if (words == 0) { c.drawsNothing(QStringLiteral("no tiene texto")); return; }
        if (const Json* answer = c.list("answer"))
            for (const auto& entry : *answer) {
                // Only object entries are looked at, and only a present, non-list "matches" is
                // reported.
                const Json* matches = entry.is_object() ? presentField(entry, "matches") : nullptr;
                if (matches && !matches->is_array()) c.fails(QStringLiteral("answer[].matches"), "una lista", *matches);
            }
    } else if (t == QLatin1String("flashcards")) {
        int cards = 0;
        if (const Json* list = c.list("cards"))
            for (const auto& card : *list) cards += card.is_object();
        if (cards == 0) c.drawsNothing(QStringLiteral("no tiene tarjetas"));
    } else if (t == QLatin1String("branch")) {
        // The first pass gathers the ids of object nodes. A node without "id" adds the empty text
        // as its id.
        QSet<QString> ids;
        int nodes = 0;
        if (const Json* list = c.list("nodes"))
            for (const auto& node : *list)
                if (node.is_object()) { ++nodes; ids << textOr(node, "id"); }
        if (nodes == 0) { c.drawsNothing(QStringLiteral("no tiene nodos")); return; }
        // The second pass checks each object node's choices against those ids; nodes without
        // "choices" are skipped. The list is non-null here because nodes is above zero.
        for (const auto& node : *c.list("nodes")) {
            if (!node.is_object()) continue;
            const Json* choices = presentField(node, "choices");
            if (!choices) continue;
            if (!choices->is_array()) {
                c.warning(QStringLiteral("el nodo «%1» tiene \"choices\" que no es una lista: no ofrecería opciones y terminaría el camino.")
                              .arg(textOr(node, "id")));
                continue;
            }
            // Only object choices are checked. A choice whose "goto" names no node, such as "fin"
            // when no node has that id, warns once per choice.
            for (const auto& choice : *choices)
                if (choice.is_object() && !ids.contains(textOr(choice, "goto")))
                    c.warning(QStringLiteral("la opción «%1» lleva a «%2», que no es ningún nodo: volvería al primero.")
                                  .arg(textOr(choice, "label"), textOr(choice, "goto")));
        }
    } else if (t == QLatin1String("memory")) {
        if (memoryPairCount(c.block) < 2) c.drawsNothing(QStringLiteral("tiene menos de dos parejas"));
    } else if (t == QLatin1String("game")) {
        // A "game" block applies the same rules as the standalone memory and wordsearch types,
        // chosen by game_type. Any other value, an empty one included, draws nothing.
        const QString kind = c.str("game_type");
        if (kind == QLatin1String("memory")) {
            if (memoryPairCount(c.block) < 2) c.drawsNothing(QStringLiteral("tiene menos de dos parejas"));
        } else if (kind == QLatin1String("wordsearch")) {
            checkWordsearch(c);
        } else {
            c.drawsNothing(QStringLiteral("\"game_type\" es «%1» y solo se admiten «memory» y «wordsearch»").arg(kind));
        }
    } else if (t == QLatin1String("wordsearch")) {
        checkWordsearch(c);
    } else if (t == QLatin1String("hangman")) {
        if (games::bareHangman(c.str("word")).isEmpty())
            c.drawsNothing(QStringLiteral("\"word\" no tiene letras de la A a la Z: el ahorcado no tendría palabra"));
    }
}

// Components that are built but show nothing when their list is empty.
struct EmptyComponent {
    // Visitor over the dispatcher's reading. Flashcards without cards, a branch without nodes and
    // the empty monostate reading draw nothing; every other alternative is taken to draw
    // something.
    bool operator()(const activity::Flashcards& f) const { return f.cards.isEmpty(); }
    bool operator()(const activity::Branch& b) const { return b.nodes.isEmpty(); }
    bool operator()(const std::monostate&) const { return true; }
    template <class T>
    bool operator()(const T&) const { return false; }
};

// Why a graded block that draws something can still never report an answer.
struct Unreportable {
    // Returns a reason only for the two reading-only forms. Every other alternative yields
    // nullopt, so the caller's warning fires only for those two.
    std::optional<QString> operator()(const activity::SequenceReading&) const {
        return QStringLiteral("sin \"correct_order\" la secuencia se muestra como una lista para leer");
    }
    std::optional<QString> operator()(const activity::HighlightReading&) const {
        return QStringLiteral("sin marcas esperadas en \"answer\" (posiciones dentro del texto) el texto solo se lee");
    }
    template <class T>
    std::optional<QString> operator()(const T&) const { return std::nullopt; }
};

} // namespace

void checkActivity(const BlockCheck& c) {
    // The per-type rules and the answer-key review run before the dispatcher reads the block, so
    // their messages come first.
    activityRules(c);
    reviewAnswerKeys(c);
    // The dispatcher's own reading of the block decides whether anything is drawn.
    bool nothing = false;
    try {
        const activity::Input input = activity::readActivity(c.block);
        nothing = std::visit(EmptyComponent{}, input);
        // The cannot-report warning applies only to graded types.
        if (isGradedBlock(c.ref.type))
            if (const auto why = std::visit(Unreportable{}, input))
                c.warning(QStringLiteral("%1: la actividad calificada no puede dar una respuesta, así que no cuenta en la comprobación.").arg(*why));
    } catch (const ActivityKeyError& e) {
        // When reading the block throws, the error is added only if the kind check has not already
        // set kindError. The nothing-drawn check below is then skipped.
        if (!c.kindError)
            c.error(QStringLiteral("%1: el bloque mostraría el marcador de error.").arg(QString::fromUtf8(e.what())));
        return;
    }
    // The message uses c.nothingReason when it is not empty, and a generic "too little content"
    // otherwise.
    if (nothing)
        c.error(QStringLiteral("%1: la actividad no dibujaría nada.")
                    .arg(c.nothingReason.isEmpty() ? QStringLiteral("tiene muy poco contenido") : c.nothingReason));
}

} // namespace corvessa::pkg

namespace corvessa::pkg {

// Simulates the best student possible. Every graded block is counted as answered, and each one
// that can be answered right is counted as correct. The checkpoint's own rules then decide whether
// that score passes.
void checkReach(const Json& payload, const QString& title, const LessonReporter& report) {
    const LessonDocument doc(payload, title);
    const int total = doc.gradedCount();
    // A lesson without graded blocks has no score to reach.
    if (total == 0) return;
    int best = 0;
    for (int index : doc.gradedIndices()) {
        try {
            // A block whose reading throws counts as impossible to answer right, which lowers the
            // best score.
            best += activity::canBeAnsweredRight(activity::readActivity(doc.block(index))) ? 1 : 0;
        } catch (const ActivityKeyError&) {
        }
    }
    CheckpointConfig config;
    // If the checkpoint settings cannot be read, reach is not judged at all.
    try {
        config = CheckpointConfig::from(doc.checkpoint());
    } catch (const std::exception&) {
        return; // the checkpoint block's own check names its fault
    }
    CheckpointFigures figures;
    figures.total = total;
    figures.answered = total;
    figures.correct = best;
    figures.passMark = config.passingScore;
    // When even the best score fails the pass mark, the stricter one-slip check below would add
    // nothing.
    if (!figures.passed()) {
        report.add(Severity::Warning,
                   QStringLiteral("nadie podría aprobar la lección: para aprobar pide %1 % y, con %2 de %3 actividades que se pueden acertar, "
                                  "lo máximo es %4 %.")
                       .arg(figures.passPercent()).arg(best).arg(total).arg(figures.percent()));
        return;
    }
    // With three or more activities one slip should still pass; a mark that needs them all
    // turns the checkpoint into a test of perfection.
    if (total < 3 || best < total) return;
    CheckpointFigures oneWrong = figures;
    // The same lesson with exactly one graded activity answered wrong.
    oneWrong.correct = total - 1;
    if (oneWrong.passed()) return;
    report.add(Severity::Warning,
               QStringLiteral("solo aprueba quien acierta las %1 actividades: con una equivocada queda en %2 % y para aprobar pide %3 %. "
                              "Con \"passing_score\" de %4 o menos, una equivocada aún aprueba.")
                   .arg(total).arg(oneWrong.percent()).arg(figures.passPercent())
                   .arg(QString::number(oneWrong.percent() / 100.0)));
}

} // namespace corvessa::pkg
