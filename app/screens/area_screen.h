#pragma once
// The courses of one area, each as a card with its progress.
#include "screens/list_screen.h"

namespace corvessa {

class AreaScreen : public ListScreen {
    Q_OBJECT
public:
    AreaScreen(std::shared_ptr<Library> library, const Area& area, QWidget* parent = nullptr);
    const Area& area() const { return m_area; }
    const QList<Course>& courses() const { return m_courses; }
    void refresh() override;

private:
    void abrirCurso(const Course& course);
    Area m_area;
    QList<Course> m_courses;
};

} // namespace corvessa
