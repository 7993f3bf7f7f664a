#pragma once
// Holds the lesson reader of one lesson. The previous/next buttons open the other lesson as a
// screen of its own above this one, so going back returns here.
#include "data/library.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace corvessa {

class LessonReader;

class LessonScreen : public QWidget {
    Q_OBJECT
public:
    LessonScreen(std::shared_ptr<Library> library, Lesson lesson, Course course, std::optional<QString> moduleName,
                 QWidget* parent = nullptr);
    const Lesson& current() const { return m_current; }
    LessonReader* reader() const { return m_reader; }

private:
    std::shared_ptr<Library> m_library;
    Lesson m_current;
    LessonReader* m_reader = nullptr;
};

} // namespace corvessa
