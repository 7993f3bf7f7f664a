#pragma once
// Cards in rows whose column count follows the available width: more than 980 pixels gives 4
// columns, more than 660 gives 3, more than 440 gives 2, otherwise 1. Cards are 14 pixels apart
// both ways, all equally wide, and the cards of one row as tall as the tallest of them.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace corvessa {

class ResponsiveGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 14;
    static int columnsFor(qreal width);
    // (W − (columns − 1) × gap) ÷ columns
    static qreal cardWidth(qreal width);

    explicit ResponsiveGrid(QWidget* parent = nullptr);
    // The grid takes ownership; cards keep the order they were added in.
    void addCard(QWidget* card);
    QList<QWidget*> cards() const;
    int columns() const { return columnsFor(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* event) override;

private:
    // Lays the cards out for width; returns the total height.
    int arrange(int width, bool apply) const;
    QList<QPointer<QWidget>> m_cards;
};

} // namespace corvessa
