// The byte-level search text, white-space normalising and lower-casing against the QString
// versions they replaced, on the shipped catalogue and on generated texts full of awkward
// characters; and the accent folding that search uses.
#include "reference_search_text.h"
#include "testkit.h"

#include "data/search_fold.h"
#include "data/search_text.h"
#include "data/seed.h"

#include <QFile>
#include <QtTest>
#include <random>

#include <sqlite3.h>

using namespace corvessa;
using testkit::Json;

namespace {

// Keeps a leading byte-order mark, as the functions under test see it.
QString q(const std::string& s) { return qsKeepingMark(s); }

// Pieces that stress each rule: markup marks, every kind of white space the two white-space
// rules may disagree on, capitals with special lower-case forms, characters outside the BMP.
const std::vector<std::string>& fragments() {
    // Built on the first call. The NUL fragment is given an explicit length, because a bare "\0"
    // literal read as a C string would be empty.
    static const std::vector<std::string> f = {
        "Pintura", "látex", "ÁCIDO", "Ñandú", "sintético", "CAÑO", " ", "  ", "\t", "\n", "\r\n", "\v", "\f",
        "**", "*", "`", "``", "\\n", "\\", "n", "\\*n", "\xC2\xA0", "\xC2\x85", "\xE1\x9A\x80", "\xE2\x80\x80",
        "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xE1\xA0\x8E",
        "\xE2\x80\x8B", "\xEF\xBB\xBF", std::string("\0", 1), "\xC4\xB0stanbul", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91\xCE\xA3",
        "\xC7\x85", "\xC3\x9F", "\xE1\xBA\x9E", "\xE2\x84\xAA", "\xE2\x84\xAB", "\xEF\xAC\x81", "\xF0\x9F\x8E\xA8",
        "\xF0\x90\x90\x80", "a\xCC\x81", "\xCC\x81", "\xE2\x80\x94", "\xE2\x80\x9C" "cita" "\xE2\x80\x9D", "\xC2\xB7",
        "3", "_", "%", "\xC7\x96", "\xE1\xBA\xBD", "\xC3\x85", "\xC3\x98", "\xC5\x81",
    };
    return f;
}

std::string randomText(std::mt19937& rng) {
    std::string s;
    // Between 0 and 11 fragments, so empty texts are among the inputs.
    const int n = int(rng() % 12);
    for (int i = 0; i < n; ++i) s += fragments()[rng() % fragments().size()];
    return s;
}

Json randomValue(std::mt19937& rng) {
    // Twelve cases. Cases 7 to 11 all give text, so text is the most common value. The others give
    // null, negative and positive integers, fractional and whole doubles, booleans, and arrays and
    // objects with text inside.
    switch (rng() % 12) {
    case 0: return nullptr;
    case 1: return int(rng() % 1000) - 500;
    case 2: return double(rng() % 1000) / 8.0;
    case 3: return 3.0;
    case 4: return rng() % 2 == 0;
    case 5: return Json::array({randomText(rng), 7, nullptr});
    case 6: return Json::object({{"b", randomText(rng)}, {"a", 1.5}});
    default: return randomText(rng);
    }
}

// Returns the meta on its own, plus the full payload with the same meta under "meta", which is the
// pair the search-text functions take. Each meta key is present four times in five, and tags
// appear half the time.
std::pair<Json, Json> randomLesson(std::mt19937& rng) {
    Json meta = Json::object();
    for (const char* key : {"title", "objective", "description", "subject"})
        if (rng() % 5 != 0) meta[key] = randomValue(rng);
    if (rng() % 2) {
        Json tags = Json::array();
        for (int i = int(rng() % 4); i > 0; --i) tags.push_back(randomValue(rng));
        meta["tags"] = tags;
    }
    Json blocks = Json::array();
    for (int b = int(rng() % 6); b > 0; --b) {
        // One block in seven is a bare value instead of an object. Items mix objects that carry
        // "text" with bare values.
        if (rng() % 7 == 0) { blocks.push_back(randomValue(rng)); continue; }
        Json block = Json::object();
        for (const char* key : {"title", "text", "prompt"})
            if (rng() % 3 != 0) block[key] = randomValue(rng);
        if (rng() % 2) {
            Json items = Json::array();
            for (int i = int(rng() % 4); i > 0; --i)
                items.push_back(rng() % 2 ? Json::object({{"text", randomValue(rng)}}) : randomValue(rng));
            block["items"] = items;
        }
        blocks.push_back(block);
    }
    return {meta, Json::object({{"meta", meta}, {"blocks", blocks}})};
}

std::vector<std::pair<Json, Json>> shippedLessons() {
    // CORVESSA_SOURCE_DIR is fixed when the code is built, so this reads the catalogue from the
    // source tree. qFatal ends the run if the file cannot be opened.
    QFile file(QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content/content.jsonl"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("shipped catalogue missing");
    std::vector<std::pair<Json, Json>> out;
    const QByteArray bytes = file.readAll();
    // Blank lines are skipped. The meta falls back to an empty object when it is missing or is not
    // an object, the same rule seededColumnsMatchTheFormerRules applies.
    for (const auto line : splitLineBytes(bytes)) {
        if (line.empty()) continue;
        const Json record = Json::parse(line);
        const Json& payload = record.at("payload");
        const auto m = payload.find("meta");
        out.emplace_back(m != payload.end() && m->is_object() ? *m : Json::object(), payload);
    }
    return out;
}

// Counts Unicode code points, not bytes or UTF-16 units, by converting to UCS-4.
qsizetype codePoints(const std::string& s) { return QString::fromStdString(s).toUcs4().size(); }

} // namespace

class TestSearchText : public QObject {
    Q_OBJECT
private slots:
    void sameSearchTextAsBefore_data();
    void sameSearchTextAsBefore();
    void sameWhiteSpaceAndCaseAsBefore();
    void seededColumnsMatchTheFormerRules();
    void folding_data();
    void folding();
    void foldingKeepsEveryMatch();
};

void TestSearchText::sameSearchTextAsBefore_data() {
    QTest::addColumn<bool>("shipped");
    QTest::newRow("shipped catalogue") << true;
    QTest::newRow("generated lessons") << false;
}

void TestSearchText::sameSearchTextAsBefore() {
    QFETCH(bool, shipped);
    std::vector<std::pair<Json, Json>> lessons;
    if (shipped) {
        lessons = shippedLessons();
        QVERIFY(lessons.size() > 100);
    } else {
        // A fixed seed, so the 3000 generated lessons are the same on every run.
        std::mt19937 rng(18);
        for (int i = 0; i < 3000; ++i) lessons.push_back(randomLesson(rng));
    }
    int differences = 0;
    for (const auto& [meta, doc] : lessons) {
        const std::string now = searchTextUtf8(meta, doc);
        const std::string before = reference::searchText(meta, doc).toStdString();
        // Only the first three differences are printed, but every one is counted.
        if (now != before && ++differences <= 3) qWarning() << "was" << q(before) << "now" << q(now);
        for (const char* key : {"title", "objective", "description", "subject"}) {
            // A missing meta key becomes "" here. textOfUtf8 turns each value into text before it
            // is normalised.
            const std::string text = textOfUtf8(meta.value(key, Json("")));
            const std::string spaced = normaliseSpaceUtf8(text);
            const std::string spacedBefore = reference::normaliseSpace(q(text)).toStdString();
            if (spaced != spacedBefore && ++differences <= 3) qWarning() << "was" << q(spacedBefore) << "now" << q(spaced);
        }
    }
    QCOMPARE(differences, 0);
    // A "blocks" that is not a list is refused by both.
    const Json badDoc = Json::parse(R"({"blocks":"x"})");
    // The UTF-8 path must refuse a non-list "blocks" with the same UserError.
    QVERIFY_THROWS_EXCEPTION(UserError, searchTextUtf8(Json::object(), badDoc));
}

void TestSearchText::sameWhiteSpaceAndCaseAsBefore() {
    // Every pair of fragments, so each kind of white space meets every neighbour at both ends.
    int differences = 0;
    for (const auto& a : fragments()) {
        for (const auto& b : fragments()) {
            // Three layouts per pair: joined; surrounded by a leading space and a repeat of the
            // first; and split by a letter.
            for (const std::string& s : {a + b, " " + a + b + a, b + "x" + a}) {
                const QString text = q(s);
                if (normaliseSpaceUtf8(s) != reference::normaliseSpace(text).toStdString() && ++differences <= 3)
                    qWarning() << "white space differs for" << text;
                // QString::toLower is the reference for lower case.
                if (lowerUtf8(s) != text.toLower().toStdString() && ++differences <= 3)
                    qWarning() << "lower case differs for" << text;
                std::string stripped = s;
                // stripMdUtf8 works in place, so a copy is stripped.
                stripMdUtf8(stripped);
                if (stripped != reference::stripMd(text).toStdString() && ++differences <= 3)
                    qWarning() << "markup differs for" << text;
            }
        }
    }
    QCOMPARE(differences, 0);
}

void TestSearchText::seededColumnsMatchTheFormerRules() {
    // The texts bound straight from UTF-8 are the bytes the former QString path stored.
    testkit::TempPackage pkg;
    // Copies the shipped content, so the real catalogue is seeded into a temporary store.
    pkg.copyFrom(QStringLiteral(CORVESSA_SOURCE_DIR "/assets/content"));
    testkit::TempStore store(pkg.dir());
    QVERIFY(store.load().ok());
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(store.dbPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT l.raw, l.title, l.search_text, f.folded_title, f.folded_text FROM lessons l"
                           " JOIN lesson_fold f ON f.id = l.id", -1, &st, nullptr);
    int rows = 0;
    // Takes the byte length from SQLite, so a NUL inside a column is kept instead of ending the
    // string.
    const auto column = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                        size_t(sqlite3_column_bytes(st, c))); };
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        const Json record = Json::parse(column(0));
        const Json& payload = record.at("payload");
        const Json meta = payload.contains("meta") && payload["meta"].is_object() ? payload["meta"] : Json::object();
        // The title falls back to the slug when the meta title is missing or null.
        const QString title = meta.contains("title") && !meta["title"].is_null() ? textOf(meta["title"]) : textOr(record, "slug");
        QCOMPARE(column(1), reference::normaliseSpace(title).toStdString());
        QCOMPARE(column(2), reference::searchText(meta, payload).toStdString());
        // The fold columns must hold exactly foldForSearch of the stored title and search text.
        QCOMPARE(column(3), foldForSearch(column(1)));
        QCOMPARE(column(4), foldForSearch(column(2)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    QVERIFY(rows > 100);
}

void TestSearchText::folding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    // Folding lowers case and removes the marks from letters that have a base letter.
    QTest::newRow("acute") << "Látex" << "latex";
    QTest::newRow("capital acute") << "SINTÉTICO" << "sintetico";
    QTest::newRow("tilde n") << "CAÑO" << "cano";
    // A letter carrying two marks loses both.
    QTest::newRow("diaeresis, two levels") << "pingüino ǖ" << "pinguino u";
    // ASCII is only lowered. '_' and '%' stay as they are, so they keep their meaning in LIKE
    // patterns.
    QTest::newRow("ascii untouched but small") << "Rodillo_3%" << "rodillo_3%";
    // Letters and symbols with no base letter stay as they are, apart from being lowered.
    QTest::newRow("no base letter stays") << "ß Ø ł 🎨" << "ß ø ł 🎨";
    // A base letter followed by a separate combining mark is left alone.
    QTest::newRow("lone combining mark stays") << QString::fromUtf8("a\xCC\x81") << QString::fromUtf8("a\xCC\x81");
}

void TestSearchText::folding() {
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(foldForSearch(text), folded);
}

void TestSearchText::foldingKeepsEveryMatch() {
    // Search relies on this: one character for one, and any piece of a text, folded, is a piece
    // of the folded text, so folding can only add matches.
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // The text is lowered first, the form stored search text has.
        const std::string text = lowerUtf8(randomText(rng));
        const std::string folded = foldForSearch(text);
        // Folding maps one code point to one, so the counts match.
        QCOMPARE(codePoints(folded), codePoints(text));
        const QString t = q(text);
        if (t.size() < 2) continue;
        // The piece starts at an index from 0 to size-2 and asks for 1 to 6 UTF-16 units. mid
        // stops at the end, so for size 5, start 3 and length 6, the piece is the last two units.
        const qsizetype from = qsizetype(rng() % quint32(t.size() - 1));
        QString piece = t.mid(from, 1 + qsizetype(rng() % 6));
        // Skips pieces that cut a surrogate pair, since such a piece is not made of whole
        // characters of the text.
        if (piece.at(0).isLowSurrogate() || piece.back().isHighSurrogate()) continue;
        // Any folded piece has to appear in the folded whole. That is why adding folded columns to
        // a search can only add matches.
        QVERIFY2(folded.find(foldForSearch(piece.toStdString())) != std::string::npos, qPrintable(t));
    }
}

QTEST_GUILESS_MAIN(TestSearchText)
#include "tst_search_text.moc"
