/*
 * Builds the placeholder that stands where a block failed: a white rounded panel with an info icon
 * and a wrapped grey message, which is also its accessible name. replaceWithBlockError marks the
 * failed widget and stops its painting. On a later turn of the event loop it swaps the placeholder
 * into the widget's place and disposes of the widget.
 */
#include "render/block_error.h"

#include "app_theme.h"
#include "ui/icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTimer>

namespace corvessa {

LessonBlockError::LessonBlockError(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LessonBlockError"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#LessonBlockError { background: white; border: 1px solid %1; border-radius: 12px; }")
                      .arg(hex(Palette::hairline)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Gap::l, Gap::m, Gap::l, Gap::m);
    row->setSpacing(Gap::m);
    row->addWidget(new IconView(QStringLiteral("info"), 22, Palette::faintGrey, false, this));
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setFont(TextStyles::body());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(hex(Palette::secondaryGrey)));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    setAccessibleName(QString::fromUtf8(text));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void replaceWithBlockError(QWidget* w) {
    // The property keeps a second call for the same widget from scheduling another swap, and a
    // placeholder itself is never replaced.
    if (!w || qobject_cast<LessonBlockError*>(w) || w->property("corvessaFailed").toBool()) return;
    w->setProperty("corvessaFailed", true);
    w->setUpdatesEnabled(false);
    // The guard makes the deferred swap do nothing if the widget was deleted before the timer
    // fired.
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, [guard] {
        QWidget* w = guard.data();
        if (!w) return;
        QWidget* parent = w->parentWidget();
        if (!parent) {
            w->hide();
            return;
        }
        auto* placeholder = new LessonBlockError(parent);
        QLayout* layout = parent->layout();
        if (layout && layout->indexOf(w) >= 0) {
            // replaceWidget hands back the layout item that held the widget. That item is deleted
            // here, and the widget itself is deleted later by deleteLater.
            delete layout->replaceWidget(w, placeholder);
        } else {
            placeholder->setGeometry(w->geometry());
        }
        placeholder->show();
        w->hide();
        w->deleteLater();
    });
}

} // namespace corvessa
