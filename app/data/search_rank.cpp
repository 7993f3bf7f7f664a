#include "data/search_fold.h"

#include <unordered_set>

namespace corvessa {

namespace {

struct Candidate {
    std::int64_t id;
    bool foldedTitle;
};

// Past this many single look-ups one pass over the lessons answers faster.
constexpr int kLookupsBeforeScan = 300;

} // namespace

std::vector<std::int64_t> rankedSearch(Connection& db, const QString& pattern, const QString& folded, int limit) {
    // Everything a pattern matches it also matches folded, so the narrow table finds every
    // candidate; SQLite orders them by title match, course and position.
    auto st = db.prepare("SELECT id, title LIKE ?2, folded_title LIKE ?1 FROM lesson_fold"
                         " WHERE folded_title LIKE ?1 OR folded_text LIKE ?1"
                         " ORDER BY title LIKE ?2 DESC, course, position");
    st.bind(1, folded).bind(2, pattern);
    std::vector<std::int64_t> out;
    std::vector<Candidate> rest; // no title match, in course and position order
    while (st.step()) {
        if (st.integer(1) == 1) {
            if (int(out.size()) < limit) out.push_back(st.integer(0));
        } else {
            rest.push_back({st.integer(0), st.integer(2) == 1});
        }
    }
    if (int(out.size()) >= limit || rest.empty()) return out;

    // Among the rest, those whose own search text holds the pattern come first. Only the lessons
    // table has that text: ask it row by row while few are needed, else in one pass.
    const int need = limit - int(out.size());
    std::vector<char> exact(rest.size(), 0);
    std::size_t checked = 0;
    int found = 0;
    {
        auto one = db.prepare("SELECT search_text LIKE ?1 FROM lessons WHERE id = ?2");
        for (; checked < rest.size() && found < need && int(checked) < kLookupsBeforeScan; ++checked) {
            one.reset();
            one.bind(1, pattern).bind(2, rest[checked].id);
            exact[checked] = one.step() && one.integer(0) == 1;
            found += exact[checked];
        }
    }
    if (found < need && checked < rest.size()) {
        std::unordered_set<std::int64_t> ids;
        auto all = db.prepare("SELECT id FROM lessons WHERE search_text LIKE ?1");
        all.bind(1, pattern);
        while (all.step()) ids.insert(all.integer(0));
        for (; checked < rest.size(); ++checked) exact[checked] = ids.count(rest[checked].id) > 0;
    }
    for (std::size_t i = 0; i < checked && int(out.size()) < limit; ++i)
        if (exact[i]) out.push_back(rest[i].id);
    if (int(out.size()) >= limit || checked < rest.size()) return out; // stopped early: enough exact ones
    for (std::size_t i = 0; i < rest.size() && int(out.size()) < limit; ++i)
        if (!exact[i] && rest[i].foldedTitle) out.push_back(rest[i].id);
    for (std::size_t i = 0; i < rest.size() && int(out.size()) < limit; ++i)
        if (!exact[i] && !rest[i].foldedTitle) out.push_back(rest[i].id);
    return out;
}

} // namespace corvessa
