// Lessons of the shipped catalogue from different areas, each scrolled to its first picture: the
// drawn lesson images, their captions and credit lines, and a picture left out on purpose.
#include "gallery.h"

#include "render/lazy_column.h"
#include "lesson/lesson_document.h"
#include "screens/lesson_reader.h"
#include "screens/lesson_screen.h"

namespace {

using namespace corvessa;

// Item of the reader's column holding the first image block (the header is item 0), or 1.
int firstPictureItem(const Lesson& lesson) {
    const LessonDocument document = LessonDocument::of(lesson);
    for (int i = 0; i < document.size(); ++i) {
        const QString type = blockType(document.block(i));
        if (type == QLatin1String("image") || type == QLatin1String("figure")) return i + 1;
    }
    return 1;
}

QWidget* lessonAtPicture(gallery::Context& ctx, const QString& slug) {
    auto lesson = ctx.library->lesson(slug).wait();
    if (!lesson.ok() || !*lesson) {
        auto* missing = new QWidget;
        missing->setObjectName(QStringLiteral("missing"));
        return missing;
    }
    auto course = ctx.library->course((*lesson)->course).wait();
    auto module = ctx.library->module((*lesson)->module).wait();
    Course c;
    if (course.ok() && *course) c = **course;
    std::optional<QString> moduleName;
    if (module.ok() && *module) moduleName = (*module)->name;
    auto* screen = new LessonScreen(ctx.library, **lesson, c, moduleName);
    screen->setProperty("pictureItem", firstPictureItem(**lesson));
    return screen;
}

bool scrolledToPicture(QWidget* w) {
    if (w->objectName() == QLatin1String("missing")) return true;
    LessonReader* reader = static_cast<LessonScreen*>(w)->reader();
    const int item = w->property("pictureItem").toInt();
    reader->scrollToItem(item);
    return reader->column()->isBuilt(item);
}

gallery::Registration colourWheel({QStringLiteral("content-a1680-circulo-cromatico"),
                                   [](gallery::Context& ctx) { return lessonAtPicture(ctx, QStringLiteral("circulo-cromatico")); },
                                   scrolledToPicture, 900});
gallery::Registration reception({QStringLiteral("content-a1682-recepcion"),
                                 [](gallery::Context& ctx) { return lessonAtPicture(ctx, QStringLiteral("a1682-recepcion-paso-a-paso")); },
                                 scrolledToPicture, 900});
gallery::Registration extinguisher({QStringLiteral("content-a1702-extintor"),
                                    [](gallery::Context& ctx) { return lessonAtPicture(ctx, QStringLiteral("a1702-uso-del-extintor")); },
                                    scrolledToPicture, 900});
gallery::Registration rollerTechnique({QStringLiteral("content-a1678-tecnica-w"),
                                       [](gallery::Context& ctx) { return lessonAtPicture(ctx, QStringLiteral("tecnica-de-rodillo-en-muros")); },
                                       scrolledToPicture, 900});
// Its first picture is one of those left without a file: the placeholder shows.
gallery::Registration missingPicture({QStringLiteral("content-a1675-sin-imagen"),
                                      [](gallery::Context& ctx) { return lessonAtPicture(ctx, QStringLiteral("fotos-de-producto-y-obras")); },
                                      scrolledToPicture, 900});

} // namespace
