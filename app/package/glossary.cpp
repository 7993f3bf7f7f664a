/*
 * Reads a glossary of regional words from JSON and checks lesson texts against it.
 * glossaryFromText validates each entry of "entradas" into a GlossaryEntry, keeping its forms,
 * glosses and exempt phrases folded and its forms sorted longest first; a faulty entry becomes a
 * Problem and is left out. unglossedFirstUses then walks a lesson's payload texts in document
 * order and, for each entry, judges only its first non-exempt use, which passes when a parenthesis
 * next to it holds a gloss. glossaryWarnings turns each failing use into a Warning, locating it
 * through its JSON pointer as a file line (jsonValueLines) and a readable path (documentPath).
 */
#include "package/glossary.h"

#include "data/search_fold.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace corvessa::pkg {

namespace {

// Keys whose values a learner never reads as running text: what the program reads to draw or to
// grade (types, addresses, ids, tones), answer keys, the word lists of word games (their clue or
// prompt carries the gloss), tags (labels people search by, which cannot carry a gloss) and file
// names.
const QSet<QString>& unreadKeys() {
    // An object member with one of these keys is skipped with its whole value, at any depth, so
    // nothing nested under it is checked either.
    static const QSet<QString> keys = {
        QStringLiteral("type"),        QStringLiteral("src"),           QStringLiteral("url"),
        QStringLiteral("embed_url"),   QStringLiteral("id"),            QStringLiteral("goto"),
        QStringLiteral("kind"),        QStringLiteral("shape"),         QStringLiteral("tone"),
        QStringLiteral("style"),       QStringLiteral("game_type"),     QStringLiteral("expr"),
        QStringLiteral("filename"),    QStringLiteral("tags"),          QStringLiteral("answer"),
        QStringLiteral("answers"),     QStringLiteral("word"),          QStringLiteral("words"),
        QStringLiteral("correct_index"), QStringLiteral("correct_order"), QStringLiteral("correct_pairs"),
        QStringLiteral("matches"),     QStringLiteral("category"),      QStringLiteral("is_error"),
    };
    return keys;
}

// Pointer escaping replaces "~" before "/", so the "~" that "~1" introduces is not escaped again:
// "a/b~" becomes "a/b~0", then "a~1b~0".
QString escapeKey(QString key) {
    key.replace(QLatin1Char('~'), QStringLiteral("~0"));
    key.replace(QLatin1Char('/'), QStringLiteral("~1"));
    return key;
}

// Reverses escapeKey in the opposite order: "~01" (from a key "~1") has no "~1" substring, so it
// becomes "~1"; doing "~0" first would wrongly give "/".
QString unescapeKey(QString key) {
    key.replace(QStringLiteral("~1"), QStringLiteral("/"));
    key.replace(QStringLiteral("~0"), QStringLiteral("~"));
    return key;
}

// A collected string and the JSON pointer that leads to it from the lesson root.
struct Text {
    QString pointer;
    QString text;
};

// Every learner-visible text under v, in document order.
void collectTexts(const Json& v, const QString& pointer, const QString& key, QList<Text>& out) {
    // Only strings are collected; numbers, booleans and null add nothing.
    if (v.is_string()) {
        out.append({pointer, qs(v.get<std::string>())});
    } else if (v.is_array()) {
        // An array's elements inherit the array's key, so objects inside a "pairs" array also have
        // their keys collected.
        for (std::size_t i = 0; i < v.size(); ++i) collectTexts(v[i], pointer + QLatin1Char('/') + QString::number(i), key, out);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            const QString k = qs(it.key());
            // Skipping here drops the member's whole subtree.
            if (unreadKeys().contains(k)) continue;
            const QString child = pointer + QLatin1Char('/') + escapeKey(k);
            // Pairs written as an object show their keys as the left-hand cards.
            if (key == QLatin1String("pairs")) out.append({child, k});
            collectTexts(it.value(), child, k, out);
        }
    }
}

// Texts and glossary data are folded by the same call, so both sides of every comparison are
// alike.
QString fold(const QString& text) { return foldForSearch(text); }

// Positions outside the text never join, so its two ends act as word boundaries.
bool joins(const QString& t, qsizetype i) { return i >= 0 && i < t.size() && t.at(i).isLetterOrNumber(); }

// A word touches the text around it through a letter, a digit, or a hyphen that joins it to one
// ("auto-nivelante" holds no "auto").
bool boundaryBefore(const QString& t, qsizetype start) {
    // Example: "nivelante" inside "auto-nivelante" starts at 5; the character before is "-" with
    // "o" before it, so there is no boundary.
    if (start == 0) return true;
    if (joins(t, start - 1)) return false;
    return !(t.at(start - 1) == QLatin1Char('-') && joins(t, start - 2));
}

bool boundaryAfter(const QString& t, qsizetype end) {
    if (end >= t.size()) return true;
    if (joins(t, end)) return false;
    return !(t.at(end) == QLatin1Char('-') && joins(t, end + 1));
}

// end is one past the last character; start -1 means not found.
struct Span {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};

// The first whole-word occurrence of phrase in t at or after from.
Span findWhole(const QString& t, const QString& phrase, qsizetype from = 0) {
    if (phrase.isEmpty()) return {};
    // The search resumes at at + 1, so every occurrence is tried: "cubo" in "cubos cubo" is
    // rejected at 0 (followed by "s") and accepted as {6, 10}.
    for (qsizetype at = t.indexOf(phrase, from); at >= 0; at = t.indexOf(phrase, at + 1)) {
        const qsizetype end = at + phrase.size();
        if (boundaryBefore(t, at) && boundaryAfter(t, end)) return {at, end};
    }
    return {};
}

bool containsWhole(const QString& t, const QStringList& phrases) {
    return std::any_of(phrases.begin(), phrases.end(), [&](const QString& p) { return findWhole(t, p).found(); });
}

// Marks that may stand between a word and its parenthesis: spaces, emphasis and closing quotes.
bool isSeparator(QChar c) {
    // Includes the no-break and narrow no-break spaces.
    static const QString marks = QStringLiteral(" \t\u00A0\u202F*_»”\"'’");
    return marks.contains(c);
}

// A use is exempt only when it lies wholly inside some whole-word occurrence of an exempt phrase;
// the same word elsewhere in the text still counts.
bool exempt(const GlossaryEntry& entry, const QString& t, const Span& use) {
    for (const QString& phrase : entry.exempt)
        for (Span s = findWhole(t, phrase); s.found(); s = findWhole(t, phrase, s.start + 1))
            if (s.start <= use.start && use.end <= s.end) return true;
    return false;
}

// The first use of the entry in t that is not exempt; at the same start the longest form.
Span firstUse(const GlossaryEntry& entry, const QString& t) {
    // Each form offers its first non-exempt occurrence (the break) and the earliest start wins; on
    // a tie the earlier form stays, which is the longer one because forms are sorted longest
    // first.
    Span best;
    for (const QString& form : entry.forms) {
        for (Span s = findWhole(t, form); s.found(); s = findWhole(t, form, s.start + 1)) {
            if (exempt(entry, t, s)) continue;
            if (!best.found() || s.start < best.start) best = s;
            break;
        }
    }
    return best;
}

// Position of the parenthesis closing the one opened at open, or the end of the text.
qsizetype closing(const QString& t, qsizetype open) {
    // Counting begins at open itself, so nested pairs are skipped; an unclosed parenthesis runs to
    // the end of the text.
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('(')) ++depth;
        else if (t.at(i) == QLatin1Char(')') && --depth == 0) return i;
    }
    return t.size();
}

// The use is followed by a parenthesis that holds one of the glosses: «balde (cubo)»,
// «remito (en España, albarán)».
bool glossAfter(const GlossaryEntry& entry, const QString& t, const Span& use) {
    // Only separators may stand between the use and "(". Example "balde (cubo)": the use ends at
    // 5, i reaches the "(" at 6, the closing one is at 11, and the inner text is mid(7, 4) =
    // "cubo".
    qsizetype i = use.end;
    while (i < t.size() && isSeparator(t.at(i))) ++i;
    if (i >= t.size() || t.at(i) != QLatin1Char('(')) return false;
    return containsWhole(t.mid(i + 1, closing(t, i) - i - 1), entry.foldedGlosses);
}

// The use stands inside a parenthesis that follows one of the glosses: «cubo (balde)»,
// «carretilla de mano (en el Río de la Plata, zorra)».
bool glossBefore(const GlossaryEntry& entry, const QString& t, const Span& use) {
    // Scans left from the use, counting ")" to step over complete groups, and stops at the first
    // unmatched "(".
    int depth = 0;
    qsizetype open = -1;
    for (qsizetype i = use.start - 1; i >= 0 && open < 0; --i) {
        if (t.at(i) == QLatin1Char(')')) ++depth;
        else if (t.at(i) == QLatin1Char('(')) {
            if (depth == 0) open = i;
            else --depth;
        }
    }
    // Example "cubo (balde)": open is 5, trimming the space leaves "cubo", which ends with the
    // gloss at a word boundary.
    if (open < 0) return false;
    qsizetype end = open;
    while (end > 0 && isSeparator(t.at(end - 1))) --end;
    const QString before = t.left(end);
    return std::any_of(entry.foldedGlosses.begin(), entry.foldedGlosses.end(), [&](const QString& g) {
        return !g.isEmpty() && before.endsWith(g) && boundaryBefore(before, before.size() - g.size());
    });
}

// Climbs from the pointer towards the root, one segment at a time, until some ancestor has a known
// line; 0 when none does.
int lineOf(const QHash<QString, int>& lines, QString pointer) {
    while (true) {
        if (const auto it = lines.find(pointer); it != lines.end()) return *it;
        if (pointer.isEmpty()) return 0;
        pointer.truncate(pointer.lastIndexOf(QLatin1Char('/')));
    }
}

// A list of non-empty texts under key, or an error.
std::optional<QStringList> textList(const Json& entry, const char* key, bool required, QString* complaint) {
    // Absent or null gives an empty list when optional and an error when required; complaint is
    // written only on failure.
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) {
        if (required) *complaint = QStringLiteral("falta \"%1\" (una lista de textos).").arg(QString::fromUtf8(key));
        return required ? std::nullopt : std::optional<QStringList>(QStringList());
    }
    if (!it->is_array()) {
        *complaint = QStringLiteral("\"%1\" debe ser una lista de textos, pero es %2.").arg(QString::fromUtf8(key), kindName(*it));
        return std::nullopt;
    }
    QStringList out;
    for (const auto& v : *it) {
        // Each item must be a string that is non-empty after trimming, and it is stored trimmed.
        if (!v.is_string() || qs(v.get<std::string>()).trimmed().isEmpty()) {
            *complaint = QStringLiteral("\"%1\" debe tener solo textos no vacíos.").arg(QString::fromUtf8(key));
            return std::nullopt;
        }
        out << qs(v.get<std::string>()).trimmed();
    }
    if (required && out.isEmpty()) {
        *complaint = QStringLiteral("\"%1\" está vacía: hace falta al menos una glosa.").arg(QString::fromUtf8(key));
        return std::nullopt;
    }
    return out;
}

// simplified() trims the folded text and collapses inner whitespace to single spaces.
QStringList folded(const QStringList& list) {
    QStringList out;
    for (const QString& s : list) out << fold(s).simplified();
    return out;
}

} // namespace

// An unreadable file yields a Glossary with one Problem and no line, and read left at its default.
Glossary readGlossary(const QString& path, const QString& shownName) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Glossary g;
        Problem p;
        p.file = shownName;
        p.message = QStringLiteral("no se puede leer el glosario.");
        g.problems.append(p);
        return g;
    }
    return glossaryFromText(file.readAll(), shownName);
}

Glossary glossaryFromText(const QByteArray& text, const QString& shownName) {
    Glossary g;
    auto fail = [&](int line, const QString& message) {
        Problem p;
        p.file = shownName;
        p.line = line;
        p.message = message;
        g.problems.append(p);
    };
    Json doc;
    try {
        doc = parseJson(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const Json::parse_error& e) {
        // The parser's byte position, stepped back one and never below 0, is turned into the line
        // shown.
        fail(lineOfByte(text, e.byte > 0 ? e.byte - 1 : 0), QStringLiteral("no es JSON válido (%1).").arg(QString::fromUtf8(e.what())));
        return g;
    }
    // Pointer-to-line map, built once and shared by every entry's complaints.
    const QHash<QString, int> lines = jsonValueLines(QString::fromUtf8(text));
    const Json* list = doc.is_object() && doc.contains("entradas") ? &doc["entradas"] : nullptr;
    if (!list || !list->is_array()) {
        fail(1, QStringLiteral("el glosario debe ser un objeto con la lista \"entradas\"."));
        return g;
    }
    // Set once the top-level shape is right, even if every entry later fails.
    g.read = true;
    static const QSet<QString> known = {QStringLiteral("palabra"), QStringLiteral("region"), QStringLiteral("formas"),
                                        QStringLiteral("glosas"),  QStringLiteral("exentas"), QStringLiteral("nota")};
    // Shared across entries: a form listed twice is reported at the second entry, and the first
    // owner is kept.
    QHash<QString, QString> owner; // folded form → word of the entry that lists it
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const QString ptr = QStringLiteral("/entradas/%1").arg(i);
        const int line = lineOf(lines, ptr);
        if (!e.is_object()) {
            fail(line, QStringLiteral("entradas[%1] debe ser un objeto, pero es %2.").arg(i).arg(kindName(e)));
            continue;
        }
        // complain() reports and marks the entry unsound without stopping, so all of an entry's
        // faults appear in one pass.
        bool sound = true;
        auto complain = [&](const QString& key, const QString& message) {
            fail(lineOf(lines, ptr + QLatin1Char('/') + key), QStringLiteral("entradas[%1]: %2").arg(i).arg(message));
            sound = false;
        };
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!known.contains(qs(it.key())))
                complain(qs(it.key()), QStringLiteral("clave desconocida «%1» (se esperan palabra, region, formas, glosas, exentas y nota).").arg(qs(it.key())));
        GlossaryEntry entry;
        // A missing or blank value is reported, and the empty value is still assigned.
        for (const char* key : {"palabra", "region"}) {
            const auto it = e.find(key);
            const QString value = it != e.end() && it->is_string() ? qs(it->get<std::string>()).trimmed() : QString();
            if (value.isEmpty()) complain(QString::fromUtf8(key), QStringLiteral("\"%1\" debe ser un texto no vacío.").arg(QString::fromUtf8(key)));
            (qstrcmp(key, "palabra") == 0 ? entry.word : entry.region) = value;
        }
        // The one complaint text is reused; each textList call overwrites it only when it fails,
        // and it is read right after that call.
        QString complaint;
        const auto forms = textList(e, "formas", false, &complaint);
        if (!forms) complain(QStringLiteral("formas"), complaint);
        const auto glosses = textList(e, "glosas", true, &complaint);
        if (!glosses) complain(QStringLiteral("glosas"), complaint);
        const auto exemptList = textList(e, "exentas", false, &complaint);
        if (!exemptList) complain(QStringLiteral("exentas"), complaint);
        // Stops before the dereferences below, which need all three lists read.
        if (!sound) continue;

        // The folded headword joins the forms unless listed; the stable sort puts longer forms
        // first while keeping the author's order among equal lengths, which firstUse's tie rule
        // relies on.
        QStringList allForms = folded(*forms);
        const QString word = fold(entry.word).simplified();
        if (!allForms.contains(word)) allForms.prepend(word);
        allForms.removeDuplicates();
        std::stable_sort(allForms.begin(), allForms.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        entry.forms = allForms;
        entry.glosses = *glosses;
        entry.foldedGlosses = folded(*glosses);
        entry.exempt = folded(*exemptList);

        // A gloss equal to a form could never mark a use as glossed.
        for (const QString& gloss : entry.foldedGlosses)
            if (entry.forms.contains(gloss))
                complain(QStringLiteral("glosas"), QStringLiteral("la glosa «%1» es una forma de la misma palabra: no aclararía nada.").arg(gloss));
        // An exempt phrase without a whole-word form could never contain a use.
        for (const QString& phrase : entry.exempt)
            if (!containsWhole(phrase, entry.forms))
                complain(QStringLiteral("exentas"), QStringLiteral("la frase exenta «%1» no contiene ninguna forma de «%2»: no eximiría nada.").arg(phrase, entry.word));
        for (const QString& form : entry.forms) {
            if (const auto seen = owner.find(form); seen != owner.end())
                complain(QStringLiteral("formas"), QStringLiteral("la forma «%1» ya está en la entrada «%2».").arg(form, *seen));
            else
                owner.insert(form, entry.word);
        }
        // The checks since the continue above may still have cleared sound; such an entry is
        // reported but not kept.
        if (sound) g.entries.append(entry);
    }
    return g;
}

QList<GlossaryUse> unglossedFirstUses(const Glossary& glossary, const Json& lesson) {
    QList<GlossaryUse> out;
    if (glossary.isEmpty() || !lesson.is_object()) return out;
    const auto payload = lesson.find("payload");
    if (payload == lesson.end()) return out;
    QList<Text> texts;
    collectTexts(*payload, QStringLiteral("/payload"), QStringLiteral("payload"), texts);
    // One flag per entry for the whole lesson, so each entry is judged once, at its first use in
    // document order.
    QList<bool> done(glossary.entries.size(), false);
    for (const Text& text : texts) {
        const QString t = fold(text.text);
        for (int i = 0; i < glossary.entries.size(); ++i) {
            if (done[i]) continue;
            const GlossaryEntry& entry = glossary.entries[i];
            const Span use = firstUse(entry, t);
            if (!use.found()) continue;
            // Set before the gloss check, so a glossed first use also silences every later use.
            done[i] = true; // only the first use is asked for its gloss
            if (glossAfter(entry, t, use) || glossBefore(entry, t, use)) continue;
            // Folding keeps one character for one, so the span also marks the written form.
            const QString& source = text.text.size() == t.size() ? text.text : t;
            out.append({text.pointer, i, source.mid(use.start, use.end - use.start)});
        }
    }
    return out;
}

QString glossaryMessage(const Glossary& glossary, const GlossaryUse& use) {
    const GlossaryEntry& entry = glossary.entries.at(use.entry);
    // glosses.first() has an item because "glosas" is required and must not be empty.
    return QStringLiteral("primer uso de «%1» (%2) sin glosa: escribe, por ejemplo, «%3 (%4)», o solo la palabra neutra; glosas aceptadas: %5.")
        .arg(use.written, entry.region, entry.word, entry.glosses.first(), entry.glosses.join(QStringLiteral(", ")));
}

// Example: "/payload/blocks/2/pairs/a~1b" becomes blocks[2].pairs["a/b"].
QString documentPath(const QString& pointer) {
    QStringList parts = pointer.split(QLatin1Char('/'));
    if (!parts.isEmpty() && parts.first().isEmpty()) parts.removeFirst();
    if (!parts.isEmpty() && parts.first() == QLatin1String("payload")) parts.removeFirst();
    QString out;
    for (const QString& raw : parts) {
        const QString part = unescapeKey(raw);
        bool number = false;
        part.toInt(&number);
        // A segment that parses as an integer is shown as an index.
        if (number) {
            out += QStringLiteral("[%1]").arg(part);
            continue;
        }
        const bool plain = std::all_of(part.begin(), part.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
        if (plain) out += (out.isEmpty() ? QString() : QStringLiteral(".")) + part;
        else out += QStringLiteral("[\"%1\"]").arg(part);
    }
    return out;
}

// Lines are parsed only when there is at least one warning; each is placed at the line of its
// pointer or of its nearest ancestor that has one.
QList<Problem> glossaryWarnings(const Glossary& glossary, const Json& lesson, const QString& file, const QByteArray& fileText) {
    QList<Problem> out;
    const QList<GlossaryUse> uses = unglossedFirstUses(glossary, lesson);
    if (uses.isEmpty()) return out;
    const QHash<QString, int> lines = jsonValueLines(QString::fromUtf8(fileText));
    for (const GlossaryUse& use : uses) {
        Problem p;
        p.severity = Severity::Warning;
        p.file = file;
        p.line = lineOf(lines, use.pointer);
        p.where = documentPath(use.pointer);
        p.message = glossaryMessage(glossary, use);
        out.append(p);
    }
    return out;
}

} // namespace corvessa::pkg
