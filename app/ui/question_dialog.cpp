/*
 * Builds a fixed-width two-button question, opened through ask. Each button records its Answer and
 * accepts; the finished signal then emits answered with the stored Answer, so Escape or closing
 * the window reports Answer::None. ask wraps the caller's callback so it runs at most once and
 * only while the parent exists, and the dialog deletes itself on close.
 */
#include "ui/question_dialog.h"
#include "ui/dialog_focus.h"

#include "app_theme.h"
#include "ui/text_label.h"

#include <QHBoxLayout>
#include <memory>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace corvessa {

QPushButton* kindButton(const QString& text, const char* kind, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // The "kind" property is set after construction, so the unpolish/polish pair below is needed
    // for style sheet selectors on it to apply.
    b->setProperty("kind", kind);
    b->setProperty("focusRadius", Radii::button);
    b->setCursor(Qt::PointingHandCursor);
    // Keeps QDialog from making this button the default when it gets the focus, which leaves Enter
    // to the keyboard kit.
    b->setAutoDefault(false);
    b->style()->unpolish(b);
    b->style()->polish(b);
    return b;
}

QuestionDialog::QuestionDialog(const QString& title, const QString& text, const QString& first, const QString& second,
                               bool focusFirst, QWidget* parent)
    : QDialog(parent), m_focusFirst(focusFirst) {
    setObjectName(QStringLiteral("QuestionDialog"));
    setWindowTitle(title);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#QuestionDialog { background: white; }"));
    setFixedWidth(460);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(28, 24, 24, 20);
    col->setSpacing(0);
    auto* heading = new TextLabel(title, TextStyles::font(19, QFont::Bold), Palette::ink, 0, this);
    heading->setObjectName(QStringLiteral("QuestionTitle"));
    col->addWidget(heading);
    col->addSpacing(Gap::m);
    auto* body = new TextLabel(text, TextStyles::font(14), Palette::secondaryGrey, 0, this);
    body->setObjectName(QStringLiteral("QuestionText"));
    body->setLineHeight(1.45);
    col->addWidget(body);
    col->addSpacing(22);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    m_second = kindButton(second, "outlined", this);
    m_first = kindButton(first, "filled", this);
    // Adding second before first, after the stretch, puts both buttons at the right with first
    // last; the tab order below follows this.
    row->addWidget(m_second);
    row->addWidget(m_first);
    col->addLayout(row);
    // The answer is reported once the dialog is gone, so what it leads to (a screen closing, the
    // focus moving) happens in the window the person returns to.
    connect(m_first, &QPushButton::clicked, this, [this] {
        m_answer = Answer::First;
        accept();
    });
    connect(m_second, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Second;
        accept();
    });
    connect(this, &QDialog::finished, this, [this] { emit answered(m_answer); });
    (focusFirst ? m_first : m_second)->setFocus(Qt::OtherFocusReason);
    setTabOrder(m_second, m_first);
}

QSize QuestionDialog::sizeHint() const { return {width(), layout()->totalHeightForWidth(width())}; }

void QuestionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is sized on show, once its width is fixed and the wrapped texts can be measured.
    // The focus is set again here because showing the dialog can move it.
    resize(sizeHint());
    (m_focusFirst ? m_first : m_second)->setFocus(Qt::OtherFocusReason);
}

QuestionDialog* QuestionDialog::ask(QWidget* parent, const QString& title, const QString& text, const QString& first,
                                    const QString& second, bool focusFirst, std::function<void(Answer)> answered) {
    auto* dialog = new QuestionDialog(title, text, first, second, focusFirst, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The shared flag makes sure answered is passed on at most once, even if finished fires again.
    auto done = std::make_shared<bool>(false);
    QPointer<QWidget> owner(parent);
    auto report = [owner, done, answered = std::move(answered)](Answer a) {
        if (*done || !owner) return;
        *done = true;
        if (answered) answered(a);
    };
    connect(dialog, &QuestionDialog::answered, dialog, report);
    returnFocusOnClose(dialog);
    // open() shows the dialog window-modal and returns at once; the answer arrives later through
    // report.
    dialog->open();
    return dialog;
}

} // namespace corvessa
