/*
 * Lists the courses of one area as cards under a header built from the area. refresh asks the
 * library for the area's courses asynchronously. On success it stores them, builds one card per
 * course and passes the header and the cards to showList; a failure changes nothing. Activating a
 * card pushes a screen for that course. The header figures come from the Area passed in, not from
 * the courses fetched.
 */
#include "screens/area_screen.h"

#include "screens/catalogue_text.h"
#include "screens/course_screen.h"
#include "screens/screen_parts.h"
#include "ui/card.h"
#include "ui/progress_bar.h"
#include "ui/runs_label.h"
#include "ui/text_label.h"
#include "lesson/plural.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// One course: name and lesson count, description, progress bar and the completion line.
Card* courseCard(const Course& course, QWidget* parent) {
    // The card's colours follow the course's own area code.
    const AreaStyle& style = AreaStyle::of(course.area);
    auto* card = new Card(parent);
    card->setObjectName(QStringLiteral("CourseCard"));
    card->setAccessibleName(course.name);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(Gap::m);
    top->addWidget(makeText(course.name, TextStyles::font(17, QFont::Bold), Palette::ink, 2, card), 1);
    // The number and the word are separate runs, so only the number is bold and in the area's
    // colour.
    auto* count = new RunsLabel({{QString::number(course.lessonCount), TextStyles::font(14, QFont::Bold), style.main},
                                 {QStringLiteral(" ") + texts::lessonsWord(course.lessonCount),
                                  TextStyles::font(13), Palette::secondaryGrey}},
                                card);
    top->addWidget(count, 0, Qt::AlignTop);
    col->addLayout(top);

    if (!course.description.isEmpty()) {
        col->addSpacing(6);
        auto* description = makeText(course.description, TextStyles::font(14), Palette::secondaryGrey, 3, card);
        description->setLineHeight(1.45);
        col->addWidget(description);
    }
    col->addSpacing(14);
    auto* bar = new ProgressBar(card);
    bar->setObjectName(QStringLiteral("CourseProgress"));
    bar->setBarHeight(6);
    bar->setColors(style.main, style.light);
    // The bar shows the fraction done: 3 of 12 gives 0.25. A course with no lessons shows 0 rather
    // than dividing by zero.
    bar->setValue(course.lessonCount > 0 ? double(course.done) / double(course.lessonCount) : 0.0);
    col->addWidget(bar);
    col->addSpacing(10);
    // The line reads as the module count and the completion text, joined by " · ".
    auto* line = makeText(conteo(course.moduleCount, QStringLiteral("módulo"), QStringLiteral("módulos")) +
                              QStringLiteral(" · ") + texts::completedOf(course.done, course.lessonCount),
                          TextStyles::font(13), Palette::faintGrey, 1, card);
    line->setObjectName(QStringLiteral("CourseLine"));
    col->addWidget(line);
    return card;
}

} // namespace

AreaScreen::AreaScreen(std::shared_ptr<Library> library, const Area& area, QWidget* parent)
    : ListScreen(std::move(library), area.name, parent), m_area(area) {
    setObjectName(QStringLiteral("AreaScreen"));
    refresh();
}

void AreaScreen::refresh() {
    m_library->coursesOfArea(m_area.code).then(this, [this](Result<QList<Course>> result) {
        if (!result.ok()) return; // the spinner (or the previous list) stays
        m_courses = *result;
        const AreaStyle& style = AreaStyle::of(m_area.code);
        // The figures are those of the area as it was opened.
        const QString figures = conteo(m_area.courseCount, QStringLiteral("curso"), QStringLiteral("cursos")) +
                                QStringLiteral(" · ") +
                                conteo(m_area.lessonCount, QStringLiteral("lección"), QStringLiteral("lecciones")) +
                                QStringLiteral(" · ") + duracion(m_area.minutes);
        QList<QWidget*> entries;
        for (const Course& course : m_courses) {
            Card* card = courseCard(course, this);
            // The course is captured by value, so a card opens the course as it was fetched even
            // after a later refresh replaces m_courses.
            connect(card, &Card::activated, this, [this, course] { abrirCurso(course); });
            entries << card;
        }
        showList(makeHeaderBox(style, m_area.description, figures, this), entries, 10);
    });
}

// The course screen gets the same shared library as this screen.
void AreaScreen::abrirCurso(const Course& course) { pushAndRefresh(new CourseScreen(m_library, course)); }

} // namespace corvessa
