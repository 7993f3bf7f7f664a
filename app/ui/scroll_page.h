#pragma once
// A vertically scrolling page holding one column of content. The column keeps page margins and,
// when a maximum width is given, stays centred at that width on wide windows. Heights follow
// the width (wrapped texts, grids), so nothing is cut or left with gaps.
#include <QScrollArea>

class QVBoxLayout;

namespace corvessa {

class ScrollPage : public QScrollArea {
    Q_OBJECT
public:
    // maxWidth 0: the column takes the whole width minus the margins.
    explicit ScrollPage(QWidget* parent = nullptr, int maxWidth = 0, const QMargins& margins = {24, 20, 24, 32});
    QVBoxLayout* column() const { return m_column; }
    QWidget* columnWidget() const { return m_columnWidget; }
    // Removes every widget of the column from index on.
    void clearFrom(int index);
    // Shows at once what was just added to the column (Qt would show it on the next turn of the
    // event loop), so the page is complete as soon as it has been filled.
    void revealColumn();
    // Scrolls so that w (inside the column) is near the top, margin pixels below it.
    void scrollToWidget(QWidget* w, int margin = 16);

private:
    QWidget* m_columnWidget;
    QVBoxLayout* m_column;
};

} // namespace corvessa
