#pragma once
// The memory game: cards dealt face down; two turned up stay 620 milliseconds, then match (by pair
// number) or turn back. Every card is a focusable button that turns with a tap, Space or Enter.
#include "lesson/activity_input.h"
#include "lesson/word_games.h"
#include "render/activity_chrome.h"

#include <QPointer>
#include <QWidget>

namespace corvessa {

class LessonRun;

namespace activities {

class MemoryCardButton : public PaintedButton {
    Q_OBJECT
public:
    MemoryCardButton(int position, const QColor& accent, QWidget* parent = nullptr);
    void setState(const QString& label, bool faceUp, bool matched);
    bool faceUp() const { return m_faceUp; }
    bool matched() const { return m_matched; }
    QSize sizeHint() const override { return {88, 62}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_position;
    QColor m_accent;
    QString m_label;
    bool m_faceUp = false;
    bool m_matched = false;
    LookAnimator* m_look;
};

} // namespace activities

class MemoryActivity : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBusyMs = 620;

    MemoryActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Memory& input,
                   QWidget* parent = nullptr);
    const games::MemoryGame& game() const { return m_game; }
    QList<activities::MemoryCardButton*> cards() const { return m_cards; }
    bool finishedShown() const;

    void tap(int card);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    games::MemoryGame m_game;
    QWidget* m_cardBox = nullptr;
    QList<activities::MemoryCardButton*> m_cards;
    activities::WrapText* m_done = nullptr;
};

} // namespace corvessa
