/*
 * Shows one learning route as a scrolling page: text blocks and bulleted lists for the route's
 * descriptive fields, then one card per stage listing its courses. build fills the page's column
 * from m_route and the courses found in m_courses. The constructor calls it before any course is
 * known, so course lines start without a tap action; cargarCursos then fetches the courses and
 * calls build again, keeping the scroll offset. sections and scrollToStages find content through
 * the object and accessible names that build sets, so renaming them in build changes what those
 * methods report.
 */
#include "screens/route_screen.h"

#include "screens/course_screen.h"
#include "screens/screen_parts.h"
#include "ui/accessibility.h"
#include "ui/app_bar.h"
#include "ui/card.h"
#include "ui/icon.h"
#include "ui/nav_stack.h"
#include "ui/scroll_page.h"
#include "ui/text_label.h"
#include "lesson/plural.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace corvessa {

namespace {

const QColor warmBackground{0xFB, 0xF3, 0xE7};
const QColor warmBorder{0xEB, 0xD9, 0xBC};

// Headings, titles and badge numbers here share this extra-bold face at the given pixel size.
QFont heavy(int px) { return TextStyles::font(px, QFont::ExtraBold); }

// A rounded box that paints its own background and border.
class Box : public QWidget {
public:
    Box(const QColor& background, const QColor& border, QWidget* parent)
        : QWidget(parent), m_background(background), m_border(border) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Inset by half a pixel so the 1-pixel border falls on whole pixels inside the widget
        // instead of being half cut off at its edges.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radii::card, Radii::card);
        p.fillPath(shape, m_background);
        p.setPen(QPen(m_border, 1.0));
        p.drawPath(shape);
    }

private:
    QColor m_background, m_border;
};

// The 28 × 28 navy badge of a stage number.
class StageBadge : public QWidget {
public:
    StageBadge(long long n, QWidget* parent) : QWidget(parent), m_n(n) {
        setFixedSize(28, 28);
        setObjectName(QStringLiteral("EtapaNumero"));
        setAccessibleName(QString::number(n));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(shape, Palette::navy);
        p.setPen(Palette::white);
        p.setFont(heavy(13));
        p.drawText(rect(), Qt::AlignCenter, QString::number(m_n));
    }

private:
    long long m_n;
};

// _Bloque: icon and small title over a paragraph; the warm variant marks what the route is not.
QWidget* infoBlock(const QString& title, const QString& text, const QString& icon, bool warm, QWidget* parent) {
    // The warm variant swaps in the warm background and border and tints the icon; in build only
    // "Qué no es" uses it.
    auto* box = new Box(warm ? warmBackground : Palette::white, warm ? warmBorder : Palette::hairline, parent);
    box->setObjectName(QStringLiteral("Bloque"));
    box->setAccessibleName(title);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(20, 16, 20, 18);
    col->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new IconView(icon, 18, warm ? QColor(0xA0, 0x6A, 0x1E) : Palette::secondaryGrey, false, box));
    QFont small = heavy(12);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    row->addWidget(makeText(title, small, Palette::secondaryGrey, 1, box), 1, Qt::AlignVCenter);
    col->addLayout(row);
    auto* body = makeText(text, TextStyles::font(14), Palette::ink, 0, box);
    body->setLineHeight(1.5);
    col->addWidget(body);
    return box;
}

// _Lista: icon and title, then one line per entry with a small navy dot.
QWidget* infoList(const QString& title, const QString& icon, const QStringList& entries, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("Lista"));
    w->setAccessibleName(title);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new IconView(icon, 22, Palette::navy, false, w));
    row->addWidget(makeText(title, heavy(19), Palette::ink, 0, w), 1, Qt::AlignVCenter);
    col->addLayout(row);
    col->addSpacing(2);
    const QFont entryFont = TextStyles::font(14);
    // step is one text line at line height 1.5: a 14-pixel font gives 21, so the dot box is 13 ×
    // 21 and the 5-pixel dot sits at y = int(16 / 2) = 8, centred on the first line.
    const qreal step = entryFont.pixelSize() * 1.5;
    for (const QString& entry : entries) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        auto* dotBox = new QWidget(w);
        dotBox->setFixedSize(13, int(step));
        // The dot is a Box whose fill and border share one colour.
        auto* dot = new Box(Palette::navy, Palette::navy, dotBox);
        dot->setGeometry(4, int((step - 5) / 2), 5, 5);
        // Top alignment keeps the dot beside the first line when an entry wraps.
        line->addWidget(dotBox, 0, Qt::AlignTop);
        auto* text = makeText(entry, entryFont, Palette::ink, 0, w);
        text->setLineHeight(1.5);
        line->addWidget(text, 1);
        col->addLayout(line);
    }
    return w;
}

} // namespace

RutaScreen::RutaScreen(std::shared_ptr<Library> library, const LearningRoute& route, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)), m_route(route) {
    setObjectName(QStringLiteral("RutaScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new AppBar(QStringLiteral("Ruta"), true, this);
    layout->addWidget(m_bar);
    m_page = new ScrollPage(this, 820, QMargins(Gap::page, Gap::s, Gap::page, 48));
    layout->addWidget(m_page, 1);
    // Built at once, so the route shows without waiting for the courses.
    build();
    cargarCursos();
}

void RutaScreen::cargarCursos() {
    // A set, so a course used in several stages is copied into m_courses once.
    QSet<QString> codes;
    for (const RouteStage& stage : m_route.etapas)
        for (const RouteCourse& c : stage.courses) codes.insert(c.course);
    // A route without courses makes no request and never emits coursesArrived.
    if (codes.isEmpty()) return;
    m_library->coursesByCode().then(this, [this, codes](Result<QMap<QString, Course>> result) {
        if (!result.ok()) return; // every course line stays inert
        // Only courses the route names are kept; codes the library lacks stay absent, and their
        // lines stay inert.
        for (const QString& code : codes)
            if (result->contains(code)) m_courses.insert(code, result->value(code));
        m_coursesLoaded = true;
        // The rebuild replaces every widget, so the offset is read first and restored after
        // adjustSize has sized the new column.
        const int scroll = m_page->verticalScrollBar()->value();
        build();
        m_page->widget()->adjustSize();
        m_page->verticalScrollBar()->setValue(scroll);
        // Emitted only after the rebuilt page is in place and scrolled back.
        emit coursesArrived();
    });
}

void RutaScreen::build() {
    // build runs from the constructor and again after the courses arrive, so the column is cleared
    // before it is refilled.
    m_page->clearFrom(0);
    auto* col = m_page->column();
    QWidget* page = m_page->columnWidget();
    col->addSpacing(Gap::s);
    auto* name = makeText(m_route.name, heavy(26), Palette::ink, 0, page);
    name->setObjectName(QStringLiteral("RutaNombre"));
    access::makeReadable(name, 1); // the page's title: a push lands here
    col->addWidget(name);

    auto addBlock = [&](const QString& title, const QString& text, const QString& icon, bool warm) {
        col->addSpacing(14);
        col->addWidget(infoBlock(title, text, icon, warm, page));
    };
    auto addList = [&](const QString& title, const QString& icon, const QStringList& entries) {
        col->addSpacing(18);
        col->addWidget(infoList(title, icon, entries, page));
    };

    // The audience block is always added, even for an empty profile; every other section appears
    // only when its field is non-empty.
    addBlock(QStringLiteral("Para quién es"), m_route.perfil, QStringLiteral("person"), false);
    if (!m_route.limites.isEmpty()) addBlock(QStringLiteral("Qué no es"), m_route.limites, QStringLiteral("block"), true);
    if (!m_route.tiempo.isEmpty()) addBlock(QStringLiteral("Cuánto toma"), m_route.tiempo, QStringLiteral("schedule"), false);
    if (!m_route.previos.isEmpty()) addList(QStringLiteral("Qué se da por sabido"), QStringLiteral("checklist"), m_route.previos);

    if (!m_route.etapas.isEmpty()) {
        col->addSpacing(28);
        auto* heading = makeText(QStringLiteral("El recorrido, etapa por etapa"), heavy(19), Palette::ink, 0, page);
        heading->setObjectName(QStringLiteral("EtapasTitulo"));
        col->addWidget(heading);
        col->addSpacing(12);
        bool first = true;
        for (const RouteStage& stage : m_route.etapas) {
            // Spacing goes between stage cards, not before the first.
            if (!first) col->addSpacing(12);
            first = false;
            auto* card = new Card(page, false);
            card->setObjectName(QStringLiteral("Etapa"));
            auto* c = new QVBoxLayout(card);
            c->setContentsMargins(18, 16, 18, 12);
            c->setSpacing(0);
            auto* top = new QHBoxLayout;
            top->setSpacing(12);
            top->addWidget(new StageBadge(stage.n, card), 0, Qt::AlignTop);
            top->addWidget(makeText(stage.title, heavy(16), Palette::ink, 0, card), 1, Qt::AlignVCenter);
            c->addLayout(top);
            if (!stage.text.isEmpty()) {
                c->addSpacing(8);
                auto* text = makeText(stage.text, TextStyles::font(14), Palette::secondaryGrey, 0, card);
                text->setLineHeight(1.5);
                c->addWidget(text);
            }
            if (!stage.courses.isEmpty()) c->addSpacing(8);
            for (const RouteCourse& rc : stage.courses) {
                const auto known = m_courses.constFind(rc.course);
                // A course line is tappable only when its code was found among the loaded courses;
                // before loading or after a failed load, none is.
                const bool tappable = known != m_courses.constEnd();
                auto* line = new Card(card, tappable, CardLook::row());
                line->setObjectName(QStringLiteral("CursoEnRuta"));
                line->setAccessibleName(rc.name);
                auto* h = new QHBoxLayout(line);
                h->setContentsMargins(6, 8, 8, 8);
                h->setSpacing(10);
                h->addWidget(new IconView(QStringLiteral("play_circle"), 20, Palette::faintGrey, false, line));
                h->addWidget(makeText(rc.name, TextStyles::font(14, QFont::Medium), Palette::ink, 2, line), 1, Qt::AlignVCenter);
                if (tappable) {
                    // The handler keeps its own copy of the course, independent of m_courses.
                    const Course course = *known;
                    auto* count = makeText(conteo(course.lessonCount, QStringLiteral("lección"), QStringLiteral("lecciones")),
                                           TextStyles::font(13), Palette::faintGrey, 1, line);
                    count->setObjectName(QStringLiteral("CursoLecciones"));
                    h->addWidget(count, 0, Qt::AlignVCenter);
                    h->addWidget(new IconView(QStringLiteral("chevron_right"), 20, Palette::faintGrey, false, line));
                    connect(line, &Card::activated, this, [this, course] {
                        // Nothing happens when the screen is not inside a NavStack.
                        if (NavStack* stack = NavStack::of(this)) stack->push(new CourseScreen(m_library, course));
                    });
                }
                c->addWidget(line);
            }
            col->addWidget(card);
        }
    }

    if (!m_route.actividades.isEmpty()) addList(QStringLiteral("Actividades"), QStringLiteral("brush"), m_route.actividades);
    if (!m_route.productos.isEmpty()) addList(QStringLiteral("Productos que dejas"), QStringLiteral("inventory_2"), m_route.productos);
    if (!m_route.rubrica.isEmpty()) addList(QStringLiteral("Con qué se te evalúa"), QStringLiteral("fact_check"), m_route.rubrica);
    if (!m_route.resultado.isEmpty())
        addBlock(QStringLiteral("Qué dejas al terminar"), m_route.resultado, QStringLiteral("flag"), false);
    if (!m_route.continuacion.isEmpty())
        addBlock(QStringLiteral("Dónde sigue"), m_route.continuacion, QStringLiteral("arrow_forward"), false);
    if (!m_route.accesoDirecto.isEmpty())
        addBlock(QStringLiteral("Acceso directo"), m_route.accesoDirecto, QStringLiteral("meeting_room"), false);
    if (!m_route.diagnostico.isEmpty())
        addBlock(QStringLiteral("Diagnóstico para saber dónde entrar"), m_route.diagnostico, QStringLiteral("medical_services"), false);
    col->addStretch(1);
    m_page->revealColumn();
}

QStringList RutaScreen::sections() const {
    QStringList out;
    QWidget* column = m_page->columnWidget();
    auto* layout = m_page->column();
    // Walks the column's widgets in layout order. A route with only a profile and stages gives
    // ["Para quién es", "El recorrido, etapa por etapa"]; stage cards are named Etapa and add
    // nothing.
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        // Spacers and stretches have no widget, and widgets parented elsewhere are skipped.
        if (!w || w->parentWidget() != column) continue;
        const QString name = w->objectName();
        if (name == QLatin1String("Bloque") || name == QLatin1String("Lista")) out << w->accessibleName();
        else if (name == QLatin1String("EtapasTitulo")) out << static_cast<TextLabel*>(w)->text();
    }
    return out;
}

void RutaScreen::scrollToStages() {
    // Does nothing for a route without stages, since build adds this heading only when there are
    // stages.
    if (auto* heading = m_page->columnWidget()->findChild<QWidget*>(QStringLiteral("EtapasTitulo")))
        m_page->scrollToWidget(heading);
}

} // namespace corvessa
