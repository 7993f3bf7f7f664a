#include "screens/home_screen.h"
#include "screens/learner_menu.h"

#include "screens/about_dialog.h"
#include "screens/areas_tab.h"
#include "screens/credits_screen.h"
#include "screens/licenses_screen.h"
#include "screens/tools_tab.h"
#include "screens/overview_tab.h"
#include "screens/routes_tab.h"
#include "screens/screen_parts.h"
#include "screens/search_screen.h"
#include "ui/accessibility.h"
#include "ui/app_bar.h"
#include "ui/dialog_focus.h"
#include "ui/icon_tile.h"
#include "ui/keys.h"
#include "ui/nav_destination.h"
#include "ui/nav_stack.h"
#include "ui/text_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvessa {

namespace {

// A white surface with hairlines on the chosen edges.
class Surface : public QWidget {
public:
    Surface(Qt::Edges edges, QWidget* parent) : QWidget(parent), m_edges(edges) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Palette::white);
        if (m_edges & Qt::BottomEdge) p.fillRect(0, height() - 1, width(), 1, Palette::hairline);
        if (m_edges & Qt::TopEdge) p.fillRect(0, 0, width(), 1, Palette::hairline);
    }

private:
    Qt::Edges m_edges;
};

QString iconOf(HomeScreen::Seccion s) {
    switch (s) {
    case HomeScreen::Seccion::inicio: return QStringLiteral("home");
    case HomeScreen::Seccion::areas: return QStringLiteral("grid_view");
    case HomeScreen::Seccion::rutas: return QStringLiteral("route");
    case HomeScreen::Seccion::herramientas: return QStringLiteral("handyman");
    }
    return {};
}

// The frame's fixed lines, shipped as prepared pictures (HomeScreen::preparedLines): home's first
// frame then shapes no text.
appmark::PreparedLine nameLine() {
    return {QStringLiteral("home-name"), QStringLiteral("Corvessa"), TextStyles::font(12, QFont::Bold), Palette::ink};
}
appmark::PreparedLine titleLine() {
    return {QStringLiteral("home-title"), QStringLiteral("Corvessa"), TextStyles::font(17, QFont::Bold), Palette::ink,
            Qt::AlignLeft};
}
appmark::PreparedLine subtitleLine() {
    return {QStringLiteral("home-subtitle"), QStringLiteral("Capacitación para tiendas de pintura y decoración"),
            TextStyles::font(12), Palette::secondaryGrey, Qt::AlignLeft};
}
QString navStem(HomeScreen::Seccion s, bool selected) {
    static const char* const stems[] = {"inicio", "areas", "rutas", "herramientas"};
    return QStringLiteral("home-nav-%1%2").arg(QLatin1String(stems[int(s)]), selected ? QStringLiteral("-selected") : QString());
}

// _Marca: the brand at the head of the rail.
QWidget* brandMark(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("Marca"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(new IconTile(QStringLiteral("format_paint"), 44, 24, Palette::navy, Palette::white, w, 12, true), 0,
                   Qt::AlignHCenter);
    col->addWidget(appmark::lineLabel(nameLine(), 1, w));
    return w;
}

} // namespace

HomeScreen::HomeScreen(std::shared_ptr<Library> library, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("HomeScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    outer->addLayout(top, 1);

    // The side rail.
    m_railPanel = new Surface({}, this);
    m_railPanel->setObjectName(QStringLiteral("Rail"));
    m_railPanel->setFixedWidth(96);
    auto* rail = new QVBoxLayout(m_railPanel);
    rail->setContentsMargins(8, 18, 8, 18);
    rail->setSpacing(0);
    rail->addWidget(brandMark(m_railPanel));
    rail->addSpacing(30);
    m_railItems = new QVBoxLayout;
    m_railItems->setSpacing(10);
    rail->addLayout(m_railItems);
    rail->addStretch(1);
    top->addWidget(m_railPanel);
    m_railDivider = makeDivider(this, true);
    top->addWidget(m_railDivider);

    // The shell: header bar over the section.
    auto* shell = new QWidget(this);
    m_shell = new QVBoxLayout(shell);
    m_shell->setContentsMargins(0, 0, 0, 0);
    m_shell->setSpacing(0);
    auto* headerBar = new Surface(Qt::BottomEdge, shell);
    headerBar->setObjectName(QStringLiteral("Barra"));
    headerBar->setFixedHeight(68);
    auto* bar = new QHBoxLayout(headerBar);
    bar->setContentsMargins(20, 0, 14, 1);
    bar->setSpacing(12);
    bar->addWidget(new IconTile(QStringLiteral("format_paint"), 38, 22, Palette::navy, Palette::white, headerBar, 11, true));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addStretch(1);
    TextLabel* title = appmark::lineLabel(titleLine(), 1, headerBar);
    // The page's title: where the focus starts (a reader hears where it is), rather than on the
    // first button of the bar, unseen until a key is pressed.
    access::makeReadable(title, 1);
    title->setProperty("focusMargin", 0); // the subtitle sits right under it
    titles->addWidget(title, 0, Qt::AlignLeft); // as wide as its word, so is its ring
    titles->addWidget(appmark::lineLabel(subtitleLine(), 1, headerBar));
    titles->addStretch(1);
    bar->addLayout(titles, 1);
    m_learnerButton = new LearnerButton(m_library, headerBar);
    bar->addWidget(m_learnerButton);
    connect(m_learnerButton, &LearnerButton::switched, this, &HomeScreen::reloadForLearner);
    m_search = makeIconButton(QStringLiteral("search"), QStringLiteral("Buscar en todas las lecciones"), Palette::ink, headerBar);
    m_credits = makeIconButton(QStringLiteral("photo_album"), QStringLiteral("Créditos de imagen"), Palette::ink, headerBar);
    m_about = makeIconButton(QStringLiteral("info"), QStringLiteral("Acerca de"), Palette::ink, headerBar);
    for (QToolButton* b : {m_search, m_credits, m_about}) {
        enterActivates(b);
        bar->addWidget(b);
    }
    connect(m_search, &QToolButton::clicked, this, &HomeScreen::openSearch);
    connect(m_credits, &QToolButton::clicked, this, &HomeScreen::abrirCreditos);
    connect(m_about, &QToolButton::clicked, this, &HomeScreen::acercaDe);
    m_shell->addWidget(headerBar);
    top->addWidget(shell, 1);

    // The bottom bar.
    m_bottomBar = new Surface(Qt::TopEdge, this);
    m_bottomBar->setObjectName(QStringLiteral("BarraInferior"));
    m_bottomBar->setFixedHeight(76);
    m_bottomItems = new QHBoxLayout(m_bottomBar);
    m_bottomItems->setContentsMargins(8, 7, 8, 7);
    m_bottomItems->setSpacing(4);
    outer->addWidget(m_bottomBar);

    // Ctrl+F works wherever the focus is, as long as this screen is the one shown (a hidden
    // widget's shortcut does not fire).
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, &HomeScreen::openSearch);

    m_rail = width() >= railWidth;
    applyLayout();
    rebuildDestinations();
    showSection();
    cargarSecciones();
}

QList<appmark::PreparedLine> HomeScreen::preparedLines() {
    QList<appmark::PreparedLine> lines{nameLine(), titleLine(), subtitleLine()};
    for (Seccion s : {Seccion::inicio, Seccion::areas, Seccion::rutas, Seccion::herramientas})
        for (bool selected : {false, true})
            lines << NavDestination::preparedLabel(navStem(s, selected), labelOf(s), selected);
    return lines;
}

QString HomeScreen::labelOf(Seccion s) {
    switch (s) {
    case Seccion::inicio: return QStringLiteral("Inicio");
    case Seccion::areas: return QStringLiteral("Áreas");
    case Seccion::rutas: return QStringLiteral("Rutas");
    case Seccion::herramientas: return QStringLiteral("Herramientas");
    }
    return {};
}

HomeScreen::Seccion HomeScreen::currentSection() const {
    return m_sections.at(std::clamp(m_index, 0, int(m_sections.size()) - 1));
}

void HomeScreen::cargarSecciones() {
    struct Pending {
        std::optional<bool> routes, tools;
    };
    auto pending = std::make_shared<Pending>();
    auto settle = [this, pending] {
        if (!pending->routes || !pending->tools) return;
        QList<Seccion> list{Seccion::inicio, Seccion::areas};
        if (*pending->routes) list << Seccion::rutas;
        if (*pending->tools) list << Seccion::herramientas;
        const Seccion shown = currentSection();
        m_sections = list;
        if (m_index < 0 || m_index >= m_sections.size()) m_index = 0;
        m_sectionsLoaded = true;
        rebuildDestinations();
        if (currentSection() != shown) showSection();
        emit sectionsChanged();
    };
    // A list that fails to read leaves the sections as they are.
    m_library->routes().then(this, [pending, settle](Result<QList<LearningRoute>> r) {
        if (!r.ok()) return;
        pending->routes = !r->isEmpty();
        settle();
    });
    m_library->tools().then(this, [pending, settle](Result<QList<ToolSpec>> r) {
        if (!r.ok()) return;
        pending->tools = !r->isEmpty();
        settle();
    });
}

QList<NavDestination*> HomeScreen::destinations() const {
    QList<NavDestination*> out;
    QLayout* items = m_rail ? static_cast<QLayout*>(m_railItems) : static_cast<QLayout*>(m_bottomItems);
    for (int i = 0; i < items->count(); ++i)
        if (auto* d = qobject_cast<NavDestination*>(items->itemAt(i)->widget())) out << d;
    return out;
}

void HomeScreen::rebuildDestinations() {
    for (QLayout* items : {static_cast<QLayout*>(m_railItems), static_cast<QLayout*>(m_bottomItems)}) {
        while (QLayoutItem* item = items->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
    }
    const int current = std::clamp(m_index, 0, int(m_sections.size()) - 1);
    QList<QWidget*> added;
    for (int i = 0; i < m_sections.size(); ++i) {
        // The rail and the bottom bar show the same two pictures of the name.
        const Seccion s = m_sections.at(i);
        const QPixmap names[] = {
            appmark::preparedLine(NavDestination::preparedLabel(navStem(s, false), labelOf(s), false), qApp->devicePixelRatio()),
            appmark::preparedLine(NavDestination::preparedLabel(navStem(s, true), labelOf(s), true), qApp->devicePixelRatio())};
        for (const bool inRail : {true, false}) {
            auto* d = new NavDestination(iconOf(m_sections.at(i)), labelOf(m_sections.at(i)),
                                         inRail ? m_railPanel : m_bottomBar);
            d->setSelected(i == current);
            d->setPreparedLabels(names[0], names[1]);
            connect(d, &NavDestination::activated, this, [this, i] { ir(i); });
            // Placed by the layout while still hidden, so that each item first appears where it
            // belongs: shown in its panel's corner, it would take a hover meant for that corner.
            QSizePolicy policy = d->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            d->setSizePolicy(policy);
            if (inRail) {
                d->setFixedHeight(62);
                m_railItems->addWidget(d);
            } else {
                m_bottomItems->addWidget(d, 1);
            }
            added << d;
        }
    }
    // Placed and shown at once rather than by the layouts' queued pass: a frame painted before it
    // would show the new items piled in a corner, and a section switch right after a rebuild must
    // find the current item visible to give it the focus.
    for (QWidget* panel : {m_railPanel, m_bottomBar})
        if (QLayout* layout = panel->layout()) layout->activate();
    for (QWidget* d : added) d->show();
}

void HomeScreen::ir(int index) {
    const Seccion before = currentSection();
    m_index = index;
    const int current = std::clamp(m_index, 0, int(m_sections.size()) - 1);
    for (QLayout* items : {static_cast<QLayout*>(m_railItems), static_cast<QLayout*>(m_bottomItems)})
        for (int i = 0; i < items->count(); ++i)
            if (auto* d = qobject_cast<NavDestination*>(items->itemAt(i)->widget())) d->setSelected(i == current);
    if (currentSection() != before) showSection();
}

void HomeScreen::irA(Seccion s) {
    const int at = int(m_sections.indexOf(s));
    if (at >= 0) ir(at);
}

void HomeScreen::showSection() {
    // A section is created anew each time it is shown, so it loads fresh data.
    // The window's own focus widget: the application's is none while the window is not active.
    QWidget* focused = window()->focusWidget();
    const bool focusInside = m_tab && focused && m_tab->isAncestorOf(focused);
    if (m_tab) {
        m_shell->removeWidget(m_tab);
        m_tab->hide();
        m_tab->deleteLater();
    }
    m_loaded = false;
    QPointer<HomeScreen> self(this);
    switch (currentSection()) {
    case Seccion::inicio: {
        auto* tab = new InicioTab(
            m_library, [self] { if (self) self->irA(Seccion::areas); }, [self] { if (self) self->irA(Seccion::rutas); },
            [self] { if (self) self->irA(Seccion::herramientas); }, this);
        connect(tab, &InicioTab::loaded, this, [this, tab] {
            m_areaNames.clear();
            for (const Area& a : tab->summaryData()->areas) m_areaNames << a.name;
            m_loaded = true;
            emit loaded();
        });
        m_tab = tab;
        break;
    }
    case Seccion::areas: {
        auto* tab = new AreasTab(m_library, this);
        connect(tab, &AreasTab::loaded, this, [this, tab] { m_areaNames = tab->areaNames(); });
        m_tab = tab;
        break;
    }
    case Seccion::rutas: m_tab = new RutasTab(m_library, this); break;
    case Seccion::herramientas: m_tab = new HerramientasTab(m_library, this); break;
    }
    m_shell->addWidget(m_tab, 1);
    // A link inside the old section that switched sections is gone with it: the focus goes to the
    // menu item of the section now shown, which says where the person is.
    if (focusInside) {
        const QList<NavDestination*> items = destinations();
        const int current = std::clamp(m_index, 0, int(m_sections.size()) - 1);
        if (current < items.size() && items.at(current)->isVisible()) items.at(current)->setFocus(Qt::OtherFocusReason);
    }
}

void HomeScreen::reloadForLearner() {
    // A switch comes from this screen's own bar, so nothing is open above it; whatever is, closes.
    if (NavStack* stack = NavStack::of(this))
        while (stack->top() != this && stack->pop()) {}
    m_learnerButton->refresh();
    // Inicio reads its figures again in place, keeping its scroll and focus; the other sections
    // are made anew, which reads theirs.
    if (auto* inicio = qobject_cast<InicioTab*>(m_tab)) {
        m_loaded = false;
        inicio->reload();
        return;
    }
    showSection();
}

void HomeScreen::applyLayout() {
    m_railPanel->setVisible(m_rail);
    m_railDivider->setVisible(m_rail);
    m_bottomBar->setVisible(!m_rail);
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool rail = width() >= railWidth;
    if (rail != m_rail) {
        m_rail = rail;
        applyLayout();
    }
}

void HomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // Uncovered again (a screen on top closed): the figures and the lesson to continue with may
    // have changed there.
    if (m_shownBefore)
        if (auto* inicio = qobject_cast<InicioTab*>(m_tab)) inicio->reload();
    m_shownBefore = true;
}

void HomeScreen::openSearch() {
    if (NavStack* stack = NavStack::of(this); stack && stack->top() == this) stack->push(new SearchScreen(m_library));
}

void HomeScreen::abrirCreditos() {
    if (NavStack* stack = NavStack::of(this); stack && stack->top() == this) stack->push(new CreditsScreen(m_library));
}

void HomeScreen::acercaDe() {
    auto* dialog = new AboutDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<HomeScreen> self(this);
    connect(dialog, &AboutDialog::creditsRequested, this, [self] {
        if (self) self->abrirCreditos();
    });
    connect(dialog, &AboutDialog::licensesRequested, this, [self] {
        if (!self) return;
        if (NavStack* stack = NavStack::of(self); stack && stack->top() == self) stack->push(new LicensesScreen());
    });
    returnFocusOnClose(dialog);
    dialog->open();
}

} // namespace corvessa
