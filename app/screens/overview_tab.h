#pragma once
// The Inicio section: overall progress, the lesson to continue with, and previews of the areas,
// routes and tools. It loads its data each time it is created.
#include "data/home_summary.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace corvessa {

// The area of a lesson for the continue card: the one with its code, else the first area, else a
// stand-in named by the lesson's area code.
Area areaDe(const LessonSummary& lesson, const QList<Area>& areas);

class InicioTab : public QWidget {
    Q_OBJECT
public:
    InicioTab(std::shared_ptr<Library> library, std::function<void()> toAreas, std::function<void()> toRoutes,
              std::function<void()> toTools, QWidget* parent = nullptr);
    bool isLoaded() const { return m_data.has_value(); }
    // Reads the figures again and redraws the section in place (same scroll position; the focus
    // stays on the element of the same name). Progress changes while a lesson is open on top.
    void reload();
    const std::optional<ResumenDatos>& summaryData() const { return m_data; }

signals:
    void loaded();

private:
    void cargar();
    void display();
    void showWaiting();
    // The figures could not be read: the reason and "Reintentar" in place of the spinner.
    void showFailure(const Failure& failure);
    static constexpr int kLongestWaitForFrameMs = 150;
    void openLesson(const QString& slug);

    std::shared_ptr<Library> m_library;
    std::function<void()> m_toAreas, m_toRoutes, m_toTools;
    QStackedWidget* m_body;
    QWidget* m_page = nullptr;
    QWidget* m_failure = nullptr;
    std::optional<ResumenDatos> m_data;
    // Figures that arrived before this section's first frame: the home screen's shell and the
    // spinner reach the screen first, the page is built right after.
    std::optional<ResumenDatos> m_waiting;
    bool m_painted = false;
};

} // namespace corvessa
