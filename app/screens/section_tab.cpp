/*
 * Gives each section tab a stacked body that shows a centred spinner from construction until a
 * page is ready. A subclass calls startPage to get a scrolling page that already holds the title
 * and the introduction, fills its column, then hands it to finishPage, which stacks it, shows it,
 * marks the tab loaded and emits loaded.
 */
#include "screens/section_tab.h"

#include "app_theme.h"
#include "screens/screen_parts.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"
#include "ui/text_label.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvessa {

SectionTab::SectionTab(std::shared_ptr<Library> library, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget(this);
    m_body->addWidget(Spinner::centred(m_body));
    layout->addWidget(m_body);
}

ScrollPage* SectionTab::startPage(int columnWidth, const QString& title, const QFont& titleFont, const QString& intro) {
    auto* page = new ScrollPage(m_body, columnWidth, QMargins(28, 28, 28, 40));
    auto* col = page->column();
    col->addWidget(makeText(title, titleFont, Palette::ink, 0, page));
    col->addSpacing(Gap::s);
    // Kept in m_intro so subclasses can reach the introduction later through introLabel.
    m_intro = makeText(intro, TextStyles::font(15), Palette::secondaryGrey, 0, page);
    m_intro->setLineHeight(1.5);
    col->addWidget(m_intro);
    return page;
}

void SectionTab::finishPage(ScrollPage* page) {
    page->column()->addStretch(1);
    m_body->addWidget(page);
    m_body->setCurrentWidget(page);
    m_loaded = true;
    emit loaded();
}

} // namespace corvessa
