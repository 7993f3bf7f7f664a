/*
 * Puts the current learner in the header bar as a button whose label follows the library's current
 * learner, and whose popup menu is rebuilt from the known learners each time it opens. Each menu
 * entry calls one of the button's public actions, which run dialogs and asynchronous library
 * tasks. Callbacks hold a QPointer to the button and return early once it is gone. After a
 * successful change the label is refreshed and either switched or changed is emitted. The free
 * function askNewPin stores a manager PIN. The team report's PIN gate is shared by every button
 * for the whole run.
 */
#include "screens/learner_menu.h"

#include "app_theme.h"
#include "data/manager_pin.h"
#include "screens/team_report_screen.h"
#include "ui/accessibility.h"
#include "ui/nav_stack.h"
#include "ui/icon.h"
#include "ui/notices.h"
#include "ui/question_dialog.h"
#include "ui/text_entry_dialog.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace corvessa {

namespace {

// Every label, tooltip and notice goes through this, so an unnamed person reads the same
// everywhere.
QString shownName(const Learner& l) { return l.named() ? l.name : QStringLiteral("Sin nombre"); }

// Wrong tries are counted for the whole run, whichever menu asked.
PinGate& pinGate() {
    // A function-local static is built on first use and lives until exit, so reopening the PIN
    // dialog or creating a new button does not reset it.
    static PinGate gate;
    return gate;
}

// Exactly 1 takes the singular; any other count, 0 included, takes the plural, e.g. 3 gives "3
// lecciones completadas".
QString lessonsLost(std::int64_t n) {
    return n == 1 ? QStringLiteral("1 lección completada") : QStringLiteral("%1 lecciones completadas").arg(n);
}

} // namespace

LearnerButton::LearnerButton(std::shared_ptr<Library> library, QWidget* parent)
    : QToolButton(parent), m_library(std::move(library)) {
    setObjectName(QStringLiteral("LearnerButton"));
    setIcon(icons::icon(QStringLiteral("account_circle"), Palette::ink));
    setIconSize(QSize(22, 22));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(40);
    // A click opens the menu at once; the button has no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    // The menu indicator is hidden so only icon and name show; a 20px radius on a 40px fixed
    // height makes a pill.
    setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent;"
                                 " padding: 0 12px 0 9px; color: %1; font-weight: 500; }"
                                 "QToolButton:hover { background: rgba(29,36,41,0.07); }"
                                 "QToolButton::menu-indicator { image: none; width: 0; }")
                      .arg(hex(Palette::ink)));
    // Kept equal to the stylesheet's 20px border radius.
    setProperty("focusRadius", 20);
    setFont(TextStyles::font(14, QFont::Medium));
    // Parented to the button, so it is destroyed with it.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("LearnerMenu"));
    m_menu->setFont(TextStyles::font(14));
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu { background: white; border: 1px solid %1; border-radius: 10px; padding: 6px 0; }"
        "QMenu::item { padding: 8px 28px 8px 30px; color: %2; }"
        "QMenu::item:selected { background: rgba(27,36,56,0.08); }"
        "QMenu::item:disabled { color: %3; }"
        "QMenu::separator { height: 1px; background: %1; margin: 6px 12px; }"
        "QMenu::indicator { width: 16px; height: 16px; left: 8px; }")
                              .arg(hex(Palette::hairline), hex(Palette::ink), hex(Palette::secondaryGrey)));
    setMenu(m_menu);
    // Built when it opens, from the names as they are then.
    connect(m_menu, &QMenu::aboutToShow, this, &LearnerButton::rebuildMenu);
    // Sets the label before the first paint; later changes call refresh again.
    refresh();
}

// Examples: one unnamed learner gives false, so only the icon shows; one named learner gives true;
// two learners give true even if both are unnamed; none gives false.
bool LearnerButton::showsName() const {
    const QList<Learner> active = m_library->activeLearners();
    return active.size() >= 2 || (active.size() == 1 && active.first().named());
}

void LearnerButton::refresh() {
    const auto current = m_library->learner(m_library->currentLearner());
    // A current id the library cannot resolve also falls back to the icon-only form.
    const bool named = showsName() && current;
    setToolButtonStyle(named ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    // A long name is cut with an ellipsis; the tooltip and the reader say it whole.
    setText(named ? fontMetrics().elidedText(shownName(*current), Qt::ElideRight, 170) : QString());
    // setFixedWidth sets both bounds. The named case then lowers the minimum to 0 and caps the
    // maximum at 220, so the width follows the text. The 170px elision leaves room for icon and
    // padding. Icon-only is a 40×40 circle.
    setFixedWidth(named ? QWIDGETSIZE_MAX : 40);
    if (named) {
        setMinimumWidth(0);
        setMaximumWidth(220);
    }
    const QString who = named ? QStringLiteral("Estudia %1. Cambiar de persona o añadir otra").arg(shownName(*current))
                              : QStringLiteral("Personas que estudian en este equipo");
    setToolTip(who);
    setAccessibleName(named ? QStringLiteral("Estudia %1").arg(shownName(*current)) : QStringLiteral("Personas que estudian"));
    setAccessibleDescription(QStringLiteral("Abre el menú para cambiar de persona, añadir otra o cambiar el nombre"));
}

void LearnerButton::rebuildMenu() {
    // Drops the entries built on the previous opening, so the menu reflects the library as it is
    // now.
    m_menu->clear();
    const QList<Learner> all = m_library->knownLearners();
    QList<Learner> active, archived;
    // Splits the known learners by the archived flag, keeping the stored order in both lists.
    for (const Learner& l : all) (l.archived ? archived : active) << l;
    const std::int64_t current = m_library->currentLearner();
    // Every lambda below checks this before use, so an action firing after the button is gone does
    // nothing.
    QPointer<LearnerButton> self(this);

    // A single unnamed person gets no name list, only add and rename.
    if (showsName()) {
        auto* group = new QActionGroup(m_menu);
        // Exclusive, so only the current learner is checked. Picking the checked one reaches
        // switchTo, which returns early for the current id.
        group->setExclusive(true);
        for (const Learner& l : active) {
            QAction* a = m_menu->addAction(shownName(l));
            a->setCheckable(true);
            a->setChecked(l.id == current);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [self, id = l.id] { if (self) self->switchTo(id); });
        }
        m_menu->addSeparator();
    }
    connect(m_menu->addAction(QStringLiteral("Añadir persona…")), &QAction::triggered, this,
            [self] { if (self) self->addLearner(); });
    // The rename entry names the current learner only when they have a name.
    const auto me = m_library->learner(current);
    connect(m_menu->addAction(me && me->named() ? QStringLiteral("Cambiar el nombre de %1…").arg(me->name)
                                                : QStringLiteral("Poner mi nombre…")),
            &QAction::triggered, this, [self] { if (self) self->renameCurrent(); });
    // Offered only with two or more active people, so the menu never archives the last active one.
    if (active.size() >= 2) {
        QMenu* sub = m_menu->addMenu(QStringLiteral("Archivar a una persona"));
        sub->setStyleSheet(m_menu->styleSheet());
        for (const Learner& l : active)
            connect(sub->addAction(shownName(l) + QStringLiteral("…")), &QAction::triggered, this,
                    [self, id = l.id] { if (self) self->archive(id); });
    }
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Informe del equipo…")), &QAction::triggered, this,
            [self] { if (self) self->openTeamReport(); });
    // The title carries the count, e.g. "Personas archivadas (2)". Each archived person gets a
    // submenu with restore and delete.
    if (!archived.isEmpty()) {
        QMenu* sub = m_menu->addMenu(QStringLiteral("Personas archivadas (%1)").arg(archived.size()));
        sub->setStyleSheet(m_menu->styleSheet());
        for (const Learner& l : archived) {
            QMenu* person = sub->addMenu(shownName(l));
            person->setStyleSheet(m_menu->styleSheet());
            connect(person->addAction(QStringLiteral("Recuperar")), &QAction::triggered, this,
                    [self, id = l.id] { if (self) self->restore(id); });
            connect(person->addAction(QStringLiteral("Borrar para siempre…")), &QAction::triggered, this,
                    [self, id = l.id] { if (self) self->deleteForGood(id); });
        }
    }
}

// Shows the text as a notice and also announces it for screen readers. It says nothing if the
// current learner cannot be resolved.
void LearnerButton::announceSwitch() {
    const auto now = m_library->learner(m_library->currentLearner());
    if (!now) return;
    const QString text = QStringLiteral("Ahora estudia %1").arg(shownName(*now));
    Notices::show(this, text);
    access::announce(this, text);
}

// Ignores the current id and any unknown or archived id. The library is updated and the label
// refreshed before switched is emitted, so listeners that read again see the new learner.
void LearnerButton::switchTo(std::int64_t id) {
    if (id == m_library->currentLearner()) return;
    const auto target = m_library->learner(id);
    if (!target || target->archived) return;
    m_library->useLearner(id);
    refresh();
    emit switched();
    announceSwitch();
}

// Shared by the add, rename and first-name flows. store runs on the typed name. finish gets the
// error text on failure or an empty string on success. Only after success is the label refreshed
// and done called with the stored learner.
void LearnerButton::askName(const QString& title, const QString& text, const QString& initial, const QString& confirm,
                            std::function<DbTask<Learner>(const QString&)> store, std::function<void(const Learner&)> done) {
    QPointer<LearnerButton> self(this);
    TextEntryDialog::ask(window(), title, text, QStringLiteral("Nombre"), initial, confirm, kLearnerNameMax,
                         [self, store, done](const QString& typed, std::function<void(const QString&)> finish) {
                             if (!self) return;
                             store(typed).then(self, [self, finish, done](Result<Learner> r) {
                                 if (!r.ok()) {
                                     finish(r.error());
                                     return;
                                 }
                                 finish({});
                                 self->refresh();
                                 done(r.value());
                             });
                         });
}

// If the current learner is still unnamed, their name is asked first and the new person only
// afterwards.
void LearnerButton::addLearner() {
    const auto me = m_library->learner(m_library->currentLearner());
    QPointer<LearnerButton> self(this);
    auto library = m_library;
    // Captures copies of the pointer and the library instead of this, so it can run from a later
    // dialog callback.
    auto addOther = [self, library] {
        if (!self) return;
        self->askName(QStringLiteral("Añadir persona"),
                      QStringLiteral("Cada persona tiene su propio progreso. Al añadirla, pasa a ser quien estudia."),
                      {}, QStringLiteral("Añadir"), [library](const QString& typed) { return library->addLearner(typed); },
                      [self](const Learner& added) {
                          if (!self) return;
                          // changed goes out before the switch, so list readers already know the
                          // new person when switched follows.
                          emit self->changed();
                          self->switchTo(added.id);
                      });
    };
    if (me && !me->named()) {
        // The progress made so far belongs to whoever used the program until now: it needs a
        // name before a second person appears beside it.
        askName(QStringLiteral("Primero, tu nombre"),
                QStringLiteral("Antes de añadir a otra persona, pon nombre a quien ha estudiado hasta ahora en este "
                               "equipo: su progreso queda con ese nombre."),
                {}, QStringLiteral("Seguir"),
                [library, id = me->id](const QString& typed) { return library->renameLearner(id, typed); },
                [self, addOther](const Learner&) {
                    if (!self) return;
                    emit self->changed();
                    addOther();
                });
        return;
    }
    addOther();
}

// The dialog starts from the current name, which is empty for an unnamed learner; the title
// changes to match.
void LearnerButton::renameCurrent() {
    const auto me = m_library->learner(m_library->currentLearner());
    if (!me) return;
    QPointer<LearnerButton> self(this);
    auto library = m_library;
    askName(me->named() ? QStringLiteral("Cambiar el nombre") : QStringLiteral("Poner mi nombre"), {}, me->name,
            QStringLiteral("Guardar"), [library, id = me->id](const QString& typed) { return library->renameLearner(id, typed); },
            [self](const Learner&) {
                if (self) emit self->changed();
            });
}

// Asks for confirmation first; only the first answer archives. A failed write shows the error and
// changes nothing here.
void LearnerButton::archive(std::int64_t id) {
    const auto who = m_library->learner(id);
    if (!who) return;
    QPointer<LearnerButton> self(this);
    auto library = m_library;
    QuestionDialog::ask(
        window(), QStringLiteral("¿Archivar a %1?").arg(shownName(*who)),
        QStringLiteral("%1 deja de aparecer en la lista de personas. Su progreso no se borra: puedes recuperarlo "
                       "desde «Personas archivadas».").arg(shownName(*who)),
        QStringLiteral("Archivar"), QStringLiteral("Cancelar"), false, [self, library, id](QuestionDialog::Answer a) {
            if (!self || a != QuestionDialog::Answer::First) return;
            library->archiveLearner(id, true).then(self, [self, library, id](Result<bool> r) {
                if (!r.ok()) {
                    Notices::show(self, r.error());
                    return;
                }
                // activeLearners is read after the archive, so it no longer contains the archived
                // person.
                if (library->currentLearner() == id) {
                    // Whoever was studying is archived: the next one in the list takes over.
                    const QList<Learner> active = library->activeLearners();
                    if (!active.isEmpty()) {
                        // switchTo refreshes and emits switched itself; returning here skips
                        // changed and the archive notice. With nobody active left, the code falls
                        // through to the plain refresh.
                        self->switchTo(active.first().id);
                        return;
                    }
                }
                self->refresh();
                emit self->changed();
                Notices::show(self, QStringLiteral("Persona archivada. Su progreso se conserva."));
            });
        });
}

// No confirmation is asked, since restoring loses nothing. The notice appears only if the learner
// can be resolved after the write.
void LearnerButton::restore(std::int64_t id) {
    QPointer<LearnerButton> self(this);
    m_library->archiveLearner(id, false).then(this, [self, id](Result<bool> r) {
        if (!self) return;
        if (!r.ok()) {
            Notices::show(self, r.error());
            return;
        }
        self->refresh();
        emit self->changed();
        if (const auto back = self->m_library->learner(id))
            Notices::show(self, QStringLiteral("%1 vuelve a la lista, con su progreso.").arg(shownName(*back)));
    });
}

// The learner is looked up in a fresh list; if the read fails or the id is absent, nothing is
// asked.
void LearnerButton::deleteForGood(std::int64_t id) {
    QPointer<LearnerButton> self(this);
    auto library = m_library;
    // The count comes from the database, so the question says exactly what would be lost.
    library->learners(true).then(this, [self, library, id](Result<QList<Learner>> all) {
        if (!self || !all.ok()) return;
        std::optional<Learner> who;
        for (const Learner& l : all.value())
            if (l.id == id) who = l;
        if (!who) return;
        const QString name = shownName(*who);
        const QString lost = lessonsLost(who->completed);
        // Two confirmations are needed. Name and count are captured from the first read, so both
        // questions and the final notice quote the same figures.
        QuestionDialog::ask(
            self->window(), QStringLiteral("¿Borrar a %1 para siempre?").arg(name),
            QStringLiteral("Se borrará su progreso: %1. Si solo quieres ocultarla, déjala archivada.").arg(lost),
            QStringLiteral("Borrar…"), QStringLiteral("Cancelar"), false,
            [self, library, id, name, lost](QuestionDialog::Answer first) {
                if (!self || first != QuestionDialog::Answer::First) return;
                QuestionDialog::ask(
                    self->window(), QStringLiteral("Esto no se puede deshacer"),
                    QStringLiteral("Se perderán %1 de %2. ¿Borrar definitivamente?").arg(lost, name),
                    QStringLiteral("Borrar para siempre"), QStringLiteral("No borrar"), false,
                    [self, library, id, name](QuestionDialog::Answer second) {
                        if (!self || second != QuestionDialog::Answer::First) return;
                        // On success the menu state is refreshed and changed is emitted; the
                        // notice uses the name captured before deletion.
                        library->deleteLearnerForGood(id).then(self, [self, name](Result<std::int64_t> r) {
                            if (!self) return;
                            if (!r.ok()) {
                                Notices::show(self, r.error());
                                return;
                            }
                            self->refresh();
                            emit self->changed();
                            Notices::show(self, QStringLiteral("%1 se ha borrado con su progreso.").arg(name));
                        });
                    });
            });
    });
}

// Two chained entry dialogs: the first validates the PIN, the second must match it exactly, and
// only then is it stored.
void askNewPin(QWidget* parent, std::shared_ptr<Library> library, std::function<void()> done) {
    QPointer<QWidget> owner(parent);
    auto* first = TextEntryDialog::ask(
        parent, QStringLiteral("Nuevo PIN"), QStringLiteral("De 4 a 8 cifras. Solo se guarda cifrado: si lo olvidas, no se puede leer."),
        QStringLiteral("PIN"), {}, QStringLiteral("Seguir"), kPinMaxDigits,
        [owner, library, done](const QString& typed, std::function<void(const QString&)> finish) {
            // pinProblem returns an empty string for an acceptable PIN; any other text is shown as
            // the error.
            if (const QString problem = pinProblem(typed); !problem.isEmpty()) {
                finish(problem);
                return;
            }
            // The first dialog is finished before the second opens.
            finish({});
            if (!owner) return;
            auto* again = TextEntryDialog::ask(
                owner, QStringLiteral("Repite el PIN"), {}, QStringLiteral("PIN otra vez"), {}, QStringLiteral("Guardar"), kPinMaxDigits,
                [owner, library, done, typed](const QString& repeated, std::function<void(const QString&)> finish2) {
                    // A mismatch keeps the first PIN and reports the error in the second dialog.
                    if (repeated != typed) {
                        finish2(QStringLiteral("No coincide con el primero. Escríbelo otra vez."));
                        return;
                    }
                    // done runs only when the store succeeded and the owner widget still exists.
                    library->setManagerPin(typed).then(owner, [owner, finish2, done](Result<bool> r) {
                        finish2(r.ok() ? QString() : r.error());
                        if (!r.ok() || !owner) return;
                        Notices::show(owner, QStringLiteral("PIN guardado."));
                        if (done) done();
                    });
                });
            // Each field is masked and hinted to digits after its dialog is created, since ask
            // returns the dialog.
            again->field()->setEchoMode(QLineEdit::Password);
            again->field()->setInputMethodHints(Qt::ImhDigitsOnly);
        });
    first->field()->setEchoMode(QLineEdit::Password);
    first->field()->setInputMethodHints(Qt::ImhDigitsOnly);
}

// Opens the report directly, after offering a PIN on first use, or after a correct PIN, depending
// on the stored settings.
void LearnerButton::openTeamReport() {
    QPointer<LearnerButton> self(this);
    auto library = m_library;
    // push is shared by all three paths.
    auto push = [self, library] {
        if (!self) return;
        // Only from the screen that shows this button (a dialog's answer may come after a switch).
        if (NavStack* stack = NavStack::of(self); stack && stack->top() && stack->top()->isAncestorOf(self))
            stack->push(new TeamReportScreen(library));
    };
    // A failed settings read shows the error and opens nothing.
    library->managerSettings().then(this, [self, library, push](Result<Library::ManagerSettings> s) {
        if (!self) return;
        if (!s.ok()) {
            Notices::show(self, s.error());
            return;
        }
        const QString stored = s->pinHash;
        // An empty hash means no PIN; once the offer has been made, the report opens directly.
        if (stored.isEmpty()) {
            if (s->pinOffered) {
                push();
                return;
            }
            // The first opening: the report shows everyone's progress, so offer a PIN once.
            library->markPinOffered().then(self, [](Result<bool>) {});
            // markPinOffered is sent before this question, so dismissing it still counts as
            // offered. None does nothing, the second answer opens the report, and the first sets a
            // PIN and then opens it.
            QuestionDialog::ask(self->window(), QStringLiteral("¿Proteger el informe con un PIN?"),
                                QStringLiteral("El informe muestra el avance de todas las personas. Puedes protegerlo con un PIN "
                                               "de 4 a 8 cifras; se puede poner o cambiar después en «Ajustes del informe»."),
                                QStringLiteral("Poner un PIN"), QStringLiteral("Ahora no"), true,
                                [self, library, push](QuestionDialog::Answer a) {
                                    if (!self || a == QuestionDialog::Answer::None) return;
                                    if (a == QuestionDialog::Answer::Second) push();
                                    else askNewPin(self->window(), library, push);
                                });
            return;
        }
        auto* ask = TextEntryDialog::ask(
            self->window(), QStringLiteral("PIN del informe"), QStringLiteral("El informe del equipo está protegido."),
            QStringLiteral("PIN"), {}, QStringLiteral("Abrir"), kPinMaxDigits,
            [stored, push](const QString& typed, std::function<void(const QString&)> finish) {
                // Every try goes through the shared gate, which compares the typed PIN with the
                // stored hash and decides whether a wait applies.
                switch (pinGate().attempt(typed, stored)) {
                case PinGate::Outcome::Accepted:
                    finish({});
                    push();
                    return;
                case PinGate::Outcome::Refused:
                    // Seconds are rounded up: waitLeftMs 1500 gives (1500+999)/1000 = 2, and 1
                    // gives 1, so a wait never reads as 0 seconds.
                    finish(pinGate().waitLeftMs() > 0
                               ? QStringLiteral("PIN incorrecto. Demasiados intentos: espera %1 segundos.")
                                     .arg((pinGate().waitLeftMs() + 999) / 1000)
                               : QStringLiteral("PIN incorrecto."));
                    return;
                case PinGate::Outcome::MustWait:
                    finish(QStringLiteral("Demasiados intentos: espera %1 segundos y vuelve a probar.")
                               .arg((pinGate().waitLeftMs() + 999) / 1000));
                    return;
                }
            });
        ask->field()->setEchoMode(QLineEdit::Password);
        ask->field()->setInputMethodHints(Qt::ImhDigitsOnly);
    });
}

} // namespace corvessa
