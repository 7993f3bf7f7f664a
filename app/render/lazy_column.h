#pragma once
// The reader's scrolling column. Items are built only when they come near the visible part and
// then stay alive (an activity keeps its answers while scrolled away). Each item is its own
// widget, so a change inside one repaints only that one. Items are at most maxWidth wide,
// centred, with gap below each; an item that draws nothing takes no space.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;

namespace corvessa {

class LazyColumn : public QWidget {
    Q_OBJECT
public:
    // Builds item index under parent; nullptr means the item draws nothing.
    using Builder = std::function<QWidget*(int index, QWidget* parent)>;

    struct Metrics {
        int maxWidth = 790;
        int gap = 18;
        int side = 20;   // least room at the left and right
        int top = 20;
        int bottom = 24;
        int estimate = 160; // height assumed for an item not built yet
    };

    LazyColumn(QScrollArea* area, int count, Builder builder, Metrics metrics, QWidget* parent = nullptr);

    int count() const { return int(m_slots.size()); }
    bool isBuilt(int index) const { return m_slots.at(std::size_t(index)).built; }
    // The item's widget, or nullptr when it is not built yet or draws nothing.
    QWidget* item(int index) const;
    // Builds the item now (and lays the column out).
    void ensureBuilt(int index);
    // Builds the item and scrolls so that its top shows.
    void scrollToItem(int index);
    // Replaces a built item with a freshly built one (an activity starting again); an item not
    // built yet is left to be built when it comes near.
    void rebuild(int index);
    // Index of the item holding w, or -1.
    int indexOf(const QWidget* w) const;
    // Geometry of an item inside the column.
    QRect itemRect(int index) const;
    // Gives the keyboard focus to the first (forward) or last (backward) focusable widget of the
    // items from index on, building them as needed. False when none of them has one.
    bool focusFrom(int index, bool forward);

signals:
    void itemBuilt(int index);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Slot {
        bool built = false;
        QPointer<QWidget> host; // wraps the item so a failing item can be swapped in place
        int top = 0;
        int height = 0;
    };
    void build(int index);
    void relayout();
    void buildVisible();
    int heightOf(QWidget* host, int width) const;
    QWidget* focusableIn(int index, bool first) const;

    QScrollArea* m_area;
    Builder m_builder;
    Metrics m_metrics;
    std::vector<Slot> m_slots;
    bool m_busy = false;
};

} // namespace corvessa
