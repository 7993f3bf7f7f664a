#include "tools/sheet_calc.h"

#include "tools/sheet.h"
#include "tools/sheet_formula.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace corvessa {

namespace {

quint64 positionKey(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }

// The position of an id written exactly as cellId writes it ("AB12"), so that a cell typed by
// the screen and the same cell named by a formula are one cell; nothing for any other id.
std::optional<quint64> canonicalPosition(const QString& id) {
    qsizetype i = 0;
    qint64 col = 0, row = 0;
    for (; i < id.size() && id.at(i) >= QLatin1Char('A') && id.at(i) <= QLatin1Char('Z'); ++i) {
        if (i >= 6) return std::nullopt; // beyond any sheet
        col = col * 26 + (id.at(i).unicode() - u'A' + 1);
    }
    const qsizetype letters = i;
    if (letters == 0 || i >= id.size() || id.at(i) == QLatin1Char('0')) return std::nullopt;
    for (; i < id.size(); ++i) {
        const QChar c = id.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || i - letters >= 9) return std::nullopt;
        row = row * 10 + (c.unicode() - u'0');
    }
    return positionKey(int(col), int(row));
}

const CellResult& cycleResult() {
    static const CellResult r = CellResult::errorOf(CellError::ciclo);
    return r;
}

const CellResult& hopsResult() {
    static const CellResult r = CellResult::errorOf(CellError::error);
    return r;
}

} // namespace

// ---- Cells ----

int SheetCalc::find(const QString& id) const { return m_byId.value(id, -1); }

int SheetCalc::cellOf(const QString& id) {
    const auto it = m_byId.constFind(id);
    if (it != m_byId.constEnd()) return *it;
    const int cell = int(m_cells.size());
    m_cells.emplace_back();
    m_cells.back().id = id;
    m_byId.insert(id, cell);
    if (const auto pos = canonicalPosition(id)) m_byPos.insert(*pos, cell);
    return cell;
}

int SheetCalc::cellAt(int col, int row) {
    const auto it = m_byPos.constFind(positionKey(col, row));
    if (it != m_byPos.constEnd()) return *it;
    return cellOf(cellId(col, row));
}

void SheetCalc::load(const SheetData& sheet) {
    if (m_loaded) return;
    m_loaded = true;
    for (const QString& id : sheet.ids()) {
        const int cell = cellOf(id);
        if (!m_cells[std::size_t(cell)].entry) {
            m_cells[std::size_t(cell)].entry = true;
            m_entries.push_back(cell);
        }
        assign(cell, sheet.raw(id));
    }
    m_dependentsBuilt = false;
    m_cyclesBuilt = false;
}

// Parses and compiles the text once; a text kept unchanged is never read again.
void SheetCalc::assign(int cell, const QString& text) {
    std::vector<int> before = std::move(m_cells[std::size_t(cell)].refs);
    std::vector<int> refs;
    std::vector<int> readRef;
    std::shared_ptr<const FormulaProgram> program;
    const CellResult parsed = parseCell(text);
    const bool formula = parsed.kind == CellKind::Formula;
    if (formula) {
        const QString& f = std::get<QString>(parsed.value);
        program = std::make_shared<const FormulaProgram>(FormulaProgram::compile(f, m_colLimit, m_rowLimit));
        QHash<quint64, int> refAt;
        for (const CellRef& ref : referenceCells(f, m_colLimit, m_rowLimit)) {
            refAt.insert(positionKey(ref.col, ref.row), int(refs.size()));
            refs.push_back(cellAt(ref.col, ref.row)); // may add cells: no reference into m_cells is held here
        }
        // A cell the formula reads but the reference patterns do not name reads as the empty text.
        readRef.reserve(program->reads().size());
        for (const CellRef& read : program->reads()) readRef.push_back(refAt.value(positionKey(read.col, read.row), -1));
    }
    if (refs != before) {
        m_dependentsBuilt = false;
        m_cyclesBuilt = false;
    }
    Cell& c = m_cells[std::size_t(cell)];
    c.raw = text;
    c.parsed = parsed;
    c.formula = formula;
    c.program = std::move(program);
    c.refs = std::move(refs);
    c.readRef = std::move(readRef);
}

void SheetCalc::setText(const QString& id, const QString& text) {
    const int cell = cellOf(id);
    Cell& c = m_cells[std::size_t(cell)];
    if (c.entry && c.raw == text) return;
    if (!c.entry) {
        c.entry = true;
        m_entries.push_back(cell);
    }
    assign(cell, text);
    forget(closure(cell));
}

QStringList SheetCalc::edit(const QString& id, const QString& text) {
    setText(id, text);
    const std::vector<int> queue = closure(cellOf(id));
    QStringList changed;
    changed.reserve(qsizetype(queue.size()));
    for (const int cell : queue) {
        const CellResult& r = resolve(cell);
        Cell& c = m_cells[std::size_t(cell)];
        c.result = r;
        c.stored = true;
        changed << c.id;
    }
    return changed;
}

std::vector<int> SheetCalc::closure(int cell) {
    ensureDependents();
    if (++m_markGen == 0) { // after four billion walks the marks start over
        for (Cell& c : m_cells) c.mark = 0;
        m_markGen = 1;
    }
    const unsigned gen = m_markGen;
    std::vector<int> queue{cell};
    m_cells[std::size_t(cell)].mark = gen;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const int d : m_cells[std::size_t(queue[i])].dependents) {
            Cell& c = m_cells[std::size_t(d)];
            if (c.mark == gen) continue;
            c.mark = gen;
            queue.push_back(d);
        }
    }
    return queue;
}

void SheetCalc::forget(const std::vector<int>& cells) {
    for (const int cell : cells) {
        Cell& c = m_cells[std::size_t(cell)];
        c.shared = false;
        c.atDepth.clear();
    }
}

// ---- Queries ----

const CellResult* SheetCalc::result(const QString& id) const {
    const int cell = find(id);
    if (cell < 0 || !m_cells[std::size_t(cell)].stored) return nullptr;
    return &m_cells[std::size_t(cell)].result;
}

QStringList SheetCalc::depsOf(const QString& id) const {
    const int cell = find(id);
    QStringList out;
    if (cell < 0 || !m_cells[std::size_t(cell)].entry) return out;
    for (const int ref : m_cells[std::size_t(cell)].refs) out << m_cells[std::size_t(ref)].id;
    return out;
}

QStringList SheetCalc::dependentsOf(const QString& id) {
    ensureDependents();
    const int cell = find(id);
    QStringList out;
    if (cell < 0) return out;
    for (const int d : m_cells[std::size_t(cell)].dependents) out << m_cells[std::size_t(d)].id;
    return out;
}

// Walking the entries in order gives each list in entry order.
void SheetCalc::ensureDependents() {
    if (m_dependentsBuilt) return;
    for (Cell& c : m_cells) c.dependents.clear();
    for (const int e : m_entries)
        for (const int ref : m_cells[std::size_t(e)].refs) m_cells[std::size_t(ref)].dependents.push_back(e);
    m_dependentsBuilt = true;
}

// Every formula cell that lies on a reference cycle (Tarjan's algorithm, iterative so that long
// chains do not deepen the stack), kept until a text changes a cell's references.
void SheetCalc::ensureCycles() {
    if (m_cyclesBuilt) return;
    std::vector<int> nodes;
    std::vector<int> nodeOf(m_cells.size(), -1);
    for (Cell& c : m_cells) c.cyclic = false;
    for (const int e : m_entries) {
        if (!m_cells[std::size_t(e)].formula) continue;
        nodeOf[std::size_t(e)] = int(nodes.size());
        nodes.push_back(e);
    }
    const int n = int(nodes.size());
    std::vector<std::vector<int>> edges(nodes.size());
    for (int v = 0; v < n; ++v) {
        Cell& c = m_cells[std::size_t(nodes[std::size_t(v)])];
        for (const int ref : c.refs) {
            const int w = nodeOf[std::size_t(ref)];
            if (w < 0) continue;
            if (w == v) c.cyclic = true; // refers to itself
            edges[std::size_t(v)].push_back(w);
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
                    for (int c : component) m_cells[std::size_t(nodes[std::size_t(c)])].cyclic = true;
            }
            const int done = v;
            calls.pop_back();
            if (!calls.empty()) {
                const auto parent = std::size_t(calls.back().first);
                low[parent] = std::min(low[parent], low[std::size_t(done)]);
            }
        }
    }
    m_cyclesBuilt = true;
}

// ---- Resolution ----

void SheetCalc::recalc(const QString& id) {
    const int cell = cellOf(id);
    const CellResult& r = resolve(cell);
    Cell& c = m_cells[std::size_t(cell)];
    c.result = r;
    c.stored = true;
}

void SheetCalc::recalcAll() {
    for (Cell& c : m_cells) {
        c.shared = false;
        c.atDepth.clear();
    }
    for (const int cell : m_entries) {
        const CellResult& r = resolve(cell);
        Cell& c = m_cells[std::size_t(cell)];
        c.result = r;
        c.stored = true;
    }
}

// The walk keeps its own stack of frames instead of recursing: a chain of kMaxHops references
// would otherwise need hundreds of native frames, too many for a small stack. The result is
// valid until the next resolution.
const CellResult& SheetCalc::resolve(int root) {
    ensureCycles();
    Outcome done;
    bool have = enter(root, 0, done);
    while (m_top > 0) {
        Frame& f = m_frames[m_top - 1];
        if (have) {
            // The outcome of the reference refs[next - 1].
            f.height = std::max(f.height, done.height + 1);
            f.hitLimit = f.hitLimit || done.hitLimit;
            if (done.result->isError()) {
                f.result = CellResult::errorOf(done.result->errorCode());
                done = leave();
                continue;
            }
            const CellValue& v = done.result->value;
            f.values.push_back(std::holds_alternative<std::monostate>(v) ? CellValue(QString()) : v);
            have = false;
        }
        const Cell& c = m_cells[std::size_t(f.cell)];
        if (f.next < c.refs.size()) {
            const int ref = c.refs[f.next++];
            have = enter(ref, f.depth + 1, done); // may grow m_frames: f is not used again
            continue;
        }
        f.result = c.program->run(f.values.data(), c.readRef.data());
        done = leave();
        have = true;
    }
    return *done.result;
}

// Starts resolving a cell: true with its outcome when known at once, else false with a new frame.
bool SheetCalc::enter(int cell, int depth, Outcome& out) {
    Cell& c = m_cells[std::size_t(cell)];
    // Only formula cells are ever on the path.
    if (c.formula && c.onPath) {
        out = {&cycleResult(), 0, false};
        return true;
    }
    if (depth > kMaxHops) {
        out = {&hopsResult(), 0, true};
        return true;
    }
    if (!c.formula) {
        out = {&c.parsed, 0, false};
        return true;
    }
    if (!c.cyclic) {
        if (c.shared && depth + c.height <= kMaxHops) {
            out = {&c.sharedResult, c.height, false};
            return true;
        }
        const auto at = c.atDepth.constFind(depth);
        if (at != c.atDepth.constEnd()) {
            out = {&*at, 0, true};
            return true;
        }
    }
    c.onPath = true;
    if (m_top == m_frames.size()) m_frames.emplace_back();
    Frame& f = m_frames[m_top++];
    f.cell = cell;
    f.depth = depth;
    f.next = 0;
    f.values.clear();
    f.values.reserve(c.refs.size());
    f.height = 0;
    f.hitLimit = false;
    return false;
}

// Finishes the top frame: keeps its result when it may be reused and pops it. The outcome points
// at the kept result (or, for a cyclic cell, at m_last) and is read before anything else is kept.
SheetCalc::Outcome SheetCalc::leave() {
    Frame& f = m_frames[--m_top];
    Cell& c = m_cells[std::size_t(f.cell)];
    c.onPath = false;
    Outcome out{nullptr, f.height, f.hitLimit};
    if (c.cyclic) {
        m_last = std::move(f.result);
        out.result = &m_last;
    } else if (f.hitLimit) {
        out.result = &*c.atDepth.insert(f.depth, std::move(f.result));
    } else {
        c.shared = true;
        c.height = f.height;
        c.sharedResult = std::move(f.result);
        out.result = &c.sharedResult;
    }
    return out;
}

} // namespace corvessa
