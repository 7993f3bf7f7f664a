#pragma once
// The lesson document as the reader sees it: one ordered list of blocks (main blocks, then the
// reinforcements), each numbered by its block index, plus the facts derived from that list.
// QtCore only.
#include "data/json.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace corvessa {

struct Lesson;

// The kinds of block the program knows. Both sets are fixed here, never read from content.
bool isGradedBlock(const QString& type);
bool isStaticBlock(const QString& type);

// A block's "type" as text ('' when absent or null).
QString blockType(const Json& block);

// Where a block goes in the reader.
enum class BlockRoute {
    None,     // "checkpoint": nothing in its place
    Static,   // one of the static types
    Activity, // anything else; the dispatcher draws nothing for types it does not know
};
BlockRoute routeOf(const Json& block);

// True when block, the first main block, is a heading that only repeats the lesson title.
bool repiteTitulo(const Json& block, const QString& lessonTitle);

// Objects of a JSON list; anything that is not a list gives no entries.
std::vector<Json> objectsOf(const Json& list);

class LessonDocument {
public:
    LessonDocument() = default;
    // payload: the lesson document; title: the lesson record's title.
    LessonDocument(const Json& payload, const QString& title);
    static LessonDocument of(const Lesson& lesson);

    // The assembled block list; a block's position here is its block index.
    const std::vector<Json>& blocks() const { return m_blocks; }
    int size() const { return int(m_blocks.size()); }
    const Json& block(int index) const { return m_blocks.at(std::size_t(index)); }

    // Block indices of the graded blocks (reinforcements included).
    const QSet<int>& gradedIndices() const { return m_graded; }
    int gradedCount() const { return int(m_graded.size()); }

    // The first "checkpoint" block of the main list, or an empty object.
    const Json& checkpoint() const { return m_checkpoint; }

private:
    std::vector<Json> m_blocks;
    QSet<int> m_graded;
    Json m_checkpoint = Json::object();
};

// The name a credit gives its author, the same under a picture and on the credits screen: an
// author that is only digits is an account on its site, "site · number" ("Banco de pictogramas
// libres · 20417"), or the bare number when the credit names no site; any other author unchanged.
QString creditName(const QString& author, const QString& site);

// The credit line of a lesson image: "Foto: " + the author's creditName, then src (unless the
// name already carries it) and license, without the empty parts; nothing when the credits hold
// no object for it or when author and source are both empty.
std::optional<QString> creditLine(const Json& credits, const QString& imageSource);

// The header's tag chips: the first three entries of meta "tags", each as text.
QStringList headerTags(const Json& meta);

} // namespace corvessa
