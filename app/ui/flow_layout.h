#pragma once
// A wrapping row layout: pills, chips, words and the pieces of a sentence with gaps.
#include <QLayout>
#include <QList>
#include <QWidget>

namespace corvessa {

// Lays items out left to right, wrapping to a new line when the next item does not fit. Items
// that report a height for a width (wrapping text) are given at most the full width. Lines can
// centre their items vertically.
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    FlowLayout(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;
    void setCentreLines(bool on) { m_centre = on; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> m_items;
    int m_h;
    int m_v;
    bool m_centre = false;
};

// A widget whose only job is to hold a flow layout and answer for its height at a width.
class FlowBox : public QWidget {
    Q_OBJECT
public:
    FlowBox(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    FlowLayout* flow() const { return m_flow; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    FlowLayout* m_flow;
};

} // namespace corvessa
