#pragma once
// Holds the lesson reader for one lesson at a time. The previous/next buttons ask for another
// lesson by id; a different lesson always gets a fresh reader (empty run, top of the column).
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

    // Shows the lesson with this id (nothing when it is the current one or is not found).
    void openLessonId(std::int64_t id);

signals:
    void lessonChanged(std::int64_t id);

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void showReader();
    bool stillShown() const { return !m_putAway; }

    std::shared_ptr<Library> m_library;
    Lesson m_current;
    Course m_course;
    std::optional<QString> m_moduleName;
    LessonReader* m_reader = nullptr;
    bool m_putAway = false;
};

} // namespace corvessa
