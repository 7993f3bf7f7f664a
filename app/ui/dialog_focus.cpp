/*
 * Notes which widget had focus before a dialog is shown. One event-loop turn after the dialog
 * finishes, it refocuses that widget and reactivates its window. This is skipped when the widget
 * is gone, hidden or disabled, or when another widget in that active window already holds focus.
 */
#include "ui/dialog_focus.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace corvessa {

void returnFocusOnClose(QDialog* dialog) {
    if (!dialog) return;
    QPointer<QWidget> opener = QApplication::focusWidget();
    // Focus already inside the dialog does not count; the parent window's own focus widget is used
    // instead.
    if (opener && opener->window() == dialog) opener = nullptr;
    if (!opener && dialog->parentWidget()) opener = dialog->parentWidget()->window()->focusWidget();
    QObject::connect(dialog, &QDialog::finished, qApp, [opener] {
        // After whatever the answer leads to has run, which may move the focus on purpose.
        QTimer::singleShot(0, qApp, [opener] {
            if (!opener || !opener->isVisible() || !opener->isEnabled()) return;
            QWidget* window = opener->window();
            QWidget* now = QApplication::focusWidget();
            if (now && now != opener && now->window() == window && QApplication::activeWindow() == window) return;
            window->activateWindow();
            opener->setFocus(Qt::OtherFocusReason);
        });
    });
}

} // namespace corvessa
