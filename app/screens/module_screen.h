#pragma once
// The lessons of one module, each as a row with its position or a check mark.
#include "app_theme.h"
#include "screens/list_screen.h"

#include <optional>

namespace corvessa {

class ModuleScreen : public ListScreen {
    Q_OBJECT
public:
    ModuleScreen(std::shared_ptr<Library> library, const CourseModule& module, QWidget* parent = nullptr);
    const CourseModule& module() const { return m_module; }
    const QList<LessonSummary>& lessons() const { return m_lessons; }
    // The module's course once it has arrived.
    const std::optional<Course>& course() const { return m_course; }
    // The style in use: the first area's until the course has arrived.
    const AreaStyle& style() const { return *m_style; }
    void refresh() override;

private:
    void cargarCurso();
    void rebuild();
    void openLesson(const LessonSummary& lesson);

    CourseModule m_module;
    std::optional<Course> m_course;
    const AreaStyle* m_style;
    QList<LessonSummary> m_lessons;
    bool m_haveList = false;
};

} // namespace corvessa
