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

// Fetches the lesson by slug and its course (and, with Include, its module for the name) and
// pushes the lesson screen when both exist and from is still the screen on top. A lesson or
// course that cannot be found makes this do nothing.
void openLessonBySlug(QWidget* from, std::shared_ptr<Library> library, const QString& slug, ModuleName name,
                      std::function<void()> onClosed = {});

// Opens the screen of a practical tool.
void pushToolScreen(QWidget* from, std::shared_ptr<Library> library, const ToolSpec& tool);

} // namespace corvessa
