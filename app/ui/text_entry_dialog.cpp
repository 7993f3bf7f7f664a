/*
 * Builds a fixed-width dialog with a heading, optional text, one field, a hidden problem line and
 * two buttons. Confirm or Enter hands the field's text to the caller's submit function and waits
 * for its finish callback. An empty answer accepts the dialog; any other text shows under the
 * field. Editing the field hides the problem again. ask() creates the dialog, sets it to delete on
 * close and opens it with open(), which returns at once.
 */
#include "ui/text_entry_dialog.h"

#include "app_theme.h"
#include "ui/accessibility.h"
#include "ui/dialog_focus.h"
#include "ui/question_dialog.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvessa {

TextEntryDialog::TextEntryDialog(const QString& title, const QString& text, const QString& fieldName,
                                 const QString& initial, const QString& confirm, int maxLength, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TextEntryDialog"));
    setWindowTitle(title);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#TextEntryDialog { background: white; }"));
    // The width is fixed, so sizeHint only has to find the height for it.
    setFixedWidth(460);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(28, 24, 24, 20);
    col->setSpacing(0);
    auto* heading = new TextLabel(title, TextStyles::font(19, QFont::Bold), Palette::ink, 0, this);
    heading->setObjectName(QStringLiteral("EntryTitle"));
    col->addWidget(heading);
    if (!text.isEmpty()) {
        col->addSpacing(Gap::m);
        auto* body = new TextLabel(text, TextStyles::font(14), Palette::secondaryGrey, 0, this);
        body->setObjectName(QStringLiteral("EntryText"));
        body->setLineHeight(1.45);
        col->addWidget(body);
    }
    col->addSpacing(Gap::l);
    m_field = new QLineEdit(initial, this);
    m_field->setObjectName(QStringLiteral("EntryField"));
    m_field->setAccessibleName(fieldName);
    m_field->setPlaceholderText(fieldName);
    m_field->setFont(TextStyles::body());
    // Room for what the rule allows plus what cleaning removes (spaces, hidden marks).
    m_field->setMaxLength(maxLength * 2);
    col->addWidget(m_field);
    col->addSpacing(Gap::s);
    // Starts hidden; problem() reads its text only while it is visible, so a hidden label reports
    // no problem.
    m_problem = new TextLabel({}, TextStyles::small(), Palette::red, 0, this);
    m_problem->setObjectName(QStringLiteral("EntryProblem"));
    m_problem->hide();
    col->addWidget(m_problem);
    col->addSpacing(Gap::l);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    m_cancel = kindButton(QStringLiteral("Cancelar"), "outlined", this);
    m_confirm = kindButton(confirm, "filled", this);
    row->addWidget(m_cancel);
    row->addWidget(m_confirm);
    col->addLayout(row);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &TextEntryDialog::submit);
    connect(m_field, &QLineEdit::returnPressed, this, &TextEntryDialog::submit);
    // Any edit clears a shown problem, because showProblem with empty text hides the label.
    connect(m_field, &QLineEdit::textEdited, this, [this] { showProblem({}); });
    // Tab moves from the field to Cancel to confirm, the order they appear in.
    setTabOrder(m_field, m_cancel);
    setTabOrder(m_cancel, m_confirm);
}

QString TextEntryDialog::problem() const { return m_problem->isVisible() ? m_problem->text() : QString(); }

// The height comes from the layout at the current width, so the dialog grows when the problem line
// appears; showEvent and showProblem resize to it.
QSize TextEntryDialog::sizeHint() const { return {width(), layout()->totalHeightForWidth(width())}; }

void TextEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Resized after the base show so the layout works with the real width. Focus and full
    // selection let typing replace the initial text at once.
    resize(sizeHint());
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->selectAll();
}

void TextEntryDialog::showProblem(const QString& error) {
    m_problem->setText(error);
    m_problem->setVisible(!error.isEmpty());
    resize(sizeHint());
    if (!error.isEmpty()) {
        access::announce(m_field, error);
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

void TextEntryDialog::submit() {
    // m_busy stops a second Enter or click from submitting again while an answer is pending;
    // without a submit function nothing happens.
    if (m_busy || !m_submit) return;
    m_busy = true;
    m_confirm->setEnabled(false);
    // The dialog can be closed and deleted before finish runs, so the callback checks the guarded
    // pointer before touching any member.
    QPointer<TextEntryDialog> self(this);
    m_submit(m_field->text(), [self](const QString& error) {
        if (!self) return;
        self->m_busy = false;
        self->m_confirm->setEnabled(true);
        // Success and refusal both re-enable confirm first, so a refused text can be corrected and
        // sent again.
        if (error.isEmpty()) self->accept();
        else self->showProblem(error);
    });
}

TextEntryDialog* TextEntryDialog::ask(QWidget* parent, const QString& title, const QString& text,
                                      const QString& fieldName, const QString& initial, const QString& confirm,
                                      int maxLength, Submit submit) {
    auto* dialog = new TextEntryDialog(title, text, fieldName, initial, confirm, maxLength, parent);
    // The returned pointer stays valid only until the dialog closes, since closing deletes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->m_submit = std::move(submit);
    returnFocusOnClose(dialog);
    dialog->open();
    return dialog;
}

} // namespace corvessa
