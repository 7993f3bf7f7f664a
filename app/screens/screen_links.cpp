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

void setLessonScreenFactory(LessonScreenFactory f) { factory() = f ? std::move(f) : LessonScreenFactory(defaultLessonScreen); }

bool pushLessonScreen(QWidget* from, std::shared_ptr<Library> library, const Lesson& lesson, const Course& course,
                      const std::optional<QString>& moduleName, std::function<void()> onClosed) {
    NavStack* stack = NavStack::of(from);
    if (!stack) return false;
    QWidget* screen = factory()(std::move(library), lesson, course, moduleName);
    if (!screen) return false;
    QPointer<QWidget> guard(from);
    stack->push(screen, [guard, onClosed] {
        if (guard && onClosed) onClosed();
    });
    return true;
}

void openLessonBySlug(QWidget* from, std::shared_ptr<Library> library, const QString& slug, ModuleName name,
                      std::function<void()> onClosed) {
    library->lesson(slug).then(from, [from, library, name, onClosed](Result<std::optional<Lesson>> lesson) {
        if (!lesson.ok() || !lesson->has_value() || !isOnTop(from)) return;
        const Lesson found = **lesson;
        library->course(found.course).then(from, [from, library, name, onClosed, found](Result<std::optional<Course>> course) {
            if (!course.ok() || !course->has_value() || !isOnTop(from)) return;
            const Course c = **course;
            if (name == ModuleName::Omit || found.module.isEmpty()) {
                pushLessonScreen(from, library, found, c, std::nullopt, onClosed);
                return;
            }
            library->module(found.module).then(from, [from, library, onClosed, found, c](Result<std::optional<CourseModule>> module) {
                if (!isOnTop(from)) return;
                std::optional<QString> moduleName;
                if (module.ok() && module->has_value()) moduleName = (*module)->name;
                pushLessonScreen(from, library, found, c, moduleName, onClosed);
            });
        });
    });
}

void pushToolScreen(QWidget* from, std::shared_ptr<Library> library, const ToolSpec& tool) {
    if (NavStack* stack = NavStack::of(from)) stack->push(new HerramientaScreen(std::move(library), tool));
}

} // namespace corvessa
