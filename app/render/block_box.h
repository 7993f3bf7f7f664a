#pragma once
// The rounded panel behind most lesson blocks: a fill, an optional border and an optional bar
// along the left edge. Given an action it becomes one tap target that Tab reaches.
#include <QColor>
#include <QMargins>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace corvessa {

struct BoxLook {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    qreal radius = 14;
    QColor bar = Qt::transparent; // left edge
    int barWidth = 0;
    QMargins padding{16, 14, 16, 14};
};

class BlockBox : public QWidget {
    Q_OBJECT
public:
    explicit BlockBox(const BoxLook& look, QWidget* parent = nullptr);
    // The column the content goes into (inside the padding).
    QVBoxLayout* column() const { return m_column; }
    const BoxLook& look() const { return m_look; }
    // Makes the whole box a button: click, Space or Enter run it. Call it once the content is in.
    void setOnTap(std::function<void()> onTap, const QString& accessibleName = {});
    bool isTappable() const { return bool(m_onTap); }
    void tap();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    BoxLook m_look;
    QVBoxLayout* m_column;
    std::function<void()> m_onTap;
    bool m_pressed = false;
    bool m_hover = false;
};

} // namespace corvessa
