/*
 * Implements the shared list screen: a stacked body whose page 0 is a spinner and page 1 the
 * scroll page, switched to the list by showList and never back. Subclasses call showList with
 * their built widgets, and pushAndRefresh to open a screen whose closing calls refresh().
 */
#include "screens/list_screen.h"

#include "screens/screen_parts.h"
#include "ui/app_bar.h"
#include "ui/nav_stack.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"

#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvessa {

ListScreen::ListScreen(std::shared_ptr<Library> library, const QString& title, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new AppBar(title, true, this);
    m_bar->makeTitleHeading(); // the page starts with the header box, not with a title
    layout->addWidget(m_bar);
    m_body = new QStackedWidget(this);
    m_body->addWidget(Spinner::centred(m_body));
    m_page = new ScrollPage(m_body, listColumnWidth, QMargins(Gap::page, Gap::s, Gap::page, 40));
    m_body->addWidget(m_page);
    layout->addWidget(m_body, 1);
}

// The spinner was added first, so it is index 0.
bool ListScreen::showsSpinner() const { return m_body->currentIndex() == 0; }

void ListScreen::showList(QWidget* header, const QList<QWidget*>& entries, int spacing) {
    // Keep the reader where they were: a reload replaces the entries in place.
    const int scroll = m_page->verticalScrollBar()->value();
    m_page->clearFrom(0);
    auto* column = m_page->column();
    if (header) {
        column->addWidget(header);
        column->addSpacing(Gap::item);
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0 && spacing > 0) column->addSpacing(spacing);
        column->addWidget(entries.at(i));
    }
    column->addStretch(1);
    m_page->revealColumn();
    m_body->setCurrentIndex(1);
    m_loaded = true;
    // The contents are resized before the old position is restored; otherwise a value such as 300
    // would be clamped to the range of the cleared column.
    m_page->widget()->adjustSize();
    m_page->verticalScrollBar()->setValue(scroll);
    emit listShown();
}

void ListScreen::pushAndRefresh(QWidget* screen) {
    NavStack* stack = NavStack::of(this);
    if (!stack) {
        // Without a stack the screen cannot be shown, so it is deleted later instead of leaking.
        screen->deleteLater();
        return;
    }
    // The QPointer turns null if this screen is destroyed before the pushed one closes, and the
    // refresh is then skipped.
    QPointer<ListScreen> self(this);
    stack->push(screen, [self] {
        if (self) self->refresh();
    });
}

} // namespace corvessa
