#pragma once
// Practical tools on the home screen: the tool card, the responsive grid of the Inicio section
// and the Herramientas section.
#include "data/library.h"
#include "screens/section_tab.h"
#include "ui/card.h"
#include "ui/responsive_grid.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace corvessa {

// A tool: kind tile and minutes, title, description, category.
class TarjetaHerramienta : public Card {
    Q_OBJECT
public:
    TarjetaHerramienta(const ToolSpec& tool, std::function<void(const ToolSpec&)> onTap, QWidget* parent = nullptr);
    const ToolSpec& tool() const { return m_tool; }

private:
    ToolSpec m_tool;
};

class HerramientaGrid : public ResponsiveGrid {
    Q_OBJECT
public:
    HerramientaGrid(const QList<ToolSpec>& tools, std::function<void(const ToolSpec&)> onTap, QWidget* parent = nullptr);
};

// The Herramientas section: tools grouped by category in order of first appearance.
class HerramientasTab : public SectionTab {
    Q_OBJECT
public:
    explicit HerramientasTab(std::shared_ptr<Library> library, QWidget* parent = nullptr);
};

} // namespace corvessa
