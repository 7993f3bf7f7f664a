/*
 * Builds the route cards, the sideways strip of compact cards and the Rutas section that lists
 * full-size cards. Each card keeps its own copy of the route and, when activated, hands it to the
 * tap callback it was given; the section passes a callback that calls openRoute, which pushes a
 * RutaScreen onto the nearest NavStack. The strip sizes itself in fit(), which runs from the
 * constructor and on every resize. snapToCard keeps its horizontal scroll position on a card
 * boundary, whether the move came from a resize or from the wheel.
 */
#include "screens/routes_tab.h"

#include "screens/catalogue_text.h"
#include "screens/route_screen.h"
#include "screens/screen_parts.h"
#include "ui/flow_layout.h"
#include "ui/icon_tile.h"
#include "ui/nav_stack.h"
#include "ui/pill.h"
#include "ui/scroll_page.h"
#include "ui/spinner.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace corvessa {

namespace {
const QColor navyTint{0x1B, 0x24, 0x38, 0x17}; // navy at 9 %
}

TarjetaRuta::TarjetaRuta(const LearningRoute& route, bool compact, std::function<void(const LearningRoute&)> onTap,
                         QWidget* parent)
    : Card(parent), m_route(route), m_compact(compact) {
    // The two sizes get different object names, so a compact card can be told apart from a full
    // one by name.
    setObjectName(compact ? QStringLiteral("TarjetaRutaCompacta") : QStringLiteral("TarjetaRuta"));
    setAccessibleName(route.name);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new IconTile(QStringLiteral("route"), 32, 18, navyTint, Palette::navy, this, 9));
    QFont kicker = TextStyles::font(11, QFont::Black);
    kicker.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    top->addWidget(makeText(QStringLiteral("RUTA"), kicker, Palette::faintGrey, 1, this), 1, Qt::AlignVCenter);
    auto* stages = makeText(texts::stageCount(route.etapas.size()), TextStyles::font(13), Palette::faintGrey, 1, this);
    stages->setObjectName(QStringLiteral("RutaEtapas"));
    top->addWidget(stages, 0, Qt::AlignVCenter);
    col->addLayout(top);
    col->addSpacing(12);
    // Name and profile share one line limit: three on the compact card, two on the full one.
    const int lines = compact ? 3 : 2;
    col->addWidget(makeText(route.name, TextStyles::font(compact ? 16 : 18, QFont::ExtraBold), Palette::ink, lines, this));
    col->addSpacing(5);
    auto* perfil = makeText(route.perfil, TextStyles::font(14), Palette::secondaryGrey, lines, this);
    perfil->setLineHeight(1.4);
    if (compact) {
        // The strip is of fixed height: the profile shows what fits, cut with an ellipsis.
        perfil->setFitHeight(true);
        // The Ignored vertical policy lets the layout give the profile whatever height is left in
        // the fixed-height card, and the stretch factor of 1 below hands it all of that leftover
        // space.
        perfil->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        col->addWidget(perfil, 1);
    } else {
        col->addWidget(perfil);
        // Pills appear only on the full card: one for a non-empty result and one for non-empty
        // prerequisites. With neither, no pill row and no extra spacing are added.
        QStringList tags;
        if (!route.resultado.isEmpty()) tags << QStringLiteral("Qué dejas");
        if (!route.previos.isEmpty()) tags << QStringLiteral("Con previos");
        if (!tags.isEmpty()) {
            col->addSpacing(12);
            auto* pills = new QWidget(this);
            auto* flow = new FlowLayout(6, 6, pills);
            PillLook look;
            look.font = TextStyles::font(12, QFont::Medium);
            look.height = 26;
            look.padding = 11;
            for (const QString& tag : tags) {
                auto* pill = new Pill(QString(), tag, look, pills);
                // pillTexts finds the pills by this object name, so renaming it here breaks that
                // lookup.
                pill->setObjectName(QStringLiteral("EtiquetaRuta"));
                flow->addWidget(pill);
            }
            col->addWidget(pills);
        }
    }
    // onTap is captured by value and may be empty, in which case activating the card does nothing;
    // the route handed over is the card's own copy.
    connect(this, &Card::activated, this, [this, onTap] {
        if (onTap) onTap(m_route);
    });
}

QStringList TarjetaRuta::pillTexts() const {
    QStringList out;
    // Searches every descendant, so the order follows findChildren; a compact card has no pills
    // and returns an empty list.
    for (const Pill* p : findChildren<Pill*>(QStringLiteral("EtiquetaRuta"))) out << p->text();
    return out;
}

RutaFila::RutaFila(const QList<LearningRoute>& routes, std::function<void(const LearningRoute&)> onTap, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("RutaFila"));
    setFocusPolicy(Qt::NoFocus); // its cards are the stops
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    // With no routes the strip holds only a one-line message sized to its hint. m_strip stays
    // null, so fit() returns at once and no wheel filter is installed.
    if (routes.isEmpty()) {
        auto* empty = makeText(QStringLiteral("Sin rutas cargadas."), TextStyles::font(14), Palette::secondaryGrey, 1);
        empty->setFixedWidth(empty->sizeHint().width());
        setWidget(empty);
        setFixedHeight(empty->sizeHint().height());
        empty->resize(empty->sizeHint());
        return;
    }
    m_strip = new QWidget;
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    // Each card starts at the full width; fit() below may narrow them to the available width.
    for (const LearningRoute& route : routes) {
        auto* card = new TarjetaRuta(route, true, onTap, m_strip);
        card->setFixedWidth(cardWidth);
        row->addWidget(card);
    }
    setWidget(m_strip);
    // Wheel events reach the viewport first, so filtering there lets eventFilter decide between
    // the page and the strip.
    viewport()->installEventFilter(this);
    fit();
}

QList<TarjetaRuta*> RutaFila::cards() const { return findChildren<TarjetaRuta*>(); }

// Example: three cards need 3×268 + 2×12 = 828 pixels. With 820 available, the shortfall of 8 is
// within 3×24 = 72, so each card becomes (820 − 24) / 3 = 265. With 700 available, the shortfall
// of 128 exceeds 72, so the cards stay at 268 and the strip scrolls. A count of zero or less
// returns the full width.
int RutaFila::cardWidthFor(int count, int available) {
    if (count <= 0) return cardWidth;
    const int full = count * cardWidth + (count - 1) * gap;
    // A strip that misses fitting by a few pixels narrows its cards a little instead of showing a
    // scroll bar for a sliver; a real overflow keeps the full card width and scrolls.
    if (full <= available || full - available > count * maxShrink) return cardWidth;
    return (available - (count - 1) * gap) / count;
}

void RutaFila::fit() {
    if (!m_strip) return;
    const QList<TarjetaRuta*> all = cards();
    const int count = int(all.size());
    // The width used is the scroll area's own, so the result changes on every resize.
    const int card = cardWidthFor(count, width());
    for (TarjetaRuta* c : all) c->setFixedWidth(card);
    // Content width is recomputed from the chosen card width, so narrowed cards fit exactly and no
    // bar appears.
    const int contentWidth = count * card + std::max(0, count - 1) * gap;
    const bool overflow = contentWidth > width();
    // The sideways bar sits under the cards only when there is something to scroll to.
    setHorizontalScrollBarPolicy(overflow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The bar's height, plus a small margin, is added to the fixed height so the cards keep their
    // full strip height when the bar shows.
    const int bar = overflow ? horizontalScrollBar()->sizeHint().height() + 4 : 0;
    setFixedHeight(stripHeight + bar);
    m_strip->resize(contentWidth, stripHeight);
    // One scroll step is one card plus its gap, and the wheel handler multiplies it by the notch
    // count.
    horizontalScrollBar()->setSingleStep(card + gap);
    // Re-snaps the current position because a resize may have changed the card width or the bar's
    // maximum.
    snapToCard(horizontalScrollBar()->value());
}

void RutaFila::snapToCard(int x) {
    QScrollBar* bar = horizontalScrollBar();
    const QList<TarjetaRuta*> all = cards();
    if (all.isEmpty()) return;
    // The step comes from the first card's current width, which fit() set to the same value for
    // every card.
    const int step = all.first()->width() + gap;
    // Sideways moves stop at a card's left edge, so the first visible card is never cut.
    const int snapped = std::clamp((std::max(0, x) + step / 2) / step * step, 0, bar->maximum());
    bar->setValue(snapped);
}

void RutaFila::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}

bool RutaFila::eventFilter(QObject* o, QEvent* e) {
    // The mouse wheel belongs to the page: a plain vertical wheel passes through to it. Only a
    // sideways wheel (or Shift with the wheel) moves the strip, one whole card per notch.
    if (o == viewport() && e->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(e);
        const QPoint delta = wheel->angleDelta();
        const bool shifted = wheel->modifiers() & Qt::ShiftModifier;
        // The larger axis wins. A mostly vertical wheel counts as sideways only with Shift held,
        // and then its vertical delta is used.
        const int sideways = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : (shifted ? delta.y() : 0);
        if (sideways == 0) {
            wheel->ignore();
            return true; // handled here so the strip's own scroll bars never see it; the page does
        }
        QScrollBar* bar = horizontalScrollBar();
        // Angle is summed across events so small touchpad deltas add up: two events of 60 make one
        // 120-unit notch. The remainder, with its sign, waits for the next event.
        m_wheelRest += sideways;
        const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
        m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
        // A positive delta moves toward the first card. The target is snapped, so each notch lands
        // on a card edge.
        if (notches != 0) snapToCard(bar->value() - notches * bar->singleStep());
        return true;
    }
    return QScrollArea::eventFilter(o, e);
}

// When from has no NavStack above it, nothing is pushed and the route screen is not built.
void openRoute(QWidget* from, std::shared_ptr<Library> library, const LearningRoute& route) {
    if (NavStack* stack = NavStack::of(from)) stack->push(new RutaScreen(std::move(library), route));
}

RutasTab::RutasTab(std::shared_ptr<Library> library, QWidget* parent)
    : SectionTab(std::move(library), QStringLiteral("RutasTab"), parent) {
    // The section fills only once the routes arrive. Cards are spaced 10 pixels apart, with no gap
    // before the first.
    m_library->routes().then(this, [this](Result<QList<LearningRoute>> result) {
        if (!result.ok()) return; // the spinner stays
        auto* page = startPage(sectionColumnWidth, QStringLiteral("Rutas por responsabilidad"),
                               TextStyles::font(24, QFont::ExtraBold),
                               QStringLiteral("Cada ruta es un recorrido con orden: qué leer, qué producir y con qué se te "
                                              "evalúa. No es un temario; es una forma de entrar al oficio."));
        auto* col = page->column();
        col->addSpacing(Gap::xl);
        bool first = true;
        for (const LearningRoute& route : *result) {
            if (!first) col->addSpacing(10);
            first = false;
            // Each card opens its route with this tab as the starting widget, so the route screen
            // goes onto this tab's NavStack.
            col->addWidget(new TarjetaRuta(route, false, [this](const LearningRoute& r) { openRoute(this, m_library, r); }, page));
        }
        finishPage(page);
    });
}

} // namespace corvessa
