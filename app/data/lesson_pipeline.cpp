/*
 * Runs a producer–consumer pair. The constructor starts a thread running produce, which walks the
 * file line by line, builds rows and pushes batches of up to 64 into a deque held to at most 8
 * batches. The consumer takes them in order with next. One mutex and one condition variable serve
 * both directions, so every change notifies all waiters. Unless the feed is being stopped,
 * produce's last push is a batch marked last, which carries the exception when a line failed. The
 * destructor sets m_stopping, so a producer blocked on a full queue gives up and can be joined.
 */
#include "data/lesson_pipeline.h"

#include "data/result.h"
#include "data/seed.h"

#include <QString>
#include <cctype>

namespace corvessa {

namespace {
// At most 8 queued batches of 64 rows each, plus the one being filled, bound memory however long
// the file is.
constexpr std::size_t kBatchRows = 64;
constexpr std::size_t kQueuedBatches = 8;
} // namespace

// ASCII bytes are judged by isspace, so a line of tabs and spaces needs no decoding, and a line
// with a visible ASCII character returns false at its first such byte.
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

LessonRowFeed::LessonRowFeed(std::string_view bytes, const QHash<QString, QString>& areaOfCourse)
    : m_bytes(bytes), m_areaOfCourse(areaOfCourse), m_thread([this] { produce(); }) {}

LessonRowFeed::~LessonRowFeed() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so a producer waiting in push cannot miss the change between
        // checking its condition and sleeping.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool LessonRowFeed::push(Batch batch) {
    std::unique_lock lock(m_mutex);
    // Blocks while the queue holds kQueuedBatches. Once stopping is set, it returns false so
    // produce abandons the file.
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
        // Written before any push. The mutex taken by push and next orders it before the
        // consumer's first batch, which is why lineCount is valid once next has returned.
        m_lineCount = LineCursor::count(m_bytes);
        LineCursor cursor(m_bytes);
        qsizetype lineNumber = 0;
        bool any = false;
        rules::LessonRules rules;
        for (std::string_view line; cursor.next(line);) {
            ++lineNumber;
            if (isBlankLine(line)) continue;
            any = true;
            // The same rules object sees every line in order, so a line can be refused because of
            // the lines before it.
            batch.rows.push_back(buildLessonRow(line, lineNumber, m_areaOfCourse, &rules));
            if (batch.rows.size() == kBatchRows) {
                if (!push(std::move(batch))) return;
                batch = Batch{};
                batch.rows.reserve(kBatchRows);
            }
        }
        if (!any)
            throw UserError(QStringLiteral("content.jsonl no contiene ninguna lección: se mantiene el catálogo anterior."));
    } catch (...) {
        // The batch keeps the rows built before the failing line, so the consumer can insert them
        // and then rethrow.
        batch.error = std::current_exception();
    }
    batch.last = true;
    push(std::move(batch));
}

LessonRowFeed::Batch LessonRowFeed::next() {
    std::unique_lock lock(m_mutex);
    // There is no stop check on this side: the consumer relies on a batch marked last arriving,
    // and must not call next again after receiving one.
    m_changed.wait(lock, [&] { return !m_queue.empty(); });
    Batch batch = std::move(m_queue.front());
    m_queue.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return batch;
}

} // namespace corvessa
