#include "ui/asset_images.h"

#include "data/app_db.h"
#include "data/assets.h"

#include <QCache>
#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace corvessa {

namespace {

using Clock = std::chrono::steady_clock;

QMutex& cacheMutex() { static QMutex m; return m; }
// Keyed by the resolved file, so pointing the asset store at another package never serves a
// picture of the previous one.
QCache<QString, QImage>& cache() {
    static QCache<QString, QImage> images(96 * 1024 * 1024); // cost in bytes
    return images;
}

QImage readPicture(const QString& file, QSize bound) {
    QImageReader reader(file);
    if (bound.isValid()) {
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
            reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    return reader.read();
}

// One picture to decode. settle() hands the outcome over at most once: the decode and the time
// limit race for it.
struct Job {
    QString file;
    QSize bound; // invalid: full size
    bool premultiplied = false; // converted on the decoding thread, ready to paint
    std::function<void(QImage)> deliver;
    std::shared_ptr<std::atomic<bool>> settled = std::make_shared<std::atomic<bool>>(false);

    void settle(QImage image) const {
        if (!settled->exchange(true)) deliver(std::move(image));
    }
};

// The pool's state, shared with its threads: it outlives the program's globals, since a thread
// left to a stalled read may still hold it when they are gone.
class Pool : public std::enable_shared_from_this<Pool> {
public:
    static std::shared_ptr<Pool> instance() {
        static auto* pool = new std::shared_ptr<Pool>(new Pool); // never destroyed, on purpose
        return *pool;
    }

    void submit(Job job) {
        std::unique_lock lock(m_mutex);
        startThreadsLocked();
        if (m_healthy == 0 || m_stopping) { // every thread is stuck in a read and no more may start
            lock.unlock();
            job.settle(QImage());
            return;
        }
        m_queue.push_back(std::move(job));
        lock.unlock();
        m_wake.notify_all();
    }

    void setDecoder(AssetImages::Decoder decoder) {
        std::lock_guard lock(m_mutex);
        m_decoder = std::move(decoder);
    }
    void setTimeLimit(int ms) {
        std::lock_guard lock(m_mutex);
        m_limit = std::chrono::milliseconds(ms > 0 ? ms : AssetImages::kTimeLimitMs);
    }
    int stalled() const {
        std::lock_guard lock(m_mutex);
        return m_stalled;
    }

    // The program is ending: idle threads end, nothing more is delivered, and the decodes under
    // way are given a moment to finish (a stalled read is not waited for).
    void stop() {
        std::unique_lock lock(m_mutex);
        m_stopping = true;
        m_wake.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(2), [&] { return m_busyHealthy == 0; });
        for (Job& job : m_queue) job.settled->store(true);
        m_queue.clear();
    }

private:
    // A worker's current decode, seen by the watchdog.
    struct Slot {
        std::optional<Job> job;
        Clock::time_point started;
        bool abandoned = false;
    };

    void startThreadsLocked() {
        if (!m_watchdog) {
            m_watchdog = true;
            std::thread([self = shared_from_this()] { self->watch(); }).detach();
            // Before the globals go: no thread may deliver into a program that is ending.
            qAddPostRoutine([] { Pool::instance()->stop(); });
        }
        while (m_healthy < AssetImages::kDecoders && m_threads < AssetImages::kMostThreads) {
            auto slot = std::make_shared<Slot>();
            m_slots.push_back(slot);
            ++m_healthy;
            ++m_threads;
            std::thread([self = shared_from_this(), slot] { self->work(slot); }).detach();
        }
    }

    void work(const std::shared_ptr<Slot>& slot) {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) break;
            Job job = std::move(m_queue.front());
            m_queue.pop_front();
            if (job.settled->load()) continue;
            slot->job = job;
            slot->started = Clock::now();
            ++m_busyHealthy;
            const AssetImages::Decoder decoder = m_decoder;
            lock.unlock();
            m_wake.notify_all(); // the watchdog keeps time from now
            QImage image = decoder ? decoder(job.file, job.bound) : readPicture(job.file, job.bound);
            if (job.premultiplied && !image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
                image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            lock.lock();
            slot->job.reset();
            if (slot->abandoned) {
                // Replaced while it read: the thread ends here, its outcome no longer wanted.
                --m_threads;
                --m_stalled;
                m_changed.notify_all();
                return;
            }
            --m_busyHealthy;
            m_changed.notify_all();
            if (!m_stopping) {
                lock.unlock();
                job.settle(std::move(image));
                lock.lock();
            }
        }
        --m_healthy;
        --m_threads;
        std::erase(m_slots, slot);
    }

    // Gives up on decodes past the time limit: the caller gets the placeholder now, the thread is
    // left to its read, and another one takes its place while the total allows.
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            const auto now = Clock::now();
            auto next = now + m_limit;
            for (const auto& slot : m_slots) {
                if (!slot->job || slot->abandoned) continue;
                const auto deadline = slot->started + m_limit;
                if (deadline > now) {
                    next = std::min(next, deadline);
                    continue;
                }
                slot->abandoned = true;
                slot->job->settle(QImage());
                --m_healthy;
                --m_busyHealthy;
                ++m_stalled;
                m_changed.notify_all();
            }
            std::erase_if(m_slots, [](const std::shared_ptr<Slot>& s) { return s->abandoned; });
            startThreadsLocked();
            if (m_healthy == 0) { // nothing can decode the ones waiting
                for (Job& job : m_queue) job.settle(QImage());
                m_queue.clear();
            }
            m_wake.wait_until(lock, next);
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;    // jobs queued, a decode started, stopping
    std::condition_variable m_changed; // a decode ended or was given up
    std::deque<Job> m_queue;
    std::vector<std::shared_ptr<Slot>> m_slots;
    AssetImages::Decoder m_decoder;
    std::chrono::milliseconds m_limit{AssetImages::kTimeLimitMs};
    int m_healthy = 0;     // threads not left to a stalled read
    int m_busyHealthy = 0; // of those, decoding now
    int m_threads = 0;     // all threads, stalled ones included
    int m_stalled = 0;
    bool m_watchdog = false;
    bool m_stopping = false;
};

// Queues a decode of assetPath; a picture the asset store refuses settles at once as missing.
void decode(const QString& assetPath, QSize bound, QObject* ctx, std::function<void(QImage)> done, bool keep) {
    // Fitted pictures are drawn as they come and kept by the caller; full ones are kept here.
    const bool fitted = !keep;
    QPointer<QObject> guard(ctx);
    const std::optional<QString> file = Assets::pictureFile(assetPath);
    if (!file) {
        deliver(guard, [done] { done(QImage()); });
        return;
    }
    Job job;
    job.file = *file;
    job.bound = bound;
    job.premultiplied = fitted;
    job.deliver = [guard, done, keep, key = Assets::resolve(assetPath)](QImage image) {
        if (keep && !image.isNull()) {
            QMutexLocker lock(&cacheMutex());
            cache().insert(key, new QImage(image), int(qMin<qsizetype>(image.sizeInBytes(), INT_MAX)));
        }
        deliver(guard, [done, image = std::move(image)] { done(image); });
    };
    Pool::instance()->submit(std::move(job));
}

} // namespace

QImage AssetImages::cached(const QString& assetPath) {
    const QString file = Assets::resolve(assetPath);
    QMutexLocker lock(&cacheMutex());
    if (auto* image = cache().object(file)) return *image;
    return {};
}

void AssetImages::load(const QString& assetPath, QObject* ctx, std::function<void(QImage)> done) {
    if (QImage hit = cached(assetPath); !hit.isNull()) {
        deliver(QPointer<QObject>(ctx), [done, hit] { done(hit); });
        return;
    }
    decode(assetPath, QSize(), ctx, std::move(done), true);
}

void AssetImages::loadFitted(const QString& assetPath, QSize bound, QObject* ctx, std::function<void(QImage)> done) {
    decode(assetPath, bound, ctx, std::move(done), false);
}

void AssetImages::setDecoderForTests(Decoder decoder) { Pool::instance()->setDecoder(std::move(decoder)); }
void AssetImages::setTimeLimitForTests(int ms) { Pool::instance()->setTimeLimit(ms); }
int AssetImages::stalledThreads() { return Pool::instance()->stalled(); }

} // namespace corvessa
