#pragma once
// Builds the lesson rows of content.jsonl on a helper thread while the connection's thread inserts
// the rows before them: decoding a line and inserting one cost about the same, so two cores halve
// the reseed. The hand-over is a small bounded queue, so memory stays flat on any package size.
#include "data/lesson_row.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace corvessa {

// Whether a line holds nothing but white space (such lines are skipped by the seeding).
bool isBlankLine(std::string_view line);

class LessonRowFeed {
public:
    struct Batch {
        std::vector<LessonRow> rows; // in line order
        std::exception_ptr error;    // the line after the rows could not be built; nothing follows
        bool last = false;           // nothing follows
    };

    // bytes (all of content.jsonl) and areaOfCourse must outlive the feed. A file without a single
    // lesson line ends in an error batch: it would silently replace the catalogue with nothing.
    LessonRowFeed(std::string_view bytes, const QHash<QString, QString>& areaOfCourse);
    // Stops the helper (when the inserts failed first) and waits for it.
    ~LessonRowFeed();
    LessonRowFeed(const LessonRowFeed&) = delete;
    LessonRowFeed& operator=(const LessonRowFeed&) = delete;

    // The next batch, waiting for it when needed.
    Batch next();
    // Lines of the file, blank ones included; known once next() has returned.
    std::size_t lineCount() const { return m_lineCount; }

private:
    void produce();
    bool push(Batch batch); // false when stopped

    std::string_view m_bytes;
    const QHash<QString, QString>& m_areaOfCourse;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    bool m_stopping = false;
    std::size_t m_lineCount = 0; // written before the first batch is queued
    std::thread m_thread;
};

} // namespace corvessa
