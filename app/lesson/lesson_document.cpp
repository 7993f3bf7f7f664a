/*
 * Assembles the reader's block list for a lesson and the facts derived from it, plus helpers for
 * image credits and header tags. The constructor takes the object entries of "blocks" and notes
 * the first checkpoint. It drops a leading heading that repeats the lesson title and appends every
 * reinforcement's blocks. Last, it records the indices of graded blocks whose activity can report,
 * using the fixed type lists and the marking rules. Indices are positions in this final list, so a
 * dropped heading shifts every later index by one.
 */
#include "lesson/lesson_document.h"

#include "lesson/marking_rules.h"

#include "data/models.h"

#include <QRegularExpression>
#include <array>

namespace corvessa {

namespace {

constexpr std::array<const char*, 10> kGraded = {
    "mcq", "true_false", "prediction", "fill_blank", "numeric_answer",
    "sort", "match", "sequence", "error_detective", "text_highlight",
};

constexpr std::array<const char*, 23> kStatic = {
    "heading", "text", "list", "callout", "quote", "code", "table", "link", "embed", "reading",
    "reflection", "argument_builder", "scratchpad", "step_reveal",
    "chart", "timeline", "mindmap", "formula", "visual_explanation", "source_compare",
    "image", "figure", "graph",
};

template <std::size_t N>
bool among(const std::array<const char*, N>& names, const QString& type) {
    for (const char* name : names)
        if (type == QLatin1String(name)) return true;
    return false;
}

// Keeps only digits, a–z and the accented letters of Spanish, after lowering.
QString reduced(const QString& text) {
    // The text is lowered first, so capitals survive as their lowercase letters. Spaces and
    // punctuation go, so "¿Qué es la Célula?" and "Qué es la célula" both give "quéeslacélula".
    static const QRegularExpression others(QStringLiteral("[^0-9a-záéíóúüñ]+"));
    QString out = text.toLower();
    out.remove(others);
    return out;
}

} // namespace

bool isGradedBlock(const QString& type) { return among(kGraded, type); }
bool isStaticBlock(const QString& type) { return among(kStatic, type); }

QString blockType(const Json& block) { return textOr(block, "type"); }

BlockRoute routeOf(const Json& block) {
    const QString type = blockType(block);
    // Checkpoint is tested before the lists. Any type in neither list, the empty one included, is
    // routed to Activity.
    if (type == QLatin1String("checkpoint")) return BlockRoute::None;
    if (isStaticBlock(type)) return BlockRoute::Static;
    return BlockRoute::Activity;
}

bool repiteTitulo(const Json& block, const QString& lessonTitle) {
    if (blockType(block) != QLatin1String("heading")) return false;
    QString heading;
    const auto text = block.find("text");
    // A present, non-null "text" wins even when it reads empty; only otherwise is "title" used.
    if (text != block.end() && !text->is_null()) heading = textOf(*text);
    else heading = textOr(block, "title");
    const QString mine = reduced(heading);
    // A heading that reduces to nothing is kept, even when the title also reduces to nothing.
    if (mine.isEmpty()) return false;
    return mine == reduced(lessonTitle);
}

std::vector<Json> objectsOf(const Json& list) {
    std::vector<Json> out;
    if (!list.is_array()) return out;
    for (const auto& entry : list)
        if (entry.is_object()) out.push_back(entry);
    return out;
}

LessonDocument::LessonDocument(const Json& payload, const QString& title) {
    const Json empty = Json::object();
    const Json& doc = payload.is_object() ? payload : empty;
    const auto mainIt = doc.find("blocks");
    std::vector<Json> main = mainIt != doc.end() ? objectsOf(*mainIt) : std::vector<Json>{};

    for (const Json& b : main) {
        if (blockType(b) == QLatin1String("checkpoint")) {
            // The checkpoint is copied before the loop below moves the main blocks out. It also
            // stays in the list, where routeOf gives it None.
            m_checkpoint = b;
            break;
        }
    }

    const bool skipFirst = !main.empty() && repiteTitulo(main.front(), title);
    for (std::size_t i = skipFirst ? 1 : 0; i < main.size(); ++i) m_blocks.push_back(std::move(main[i]));

    const auto extraIt = doc.find("reinforcements");
    if (extraIt != doc.end()) {
        for (const Json& reinforcement : objectsOf(*extraIt)) {
            const auto blocks = reinforcement.find("blocks");
            if (blocks == reinforcement.end()) continue;
            // Reinforcement entries without "blocks" are skipped. Their blocks take the indices
            // after the main ones, in order.
            for (Json& b : objectsOf(*blocks)) m_blocks.push_back(std::move(b));
        }
    }

    // A graded block counts only when it can report an answer: a sequence read as a fixed list, a
    // highlight with nothing to mark or a block too thin to draw would hold the checkpoint below
    // its finish and the score below 1.0 for good.
    for (int i = 0; i < int(m_blocks.size()); ++i) {
        const Json& b = m_blocks[std::size_t(i)];
        if (isGradedBlock(blockType(b)) && activity::blockReports(b)) m_graded.insert(i);
    }
}

LessonDocument LessonDocument::of(const Lesson& lesson) { return LessonDocument(lesson.payload, lesson.title); }

QString creditName(const QString& author, const QString& site) {
    static const QRegularExpression accountNumber(QStringLiteral("^\\d+$"));
    // The pattern needs at least one digit, so an empty author comes back unchanged. "20417" with
    // site "S" gives "S · 20417", while an author with letters stays as written.
    if (site.isEmpty() || !accountNumber.match(author).hasMatch()) return author;
    return site + QStringLiteral(" · ") + author;
}

std::optional<QString> creditLine(const Json& credits, const QString& imageSource) {
    QString key = imageSource;
    // "assets/cell.png" is looked up as "cell.png"; other sources are used as given.
    if (key.startsWith(QLatin1String("assets/"))) key.remove(0, 7);
    if (!credits.is_object()) return std::nullopt;
    const auto it = credits.find(key.toStdString());
    if (it == credits.end() || !it->is_object()) return std::nullopt;
    const QString author = textOr(*it, "author");
    const QString src = textOr(*it, "src");
    const QString license = textOr(*it, "license");
    if (author.isEmpty() && src.isEmpty()) return std::nullopt;
    QStringList parts;
    const QString name = creditName(author, src);
    if (!author.isEmpty()) parts << QStringLiteral("Foto: ") + name;
    // The source is listed only when creditName left the author unchanged, since otherwise it
    // already heads the name. With an empty author this holds too, giving the source and license
    // alone.
    if (!src.isEmpty() && name == author) parts << src;
    if (!license.isEmpty()) parts << license;
    return parts.join(QStringLiteral(" · "));
}

QStringList headerTags(const Json& meta) {
    QStringList out;
    if (!meta.is_object()) return out;
    const auto tags = meta.find("tags");
    if (tags == meta.end() || !tags->is_array()) return out;
    for (const auto& tag : *tags) {
        if (out.size() == 3) break;
        out << textOf(tag);
    }
    return out;
}

} // namespace corvessa
