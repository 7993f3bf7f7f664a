/*
 * Shows the active learners as large buttons, with the current one first, filled and focused, plus
 * a button for a newcomer to add their name. An event filter on each name button moves focus with
 * the arrow keys. Choosing or adding a learner makes them the library's current learner before
 * chosen is emitted.
 */
#include "screens/learner_picker.h"

#include "app_theme.h"
#include "ui/accessibility.h"
#include "ui/icon_tile.h"
#include "ui/question_dialog.h"
#include "ui/scroll_page.h"
#include "ui/text_entry_dialog.h"
#include "ui/text_label.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace corvessa {

// Two passes over the list. Example: active [A(1), B(2), C(3)] with current 2 gives [B, A, C]. If
// the current id is not among them, the order stays as stored.
QList<Learner> pickerOrder(const QList<Learner>& active, std::int64_t current) {
    QList<Learner> out;
    for (const Learner& l : active)
        if (l.id == current) out << l;
    for (const Learner& l : active)
        if (l.id != current) out << l;
    return out;
}

LearnerPicker::LearnerPicker(std::shared_ptr<Library> library, QWidget* parent)
    : QWidget(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("LearnerPicker"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new ScrollPage(this, 460, {Gap::page, 56, Gap::page, 40});
    outer->addWidget(page);
    QVBoxLayout* col = page->column();
    col->setSpacing(0);
    col->addWidget(new IconTile(QStringLiteral("format_paint"), 56, 32, Palette::navy, Palette::white, this, 16, true), 0,
                   Qt::AlignHCenter);
    col->addSpacing(Gap::xl);
    auto* title = new TextLabel(QStringLiteral("¿Quién va a estudiar?"), TextStyles::title(), Palette::ink, 0, this);
    title->setObjectName(QStringLiteral("PickerTitle"));
    title->setAlignment(Qt::AlignHCenter);
    access::makeReadable(title, 1);
    col->addWidget(title);
    col->addSpacing(Gap::s);
    auto* hint = new TextLabel(QStringLiteral("Elige tu nombre: cada persona sigue con su propio progreso."),
                               TextStyles::body(), Palette::secondaryGrey, 0, this);
    hint->setAlignment(Qt::AlignHCenter);
    col->addWidget(hint);
    col->addSpacing(Gap::xl);
    m_list = new QVBoxLayout;
    m_list->setSpacing(Gap::s);
    col->addLayout(m_list);
    col->addSpacing(Gap::l);
    m_add = kindButton(QStringLiteral("Soy nuevo o nueva: añadir mi nombre"), "text", this);
    m_add->setObjectName(QStringLiteral("PickerAdd"));
    col->addWidget(m_add, 0, Qt::AlignHCenter);
    col->addStretch(1);
    connect(m_add, &QPushButton::clicked, this, &LearnerPicker::addSelf);
    fill();
}

void LearnerPicker::fill() {
    // Removes any earlier buttons first, so a refill does not duplicate names.
    for (QPushButton* b : m_buttons) b->deleteLater();
    m_buttons.clear();
    const QList<Learner> order = pickerOrder(m_library->activeLearners(), m_library->currentLearner());
    for (const Learner& l : order) {
        // Only the current learner's button is filled; the others are outlined.
        auto* b = kindButton(l.name, l.id == m_library->currentLearner() ? "filled" : "outlined", this);
        b->setObjectName(QStringLiteral("PickerName"));
        b->setFont(TextStyles::font(18, QFont::DemiBold));
        b->setMinimumHeight(58);
        b->setAccessibleName(l.name);
        // Routes the button's key presses through eventFilter for arrow movement.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, id = l.id] { choose(id); });
        m_list->addWidget(b);
        m_buttons << b;
    }
    // Tab follows the list, then the newcomer's button.
    for (int i = 1; i < m_buttons.size(); ++i) setTabOrder(m_buttons.at(i - 1), m_buttons.at(i));
    if (!m_buttons.isEmpty()) {
        setTabOrder(m_buttons.last(), m_add);
        // Focusing the picker lands on the first name. The first button is also marked selected
        // for assistive tools.
        setFocusProxy(m_buttons.first());
        access::setSelected(m_buttons.first(), true);
    }
}

void LearnerPicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, so Enter chooses the listed-first learner without a click.
    if (!m_buttons.isEmpty() && !m_buttons.first()->hasFocus()) m_buttons.first()->setFocus(Qt::OtherFocusReason);
}

// at is -1 for anything that is not a name button, and then the keys pass through.
bool LearnerPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int at = int(m_buttons.indexOf(static_cast<QPushButton*>(watched)));
        std::optional<int> to;
        // Example with three buttons: Down on the last gives 3, which is out of range, so focus
        // stays. Home gives 0 and End gives 2.
        if (key == Qt::Key_Down || key == Qt::Key_Right) to = at + 1;
        else if (key == Qt::Key_Up || key == Qt::Key_Left) to = at - 1;
        else if (key == Qt::Key_Home) to = 0;
        else if (key == Qt::Key_End) to = int(m_buttons.size()) - 1;
        // A handled arrow, Home or End is consumed even when focus cannot move.
        if (at >= 0 && to) {
            // At either end the arrow stops, as in a list; Tab goes on to the newcomer's button.
            if (*to >= 0 && *to < m_buttons.size()) m_buttons.at(*to)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The library is updated before chosen is emitted, as the header says.
void LearnerPicker::choose(std::int64_t id) {
    m_library->useLearner(id);
    emit chosen(id);
}

// On success the new learner is chosen at once; on failure the library's error text goes back to
// the dialog.
void LearnerPicker::addSelf() {
    QPointer<LearnerPicker> self(this);
    auto library = m_library;
    TextEntryDialog::ask(this, QStringLiteral("Añadir mi nombre"),
                         QStringLiteral("Tu progreso se guardará con este nombre en este equipo."),
                         QStringLiteral("Nombre"), {}, QStringLiteral("Empezar"), kLearnerNameMax,
                         [self, library](const QString& typed, std::function<void(const QString&)> finish) {
                             library->addLearner(typed).then(self, [self, finish](Result<Learner> added) {
                                 if (!added.ok()) {
                                     finish(added.error());
                                     return;
                                 }
                                 finish({});
                                 if (self) self->choose(added->id);
                             });
                         });
}

} // namespace corvessa
