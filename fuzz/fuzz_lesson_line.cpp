// Seeding one line of content.jsonl into the lessons table of an in-memory database. A line may
// be refused with a message; nothing else may go wrong.
#include "fuzz_input.h"
#include "data/app_db.h"
#include "data/seed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    static Connection db(QStringLiteral(":memory:"));
    static const bool ready = [] {
        AppDb::createSchema(db);
        return true;
    }();
    (void)ready;
    static const QHash<QString, QString> areas{{QStringLiteral("C1"), QStringLiteral("A1")}};
    db.exec("BEGIN");
    try {
        auto insert = db.prepare(kInsertLessonSql);
        insertLessonLine(insert, fuzz::bytes(data, size), 1, areas);
    } catch (const UserError&) {
    }
    db.exec("ROLLBACK");
    return 0;
}
