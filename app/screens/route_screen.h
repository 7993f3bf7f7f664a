#pragma once
// One learning route laid out section by section; each known course of a stage opens its
// course screen.
#include "data/library.h"

#include <QMap>
#include <QWidget>
#include <memory>

namespace corvessa {

class AppBar;
class ScrollPage;

class RutaScreen : public QWidget {
    Q_OBJECT
public:
    RutaScreen(std::shared_ptr<Library> library, const LearningRoute& route, QWidget* parent = nullptr);
    const LearningRoute& route() const { return m_route; }
    // The courses of the stages that the catalogue knows, once they have arrived.
    const QMap<QString, Course>& courses() const { return m_courses; }
    bool coursesLoaded() const { return m_coursesLoaded; }
    // The titles of the blocks, lists and heading shown, in order.
    QStringList sections() const;
    ScrollPage* page() const { return m_page; }
    // Scrolls to the heading over the stages (nothing when there are no stages).
    void scrollToStages();

signals:
    void coursesArrived();

private:
    void cargarCursos();
    void build();

    std::shared_ptr<Library> m_library;
    LearningRoute m_route;
    QMap<QString, Course> m_courses;
    bool m_coursesLoaded = false;
    AppBar* m_bar;
    ScrollPage* m_page;
};

} // namespace corvessa
