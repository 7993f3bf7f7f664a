#pragma once
// The hangman: one slot per letter, the attempts left, and a 27-key keyboard (Ñ included). Letters
// typed on the keyboard count exactly like taps on their keys.
#include "lesson/activity_input.h"
#include "lesson/word_games.h"
#include "render/activity_chrome.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace corvessa {

class LessonRun;

namespace activities {

class HangmanKey : public PaintedButton {
    Q_OBJECT
public:
    HangmanKey(const QString& letter, QWidget* parent = nullptr);
    QString letter() const { return m_letter; }
    // guessed: already tried; inWord: it is in the word (only meaningful once guessed).
    void setState(bool guessed, bool inWord, bool open);
    QSize sizeHint() const override { return {34, 34}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_letter;
    bool m_guessed = false;
    bool m_inWord = false;
};

class HangmanSlot : public QWidget {
    Q_OBJECT
public:
    HangmanSlot(const QColor& accent, QWidget* parent = nullptr);
    void setLetter(const QString& letter);
    QString letter() const { return m_letter; }
    QSize sizeHint() const override { return {30, 38}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_accent;
    QString m_letter;
};

} // namespace activities

class HangmanActivity : public QWidget {
    Q_OBJECT
public:
    HangmanActivity(int blockIndex, LessonRun* run, const QColor& accent, const activity::Hangman& input,
                    QWidget* parent = nullptr);
    const games::HangmanGame& game() const { return m_game; }
    QList<activities::HangmanKey*> keys() const { return m_keys; }
    QList<activities::HangmanSlot*> letterSlots() const { return m_slots; }
    QString attemptsLine() const;
    activities::FeedbackLite* feedback() const { return m_feedback; }

    void guess(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refresh();

    int m_blockIndex;
    QPointer<LessonRun> m_run;
    activity::Hangman m_input;
    games::HangmanGame m_game;
    QList<activities::HangmanSlot*> m_slots;
    QList<activities::HangmanKey*> m_keys;
    activities::WrapText* m_attempts = nullptr;
    activities::FeedbackLite* m_feedback = nullptr;
    QVBoxLayout* m_column;
};

} // namespace corvessa
