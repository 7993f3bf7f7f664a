#pragma once
// A short question answered by typing one line (a name): window-modal, never blocking the event
// loop. The typed text goes to a submit function that answers later; a refusal is shown under
// the field and the dialog stays open, so nothing typed is lost.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace corvessa {

class TextLabel;

class TextEntryDialog : public QDialog {
    Q_OBJECT
public:
    // finish(error): empty error closes the dialog, any other text is shown and keeps it open.
    using Submit = std::function<void(const QString& typed, std::function<void(const QString& error)> finish)>;

    TextEntryDialog(const QString& title, const QString& text, const QString& fieldName, const QString& initial,
                    const QString& confirm, int maxLength, QWidget* parent);
    QLineEdit* field() const { return m_field; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString problem() const;
    QSize sizeHint() const override;

    // Opens the dialog over parent; submit runs on "confirm" and on Enter in the field.
    static TextEntryDialog* ask(QWidget* parent, const QString& title, const QString& text, const QString& fieldName,
                                const QString& initial, const QString& confirm, int maxLength, Submit submit);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();
    void showProblem(const QString& error);

    Submit m_submit;
    QLineEdit* m_field;
    TextLabel* m_problem;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    bool m_busy = false;
};

} // namespace corvessa
