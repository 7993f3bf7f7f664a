#pragma once
// A short question with two answers, asked without blocking the event loop: the dialog opens
// window-modal over its parent and reports the answer once. Escape and closing the window mean
// "neither": nothing happens. The safe answer (the one that loses nothing) has the focus, so
// Enter never throws work away.
#include <QDialog>
#include <functional>

class QPushButton;

namespace corvessa {

// A push button in one of the style sheet's kinds ("filled", "outlined", "text"), with the focus
// ring's radius and a pointing cursor; Enter presses it through the keyboard kit.
QPushButton* kindButton(const QString& text, const char* kind, QWidget* parent);

class QuestionDialog : public QDialog {
    Q_OBJECT
public:
    enum class Answer { First, Second, None };

    // first is drawn filled, second outlined; focusFirst chooses which one starts focused.
    QuestionDialog(const QString& title, const QString& text, const QString& first, const QString& second,
                   bool focusFirst, QWidget* parent);
    QPushButton* firstButton() const { return m_first; }
    // As tall as its wrapped texts need at its fixed width.
    QSize sizeHint() const override;
    QPushButton* secondButton() const { return m_second; }

    // Opens the question and calls answered once with the choice, after the dialog has closed
    // (never when the parent is gone).
    static QuestionDialog* ask(QWidget* parent, const QString& title, const QString& text, const QString& first,
                               const QString& second, bool focusFirst, std::function<void(Answer)> answered);

signals:
    void answered(corvessa::QuestionDialog::Answer answer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_first;
    QPushButton* m_second;
    bool m_focusFirst;
    Answer m_answer = Answer::None;
};

} // namespace corvessa
