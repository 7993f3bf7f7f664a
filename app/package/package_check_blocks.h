#pragma once
// Internal to the package checker: the checks of one lesson block against the table of block types
// and the kinds of their keys, and the reporting helpers shared by the checker's units.
#include "package/package_check.h"

#include <QStringList>
#include <functional>

namespace corvessa::pkg {

// The value of key when it is present and not null.
const Json* presentField(const Json& object, const char* key);

// Collects the problems of one lesson line.
struct LessonReporter {
    QList<Problem>* out = nullptr;
    QString file;
    int line = 0;
    QString slug;

    void add(Severity severity, const QString& message, int block = -1, const QString& where = {}) const;
};

// Where one block sits: its index in the reader's list (-1 when it has none), its path in the
// document ("blocks[4]", "reinforcements[0].blocks[2]") and its type.
struct BlockRef {
    int index = -1;
    QString path;
    QString type;
    QString describe() const;
};

// A picture named by a block.
struct ImageUse {
    QString src;  // as written
    QString name; // inside images/
    BlockRef block;
    QString key;  // "src", or the path of a visual item ("scenes[0].items[2].src")
};

// True for the types the reader knows (static, activities, games and "checkpoint").
bool isKnownBlockType(const QString& type);
// The known types, for the closest-name hint of unknown ones.
QStringList knownBlockTypes();

// Checks one block: key kinds, content that would draw nothing or the error placeholder.
// Pictures that it names are appended to images, for the caller to look up.
void checkBlock(const Json& block, const BlockRef& ref, const LessonReporter& report, QList<ImageUse>& images);

// One block being checked, with its location, and the reporting helpers of block checks.
struct BlockCheck {
    const Json& block;
    const BlockRef& ref;
    const LessonReporter& report;
    QList<ImageUse>& images;
    // Filled while checking: a key of the wrong kind was reported, and the reason the rules of
    // the block type give for drawing nothing (empty when they see none).
    mutable bool kindError = false;
    mutable QString nothingReason;

    void error(const QString& message) const { report.add(Severity::Error, message, ref.index, ref.describe()); }
    void warning(const QString& message) const { report.add(Severity::Warning, message, ref.index, ref.describe()); }
    // The block would show the error placeholder instead of its drawing.
    void fails(const QString& key, const char* expected, const Json& got) const {
        kindError = true;
        error(QStringLiteral("\"%1\" debe ser %2, pero es %3: el bloque mostraría el marcador de error.")
                  .arg(key, QString::fromUtf8(expected), kindName(got)));
    }
    // Why the block would take no space at all; the dispatcher's own reading confirms it.
    void drawsNothing(const QString& why) const {
        if (nothingReason.isEmpty()) nothingReason = why;
    }
    QString str(const char* key) const { return textOr(block, key); }
    const Json* field(const char* key) const { return presentField(block, key); }
    // A key read as a list: absent gives an empty list (nullptr).
    const Json* list(const char* key) const {
        const Json* v = field(key);
        return v && v->is_array() ? v : nullptr;
    }
    int count(const char* key) const {
        const Json* v = list(key);
        return v ? int(v->size()) : 0;
    }
};

// Minimum content of an interactive block: whether the activity dispatcher would draw nothing
// for it, and what else would keep it from ever being answered right.
void checkActivity(const BlockCheck& c);

// Answer keys that refuse what a careful learner would answer (warnings only).
void reviewAnswerKeys(const BlockCheck& c);

// Whether the lesson's pass mark can be reached: the best result, every activity that can be
// answered right answered right, against the pass mark, both as the panel shows them; and, with
// three or more graded activities, whether it can be reached with one of them wrong.
void checkReach(const Json& payload, const QString& title, const LessonReporter& report);

// Checks the checkpoint configuration block of a lesson.
void checkCheckpoint(const Json& block, const BlockRef& ref, const LessonReporter& report);

} // namespace corvessa::pkg
