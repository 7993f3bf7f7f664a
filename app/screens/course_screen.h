#pragma once
// The modules of one course, each as a card with its cover.
#include "screens/list_screen.h"

namespace corvessa {

class CourseScreen : public ListScreen {
    Q_OBJECT
public:
    CourseScreen(std::shared_ptr<Library> library, const Course& course, QWidget* parent = nullptr);
    const Course& course() const { return m_course; }
    const QList<CourseModule>& modules() const { return m_modules; }
    void refresh() override;

private:
    void abrirModulo(const CourseModule& module);
    Course m_course;
    QList<CourseModule> m_modules;
};

} // namespace corvessa
