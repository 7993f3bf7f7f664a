#pragma once
// Study without a verdict: question-and-answer cards to turn over, and a scenario walked by
// choices. Neither grades nor reports anything.
#include "lesson/activity_input.h"
#include "render/activity_chrome.h"

#include <QWidget>

class QVBoxLayout;

namespace corvessa {

class MdText;

namespace activities {

// The flashcard itself: a focusable button that turns over with a tap, Space or Enter; the left and
// right arrows ask for the previous and the next card.
class FlashCard : public PaintedButton {
    Q_OBJECT
public:
    FlashCard(const QColor& accent, QWidget* parent = nullptr);
    void display(const activity::Card& card, bool back);
    bool showsBack() const { return m_back; }
    QString heading() const;
    QString text() const;
    QString hint() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void step(int by);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QColor m_accent;
    bool m_back = false;
    WrapText* m_heading;
    MdText* m_text;
    WrapText* m_hint;
    LookAnimator* m_look;
};

// A full-width outlined button with a label aligned to the start (branch choices).
class OutlineButton : public PaintedButton {
    Q_OBJECT
public:
    OutlineButton(const QString& label, const QColor& accent, QWidget* parent = nullptr);
    QString label() const { return m_label; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    QColor m_accent;
};

} // namespace activities

class FlashcardsActivity : public QWidget {
    Q_OBJECT
public:
    FlashcardsActivity(const QColor& accent, const activity::Flashcards& input, QWidget* parent = nullptr);
    activities::FlashCard* card() const { return m_card; }
    activities::IconButton* backButton() const { return m_prev; }
    activities::IconButton* forwardButton() const { return m_next; }
    QString counter() const;
    int position() const { return m_position; }

    void flip();
    void move(int by);

private:
    void refresh();

    activity::Flashcards m_input;
    int m_position = 0;
    bool m_back = false;
    activities::FlashCard* m_card = nullptr;
    activities::IconButton* m_prev = nullptr;
    activities::IconButton* m_next = nullptr;
    activities::WrapText* m_counter = nullptr;
};

class BranchActivity : public QWidget {
    Q_OBJECT
public:
    BranchActivity(const QColor& accent, const activity::Branch& input, QWidget* parent = nullptr);
    QString currentId() const;
    QString nodeText() const;
    QList<activities::OutlineButton*> buttons() const { return m_buttons; }

    // Follows the choice at position, or goes back to the first node from an end.
    void choose(int choice);

private:
    const activity::BranchNode& node() const;
    void refresh();

    QColor m_accent;
    activity::Branch m_input;
    QString m_current;
    MdText* m_text = nullptr;
    QWidget* m_buttonsBox = nullptr;
    QVBoxLayout* m_buttonsColumn = nullptr;
    QList<activities::OutlineButton*> m_buttons;
};

} // namespace corvessa
