// Seeding one line of content.jsonl into the lessons table of an in-memory database. A line may
// be refused with a message; nothing else may go wrong.
#include "fuzz_input.h"
#include "data/app_db.h"
#include "data/lesson_row.h"
#include "data/search_fold.h"
#include "data/seed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    static Connection db(QStringLiteral(":memory:"));
    static const bool ready = [] {
        AppDb::createSchema(db);
        ensureLessonFold(db);
        return true;
    }();
    (void)ready;
    static const QHash<QString, QString> areas{{QStringLiteral("C1"), QStringLiteral("A1")}};
    db.exec("BEGIN");
    try {
        auto insert = db.prepare(kInsertLessonSql);
        auto insertFold = db.prepare(kInsertLessonFoldSql);
        const LessonRow row = buildLessonRow(fuzz::bytes(data, size), 1, areas);
        insertLessonRow(insert, row);
        insertLessonFoldRow(insertFold, row);
    } catch (const UserError&) {
    }
    db.exec("ROLLBACK");
    return 0;
}
