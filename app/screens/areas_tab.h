#pragma once
// The area cards and their grid, shared by the Inicio and Áreas sections, and the Áreas section.
#include "data/library.h"
#include "screens/section_tab.h"
#include "ui/card.h"
#include "ui/responsive_grid.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace corvessa {

class ScrollPage;

// One area: cover, icon tile and lesson count, name, description, courses and duration.
class AreaCard : public Card {
    Q_OBJECT
public:
    AreaCard(const Area& area, std::function<void(const Area&)> onTap, QWidget* parent = nullptr);
    const Area& area() const { return m_area; }

private:
    Area m_area;
};

// The areas in the responsive grid.
class AreaGrid : public ResponsiveGrid {
    Q_OBJECT
public:
    AreaGrid(const QList<Area>& areas, std::function<void(const Area&)> onTap, QWidget* parent = nullptr);
};

// Pushes the screen of an area above the screen that holds from.
void openArea(QWidget* from, std::shared_ptr<Library> library, const Area& area);

// The Áreas section: it loads the areas each time it is created.
class AreasTab : public SectionTab {
    Q_OBJECT
public:
    explicit AreasTab(std::shared_ptr<Library> library, QWidget* parent = nullptr);
    QStringList areaNames() const { return m_names; }

private:
    QStringList m_names;
};

} // namespace corvessa
