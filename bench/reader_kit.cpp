/*
 * Loads the shipped content into a database in a chosen folder, builds lessons from a bare
 * payload, and times a lesson reader from its construction to its first grabbed frame. loadShipped
 * turns an asynchronous load into a blocking call by pumping the event loop until the callback
 * fires. firstFrameMs builds, shows and grabs a widget, so it needs a running application object.
 */
#include "reader_kit.h"

#include "app_theme.h"
#include "data/app_db.h"
#include "screens/lesson_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <cstdio>
#include <optional>

namespace readerkit {

using namespace corvessa;

std::shared_ptr<Library> loadShipped(const QString& folder, const char* who) {
    AppDb::setFolderOverride(folder);
    std::optional<Result<std::shared_ptr<Library>>> out;
    QObject owner;
    // The callback writes into out through a reference capture, and owner lives on this stack
    // frame, so the wait below has to finish before the function returns.
    Library::load(&owner, {}, [&](auto r) { out = r; });
    QElapsedTimer waited;
    waited.start();
    while (!out && waited.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!out || !out->ok()) {
        std::fprintf(stderr, "%s: content could not be loaded\n", who);
        return nullptr;
    }
    return out->value();
}

Lesson lessonOf(const QString& slug, Json payload) {
    Lesson l;
    l.id = -1;
    l.slug = slug;
    l.course = QStringLiteral("bench");
    l.position = 1;
    l.title = QStringLiteral("Lección de medida");
    l.payload = std::move(payload);
    return l;
}

double firstFrameMs(const std::shared_ptr<Library>& library, const Lesson& lesson, const QString& area) {
    QElapsedTimer t;
    t.start();
    // The timer starts before construction, so building the reader counts in the figure. The two
    // trailing callbacks do nothing.
    LessonReader reader(library, lesson, Course{}, AreaStyle::of(area), std::nullopt, [](std::int64_t) {}, [] {});
    reader.resize(1240, 860);
    reader.show();
    // A single event pass lets the shown reader lay itself out. grab then renders it, and the
    // elapsed time includes both steps.
    QCoreApplication::processEvents();
    const QPixmap frame = reader.grab();
    Q_UNUSED(frame);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace readerkit
