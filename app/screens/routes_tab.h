#pragma once
// Learning routes on the home screen: the route card in its two sizes, the sideways strip of the
// Inicio section and the Rutas section.
#include "data/library.h"
#include "screens/section_tab.h"
#include "ui/card.h"

#include <QScrollArea>
#include <functional>
#include <memory>

namespace corvessa {

// A route: tile, "RUTA" and stage count, name, profile; the full size adds its pills.
class TarjetaRuta : public Card {
    Q_OBJECT
public:
    TarjetaRuta(const LearningRoute& route, bool compact, std::function<void(const LearningRoute&)> onTap,
                QWidget* parent = nullptr);
    const LearningRoute& route() const { return m_route; }
    bool isCompact() const { return m_compact; }
    // The texts of the pills shown (none on a compact card).
    QStringList pillTexts() const;

private:
    LearningRoute m_route;
    bool m_compact;
};

// The strip of compact route cards, 172 pixels high, scrolling sideways.
class RutaFila : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int stripHeight = 172;
    static constexpr int cardWidth = 268;
    static constexpr int gap = 12;
    static constexpr int maxShrink = 24; // per card, before the strip scrolls instead
    // The card width for count cards in available pixels.
    static int cardWidthFor(int count, int available);
    RutaFila(const QList<LearningRoute>& routes, std::function<void(const LearningRoute&)> onTap, QWidget* parent = nullptr);
    QList<TarjetaRuta*> cards() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fit();
    void snapToCard(int x);
    QWidget* m_strip = nullptr;
    int m_wheelRest = 0; // wheel angle not yet worth a whole card
};

// Pushes the screen of a route above the screen that holds from.
void openRoute(QWidget* from, std::shared_ptr<Library> library, const LearningRoute& route);

// The Rutas section.
class RutasTab : public SectionTab {
    Q_OBJECT
public:
    explicit RutasTab(std::shared_ptr<Library> library, QWidget* parent = nullptr);
};

} // namespace corvessa
