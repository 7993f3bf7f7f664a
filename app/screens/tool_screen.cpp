/*
 * Builds the screen for one tool: an app bar on top and, filling the rest, either the spreadsheet
 * or the document generator, chosen by the tool spec. Tab order runs from the back button to the
 * bar title and then into the body. Before navigation away, mayLeave asks whether to discard
 * unsaved changes and pops the screen itself when the user agrees.
 */
#include "screens/tool_screen.h"

#include "screens/text_generator_tool.h"
#include "screens/spreadsheet_tool.h"
#include "ui/app_bar.h"

#include "ui/question_dialog.h"

#include <QLabel>
#include <QPointer>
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
    // The page opens with the tool itself: the bar's title is the heading a push lands on, and
    // the tool's own Tab order follows it.
    m_bar->makeTitleHeading();
    // The title follows the back button, and the body links its own first field after the title
    // through setTabLead.
    QWidget::setTabOrder(m_bar->backButton(), m_bar->titleLabel());
    layout->addWidget(m_bar);
    if (m_tool.esHoja()) {
        m_sheet = new HojaDeCalculo(m_tool, this);
        m_sheet->setTabLead(m_bar->titleLabel());
        layout->addWidget(m_sheet, 1);
    } else {
        m_generator = new GeneradorDeTexto(m_tool, this);
        m_generator->setTabLead(m_bar->titleLabel());
        layout->addWidget(m_generator, 1);
    }
}

bool HerramientaScreen::hasUnsavedChanges() const {
    return (m_generator && m_generator->hasUnsavedChanges()) || (m_sheet && m_sheet->hasUnsavedChanges());
}

bool HerramientaScreen::mayLeave() {
    if (!hasUnsavedChanges()) return true;
    // While the question is already open, further back requests are refused without opening a
    // second dialog.
    if (m_asking) return false;
    m_asking = true;
    QPointer<HerramientaScreen> self(this);
    QuestionDialog::ask(this, QStringLiteral("Hay cambios sin guardar"),
                        QStringLiteral("Si sales ahora, se pierde lo que escribiste en esta herramienta. Guarda el "
                                       "archivo antes si quieres conservarlo."),
                        QStringLiteral("Salir sin guardar"), QStringLiteral("Seguir editando"), false,
                        [self](QuestionDialog::Answer answer) {
                            if (!self) return;
                            self->m_asking = false;
                            if (answer != QuestionDialog::Answer::First) return;
                            // The screen is popped only if it is still on top of the stack, so an
                            // answer that arrives after other navigation does not pop another
                            // screen.
                            if (NavStack* stack = NavStack::of(self.data()); stack && stack->top() == self.data()) stack->pop();
                        });
    // Leaving is always refused here; when the user confirms, the callback pops the screen itself.
    return false;
}

} // namespace corvessa
