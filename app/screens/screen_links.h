#pragma once
// Where the catalogue screens hand over to the lesson reader and to the tool screens. Every
// lesson and tool tap goes through here, so the reader and the tools plug in at one place.
#include "data/library.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace corvessa {

// Builds the screen that shows a lesson; nullptr when there is none to show.
using LessonScreenFactory = std::function<QWidget*(std::shared_ptr<Library> library, const Lesson& lesson,
                                                   const Course& course, const std::optional<QString>& moduleName)>;

// Replaces the factory (tests use a stand-in screen); an empty function restores the default.
void setLessonScreenFactory(LessonScreenFactory factory);

// Pushes the lesson screen above from; onClosed runs once it has been closed. Returns false,
// and pushes nothing, when no lesson screen could be made.
bool pushLessonScreen(QWidget* from, std::shared_ptr<Library> library, const Lesson& lesson, const Course& course,
                      const std::optional<QString>& moduleName, std::function<void()> onClosed = {});

enum class ModuleName { Include, Omit };

// Every way into a lesson (home, search, a module, credits, the previous/next buttons): reads the
// lesson with its course and module in one job and pushes its screen when from is still the
// screen on top. With Omit the reader names the course instead of the module. A lesson or course
// that cannot be found makes this do nothing.
void openLesson(QWidget* from, std::shared_ptr<Library> library, const LessonRef& lesson,
                ModuleName name = ModuleName::Include, std::function<void()> onClosed = {});

// Opens the screen of a practical tool.
void pushToolScreen(QWidget* from, std::shared_ptr<Library> library, const ToolSpec& tool);

} // namespace corvessa
