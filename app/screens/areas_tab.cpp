/*
 * Builds the catalogue's home tab: a grid with one card per training area, each opening that
 * area's courses. AreasTab asks the library for the areas asynchronously. Once they arrive it
 * fills a page with a title, an intro that uses the number of areas, and the grid. If the request
 * fails, no page is built. Each AreaCard keeps its own copy of its area and passes it to the
 * callback when the card is activated.
 */
#include "screens/areas_tab.h"

#include "screens/area_screen.h"
#include "screens/catalogue_text.h"
#include "screens/screen_parts.h"
#include "ui/cover_view.h"
#include "ui/icon_tile.h"
#include "ui/nav_stack.h"
#include "ui/runs_label.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"
#include "ui/text_label.h"
#include "lesson/plural.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvessa {

AreaCard::AreaCard(const Area& area, std::function<void(const Area&)> onTap, QWidget* parent)
    : Card(parent), m_area(area) {
    setObjectName(QStringLiteral("AreaCard"));
    setAccessibleName(area.name);
    const AreaStyle& style = AreaStyle::of(area.code);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(1, 1, 1, 0);
    col->setSpacing(0);
    auto* cover = new CoverView(area.cover(), style.dark, this);
    // The cover is held to a 16:9 aspect.
    cover->setAspect(16.0 / 9.0);
    // The top corners are rounded one less than the card's radius, within the one-pixel margins
    // above.
    cover->setRadius(Radii::card - 1, CoverView::TopCorners);
    col->addWidget(cover);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(17, 16, 17, 18);
    inner->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(Gap::s);
    top->addWidget(new IconTile(style.icon, 36, 20, style.light, style.main, this));
    top->addStretch(1);
    top->addWidget(new RunsLabel({{QString::number(area.lessonCount), TextStyles::font(15, QFont::Bold), style.main},
                                  {QStringLiteral(" ") + texts::lessonsWord(area.lessonCount), TextStyles::font(13),
                                   Palette::secondaryGrey}},
                                 this),
                   0, Qt::AlignVCenter);
    inner->addLayout(top);
    inner->addSpacing(14);
    inner->addWidget(makeText(area.name, TextStyles::font(17, QFont::Bold), Palette::ink, 2, this));
    inner->addSpacing(6);
    auto* description = makeText(area.description, TextStyles::font(14), Palette::secondaryGrey, 3, this);
    description->setLineHeight(1.4);
    inner->addWidget(description);
    // The stretch pushes the footer to the bottom when the card is taller than its content.
    inner->addStretch(1);
    inner->addSpacing(14);
    auto* footer = makeText(conteo(area.courseCount, QStringLiteral("curso"), QStringLiteral("cursos")) +
                                QStringLiteral(" · ") + duracion(area.minutes),
                            TextStyles::font(13, QFont::Bold), style.main, 1, this);
    footer->setObjectName(QStringLiteral("AreaFooter"));
    inner->addWidget(footer);
    col->addLayout(inner, 1);
    // The callback may be empty, and then activation does nothing. It receives the card's stored
    // area.
    connect(this, &Card::activated, this, [this, onTap] {
        if (onTap) onTap(m_area);
    });
}

AreaGrid::AreaGrid(const QList<Area>& areas, std::function<void(const Area&)> onTap, QWidget* parent)
    : ResponsiveGrid(parent) {
    setObjectName(QStringLiteral("AreaGrid"));
    // Every card shares the same callback.
    for (const Area& area : areas) addCard(new AreaCard(area, onTap));
}

void openArea(QWidget* from, std::shared_ptr<Library> library, const Area& area) {
    // If no NavStack is found for from, nothing is pushed.
    if (NavStack* stack = NavStack::of(from)) stack->push(new AreaScreen(std::move(library), area));
}

AreasTab::AreasTab(std::shared_ptr<Library> library, QWidget* parent)
    : SectionTab(std::move(library), QStringLiteral("AreasTab"), parent) {
    m_library->areas().then(this, [this](Result<QList<Area>> result) {
        if (!result.ok()) return; // the spinner stays
        auto* page = startPage(homeColumnWidth, QStringLiteral("Academia de corvessa"), TextStyles::font(28, QFont::Bold),
                               texts::areasIntro(result->size()));
        auto* col = page->column();
        col->addSpacing(Gap::xl);
        // The lambda captures this and reads m_library when a card is tapped.
        col->addWidget(new AreaGrid(*result, [this](const Area& area) { openArea(this, m_library, area); }, page));
        // Area names are collected in the order the cards are shown.
        for (const Area& a : *result) m_names << a.name;
        finishPage(page);
    });
}

} // namespace corvessa
