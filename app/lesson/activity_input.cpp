/*
 * Turns one JSON lesson block into an Input variant. readActivity dispatches on "type" to a
 * per-type reader. The readers read keys through small helpers that give defaults for missing or
 * mistyped scalars and throw ActivityKeyError only when a list key holds a non-list. Several
 * readers return std::monostate when the content is too thin, such as fewer than two options or
 * pairs. parejas and parejasMemoria accept several pair shapes and drop pairs with a blank side.
 */
#include "lesson/activity_input.h"

#include "lesson/word_games.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace corvessa::activity {

namespace {

// The value under key, or nullptr when the block is not an object or lacks the key.
const Json* find(const Json& block, const char* key) {
    if (!block.is_object()) return nullptr;
    const auto it = block.find(key);
    return it == block.end() ? nullptr : &*it;
}

bool present(const Json& block, const char* key) {
    const Json* v = find(block, key);
    return v && !v->is_null();
}

// Text form; missing or null gives the empty text.
QString s(const Json& block, const char* key) { return textOr(block, key, {}); }

// A number (integer or real); anything else, numeric texts included, counts as absent.
std::optional<double> n(const Json& block, const char* key) {
    const Json* v = find(block, key);
    if (!v || !v->is_number()) return std::nullopt;
    // get<double> accepts integer and real JSON numbers alike.
    return v->get<double>();
}

// Truncated toward zero, held inside int so an absurd number cannot overflow.
int integer(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // Example: 3e9 gives INT_MAX and -3e9 gives INT_MIN; values in range keep their truncated
    // value.
    if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(t);
}

// A numeric text such as "3" is not a number here, so the fallback is used.
int integerOr(const Json& block, const char* key, int fallback) {
    const auto v = n(block, key);
    return v ? integer(*v) : fallback;
}

// A key read as a list: absent or null gives the empty list, a list its elements as they are,
// any other kind fails the block.
Json rawList(const Json& block, const char* key) {
    const Json* v = find(block, key);
    if (!v || v->is_null()) return Json::array();
    if (!v->is_array())
        throw ActivityKeyError(std::string("\"") + key + "\" debe ser una lista");
    return *v;
}

// Like rawList, each element replaced by its text form.
QStringList list(const Json& block, const char* key) {
    QStringList out;
    // Each element, of any JSON kind, goes through textOf.
    for (const Json& e : rawList(block, key)) out << textOf(e);
    return out;
}

bool blank(const QString& t) { return t.trimmed().isEmpty(); }

Choice choice(const Json& block, const QStringList& options, const QString& label, bool graded) {
    return Choice{s(block, "prompt"), options, integerOr(block, "correct_index", 0), s(block, "explanation"),
                  s(block, "evidence"), label, graded};
}

// The reveal fallback of "prediction" and "error_detective" blocks without options.
Input reveal(const Json& block, const QString& label) {
    QString answer;
    const Json* a = find(block, "answer");
    // "answer" counts only as a non-blank string; otherwise "error_description" is used, and if
    // that is blank too the block draws nothing.
    if (a && a->is_string() && !blank(qs(a->get_ref<const std::string&>())))
        answer = qs(a->get_ref<const std::string&>());
    else
        answer = s(block, "error_description");
    if (blank(answer)) return std::monostate{};
    return Reveal{label, s(block, "prompt"), s(block, "text"), answer, s(block, "evidence"), s(block, "explanation")};
}

Input trueFalse(const Json& block) {
    const Json* v = find(block, "answer");
    // "correct" is consulted only when "answer" is missing or null; a non-boolean "answer", such
    // as the text "true", gives monostate without looking further.
    if (!v || v->is_null()) v = find(block, "correct");
    if (!v || !v->is_boolean()) return std::monostate{};
    return Choice{s(block, "prompt"),
                  {QStringLiteral("Verdadero"), QStringLiteral("Falso")},
                  v->get<bool>() ? 0 : 1,
                  s(block, "explanation"),
                  s(block, "evidence"),
                  QStringLiteral("Verdadero o falso"),
                  true};
}

Input fillBlank(const Json& block) {
    QStringList answers = list(block, "answers");
    // An empty or missing "answers" falls back to the single "answer"; whitespace-only answers are
    // not empty by this test.
    if (answers.isEmpty()) answers = {s(block, "answer")};
    const bool allEmpty = std::all_of(answers.cbegin(), answers.cend(), [](const QString& a) { return a.isEmpty(); });
    if (allEmpty) return std::monostate{};
    QString text = s(block, "text");
    if (text.isEmpty()) text = s(block, "prompt");
    return FillBlank{text, answers, s(block, "explanation")};
}

// Items given in order: their text forms, ids by position, correct order as given.
Sequence orderedList(const QString& prompt, const Json& items) {
    Sequence out{prompt, {}, {}};
    int k = 0;
    for (const Json& e : items) {
        // Ids are "0", "1", … by position, so correctOrder is exactly the given order.
        const QString id = QString::number(k++);
        out.items << SequenceItem{id, textOf(e)};
        out.correctOrder << id;
    }
    return out;
}

Input sort(const Json& block) {
    const QStringList categories = list(block, "categories");
    const Json items = rawList(block, "items");
    // With categories, any number of items makes a Sort, and non-object items are skipped; without
    // categories, at least two items become an ordered sequence.
    if (!categories.isEmpty()) {
        Sort out{s(block, "prompt"), categories, {}};
        for (const Json& e : items)
            if (e.is_object()) out.items << SortItem{s(e, "category"), s(e, "text")};
        return out;
    }
    if (items.size() < 2) return std::monostate{};
    return orderedList(s(block, "prompt"), items);
}

Input match(const Json& block) {
    QList<Pair> pairs = parejas(block);
    if (pairs.size() < 2) return std::monostate{};
    QString prompt = s(block, "prompt");
    if (prompt.isEmpty()) prompt = s(block, "title");
    return Match{prompt, pairs};
}

Input sequence(const Json& block) {
    QList<SequenceItem> items;
    for (const Json& e : rawList(block, "items")) {
        if (e.is_object()) {
            // Without an "id", the id is the item's index among the items collected so far.
            const QString id = present(e, "id") ? textOf(e["id"]) : QString::number(items.size());
            items << SequenceItem{id, s(e, "text")};
            continue;
        }
        const QString t = textOf(e);
        // Example: "Paso uno|a" gives text "Paso uno" and id "a"; "a|b|c" splits at the last bar.
        // A bar at position 0 keeps the whole string as both text and id.
        const qsizetype bar = t.lastIndexOf(QLatin1Char('|'));
        if (bar > 0)
            items << SequenceItem{t.mid(bar + 1), t.left(bar)};
        else
            items << SequenceItem{t, t};
    }
    if (items.size() < 2) return std::monostate{};
    // A correct order makes a graded Sequence; without one the items become a reading list.
    const QStringList order = list(block, "correct_order");
    if (!order.isEmpty()) return Sequence{s(block, "prompt"), items, order};
    QStringList texts;
    for (const auto& i : items) texts << i.text;
    return SequenceReading{s(block, "prompt"), texts, s(block, "explanation")};
}

Input errorDetective(const Json& block) {
    QList<int> marked;
    // "answer" may be one number or a list of numbers, each a line index.
    if (const Json* a = find(block, "answer")) {
        if (a->is_array()) {
            for (const Json& e : *a)
                if (e.is_number()) marked << integer(e.get<double>());
        } else if (a->is_number()) {
            marked << integer(a->get<double>());
        }
    }
    QList<ErrorLine> lines;
    for (const Json& e : rawList(block, "lines")) {
        if (!e.is_object()) continue;
        const Json* flag = find(e, "is_error");
        // The index is lines.size(), so non-object entries in "lines" do not shift it; answer [1]
        // marks the second object line.
        const bool isError = (flag && flag->is_boolean() && flag->get<bool>()) || marked.contains(int(lines.size()));
        lines << ErrorLine{isError, s(e, "text")};
    }
    // Fallback chain: two or more lines make the line game, else two or more options make a graded
    // choice, else a reveal.
    if (lines.size() >= 2) {
        QString prompt = s(block, "prompt");
        if (prompt.isEmpty()) prompt = QStringLiteral("Toca la línea que contiene el error.");
        return ErrorDetective{prompt, lines};
    }
    const QString label = QStringLiteral("Detecta el error");
    const QStringList options = list(block, "options");
    if (options.size() >= 2) return choice(block, options, label, true);
    return reveal(block, label);
}

Input textHighlight(const Json& block) {
    QString text = s(block, "text");
    if (text.isEmpty()) text = s(block, "prompt");
    // Built once; the Unicode option also splits on non-ASCII whitespace.
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = text.split(space, Qt::SkipEmptyParts);
    if (words.isEmpty()) return std::monostate{};
    const QStringList categories = list(block, "categories");
    QMap<int, QString> expected;
    for (const Json& e : rawList(block, "answer")) {
        if (!e.is_object()) continue;
        const QString category = s(e, "category");
        for (const Json& m : rawList(e, "matches")) {
            if (!m.is_number()) continue;
            const int pos = integer(m.get<double>());
            // Positions index the split words; out-of-range ones are dropped, and a repeated
            // position keeps the last category. Example: three words with matches [1, 5] keep only
            // 1.
            if (pos >= 0 && pos < words.size()) expected.insert(pos, category);
        }
    }
    // No usable mark turns the block into a plain reading.
    if (expected.isEmpty()) return HighlightReading{s(block, "prompt"), words};
    return Highlight{s(block, "prompt"), words, expected, categories, s(block, "evidence")};
}

Input flashcards(const Json& block) {
    // Never monostate, even with no cards.
    Flashcards out{s(block, "title"), {}};
    for (const Json& e : rawList(block, "cards"))
        if (e.is_object()) out.cards << Card{s(e, "front"), s(e, "back")};
    return out;
}

Input branch(const Json& block) {
    Branch out;
    out.label = textOr(block, "title", QStringLiteral("Elige tu camino"));
    for (const Json& e : rawList(block, "nodes")) {
        if (!e.is_object()) continue;
        BranchNode node;
        node.id = s(e, "id");
        node.text = s(e, "text");
        const Json* end = find(e, "is_end");
        // Only a real boolean true counts; "true" as text does not.
        node.isEnd = end && end->is_boolean() && end->get<bool>();
        // A node whose "choices" is not a list simply has none: it ends the walk.
        if (const Json* choices = find(e, "choices"); choices && choices->is_array())
            for (const Json& c : *choices)
                if (c.is_object()) node.choices << BranchChoice{s(c, "label"), s(c, "goto")};
        out.nodes << node;
    }
    return out;
}

Input memory(const Json& block) {
    QList<MemoryPair> pairs = parejasMemoria(block);
    if (pairs.size() < 2) return std::monostate{};
    return Memory{s(block, "title"), s(block, "instructions"), pairs};
}

Input wordsearch(const Json& block) {
    QStringList words;
    for (const QString& w : list(block, "words"))
        if (!blank(w)) words << w.trimmed();
    if (words.isEmpty()) return std::monostate{};
    return Wordsearch{s(block, "title"), words};
}

Input hangman(const Json& block) {
    // A word without a single letter to guess would be solved before the first key.
    if (games::bareHangman(s(block, "word")).isEmpty()) return std::monostate{};
    // "attempts" falls back to 8 when missing or not a number.
    return Hangman{s(block, "title"), s(block, "word"), s(block, "clue"), s(block, "explanation"),
                   integerOr(block, "attempts", 8)};
}

QList<Pair> nonBlank(const QList<Pair>& pairs) {
    QList<Pair> out;
    for (const auto& p : pairs)
        if (!blank(p.left) && !blank(p.right)) out << p;
    return out;
}

// The first of the keys that is present and not null, in text form; else the empty text.
QString firstOf(const Json& object, std::initializer_list<const char*> keys) {
    // Key order is priority: in parejasMemoria "a" beats "front", which beats "term".
    for (const char* k : keys)
        if (present(object, k)) return textOf(object[k]);
    return {};
}

} // namespace

QList<Pair> parejas(const Json& block) {
    QList<Pair> pairs;
    const Json* given = find(block, "pairs");
    if (given && given->is_array()) {
        for (const Json& e : *given) {
            if (e.is_object()) {
                // "left"/"right" win over "term"/"definition"/"match"; an object with exactly one
                // key k and value v becomes the pair (k, v).
                if (e.contains("left") || e.contains("right")) {
                    pairs << Pair{s(e, "left"), s(e, "right")};
                } else if (e.contains("term") || e.contains("definition") || e.contains("match")) {
                    // "definition" is used when present and not null, otherwise "match".
                    pairs << Pair{s(e, "term"), present(e, "definition") ? s(e, "definition") : s(e, "match")};
                } else if (e.size() == 1) {
                    pairs << Pair{qs(e.begin().key()), textOf(e.begin().value())};
                }
            } else if (e.is_array() && e.size() == 2) {
                pairs << Pair{textOf(e[0]), textOf(e[1])};
            }
        }
    } else if (given && given->is_object()) {
        for (auto it = given->begin(); it != given->end(); ++it) pairs << Pair{qs(it.key()), textOf(it.value())};
    }
    // Any pair from "pairs" skips the column form; the blank filter runs afterwards, so all-blank
    // pairs give an empty result.
    if (!pairs.isEmpty()) return nonBlank(pairs);

    // Two columns, paired by explicit index pairs or else by position.
    const Json left = rawList(block, "left_items");
    const Json right = rawList(block, "right_items");
    if (left.empty() || right.empty()) return {};
    const Json correct = rawList(block, "correct_pairs");
    // Index pairs are used only when the first element is a list; [[0,1],[1,0]] pairs left 0 with
    // right 1, and malformed or out-of-range entries are skipped.
    if (!correct.empty() && correct[0].is_array()) {
        for (const Json& c : correct) {
            if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number()) continue;
            const int i = integer(c[0].get<double>());
            const int j = integer(c[1].get<double>());
            if (i < 0 || i >= int(left.size()) || j < 0 || j >= int(right.size())) continue;
            pairs << Pair{textOf(left[size_t(i)]), textOf(right[size_t(j)])};
        }
    } else {
        // Positional pairing stops at the shorter column: 3 left and 2 right items give 2 pairs.
        const size_t count = std::min(left.size(), right.size());
        for (size_t k = 0; k < count; ++k) pairs << Pair{textOf(left[k]), textOf(right[k])};
    }
    return nonBlank(pairs);
}

QList<MemoryPair> parejasMemoria(const Json& block) {
    QList<MemoryPair> out;
    // Unlike parejas, a non-list "pairs" throws here through rawList.
    for (const Json& e : rawList(block, "pairs")) {
        MemoryPair p;
        if (e.is_object()) {
            p = {firstOf(e, {"a", "front", "term"}), firstOf(e, {"b", "back", "definition"})};
        } else if (e.is_array() && e.size() == 2) {
            p = {textOf(e[0]), textOf(e[1])};
        } else {
            continue;
        }
        if (!blank(p.a) && !blank(p.b)) out << p;
    }
    return out;
}

Input readActivity(const Json& block) {
    const Json* typeValue = find(block, "type");
    // A missing or non-string "type" draws nothing.
    if (!typeValue || !typeValue->is_string()) return std::monostate{};
    const std::string& type = typeValue->get_ref<const std::string&>();

    if (type == "mcq") {
        const QStringList options = list(block, "options");
        if (options.size() < 2) return std::monostate{};
        return choice(block, options, QStringLiteral("Elige una respuesta"), true);
    }
    if (type == "prediction") {
        const QStringList options = list(block, "options");
        if (options.size() >= 2) return choice(block, options, QStringLiteral("Predicción"), true);
        return reveal(block, QStringLiteral("Predicción"));
    }
    if (type == "confidence") {
        QStringList options = list(block, "options");
        // "levels" is read only when "options" gives nothing; confidence answers are not graded.
        if (options.isEmpty()) options = list(block, "levels");
        if (options.size() < 2) return std::monostate{};
        return choice(block, options, QStringLiteral("Tu seguridad"), false);
    }
    if (type == "true_false") return trueFalse(block);
    if (type == "fill_blank") return fillBlank(block);
    if (type == "numeric_answer")
        return Numeric{s(block, "prompt"), n(block, "answer").value_or(0.0), n(block, "tolerance").value_or(0.0)};
    if (type == "sort") return sort(block);
    if (type == "match") return match(block);
    if (type == "sequence") return sequence(block);
    if (type == "error_detective") return errorDetective(block);
    if (type == "text_highlight") return textHighlight(block);
    if (type == "flashcards") return flashcards(block);
    if (type == "branch") return branch(block);
    if (type == "memory") return memory(block);
    // Only the memory and wordsearch game types are built; any other game_type draws nothing.
    if (type == "game") {
        const QString game = s(block, "game_type");
        if (game == QLatin1String("memory")) return memory(block);
        if (game == QLatin1String("wordsearch")) return wordsearch(block);
        return std::monostate{};
    }
    if (type == "hangman") return hangman(block);
    if (type == "wordsearch") return wordsearch(block);
    return std::monostate{};
}

} // namespace corvessa::activity
