/*
 * Builds the tool cards and the two places that list them: a responsive grid fed a list of tools,
 * and the Herramientas section. The section waits for the library's tool list to load, then groups
 * the cards under category headings. Each card passes its own copy of the spec to the tap
 * callback, which in the section opens the tool's screen.
 */
#include "screens/tools_tab.h"

#include "screens/catalogue_text.h"
#include "screens/screen_links.h"
#include "screens/screen_parts.h"
#include "ui/icon_tile.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvessa {

namespace {
const QColor navyTint{0x1B, 0x24, 0x38, 0x17}; // navy at 9 %
}

TarjetaHerramienta::TarjetaHerramienta(const ToolSpec& tool, std::function<void(const ToolSpec&)> onTap, QWidget* parent)
    : Card(parent), m_tool(tool) {
    setObjectName(QStringLiteral("TarjetaHerramienta"));
    setAccessibleName(tool.title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(18, 16, 18, 18);
    col->setSpacing(0);
    auto* top = new QHBoxLayout;
    // The tile icon shows the kind of tool: a table for spreadsheet tools, a document for the
    // rest.
    top->addWidget(new IconTile(tool.esHoja() ? QStringLiteral("table_chart") : QStringLiteral("description"), 34, 20,
                                navyTint, Palette::navy, this, 9));
    top->addStretch(1);
    // The estimated time is shown only when it is positive.
    if (tool.estMinutes > 0)
        top->addWidget(makeText(QStringLiteral("%1 min").arg(tool.estMinutes), TextStyles::font(13), Palette::faintGrey, 1, this),
                       0, Qt::AlignVCenter);
    col->addLayout(top);
    col->addSpacing(12);
    col->addWidget(makeText(tool.title, TextStyles::font(16, QFont::ExtraBold), Palette::ink, 2, this));
    col->addSpacing(5);
    auto* description = makeText(tool.description, TextStyles::font(14), Palette::secondaryGrey, 3, this);
    description->setLineHeight(1.4);
    col->addWidget(description);
    col->addStretch(1);
    col->addSpacing(12);
    QFont category = TextStyles::font(12, QFont::ExtraBold);
    category.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    col->addWidget(makeText(tool.category, category, Palette::navy, 1, this));
    // The card keeps its own copy of the spec, so the callback gets a valid spec even if the
    // caller's list is gone; a null callback makes taps do nothing.
    connect(this, &Card::activated, this, [this, onTap] {
        if (onTap) onTap(m_tool);
    });
}

HerramientaGrid::HerramientaGrid(const QList<ToolSpec>& tools, std::function<void(const ToolSpec&)> onTap, QWidget* parent)
    : ResponsiveGrid(parent) {
    setObjectName(QStringLiteral("HerramientaGrid"));
    // Cards follow the list's order and share one callback.
    for (const ToolSpec& tool : tools) addCard(new TarjetaHerramienta(tool, onTap));
}

HerramientasTab::HerramientasTab(std::shared_ptr<Library> library, QWidget* parent)
    : SectionTab(std::move(library), QStringLiteral("HerramientasTab"), parent) {
    m_library->tools().then(this, [this](Result<QList<ToolSpec>> result) {
        if (!result.ok()) return; // the spinner stays
        auto* page = startPage(sectionColumnWidth, QStringLiteral("Herramientas prácticas"), TextStyles::font(24, QFont::ExtraBold),
                               texts::toolsSummary(*result));
        introLabel()->setObjectName(QStringLiteral("ResumenHerramientas"));
        auto* col = page->column();
        // Categories in the order each first occurs.
        QStringList categories;
        // Collects categories in order of first appearance. Example: tools in categories A, B, A
        // give the headings A and then B, with both A tools under A.
        for (const ToolSpec& t : *result)
            if (!categories.contains(t.category)) categories << t.category;
        for (const QString& category : categories) {
            col->addSpacing(28);
            auto* name = makeText(category, TextStyles::font(18, QFont::ExtraBold), Palette::ink, 0, page);
            name->setObjectName(QStringLiteral("Categoria"));
            col->addWidget(name);
            col->addSpacing(12);
            bool first = true;
            // Every category scans the whole list again and keeps only its own tools, so cards
            // stay in list order within each heading.
            for (const ToolSpec& tool : *result) {
                if (tool.category != category) continue;
                // The 10-pixel gap goes only between cards, not before the first card under a
                // heading.
                if (!first) col->addSpacing(10);
                first = false;
                col->addWidget(new TarjetaHerramienta(tool, [this](const ToolSpec& t) { pushToolScreen(this, m_library, t); }, page));
            }
        }
        finishPage(page);
    });
}

} // namespace corvessa
