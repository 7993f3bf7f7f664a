#pragma once
// The root screen once the content is ready: sections through a side rail (980 pixels wide or
// more) or a bottom bar, a header bar with search, image credits and about, and the section shown.
#include "data/library.h"
#include "ui/app_mark.h"

#include <QList>
#include <QWidget>
#include <memory>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace corvessa {

class LearnerButton;
class NavDestination;

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    enum class Seccion { inicio, areas, rutas, herramientas };
    static constexpr int railWidth = 980; // the rail from this width on, the bottom bar below it

    explicit HomeScreen(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    Library& library() const { return *m_library; }

    // The sections offered, in their fixed order.
    QList<Seccion> sections() const { return m_sections; }
    // The selected index as kept; the section shown is the one at this index clamped into the list.
    int selectedIndex() const { return m_index; }
    Seccion currentSection() const;
    static QString labelOf(Seccion s);
    // The fixed lines of home's frame, drawn from prepared pictures (corvessa_icons makes them).
    static QList<appmark::PreparedLine> preparedLines();
    // Selects a destination by index (rail, bar) or by section (it does nothing for a section
    // that is not offered).
    void ir(int index);
    void irA(Seccion s);

    bool usesRail() const { return m_rail; }
    QWidget* currentTab() const { return m_tab; }
    QList<NavDestination*> destinations() const;
    QToolButton* searchButton() const { return m_search; }
    QToolButton* creditsButton() const { return m_credits; }
    QToolButton* aboutButton() const { return m_about; }
    LearnerButton* learnerButton() const { return m_learnerButton; }
    // The current learner changed: the bar and the section shown are read again.
    void reloadForLearner();

    // True once the section list has its final form (routes and tools have answered).
    bool sectionsLoaded() const { return m_sectionsLoaded; }
    // True once the Inicio section shown has its data.
    bool isLoaded() const { return m_loaded; }
    // The names of the areas of the last section that loaded them.
    QStringList areaNames() const { return m_areaNames; }

    void openSearch();
    void abrirCreditos();
    void acercaDe();

signals:
    // The Inicio section has its data on screen.
    void loaded();
    void sectionsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cargarSecciones();
    void rebuildDestinations();
    void showSection();
    void applyLayout();

    std::shared_ptr<Library> m_library;
    QList<Seccion> m_sections{Seccion::inicio, Seccion::areas};
    int m_index = 0;
    bool m_rail = false;
    bool m_sectionsLoaded = false;
    bool m_loaded = false;
    bool m_shownBefore = false;
    QStringList m_areaNames;

    QWidget* m_railPanel;
    QWidget* m_railDivider;
    QVBoxLayout* m_railItems;
    QWidget* m_bottomBar;
    QHBoxLayout* m_bottomItems;
    QVBoxLayout* m_shell;
    QWidget* m_tab = nullptr;
    LearnerButton* m_learnerButton;
    QToolButton* m_search;
    QToolButton* m_credits;
    QToolButton* m_about;
};

} // namespace corvessa
