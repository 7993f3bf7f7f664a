/*
 * Builds the screen for one tool: an app bar with the tool's title and a back button over a body
 * that takes the remaining height, a spreadsheet when the tool reports esHoja() and a document
 * generator otherwise, each body taking the bar's back button as the widget before it in the Tab
 * order.
 */
#include "screens/herramienta_screen.h"

#include "screens/generador_de_texto.h"
#include "screens/hoja_de_calculo.h"
#include "ui/app_bar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace corvessa {

HerramientaScreen::HerramientaScreen(std::shared_ptr<Library> library, ToolSpec tool, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)), m_tool(std::move(tool)) {
    setObjectName(QStringLiteral("HerramientaScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new AppBar(m_tool.title, true, this);
    layout->addWidget(m_bar);
    if (m_tool.esHoja()) {
        m_hoja = new HojaDeCalculo(m_tool, this);
        m_hoja->setTabLead(m_bar->backButton());
        layout->addWidget(m_hoja, 1);
    } else {
        m_generador = new GeneradorDeTexto(m_tool, this);
        m_generador->setTabLead(m_bar->backButton());
        layout->addWidget(m_generador, 1);
    }
}

} // namespace corvessa
