#pragma once
// The screen of one practical tool: a bar with the tool's title and back action, and as body the
// spreadsheet (a tool whose engine is "spreadsheet") or the document generator.
#include "data/library.h"
#include "data/models.h"
#include "ui/nav_stack.h"

#include <QWidget>
#include <memory>

namespace corvessa {

class AppBar;
class GeneradorDeTexto;
class HojaDeCalculo;

class HerramientaScreen : public QWidget, public LeaveGuard {
    Q_OBJECT
public:
    HerramientaScreen(std::shared_ptr<Library> library, ToolSpec tool, QWidget* parent = nullptr);

    const ToolSpec& tool() const { return m_tool; }
    AppBar* bar() const { return m_bar; }
    // The body: exactly one of the two is set.
    GeneradorDeTexto* generator() const { return m_generator; }
    HojaDeCalculo* sheet() const { return m_sheet; }
    bool hasUnsavedChanges() const;

    // Back with unsaved work asks first: "Salir sin guardar" closes, "Seguir editando" (the
    // focused answer) and Escape stay.
    bool mayLeave() override;

private:
    std::shared_ptr<Library> m_library;
    ToolSpec m_tool;
    AppBar* m_bar;
    GeneradorDeTexto* m_generator = nullptr;
    HojaDeCalculo* m_sheet = nullptr;
    bool m_asking = false;
};

} // namespace corvessa
