/*
 * Builds the home section: a progress summary, a card for the lesson to continue, and previews of
 * areas, routes and tools, each preview under a heading whose button calls a navigation callback.
 * A stacked widget holds a spinner at index 0, then the built page or a failure panel. cargar
 * reads the summary; the result waits in m_waiting until the section's first paint has happened or
 * a short timer runs out, and showWaiting moves it to m_data and calls display. display builds a
 * fresh page each time and, on a reload, swaps it in while keeping the scroll offset and the
 * focused element.
 */
#include "screens/overview_tab.h"

#include "screens/areas_tab.h"
#include "screens/catalogue_text.h"
#include "screens/tools_tab.h"
#include "screens/routes_tab.h"
#include "screens/screen_links.h"
#include "screens/screen_parts.h"
#include "ui/start_milestones.h"
#include "ui/after_paint.h"
#include "ui/card.h"
#include "ui/cover_view.h"
#include "ui/flow_layout.h"
#include "ui/icon.h"
#include "ui/pill.h"
#include "ui/progress_bar.h"
#include "ui/runs_label.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"
#include "ui/text_label.h"

#include "data/json_limits.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// _Resumen: completed of all lessons, the bar, and the pills.
QWidget* progressSummary(const ResumenDatos& d, QWidget* parent) {
    auto* card = new Card(parent, false);
    card->setObjectName(QStringLiteral("Resumen"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(24, 20, 24, 22);
    col->setSpacing(0);
    auto* figures = new RunsLabel({{QString::number(d.completedCount), TextStyles::font(36, QFont::Bold), Palette::navy},
                                   {QStringLiteral("de ") + miles(d.lessonCount) + QStringLiteral(" lecciones completadas"),
                                    TextStyles::font(15), Palette::secondaryGrey, 10}},
                                  card);
    figures->setObjectName(QStringLiteral("ResumenCifras"));
    col->addWidget(figures);
    col->addSpacing(14);
    auto* bar = new ProgressBar(card);
    bar->setObjectName(QStringLiteral("ResumenBarra"));
    bar->setBarHeight(10);
    bar->setColors(Palette::navy, Palette::track);
    // The zero guard covers an empty library: 30 of 120 gives 0.25, and 0 lessons gives 0 instead
    // of dividing by zero.
    bar->setValue(d.lessonCount > 0 ? double(d.completedCount) / double(d.lessonCount) : 0.0);
    col->addWidget(bar);
    col->addSpacing(18);
    auto* pills = new QWidget(card);
    auto* flow = new FlowLayout(8, 8, pills);
    // Each call adds one pill with the same look to the flow layout.
    auto pill = [&](const QString& icon, const QString& text) {
        PillLook look;
        look.radius = 10;
        look.height = 32;
        look.font = TextStyles::font(13, QFont::Medium);
        auto* p = new Pill(icon, text, look, pills);
        p->setObjectName(QStringLiteral("Pastilla"));
        flow->addWidget(p);
    };
    pill(QStringLiteral("layers"), texts::areasPill(d.areas.size(), d.routes.size()));
    pill(QStringLiteral("schedule"), texts::materialPill(d.totalMinutes));
    // The tools pill appears only when there are tools; the areas and material pills always
    // appear.
    if (!d.tools.isEmpty()) pill(QStringLiteral("build"), texts::toolsPill(d.tools.size()));
    col->addWidget(pills);
    return card;
}

// _Continuar: the next lesson on its area's dark colour, with its cover or a box of the main colour.
Card* continueCard(const LessonSummary& lesson, const Area& area, QWidget* parent) {
    // Colours come from the area's code, so the fallback Area from areaDe still gets a style for
    // its code.
    const AreaStyle& style = AreaStyle::of(area.code);
    CardLook look;
    look.background = style.dark;
    look.border = Qt::transparent;
    look.overlay = Palette::white;
    auto* card = new Card(parent, true, look);
    card->setObjectName(QStringLiteral("Continuar"));
    card->setAccessibleName(QStringLiteral("Seguir leyendo: ") + lesson.title);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 24, 14);
    row->setSpacing(22);
    auto* cover = new CoverView(Library::coverOf(lesson.slug), style.main, card);
    cover->setObjectName(QStringLiteral("ContinuarPortada"));
    cover->setFixedSize(132, 118);
    cover->setRadius(10);
    row->addWidget(cover, 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    col->addStretch(1);
    QFont kicker = TextStyles::font(11, QFont::Bold);
    kicker.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    col->addWidget(makeText(QStringLiteral("CONTINÚA DONDE VAS"), kicker, withAlpha(Palette::white, 0.72), 1, card));
    col->addSpacing(8);
    auto* title = makeText(lesson.title, TextStyles::font(21, QFont::Bold), Palette::white, 2, card);
    title->setObjectName(QStringLiteral("ContinuarTitulo"));
    title->setLineHeight(1.25);
    col->addWidget(title);
    col->addSpacing(6);
    // For a lesson at position 4 this reads "<area name> · Lección 4".
    col->addWidget(makeText(area.name + QStringLiteral(" · Lección ") + QString::number(lesson.position),
                            TextStyles::font(14), withAlpha(Palette::white, 0.8), 1, card));
    col->addSpacing(12);
    auto* go = new QHBoxLayout;
    go->setSpacing(6);
    go->addWidget(makeText(QStringLiteral("Seguir leyendo"), TextStyles::font(14, QFont::Bold), Palette::white, 1, card));
    go->addWidget(new IconView(QStringLiteral("arrow_forward"), 18, Palette::white, false, card), 0, Qt::AlignVCenter);
    go->addStretch(1);
    col->addLayout(go);
    col->addStretch(1);
    row->addLayout(col, 1);
    return card;
}

// _TituloSeccion: bold title, grey subtitle, and "Ver todas" at the right, level with the texts' bottom.
QWidget* sectionHeading(const QString& title, const QString& subtitle, std::function<void()> action, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("TituloSeccion"));
    w->setAccessibleName(title);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Gap::l);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(makeText(title, TextStyles::font(21, QFont::Bold), Palette::ink, 0, w));
    texts->addWidget(makeText(subtitle, TextStyles::font(14), Palette::secondaryGrey, 0, w));
    row->addLayout(texts, 1);
    auto* all = makeTextButton(QStringLiteral("Ver todas"), w);
    all->setObjectName(QStringLiteral("VerTodas"));
    all->setAccessibleName(QStringLiteral("Ver todas: ") + title); // three of them on one screen
    // The action may be an empty function; the click then does nothing.
    QObject::connect(all, &QPushButton::clicked, w, [action] {
        if (action) action();
    });
    row->addWidget(all, 0, Qt::AlignBottom);
    return w;
}

// What the section shows when its figures cannot be read: why, in Spanish, the technical detail in
// small print, and "Reintentar". A spinner is only for work that is still running.
QWidget* loadFailure(const Failure& failure, std::function<void()> retry, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("InicioFallo"));
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* panel = new QWidget(page);
    panel->setFixedWidth(440);
    auto* col = new QVBoxLayout(panel);
    col->setSpacing(0);
    col->addWidget(new IconView(QStringLiteral("error"), 44, Palette::red, false, panel), 0, Qt::AlignHCenter);
    col->addSpacing(Gap::l);
    auto* title = makeText(QStringLiteral("No se pudo leer el resumen"), TextStyles::font(18, QFont::Bold), Palette::ink, 0, panel);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    col->addSpacing(Gap::s);
    auto* message = makeText(clipped(failure.message, 600), TextStyles::body(), Palette::secondaryGrey, 0, panel);
    message->setObjectName(QStringLiteral("InicioFalloTexto"));
    message->setAlignment(Qt::AlignHCenter);
    col->addWidget(message);
    // The small-print detail line is added only when the failure carries one.
    if (!failure.detail.isEmpty()) {
        col->addSpacing(Gap::xs);
        auto* detail = makeText(clipped(failure.detail, 300), TextStyles::caption(), Palette::faintGrey, 0, panel);
        detail->setAlignment(Qt::AlignHCenter);
        col->addWidget(detail);
    }
    col->addSpacing(Gap::xl);
    auto* again = new QPushButton(QStringLiteral("Reintentar"), panel);
    again->setObjectName(QStringLiteral("InicioReintentar"));
    again->setProperty("kind", "filled");
    again->setCursor(Qt::PointingHandCursor);
    again->setMinimumHeight(44);
    // retry is called without a check, so callers must pass a non-empty function.
    QObject::connect(again, &QPushButton::clicked, page, [retry] { retry(); });
    col->addWidget(again, 0, Qt::AlignHCenter);
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return page;
}

} // namespace

Area areaDe(const LessonSummary& lesson, const QList<Area>& areas) {
    // Linear search in list order: if two areas share a code, the first one wins.
    for (const Area& a : areas)
        if (a.code == lesson.area) return a;
    if (!areas.isEmpty()) return areas.first();
    Area placeholder;
    placeholder.code = lesson.area;
    placeholder.name = lesson.area;
    return placeholder;
}

InicioTab::InicioTab(std::shared_ptr<Library> library, std::function<void()> toAreas, std::function<void()> toRoutes,
                     std::function<void()> toTools, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)), m_toAreas(std::move(toAreas)), m_toRoutes(std::move(toRoutes)),
      m_toTools(std::move(toTools)) {
    setObjectName(QStringLiteral("InicioTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget(this);
    // The spinner stays at index 0 throughout; the retry handler switches back to it by index.
    m_body->addWidget(Spinner::centred(m_body));
    layout->addWidget(m_body);
    // Figures that arrive before the shell's first frame wait for it (the shell paints first).
    afterFirstPaint(this, [this] {
        // m_painted stays true from here on, so later loads display at once.
        m_painted = true;
        showWaiting();
    });
    // Loading starts before the first paint, so the reply can beat the frame; that is why
    // m_waiting exists.
    cargar();
}

void InicioTab::cargar() {
    // One job for every figure; a failure says why and offers to try again.
    readHomeSummary(*m_library).then(this, [this](Result<ResumenDatos> r) {
        // On failure m_data is untouched, so after a failed reload the old page stays in the stack
        // behind the failure panel.
        if (!r.ok()) {
            showFailure(r.failureInfo());
            return;
        }
        // Storing first lets whichever comes first, the first paint or the timer, display the
        // data; the other then finds m_waiting empty. A hidden tab gets no frame, so it displays
        // straight away.
        m_waiting = *r;
        // Shown but not painted yet: wait for the frame, or a little while at most.
        if (!m_painted && isVisible()) QTimer::singleShot(kLongestWaitForFrameMs, this, &InicioTab::showWaiting);
        else showWaiting();
    });
}

void InicioTab::showWaiting() {
    // Returns early when nothing is waiting: a first paint before the data, or the second of paint
    // and timer.
    if (!m_waiting) return;
    m_data = std::move(m_waiting);
    // Moving out of an optional leaves it engaged, so this reset is what makes a later call return
    // early.
    m_waiting.reset();
    display();
}

// The current page stays up until display swaps in the new one, or a failure panel covers it.
void InicioTab::reload() { cargar(); }

void InicioTab::showFailure(const Failure& failure) {
    // A second failure in a row replaces the previous panel instead of stacking another.
    if (m_failure) {
        m_body->removeWidget(m_failure);
        m_failure->deleteLater();
    }
    m_failure = loadFailure(failure, [this] {
        // The spinner while the figures are read again; the panel goes.
        m_body->setCurrentIndex(0);
        m_body->removeWidget(m_failure);
        m_failure->deleteLater();
        m_failure = nullptr;
        // cargar runs after the panel has been detached and cleared, so a new failure builds a
        // fresh panel.
        cargar();
    }, m_body);
    m_body->addWidget(m_failure);
    m_body->setCurrentWidget(m_failure);
}

void InicioTab::display() {
    // Called only from showWaiting, right after m_data has been set.
    const ResumenDatos& d = *m_data;
    auto* page = new ScrollPage(m_body, homeColumnWidth, QMargins(28, 24, 28, 40));
    StartMilestones::instance().reportHomeFigures(page);
    auto* col = page->column();
    col->addWidget(progressSummary(d, page));
    // The continue card appears only when the summary names a next lesson; its slug is copied so
    // the handler does not depend on m_data.
    if (d.next) {
        col->addSpacing(Gap::l);
        Card* card = continueCard(*d.next, areaDe(*d.next, d.areas), page);
        const QString slug = d.next->slug;
        connect(card, &Card::activated, this, [this, slug] { openLesson(slug); });
        col->addWidget(card);
    }
    col->addSpacing(36);
    col->addWidget(sectionHeading(texts::areasHeading(d.areas.size()),
                                 QStringLiteral("Cada área agrupa los cursos de una misma rama del saber."), m_toAreas, page));
    col->addSpacing(Gap::l);
    // The areas grid is always shown; routes and tools appear only when their lists are non-empty.
    col->addWidget(new AreaGrid(d.areas, [this](const Area& area) { openArea(this, m_library, area); }, page));
    if (!d.routes.isEmpty()) {
        col->addSpacing(40);
        col->addWidget(sectionHeading(QStringLiteral("Rutas de formación"),
                                     QStringLiteral("Recorridos con etapas, lecciones y rúbrica de evaluación."), m_toRoutes, page));
        col->addSpacing(Gap::l);
        col->addWidget(new RutaFila(d.routes, [this](const LearningRoute& r) { openRoute(this, m_library, r); }, page));
    }
    if (!d.tools.isEmpty()) {
        col->addSpacing(40);
        col->addWidget(sectionHeading(QStringLiteral("Herramientas prácticas"),
                                     QStringLiteral("Generadores de documento y hojas de cálculo para trabajar lo que leíste."),
                                     m_toTools, page));
        col->addSpacing(Gap::l);
        col->addWidget(new HerramientaGrid(d.tools, [this](const ToolSpec& t) { pushToolScreen(this, m_library, t); }, page));
    }
    col->addStretch(1);
    m_body->addWidget(page);
    if (m_failure) { // a retry that worked
        m_body->removeWidget(m_failure);
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    if (QWidget* old = m_page) {
        // A reload: keep the reader's place and the keyboard's place.
        auto* oldScroll = static_cast<ScrollPage*>(old);
        QWidget* focused = QApplication::focusWidget();
        // Only a focus inside the old page is carried over, matched by object name because the
        // widgets are new.
        const QString focusName = focused && old->isAncestorOf(focused) ? focused->objectName() : QString();
        // Sizing the new content before switching gives the scroll bar a full range, so the old
        // offset is not clamped.
        page->widget()->adjustSize();
        m_body->setCurrentWidget(page);
        page->verticalScrollBar()->setValue(oldScroll->verticalScrollBar()->value());
        if (!focusName.isEmpty())
            if (auto* same = page->findChild<QWidget*>(focusName)) same->setFocus(Qt::OtherFocusReason);
        m_body->removeWidget(old);
        // Hidden at once because deleteLater destroys it only after control returns to the event
        // loop.
        old->hide();
        old->deleteLater();
    } else {
        m_body->setCurrentWidget(page);
    }
    m_page = page;
    // loaded is emitted after every successful display, on reloads too.
    emit loaded();
}

void InicioTab::openLesson(const QString& slug) {
    // Coming back reloads this section (the home screen asks it when it shows again).
    corvessa::openLesson(this, m_library, slug);
}

} // namespace corvessa
