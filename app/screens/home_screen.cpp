#include "screens/home_screen.h"

#include "app_theme.h"
#include "ui/app_bar.h"
#include "ui/icon.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvessa {

HomeScreen::HomeScreen(std::shared_ptr<Library> library, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("HomeScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBar(QStringLiteral("Corvessa"), false, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(Gap::page, Gap::m, Gap::page, Gap::page);
    m_list->setSpacing(Gap::s);
    m_list->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    reload();
}

void HomeScreen::reload() {
    m_library->areas().then(this, [this](Result<QList<Area>> result) {
        if (!result.ok()) return; // the list keeps its empty state
        m_names.clear();
        for (const Area& area : *result) {
            const AreaStyle& style = AreaStyle::of(area.code);
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("AreaRow"));
            row->setAttribute(Qt::WA_StyledBackground);
            row->setStyleSheet(QStringLiteral("#AreaRow { background: white; border: 1px solid %1; border-radius: %2px; }")
                                   .arg(hex(Palette::hairline)).arg(Radii::card));
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(Gap::l, Gap::m, Gap::l, Gap::m);
            h->setSpacing(Gap::m);
            h->addWidget(new IconView(style.icon, 24, style.main, false, row));
            auto* name = new QLabel(area.name, row);
            name->setTextFormat(Qt::PlainText);
            name->setFont(TextStyles::bodyStrong());
            h->addWidget(name, 1);
            m_list->insertWidget(m_list->count() - 1, row);
            m_names << area.name;
        }
        emit loaded();
    });
}

} // namespace corvessa
