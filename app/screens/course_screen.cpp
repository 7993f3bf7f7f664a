/*
 * Lists the modules of one course. refresh asks the Library for them asynchronously, then hands a
 * header box and one card per module to ListScreen::showList. Selecting a card pushes a
 * ModuleScreen for that module through pushAndRefresh. The constructor runs refresh once, and the
 * ListScreen override lets it run again.
 */
#include "screens/course_screen.h"

#include "screens/catalogue_text.h"
#include "screens/module_screen.h"
#include "screens/screen_parts.h"
#include "ui/card.h"
#include "ui/cover_view.h"
#include "ui/icon.h"
#include "ui/text_label.h"
#include "lesson/plural.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// One module: its cover (or a light box), the name and the lesson count, a chevron.
Card* moduleCard(const CourseModule& module, const AreaStyle& style, QWidget* parent) {
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("ModuleCard"));
    card->setAccessibleName(module.name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 10, 16, 10);
    row->setSpacing(18);
    // The area's light colour goes to the cover view together with the module's own cover.
    auto* cover = new CoverView(module.cover(), style.light, card);
    cover->setFixedSize(116, 92);
    cover->setRadius(10);
    row->addWidget(cover, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addStretch(1);
    texts->addWidget(makeText(module.name, TextStyles::font(16, QFont::Bold), Palette::ink, 2, card));
    // The lesson count is drawn in the area's main colour, under the name.
    texts->addWidget(makeText(conteo(module.lessonCount, QStringLiteral("lección"), QStringLiteral("lecciones")),
                              TextStyles::font(14, QFont::Medium), style.main, 1, card));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addWidget(new IconView(QStringLiteral("chevron_right"), 24, Palette::faintGrey, false, card), 0, Qt::AlignVCenter);
    return card;
}

} // namespace

CourseScreen::CourseScreen(std::shared_ptr<Library> library, const Course& course, QWidget* parent)
    : ListScreen(std::move(library), course.name, parent), m_course(course) {
    setObjectName(QStringLiteral("CourseScreen"));
    refresh();
}

void CourseScreen::refresh() {
    m_library->modulesOfCourse(m_course.code).then(this, [this](Result<QList<CourseModule>> result) {
        // A failed load returns early and leaves the earlier modules and list in place.
        if (!result.ok()) return;
        m_modules = *result;
        const AreaStyle& style = AreaStyle::of(m_course.area);
        // The header figures read modules · lessons · duration. The module count comes from the
        // loaded list, while the lessons and minutes come from the Course record given at
        // construction.
        const QString figures =
            conteo(m_modules.size(), QStringLiteral("módulo"), QStringLiteral("módulos")) + QStringLiteral(" · ") +
            conteo(m_course.lessonCount, QStringLiteral("lección"), QStringLiteral("lecciones")) + QStringLiteral(" · ") +
            duracion(m_course.minutes);
        QList<QWidget*> entries;
        for (const CourseModule& module : m_modules) {
            Card* card = moduleCard(module, style, this);
            // The module is captured by value, so each card opens its own entry even after a later
            // refresh replaces m_modules.
            connect(card, &Card::activated, this, [this, module] { abrirModulo(module); });
            entries << card;
        }
        showList(makeHeaderBox(style, m_course.description, figures, this), entries, 10);
    });
}

void CourseScreen::abrirModulo(const CourseModule& module) { pushAndRefresh(new ModuleScreen(m_library, module)); }

} // namespace corvessa
