/*
 * Sends every lesson and tool opening through a single NavStack push. The lesson screen comes from
 * a replaceable factory held in a function-local static, so a replacement stays in force for every
 * later push. openLesson first looks the lesson up asynchronously and only then calls
 * pushLessonScreen, whose close callback is guarded against from having been destroyed.
 */
#include "screens/screen_links.h"

#include "screens/tool_screen.h"
#include "screens/lesson_screen.h"
#include "ui/nav_stack.h"
#include "ui/screen_state.h"

#include <QPointer>

namespace corvessa {

namespace {

QWidget* defaultLessonScreen(std::shared_ptr<Library> library, const Lesson& lesson, const Course& course,
                             const std::optional<QString>& moduleName) {
    return new LessonScreen(std::move(library), lesson, course, moduleName);
}

LessonScreenFactory& factory() {
    static LessonScreenFactory f = defaultLessonScreen;
    return f;
}

} // namespace

// Assigning the static means every later push uses the new factory.
void setLessonScreenFactory(LessonScreenFactory f) { factory() = f ? std::move(f) : LessonScreenFactory(defaultLessonScreen); }

bool pushLessonScreen(QWidget* from, std::shared_ptr<Library> library, const Lesson& lesson, const Course& course,
                      const std::optional<QString>& moduleName, std::function<void()> onClosed) {
    NavStack* stack = NavStack::of(from);
    if (!stack) return false;
    QWidget* screen = factory()(std::move(library), lesson, course, moduleName);
    if (!screen) return false;
    // The guard makes onClosed be skipped when from was destroyed while the lesson screen was
    // open.
    QPointer<QWidget> guard(from);
    stack->push(screen, [guard, onClosed] {
        if (guard && onClosed) onClosed();
    });
    return true;
}

void openLesson(QWidget* from, std::shared_ptr<Library> library, const LessonRef& lesson, ModuleName name,
                std::function<void()> onClosed) {
    library->lessonPlace(lesson).then(from, [from, library, name, onClosed](Result<std::optional<LessonPlace>> place) {
        // Nothing is pushed when the lookup failed, found nothing, or another screen now sits
        // above from.
        if (!place.ok() || !place->has_value() || !isOnTop(from)) return;
        const LessonPlace& found = **place;
        std::optional<QString> moduleName;
        if (name == ModuleName::Include && found.module) moduleName = found.module->name;
        pushLessonScreen(from, library, found.lesson, found.course, moduleName, onClosed);
    });
}

void pushToolScreen(QWidget* from, std::shared_ptr<Library> library, const ToolSpec& tool) {
    if (NavStack* stack = NavStack::of(from)) stack->push(new HerramientaScreen(std::move(library), tool));
}

} // namespace corvessa
