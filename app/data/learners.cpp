/*
 * Stores and reads the people kept in the learners table, and keeps their names consistent by
 * cleaning them, checking their length and comparing them through a folded key. Two SELECT forms
 * return the same six columns, and learnerRow decodes either one. The short form puts 0 and NULL
 * where the figures would be. Each change runs its check, its write and any read-back inside one
 * db.transaction. Archiving and permanent removal both count active learners first, so the last
 * active one cannot disappear. The learner last in use is kept in meta "current_learner" and
 * checked again when it is read back.
 */
#include "data/learners.h"

#include "data/app_db.h"
#include "data/library.h"
#include "data/search_fold.h"

#include <QRegularExpression>

namespace corvessa {

namespace {

// Characters that change how the surrounding text is laid out or hide what it says.
bool isFormatting(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069)
        || c == 0x061C || c == 0xFEFF || c == 0x00AD;
}

// The completed count joins lessons, so progress rows whose slug has left the catalogue are not
// counted. Per row, the two-argument MAX picks the later of opening and completion, with ''
// standing in for a missing time. The outer aggregate then takes the latest over all rows. The
// timestamps are "yyyy-MM-ddTHH:mm:ss…" text, so text order is time order. A learner with no
// progress rows gets NULL here.
constexpr const char* kLearnerSelect =
    "SELECT w.id, w.name, w.created_at, w.archived,"
    " (SELECT COUNT(*) FROM progress p JOIN lessons l ON l.slug = p.slug"
    "  WHERE p.learner = w.id AND p.completed = 1),"
    " (SELECT MAX(MAX(COALESCE(p.opened_at, ''), COALESCE(p.completed_at, ''))) FROM progress p WHERE p.learner = w.id)"
    " FROM learners w";
// Names only: the picker and the menu, which must stay quick with long histories.
constexpr const char* kLearnerNamesSelect = "SELECT w.id, w.name, w.created_at, w.archived, 0, NULL FROM learners w";

// The column order has to match both kLearnerSelect and kLearnerNamesSelect. A NULL in column 5,
// from no progress or from the names-only form, becomes an empty lastActivity.
Learner learnerRow(const Statement& st) {
    Learner l;
    l.id = st.integer(0);
    l.name = st.text(1);
    l.createdAt = st.text(2);
    l.archived = st.integer(3) != 0;
    l.completed = st.integer(4);
    l.lastActivity = st.isNull(5) ? QString() : st.text(5);
    return l;
}

// Cleans and validates the name, then looks for another learner with the same folded key. except
// leaves out the row being renamed, so keeping one's own name, or changing only its capitals, is
// not a clash. add passes 0. The refusal quotes the stored spelling of the clashing name.
QString checkedName(Connection& db, const QString& typed, std::int64_t except) {
    const QString name = cleanLearnerName(typed);
    if (const QString problem = learnerNameProblem(name); !problem.isEmpty()) throw UserError(problem);
    auto st = db.prepare("SELECT name FROM learners WHERE name_key = ? AND id <> ? LIMIT 1");
    st.bind(1, learnerNameKey(name)).bind(2, except);
    if (st.step())
        throw UserError(QStringLiteral("Ya hay una persona llamada «%1». Usa otro nombre, por ejemplo con la "
                                       "inicial del apellido.").arg(st.text(0)));
    return name;
}

// The count includes the learner being checked, so the callers treat <= 1 as "this is the only
// active one".
std::int64_t activeCount(Connection& db) {
    auto st = db.prepare("SELECT COUNT(*) FROM learners WHERE archived = 0");
    return st.step() ? st.integer(0) : 0;
}

} // namespace

// Walks the name code point by code point. Formatting characters are dropped outright, so they do
// not even separate words. A run of white space or control characters sets one pending space, and
// that space is written only before the next kept character. The space flag is set only when out
// is non-empty, so leading runs vanish and trailing ones are never written: "  Ana \t  García  "
// gives "Ana García".
QString cleanLearnerName(const QString& typed) {
    QString out;
    out.reserve(typed.size());
    bool space = false;
    for (const char32_t c : typed.toUcs4()) {
        if (isFormatting(c)) continue;
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control) {
            space = !out.isEmpty();
            continue;
        }
        if (space) out += QLatin1Char(' ');
        space = false;
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString learnerNameProblem(const QString& cleaned) {
    if (cleaned.isEmpty()) return QStringLiteral("Escribe un nombre.");
    // Counts code points, not UTF-16 units, so 60 characters outside the Basic Multilingual Plane
    // pass, although QString::size would count 120.
    if (cleaned.toUcs4().size() > kLearnerNameMax)
        return QStringLiteral("El nombre puede tener como mucho %1 caracteres.").arg(kLearnerNameMax);
    return {};
}

// Stored in name_key and compared by checkedName, so the uniqueness rule and the stored key always
// come from the same folding.
QString learnerNameKey(const QString& cleaned) { return foldForSearch(cleaned); }

namespace learners {

QList<Learner> readAll(Connection& db, bool withFigures) {
    // ORDER BY archived puts 0 (active) before 1, and the id breaks ties inside each group.
    auto st = db.prepare((std::string(withFigures ? kLearnerSelect : kLearnerNamesSelect) + " ORDER BY w.archived, w.id").c_str());
    QList<Learner> out;
    while (st.step()) out << learnerRow(st);
    return out;
}

std::optional<Learner> read(Connection& db, std::int64_t id) {
    auto st = db.prepare((std::string(kLearnerSelect) + " WHERE w.id = ?").c_str());
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    return learnerRow(st);
}

// The duplicate check, the insert and the read-back share one transaction. last_insert_rowid is
// the id of the row just inserted on this connection, and read returns it with its (zero) figures.
Learner add(Connection& db, const QString& typed) {
    return db.transaction([&] {
        const QString name = checkedName(db, typed, 0);
        auto st = db.prepare("INSERT INTO learners (name, name_key, created_at) VALUES (?, ?, ?)");
        st.bind(1, name).bind(2, learnerNameKey(name)).bind(3, progressTimestampNow());
        st.exec();
        auto id = db.prepare("SELECT last_insert_rowid()");
        id.step();
        return *read(db, id.integer(0));
    });
}

// checkedName runs before the existence test, so a name clash is reported even when the id no
// longer exists. In that case the UPDATE changes nothing and read reports the missing learner.
Learner rename(Connection& db, std::int64_t id, const QString& typed) {
    return db.transaction([&] {
        const QString name = checkedName(db, typed, id);
        auto st = db.prepare("UPDATE learners SET name = ?, name_key = ? WHERE id = ?");
        st.bind(1, name).bind(2, learnerNameKey(name)).bind(3, id);
        st.exec();
        auto found = read(db, id);
        if (!found) throw UserError(QStringLiteral("Esa persona ya no está en la lista."));
        return *found;
    });
}

void setArchived(Connection& db, std::int64_t id, bool archived) {
    db.transaction([&] {
        auto found = read(db, id);
        if (!found) throw UserError(QStringLiteral("Esa persona ya no está en la lista."));
        // The guard applies only when an active learner is being archived. Unarchiving, or
        // archiving someone already archived, skips the count.
        if (archived && !found->archived && activeCount(db) <= 1)
            throw UserError(QStringLiteral("Tiene que quedar al menos una persona que estudie. Añade otra antes de "
                                           "archivar a esta."));
        auto st = db.prepare("UPDATE learners SET archived = ? WHERE id = ?");
        st.bind(1, archived ? 1 : 0).bind(2, id);
        st.exec();
    });
}

// Progress rows are deleted before the learner row. The returned figure is the completed count
// read before deletion, so it includes only lessons still in the catalogue. An archived learner
// can be removed without the active-count check.
std::int64_t removeForGood(Connection& db, std::int64_t id) {
    return db.transaction([&] {
        auto found = read(db, id);
        if (!found) throw UserError(QStringLiteral("Esa persona ya no está en la lista."));
        if (!found->archived && activeCount(db) <= 1)
            throw UserError(QStringLiteral("Tiene que quedar al menos una persona que estudie."));
        auto rows = db.prepare("DELETE FROM progress WHERE learner = ?");
        rows.bind(1, id);
        rows.exec();
        auto st = db.prepare("DELETE FROM learners WHERE id = ?");
        st.bind(1, id);
        st.exec();
        return found->completed;
    });
}

// A meta value that is not a number, or that names a learner now archived or gone, falls back to
// the lowest active id. With no active learner at all it returns kFirstLearner.
std::int64_t lastUsed(Connection& db) {
    if (const auto stored = AppDb::readMeta(db, QStringLiteral("current_learner"))) {
        bool ok = false;
        const std::int64_t id = stored->toLongLong(&ok);
        if (ok) {
            auto st = db.prepare("SELECT 1 FROM learners WHERE id = ? AND archived = 0");
            st.bind(1, id);
            if (st.step()) return id;
        }
    }
    auto first = db.prepare("SELECT id FROM learners WHERE archived = 0 ORDER BY id LIMIT 1");
    return first.step() ? first.integer(0) : kFirstLearner;
}

void rememberUsed(Connection& db, std::int64_t id) {
    AppDb::writeMeta(db, QStringLiteral("current_learner"), QString::number(id));
}

} // namespace learners

} // namespace corvessa
