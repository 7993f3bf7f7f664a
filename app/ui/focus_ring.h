#pragma once
// The one focus ring of the interface. It is drawn by an overlay above the focused widget's
// window, so every focusable widget gets the same ring without painting one itself: a band of
// FocusRing::colour outside the widget with a white line on its inner edge, which reads on light
// pages and on dark buttons alike. It shows while the person uses the keyboard, and always on
// text fields (the caret lives there); a click hides it.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace corvessa {

class FocusRingOverlay;

class FocusRing : public QObject {
    Q_OBJECT
public:
    // A bright blue that is no verdict colour (green, red, amber) and reads on the page, on white
    // cards and, with the white inner line, on navy and the areas' dark colours.
    static inline const QColor colour{0x25, 0x63, 0xEB};
    static constexpr int band = 3;      // the coloured band, outside the widget
    static constexpr int innerLine = 2; // the white line just inside the band
    static FocusRing& instance();

    // The widget ringed now, or nullptr when no ring is shown.
    QWidget* target() const;
    // The ring's outer rectangle in its window's coordinates (empty without a ring).
    QRect ringRect() const { return m_ring; }
    // Looks again at the focus and the geometry and repaints.
    void refresh();

    // A widget may set the dynamic property "focusRadius" (int) to match its own corners, and
    // "focusMargin" (int) for room between itself and the ring (reading text, whose letters
    // reach its edges).
    static int radiusOf(const QWidget* w);

    // A widget that moves a cursor among parts of itself (a letter grid) rings only that part:
    // rect is in the widget's coordinates; an empty rect rings the whole widget again.
    static void setFocusPart(QWidget* w, const QRect& rect, int radius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing();
    void watch(QWidget* target);
    void unwatch();

    QPointer<QWidget> m_target;
    QPointer<FocusRingOverlay> m_overlay;
    QList<QPointer<QWidget>> m_watched;
    QRect m_ring;
    QRect m_clip;
};

} // namespace corvessa
