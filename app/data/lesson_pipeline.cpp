#include "data/lesson_pipeline.h"

#include <QString>
#include <cctype>

namespace corvessa {

namespace {
constexpr std::size_t kBatchRows = 64;
constexpr std::size_t kQueuedBatches = 8;
} // namespace

bool isBlankLine(std::string_view line) {
    bool ascii = true;
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) ascii = false;
        else if (!std::isspace(u)) return false;
    }
    // Only non-ASCII left: let the Unicode rules decide (a no-break space is white space).
    return ascii || QString::fromUtf8(line.data(), qsizetype(line.size())).trimmed().isEmpty();
}

LessonRowFeed::LessonRowFeed(const std::vector<std::string_view>& lines, const QHash<QString, QString>& areaOfCourse)
    : m_lines(lines), m_areaOfCourse(areaOfCourse), m_thread([this] { produce(); }) {}

LessonRowFeed::~LessonRowFeed() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool LessonRowFeed::push(Batch batch) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopping || m_queue.size() < kQueuedBatches; });
    if (m_stopping) return false;
    m_queue.push_back(std::move(batch));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void LessonRowFeed::produce() {
    Batch batch;
    batch.rows.reserve(kBatchRows);
    try {
        for (std::size_t n = 0; n < m_lines.size(); ++n) {
            if (isBlankLine(m_lines[n])) continue;
            batch.rows.push_back(buildLessonRow(m_lines[n], qsizetype(n + 1), m_areaOfCourse));
            if (batch.rows.size() == kBatchRows) {
                if (!push(std::move(batch))) return;
                batch = Batch{};
                batch.rows.reserve(kBatchRows);
            }
        }
    } catch (...) {
        batch.error = std::current_exception();
    }
    batch.last = true;
    push(std::move(batch));
}

LessonRowFeed::Batch LessonRowFeed::next() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_queue.empty(); });
    Batch batch = std::move(m_queue.front());
    m_queue.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return batch;
}

} // namespace corvessa
