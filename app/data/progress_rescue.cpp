#include "data/progress_rescue.h"

#include "data/app_db.h"
#include "data/learners.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <optional>
#include <utility>

namespace corvessa {

namespace {

// A column value as read, so that it is written back as it was.
struct Cell {
    enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;

    static Cell of(const Statement& st, int column) {
        Cell c;
        if (st.isNull(column)) return c;
        if (st.isInteger(column)) {
            c.kind = Kind::Integer;
            c.integer = st.integer(column);
        } else if (st.isText(column)) {
            c.kind = Kind::Text;
            c.text = st.utf8(column);
        } else {
            c.kind = Kind::Real;
            c.real = st.real(column);
        }
        return c;
    }
    void bindTo(Statement& st, int index) const {
        switch (kind) {
        case Kind::Null: st.bindNull(index); return;
        case Kind::Integer: st.bind(index, integer); return;
        case Kind::Real: st.bind(index, real); return;
        case Kind::Text: st.bind(index, text); return;
        }
    }
};

using Row = std::vector<Cell>;

// Every row a query can still give: read from the front until a damaged page stops it, then from
// the back (rowid descending) until it meets the rows already read or another damaged page. The
// rows between two damaged pages stay behind.
QList<Row> readableRows(Connection& old, const std::string& select, int columns) {
    QList<Row> rows;
    QSet<std::int64_t> seen;
    for (const char* order : {" ORDER BY rowid", " ORDER BY rowid DESC"}) {
        try {
            auto st = old.prepare((select + order).c_str());
            while (st.step()) {
                const std::int64_t rowid = st.integer(columns);
                if (seen.contains(rowid)) break;
                seen.insert(rowid);
                Row row;
                for (int c = 0; c < columns; ++c) row.push_back(Cell::of(st, c));
                rows.append(std::move(row));
            }
        } catch (...) {
            // A damaged page, a missing table or column: keep what was read.
        }
    }
    return rows;
}

bool hasColumn(Connection& old, const char* table, const char* column) {
    try {
        (void)old.prepare((std::string("SELECT ") + column + " FROM " + table + " LIMIT 0").c_str());
        return true;
    } catch (...) {
        return false;
    }
}

// The settings kept beside the progress: the learner last used and the manager's area.
constexpr const char* kKeptMeta[] = {"current_learner", "manager_pin", "manager_pin_offered", "store_name",
                                     "xapi_home_page", "installation_id"};

} // namespace

RescuedProgress rescueProgress(Connection& db, const QString& damagedFile) {
    RescuedProgress out;
    std::optional<Connection> old;
    try {
        old.emplace(damagedFile, Connection::ReadOnlyAsIs{});
    } catch (...) {
        return out;
    }

    // Learners: id, name, name_key, created_at, archived (none in a version-1 file).
    const QList<Row> learnerRows =
        readableRows(*old, "SELECT id, name, name_key, created_at, archived, rowid FROM learners", 5);
    // Progress: a version-1 file has no learner column; its rows are learner 1's.
    const bool perLearner = hasColumn(*old, "progress", "learner");
    const bool withDates = perLearner && hasColumn(*old, "progress", "completed_at");
    std::string select = perLearner ? "SELECT learner, slug, completed, best_score, opened_at" : "SELECT 1, slug, completed, best_score, opened_at";
    select += withDates ? ", completed_at, best_at" : ", NULL, NULL";
    select += ", rowid FROM progress";
    const QList<Row> progressRows = readableRows(*old, select, 7);
    QList<std::pair<QString, QString>> settings;
    for (const char* key : kKeptMeta) {
        try {
            if (auto value = AppDb::readMeta(*old, QString::fromLatin1(key))) settings.append({QString::fromLatin1(key), *value});
        } catch (...) {
        }
    }
    old.reset();
    if (progressRows.isEmpty() && learnerRows.isEmpty()) return out;

    try {
        db.transaction([&] {
            QSet<std::int64_t> learners{kFirstLearner};
            auto putLearner = db.prepare(
                "INSERT INTO learners (id, name, name_key, created_at, archived) VALUES (?, ?, ?, ?, ?)"
                " ON CONFLICT(id) DO UPDATE SET name = excluded.name, name_key = excluded.name_key,"
                " created_at = excluded.created_at, archived = excluded.archived");
            for (const Row& row : learnerRows) {
                if (row[0].kind != Cell::Kind::Integer) continue;
                try {
                    putLearner.reset();
                    for (int c = 0; c < 5; ++c) row[std::size_t(c)].bindTo(putLearner, c + 1);
                    putLearner.exec();
                    learners.insert(row[0].integer);
                } catch (const SqlError&) {
                    // A damaged row (a null name, a name another learner has): left behind.
                }
            }
            // Progress of a learner whose record could not be read still belongs to someone.
            auto addLearner = db.prepare(
                "INSERT INTO learners (id, name, name_key, created_at) VALUES (?, ?, ?, strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime'))");
            auto putProgress = db.prepare(
                "INSERT OR REPLACE INTO progress (learner, slug, completed, best_score, opened_at, completed_at, best_at)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)");
            QSet<std::int64_t> owners;
            for (const Row& row : progressRows) {
                if (row[0].kind != Cell::Kind::Integer || row[1].kind != Cell::Kind::Text) continue;
                const std::int64_t learner = row[0].integer;
                try {
                    if (!learners.contains(learner)) {
                        const QString name = QStringLiteral("Persona %1 (recuperada)").arg(learner);
                        addLearner.reset();
                        addLearner.bind(1, learner).bind(2, name).bind(3, learnerNameKey(name));
                        addLearner.exec();
                        learners.insert(learner);
                    }
                    putProgress.reset();
                    for (int c = 0; c < 7; ++c) row[std::size_t(c)].bindTo(putProgress, c + 1);
                    putProgress.exec();
                    ++out.lessons;
                    owners.insert(learner);
                } catch (const SqlError&) {
                }
            }
            out.learners = int(owners.size());
            for (const auto& [key, value] : settings) AppDb::writeMeta(db, key, value);
        });
    } catch (...) {
        return {};
    }
    return out;
}

} // namespace corvessa
