#pragma once
// Arranging items: into categories, into pairs, and into an order; plus the fixed ordered list
// shown when a sequence gives no correct order.
#include "lesson/activity_input.h"
#include "render/activity_chrome.h"

#include <QComboBox>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace corvessa {

class LessonRun;

namespace activities {

// The drop-down of a match row: white, radius 9, a 1.4-pixel border in the colour of its verdict,
// the chosen text cut with an ellipsis, or the hint "Elige…".
class MatchCombo : public QComboBox {
    Q_OBJECT
public:
    explicit MatchCombo(const QStringList& texts, QWidget* parent = nullptr);
    void setBorder(const QColor& colour);
    QColor border() const { return m_border; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override; // the page scrolls; the choice stays

private:
    QColor m_border;
};

// A left text over four ninths of the width, 10 pixels, and a drop-down over five ninths.
class MatchRow : public QWidget {
    Q_OBJECT
public:
    MatchRow(const QString& left, MatchCombo* combo, QWidget* parent = nullptr);
    MatchCombo* combo() const { return m_combo; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int leftWidth(int width) const { return std::max(0, (width - 10) * 4 / 9); }
    WrapText* m_left;
    MatchCombo* m_combo;
};

} // namespace activities

class SortActivity : public QWidget {
    Q_OBJECT
public:
    SortActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Sort& input,
                 QWidget* parent = nullptr);
    // The chips of item i, in the order of the categories.
    QList<activities::CategoryChip*> chips(int item) const { return m_chips.value(item); }
    activities::CheckButton* checkButton() const { return m_check; }
    const QMap<int, QString>& assignment() const { return m_assignment; }
    std::optional<bool> verdict() const { return m_verdict; }

    void assign(int item, const QString& category);
    void check();

private:
    void refresh(bool animate = true);

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::Sort m_input;
    QMap<int, QString> m_assignment;
    QList<QList<activities::CategoryChip*>> m_chips;
    activities::CheckButton* m_check = nullptr;
    std::optional<bool> m_verdict;
    QVBoxLayout* m_column;
};

class MatchActivity : public QWidget {
    Q_OBJECT
public:
    MatchActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Match& input,
                  QWidget* parent = nullptr);
    // The right texts in the order every drop-down offers them.
    const QStringList& rights() const { return m_rights; }
    QList<activities::MatchCombo*> combos() const { return m_combos; }
    activities::CheckButton* checkButton() const { return m_check; }
    const QMap<int, QString>& choices() const { return m_choices; }
    std::optional<bool> verdict() const { return m_verdict; }

    // Records text as the choice of pair; an empty text clears it.
    void choose(int pair, const QString& text);
    void check();

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::Match m_input;
    QStringList m_rights;
    QMap<int, QString> m_choices;
    QList<activities::MatchCombo*> m_combos;
    activities::CheckButton* m_check = nullptr;
    std::optional<bool> m_verdict;
    QVBoxLayout* m_column;
};

class SequenceActivity : public QWidget {
    Q_OBJECT
public:
    SequenceActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Sequence& input,
                     QWidget* parent = nullptr);
    const QList<activity::SequenceItem>& order() const { return m_order; }
    activities::IconButton* upButton(int position) const { return m_up.value(position); }
    activities::IconButton* downButton(int position) const { return m_down.value(position); }
    activities::CheckButton* checkButton() const { return m_check; }
    std::optional<bool> verdict() const { return m_verdict; }

    // Moves the item at position one place up (step −1) or down (step +1).
    void move(int position, int step);
    void check();

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    activity::Sequence m_input;
    QList<activity::SequenceItem> m_order;
    QList<activities::WrapText*> m_texts;
    QList<QWidget*> m_rows;
    QList<activities::IconButton*> m_up;
    QList<activities::IconButton*> m_down;
    activities::CheckButton* m_check = nullptr;
    std::optional<bool> m_verdict;
    QVBoxLayout* m_column;
};

// The given order to read; nothing to answer and nothing reported.
class SequenceReading : public QWidget {
    Q_OBJECT
public:
    SequenceReading(const QColor& accent, const activity::SequenceReading& input, QWidget* parent = nullptr);
};

} // namespace corvessa
