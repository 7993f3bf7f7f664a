#pragma once
// The word search: chips of the words to find, the letter grid, and a status line. The grid is one
// focusable widget: the arrow keys move a cursor over the cells and Space or Enter marks the first
// and then the last letter of a word, exactly as two taps would.
#include "lesson/activity_input.h"
#include "lesson/word_games.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace corvessa {

class LessonRun;

namespace activities {
class WrapText;

// A word to find, as written in the block: hairline and ink until found, then green and struck
// through. Not interactive.
class WordChip : public QWidget {
    Q_OBJECT
public:
    WordChip(const QString& text, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    bool found() const { return m_found; }
    void setFound(bool found);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    bool m_found = false;
};

class WordGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCell = 34;

    WordGridView(const games::WordsearchGame& game, const QColor& accent, QWidget* parent = nullptr);
    int cursor() const { return m_cursor; }
    void moveCursorTo(int cell);
    // "R, fila 3, columna 5" (rows and columns from 1), plus what the cell shows.
    QString cellName(int cell) const;
    QRect cellRect(int cell) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void cellActivated(int cell);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void announce();

    const games::WordsearchGame& m_game;
    QColor m_accent;
    int m_cursor = 0;
};

} // namespace activities

class WordsearchActivity : public QWidget {
    Q_OBJECT
public:
    WordsearchActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Wordsearch& input,
                       int seedIndex, QWidget* parent = nullptr);
    const games::WordsearchGame& game() const { return m_game; }
    activities::WordGridView* grid() const { return m_grid; }
    QList<activities::WordChip*> chips() const { return m_chips; }
    QString status() const;

    // A tap, Space or Enter on cell t.
    void tap(int t);

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    QColor m_accent;
    games::WordsearchGame m_game;
    activities::WordGridView* m_grid = nullptr;
    QList<activities::WordChip*> m_chips;
    activities::WrapText* m_status = nullptr;
};

} // namespace corvessa
