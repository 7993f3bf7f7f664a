#include "screens/lesson_screen.h"

#include "app_theme.h"
#include "render/lesson_reader.h"

#include <QHideEvent>
#include <QVBoxLayout>

namespace corvessa {

LessonScreen::LessonScreen(std::shared_ptr<Library> library, Lesson lesson, Course course,
                           std::optional<QString> moduleName, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)), m_current(std::move(lesson)), m_course(std::move(course)),
      m_moduleName(std::move(moduleName)) {
    setObjectName(QStringLiteral("LessonScreen"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    showReader();
}

void LessonScreen::showReader() {
    auto* next = new LessonReader(
        m_library, m_current, m_course, AreaStyle::of(m_course.area), m_moduleName,
        [this](std::int64_t id) { openLessonId(id); }, [] {}, this);
    LessonReader* old = m_reader;
    m_reader = next;
    if (old) {
        layout()->replaceWidget(old, next);
        // Put away first, so answers still on their way for the old reader are dropped.
        old->hide();
        old->deleteLater();
    } else {
        layout()->addWidget(next);
    }
    if (isVisible()) next->show();
}

void LessonScreen::openLessonId(std::int64_t id) {
    if (id == m_current.id) return;
    m_library->summaryOfId(id).then(this, [this](Result<std::optional<LessonSummary>> summary) {
        if (!stillShown() || !summary.ok() || !*summary) return;
        m_library->lesson((*summary)->slug).then(this, [this](Result<std::optional<Lesson>> lesson) {
            if (!stillShown() || !lesson.ok() || !*lesson) return;
            m_current = **lesson;
            showReader();
            emit lessonChanged(m_current.id);
        });
    });
}

void LessonScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_putAway = false;
}

void LessonScreen::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!e->spontaneous()) m_putAway = true;
}

} // namespace corvessa
