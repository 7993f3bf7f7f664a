#include "tools/sheet.h"

#include "tools/sheet_formula.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace corvessa {

// ---- SheetData ----

QList<SheetData> SheetData::fromTool(const QList<ToolSheet>& sheets) {
    QList<SheetData> out;
    out.reserve(sheets.size());
    for (const ToolSheet& s : sheets) {
        SheetData data(s.name);
        for (const auto& [id, text] : s.cells) data.set(id, text);
        out << data;
    }
    return out;
}

void SheetData::set(const QString& id, const QString& text) {
    if (!m_raw.contains(id)) m_order << id;
    m_raw.insert(id, text);
}

// ---- Resolution ----

namespace {

// A cell's position as one number, for the tables a formula is evaluated against.
quint64 cellKey(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }

// The position of a cell name as the reference patterns write it (letters, then digits).
quint64 keyOfId(const QString& id) {
    int col = 0, row = 0, i = 0;
    for (; i < id.size() && id.at(i).unicode() >= u'A' && id.at(i).unicode() <= u'Z'; ++i)
        col = col * 26 + (id.at(i).unicode() - u'A' + 1);
    for (; i < id.size(); ++i) row = row * 10 + (id.at(i).unicode() - u'0');
    return cellKey(col, row);
}

} // namespace
//
// Resolution follows references depth first, with the set of cells on the current path (a cell
// met again is "#CICLO") and the number of hops (past kMaxHops the cell is "#ERROR"). Done
// naively, a cell reached along many paths is resolved along each of them, which is exponential
// for a diamond of references. The resolver therefore shares results inside one recalculation,
// but only where the shared result is exactly what a fresh resolution would give:
//
// - A cell on a reference cycle (of the full reference graph) is never shared. Such a cell always
//   resolves to an error, and its evaluation stops at its first cyclic reference, so the walk
//   through cyclic cells is a single chain and stays cheap.
// - Any other cell cannot meet a cell of the current path below it (that would close a cycle
//   through it), so its result depends only on the hop count at which it is reached. When its
//   walk never touched the hop limit, the result holds at every hop count that leaves room for
//   the walk's height, and is kept for those; otherwise it is kept per hop count.
class SheetBook::Resolver {
public:
    explicit Resolver(SheetBook& book) : m_book(book), m_cyclic(book.cyclicCells()) {}

    // The result of resolving a cell afresh (empty path, no hops yet).
    CellResult fresh(const QString& id) { return resolve(id).result; }

private:
    struct Outcome {
        CellResult result;
        int height = 0;         // most hops below the cell that the walk made
        bool hitLimit = false;  // whether the hop limit decided anything in the walk
    };
    struct Shared {
        CellResult result;
        int height = 0;
    };
    // A formula cell whose references are being resolved.
    struct Frame {
        QString id;
        int depth = 0;
        QString formula;
        QStringList refs;
        QList<quint64> keys; // refs by position
        qsizetype next = 0;
        QHash<quint64, CellValue> values;
        Outcome out;
    };

    // The walk keeps its own stack of frames instead of recursing: a chain of kMaxHops
    // references would otherwise need hundreds of native frames, too many for a small stack.
    Outcome resolve(const QString& root) {
        std::vector<Frame> frames;
        QSet<QString> visiting;
        std::optional<Outcome> done = enter(root, 0, visiting, frames);
        while (!frames.empty()) {
            Frame& f = frames.back();
            if (done) {
                // The outcome of the reference f.refs[f.next - 1].
                f.out.height = std::max(f.out.height, done->height + 1);
                f.out.hitLimit = f.out.hitLimit || done->hitLimit;
                if (done->result.isError()) {
                    f.out.result = CellResult::errorOf(done->result.errorCode());
                    done = leave(frames, visiting);
                    continue;
                }
                const CellValue& v = done->result.value;
                f.values.insert(f.keys.at(f.next - 1),
                                std::holds_alternative<std::monostate>(v) ? CellValue(QString()) : v);
                done.reset();
            }
            if (f.next < f.refs.size()) {
                const QString ref = f.refs.at(f.next++);
                const int depth = f.depth + 1;
                done = enter(ref, depth, visiting, frames); // may grow frames: f is not used again
                continue;
            }
            const QHash<quint64, CellValue>& values = f.values;
            const CellLookup lookup = [&values](int col, int row) -> const CellValue* {
                const auto it = values.constFind(cellKey(col, row));
                return it == values.constEnd() ? nullptr : &*it;
            };
            f.out.result = evaluateFormulaAt(f.formula, lookup, m_book.m_colLimit, m_book.m_rowLimit);
            done = leave(frames, visiting);
        }
        return *done;
    }

    // Starts resolving a cell: its outcome when known at once, else a new frame on the stack.
    std::optional<Outcome> enter(const QString& id, int depth, QSet<QString>& visiting, std::vector<Frame>& frames) {
        // Only formula cells are ever on the path, so a value needs no look in visiting.
        const CellResult& parsed = m_book.parsedOf(id);
        if (parsed.kind == CellKind::Formula && visiting.contains(id))
            return Outcome{CellResult::errorOf(CellError::ciclo), 0, false};
        if (depth > kMaxHops) return Outcome{CellResult::errorOf(CellError::error), 0, true};
        if (parsed.kind != CellKind::Formula) return Outcome{parsed, 0, false};

        if (!m_cyclic.contains(id)) {
            const auto it = m_shared.constFind(id);
            if (it != m_shared.constEnd() && depth + it->height <= kMaxHops) return Outcome{it->result, it->height, false};
            const auto byDepth = m_sharedAtDepth.constFind(id);
            if (byDepth != m_sharedAtDepth.constEnd()) {
                const auto at = byDepth->constFind(depth);
                if (at != byDepth->constEnd()) return Outcome{*at, 0, true};
            }
        }
        visiting.insert(id);
        Frame f;
        f.id = id;
        f.depth = depth;
        f.formula = std::get<QString>(parsed.value);
        const DepsEntry& deps = m_book.depsEntry(id); // cached per raw text; copied before the next lookup
        f.refs = deps.deps;
        f.keys = deps.keys;
        f.values.reserve(f.refs.size());
        frames.push_back(std::move(f));
        return std::nullopt;
    }

    // Finishes the top frame: keeps its result when it may be shared and pops it.
    Outcome leave(std::vector<Frame>& frames, QSet<QString>& visiting) {
        Frame& f = frames.back();
        visiting.remove(f.id);
        if (!m_cyclic.contains(f.id)) {
            if (f.out.hitLimit) m_sharedAtDepth[f.id].insert(f.depth, f.out.result);
            else m_shared.insert(f.id, {f.out.result, f.out.height});
        }
        Outcome out = std::move(f.out);
        frames.pop_back();
        return out;
    }

    SheetBook& m_book;
    const QSet<QString>& m_cyclic;
    QHash<QString, Shared> m_shared;
    QHash<QString, QHash<int, CellResult>> m_sharedAtDepth;
};

// ---- SheetBook ----

// Every formula cell that lies on a reference cycle (Tarjan's algorithm, iterative so that long
// chains do not deepen the stack), kept until an edit changes a cell's references.
const QSet<QString>& SheetBook::cyclicCells() {
    Derived& derived = m_derived[m_active];
    if (derived.cyclicBuilt) return derived.cyclic;
    QSet<QString>& cyclic = derived.cyclic;
    cyclic.clear();
    {
        const QStringList& ids = activeSheet().ids();
        QHash<QString, int> index;
        std::vector<QString> nodes;
        for (const QString& id : ids) {
            if (parsedOf(id).kind != CellKind::Formula) continue;
            index.insert(id, int(nodes.size()));
            nodes.push_back(id);
        }
        const int n = int(nodes.size());
        std::vector<std::vector<int>> edges(nodes.size());
        for (int v = 0; v < n; ++v) {
            for (const QString& dep : depsOf(nodes[std::size_t(v)])) {
                const auto it = index.constFind(dep);
                if (it == index.constEnd()) continue;
                if (*it == v) cyclic.insert(nodes[std::size_t(v)]); // refers to itself
                edges[std::size_t(v)].push_back(*it);
            }
        }

        std::vector<int> order(std::size_t(n), -1), low(std::size_t(n), 0);
        std::vector<bool> onStack(std::size_t(n), false);
        std::vector<int> stack;
        std::vector<std::pair<int, std::size_t>> calls; // node, next edge to follow
        int counter = 0;
        for (int root = 0; root < n; ++root) {
            if (order[std::size_t(root)] >= 0) continue;
            calls.emplace_back(root, 0);
            while (!calls.empty()) {
                auto& [v, next] = calls.back();
                const auto uv = std::size_t(v);
                if (next == 0 && order[uv] < 0) {
                    order[uv] = low[uv] = counter++;
                    stack.push_back(v);
                    onStack[uv] = true;
                }
                if (next < edges[uv].size()) {
                    const int w = edges[uv][next++];
                    const auto uw = std::size_t(w);
                    if (order[uw] < 0) calls.emplace_back(w, 0);
                    else if (onStack[uw]) low[uv] = std::min(low[uv], order[uw]);
                    continue;
                }
                if (low[uv] == order[uv]) {
                    std::vector<int> component;
                    int w = -1;
                    do {
                        w = stack.back();
                        stack.pop_back();
                        onStack[std::size_t(w)] = false;
                        component.push_back(w);
                    } while (w != v);
                    if (component.size() > 1)
                        for (int c : component) cyclic.insert(nodes[std::size_t(c)]);
                }
                const int done = v;
                calls.pop_back();
                if (!calls.empty()) {
                    const auto parent = std::size_t(calls.back().first);
                    low[parent] = std::min(low[parent], low[std::size_t(done)]);
                }
            }
        }
    }
    derived.cyclicBuilt = true;
    return cyclic;
}


SheetBook::SheetBook(int colLimit, int rowLimit, QList<SheetData> sheets)
    : m_colLimit(colLimit), m_rowLimit(rowLimit), m_sheets(std::move(sheets)) {
    if (m_sheets.isEmpty()) {
        addSheet(QStringLiteral("Hoja 1"));
        return;
    }
    m_results.resize(m_sheets.size());
    m_deps.resize(m_sheets.size());
    m_derived.resize(m_sheets.size());
    recalcAll();
}

void SheetBook::addSheet(const QString& name) {
    m_sheets << SheetData(name);
    m_results.append(QHash<QString, CellResult>());
    m_deps.append(QHash<QString, DepsEntry>());
    m_derived.append(Derived());
    m_active = int(m_sheets.size()) - 1;
    recalcAll();
}

void SheetBook::setActive(int index) {
    if (index < 0 || index >= m_sheets.size()) return;
    m_active = index;
    recalcAll();
}

QString SheetBook::raw(const QString& id) const { return m_sheets.at(m_active).raw(id); }

void SheetBook::setRaw(const QString& id, const QString& text) {
    const QStringList before = depsOf(id);
    m_sheets[m_active].set(id, text);
    Derived& derived = m_derived[m_active];
    derived.parsed.remove(id);
    // Cycles and dependents follow the references alone: a new value elsewhere keeps both.
    if (depsOf(id) != before) {
        derived.dependentsBuilt = false;
        derived.dependents.clear();
        derived.cyclicBuilt = false;
    }
}

const CellResult& SheetBook::parsedOf(const QString& id) {
    auto& parsed = m_derived[m_active].parsed;
    auto it = parsed.find(id);
    if (it == parsed.end()) it = parsed.insert(id, parseCell(raw(id)));
    return *it;
}

const QHash<QString, QStringList>& SheetBook::dependentsIndex() {
    Derived& derived = m_derived[m_active];
    if (!derived.dependentsBuilt) {
        // Walking the entries in order gives each list in entry order.
        derived.dependents.clear();
        for (const QString& cell : activeSheet().ids())
            for (const QString& dep : depsOf(cell)) derived.dependents[dep] << cell;
        derived.dependentsBuilt = true;
    }
    return derived.dependents;
}

CellResult SheetBook::result(const QString& id) const { return m_results.at(m_active).value(id); }

void SheetBook::recalc(const QString& id) {
    Resolver resolver(*this);
    results().insert(id, resolver.fresh(id));
}

void SheetBook::recalcAll() {
    Resolver resolver(*this);
    auto& stored = results();
    for (const QString& id : activeSheet().ids()) stored.insert(id, resolver.fresh(id));
}

QStringList SheetBook::setQuiet(const QString& id, const QString& text) {
    setRaw(id, text);
    Resolver resolver(*this); // after the edit, so that it sees the new text
    auto& stored = results();
    stored.insert(id, resolver.fresh(id));

    const QHash<QString, QStringList>& dependents = dependentsIndex();

    QStringList queue{id};
    QSet<QString> done{id};
    for (qsizetype i = 0; i < queue.size(); ++i) {
        const auto next = dependents.constFind(queue.at(i));
        if (next == dependents.constEnd()) continue;
        for (const QString& d : *next) {
            if (done.contains(d)) continue;
            done.insert(d);
            stored.insert(d, resolver.fresh(d));
            queue << d;
        }
    }
    return queue;
}

QStringList SheetBook::depsOf(const QString& id) { return depsEntry(id).deps; }

const SheetBook::DepsEntry& SheetBook::depsEntry(const QString& id) {
    static const DepsEntry none;
    const SheetData& sheet = activeSheet();
    if (!sheet.has(id)) return none;
    const QString rawText = sheet.raw(id);
    // Dependencies follow the same trimmed text that evaluation reads, so that a formula typed
    // with blanks before its "=" is refreshed when the cells it names change.
    const CellResult& parsed = parsedOf(id);
    if (parsed.kind != CellKind::Formula) return none;
    auto& cache = m_deps[m_active];
    auto it = cache.find(id);
    if (it != cache.end() && it->raw == rawText) return *it;
    DepsEntry entry{rawText, referencias(std::get<QString>(parsed.value), m_colLimit, m_rowLimit), {}};
    entry.keys.reserve(entry.deps.size());
    for (const QString& dep : std::as_const(entry.deps)) entry.keys << keyOfId(dep);
    return *cache.insert(id, std::move(entry));
}

QStringList SheetBook::dependentsOf(const QString& id) { return dependentsIndex().value(id); }

QString SheetBook::toCsv() const {
    const SheetData& sheet = activeSheet();
    int maxRow = 0, maxCol = 0;
    for (const QString& id : sheet.ids()) {
        const auto ref = parseRef(id);
        // Entries beyond the sheet size are never shown; leaving them out also keeps a stray id
        // such as ZZZ999999 from producing billions of empty fields.
        if (!ref || ref->col > m_colLimit || ref->row > m_rowLimit) continue;
        // A cell that was only visited, or emptied again, holds no text and widens nothing.
        if (sheet.raw(id).isEmpty()) continue;
        maxRow = std::max(maxRow, ref->row);
        maxCol = std::max(maxCol, ref->col);
    }
    QStringList rows;
    for (int r = 1; r <= maxRow; ++r) {
        QStringList fields;
        for (int c = 1; c <= maxCol; ++c) {
            const QString id = cellId(c, r);
            QString field = sheet.raw(id);
            if (parseCell(field).kind == CellKind::Formula) field = result(id).display;
            if (field.contains(QLatin1Char('"')) || field.contains(QLatin1Char(',')) ||
                field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
                field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
            }
            fields << field;
        }
        rows << fields.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace corvessa
