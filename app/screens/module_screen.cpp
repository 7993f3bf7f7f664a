/*
 * Shows one module's lessons as a list of tappable rows under a header with the module description
 * and a completed count. The constructor asks the library for the module's course and for its
 * lessons at once, and the two replies can arrive in either order. rebuild runs when the lessons
 * arrive, and again if the course arrives after them, so the rows end up in the course area's
 * style whichever reply comes last. Opening a lesson refreshes the list once the lesson closes, so
 * completion badges stay current.
 */
#include "screens/module_screen.h"

#include "screens/catalogue_text.h"
#include "screens/screen_links.h"
#include "screens/screen_parts.h"
#include "ui/card.h"
#include "ui/icon.h"
#include "ui/screen_state.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// 42 × 42: green with a white check for a completed lesson, else the position on the light colour.
class LessonBadge : public QWidget {
public:
    // The badge keeps a reference to the style it is given, so that style must outlive the badge;
    // rows pass the screen's current style.
    LessonBadge(bool completed, long long position, const AreaStyle& style, QWidget* parent)
        : QWidget(parent), m_completed(completed), m_position(position), m_style(style) {
        setFixedSize(42, 42);
        setObjectName(completed ? QStringLiteral("BadgeDone") : QStringLiteral("BadgePosition"));
        setAccessibleName(completed ? QStringLiteral("Completada") : QString::number(position));
        // Clicks pass through to the row card beneath, so tapping the badge still opens the
        // lesson.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(shape, m_completed ? Palette::green : m_style.light);
        if (m_completed) {
            p.setPen(Palette::white);
            icons::draw(p, rect(), QStringLiteral("check"), 24);
        } else {
            p.setPen(m_style.main);
            p.setFont(TextStyles::font(16, QFont::Bold));
            p.drawText(rect(), Qt::AlignCenter, QString::number(m_position));
        }
    }

private:
    bool m_completed;
    long long m_position;
    const AreaStyle& m_style;
};

// One lesson: badge, title and objective, the inherited-material mark, minutes, chevron.
Card* lessonRow(const LessonSummary& lesson, const AreaStyle& style, QWidget* parent) {
    auto* row = new Card(parent, true, CardLook::row());
    row->setObjectName(QStringLiteral("LessonRow"));
    row->setAccessibleName(lesson.title);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(12, 12, 12, 12);
    h->setSpacing(14);
    h->addWidget(new LessonBadge(lesson.completed, lesson.position, style, row), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addStretch(1);
    texts->addWidget(makeText(lesson.title, TextStyles::font(15, QFont::DemiBold), Palette::ink, 2, row));
    if (!lesson.objective.isEmpty())
        texts->addWidget(makeText(lesson.objective, TextStyles::font(13), Palette::faintGrey, 1, row));
    texts->addStretch(1);
    h->addLayout(texts, 1);
    // A lesson whose own flag is false gets the book mark beside its texts.
    if (!lesson.own) {
        auto* book = new IconView(QStringLiteral("menu_book"), 18, Palette::faintGrey, false, row);
        book->setObjectName(QStringLiteral("InheritedMark"));
        book->setAttribute(Qt::WA_TransparentForMouseEvents, false); // it carries a tooltip
        book->setToolTip(QStringLiteral("Material de consulta heredado de la biblioteca"));
        h->addWidget(book, 0, Qt::AlignVCenter);
    }
    // A reading time below one minute, zero included, shows no minutes label; 12 shows as "12
    // min".
    if (lesson.readingMinutes >= 1) {
        auto* minutes = makeText(QStringLiteral("%1 min").arg(lesson.readingMinutes), TextStyles::font(13), Palette::faintGrey, 1, row);
        minutes->setObjectName(QStringLiteral("LessonMinutes"));
        h->addWidget(minutes, 0, Qt::AlignVCenter);
    }
    h->addWidget(new IconView(QStringLiteral("chevron_right"), 22, Palette::faintGrey, false, row), 0, Qt::AlignVCenter);
    return row;
}

} // namespace

ModuleScreen::ModuleScreen(std::shared_ptr<Library> library, const CourseModule& module, QWidget* parent)
    : ListScreen(std::move(library), module.name, parent), m_module(module),
      m_style(&AreaStyle::of(QStringLiteral("a1673"))) {
    setObjectName(QStringLiteral("ModuleScreen"));
    cargarCurso();
    refresh();
}

void ModuleScreen::cargarCurso() {
    // An error or an empty optional keeps the fixed style. The list is rebuilt only if the lessons
    // are already in; otherwise the rebuild in refresh picks up the style set here.
    m_library->course(m_module.course).then(this, [this](Result<std::optional<Course>> result) {
        if (!result.ok() || !result->has_value()) return;
        m_course = **result;
        m_style = &AreaStyle::of(m_course->area);
        if (m_haveList) rebuild();
    });
}

void ModuleScreen::refresh() {
    // Each call fetches the lessons again and replaces the whole list; a failed read keeps the
    // rows already shown.
    m_library->lessonsOfModule(m_module.code).then(this, [this](Result<QList<LessonSummary>> result) {
        if (!result.ok()) return;
        m_lessons = *result;
        m_haveList = true;
        rebuild();
    });
}

void ModuleScreen::rebuild() {
    // Counts completed lessons for the header: 3 done of 8 gives completedOf(3, 8).
    long long done = 0;
    for (const LessonSummary& l : m_lessons)
        if (l.completed) ++done;
    QList<QWidget*> entries;
    for (const LessonSummary& lesson : m_lessons) {
        Card* row = lessonRow(lesson, *m_style, this);
        // The lesson is captured by value, so each row opens the summary it was built from even
        // after m_lessons is replaced.
        connect(row, &Card::activated, this, [this, lesson] { openLesson(lesson); });
        entries << row;
    }
    showList(makeHeaderBox(*m_style, m_module.description, texts::completedOf(done, m_lessons.size()), this), entries, 2);
}

void ModuleScreen::openLesson(const LessonSummary& summary) {
    // The lesson screen can outlive this one; the guarded pointer drops the refresh if this screen
    // was destroyed meanwhile.
    QPointer<ModuleScreen> self(this);
    corvessa::openLesson(this, m_library, summary.slug, ModuleName::Include, [self] {
        if (self) self->refresh();
    });
}

} // namespace corvessa
