/*
 * Gives widgets accessible roles, states, names, values and label relations through marks kept as
 * dynamic properties. Once install has registered the factory, every widget that carries a role
 * property gets one of the interfaces defined here. These interfaces read the properties on each
 * query, so a change shows up the next time a reader asks. Label links live in two static hashes
 * that are cleared when either widget is destroyed. Checked, selected and value changes send
 * accessibility events. announce speaks through a one-pixel live widget kept once per window.
 * setRole, and with it setLabelledBy, calls install itself.
 */
#include "ui/accessibility.h"

#include "lesson/markdown.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace corvessa::access {

namespace {

// Property names; an unset property reads as an invalid QVariant, which the code below treats as
// "not marked".
constexpr const char* kRole = "a11yRole";
constexpr const char* kHeading = "a11yHeading";
constexpr const char* kReadable = "a11yReadable";
constexpr const char* kChecked = "a11yChecked";
constexpr const char* kSelected = "a11ySelected";
constexpr const char* kLive = "a11yLive";
constexpr const char* kValue = "a11yValue";

// control → the text that names it, and the way back.
QHash<const QWidget*, QPointer<QWidget>>& labels() {
    // Control → its label; QPointer makes a destroyed label read as null.
    static QHash<const QWidget*, QPointer<QWidget>> m;
    return m;
}
// Label → the controls it names, the reverse of labels().
QHash<const QWidget*, QList<QPointer<QWidget>>>& labelled() {
    static QHash<const QWidget*, QList<QPointer<QWidget>>> m;
    return m;
}

// Roles that are offered the press action.
bool pressable(QAccessible::Role r) {
    return r == QAccessible::Button || r == QAccessible::Link || r == QAccessible::PageTab ||
           r == QAccessible::RadioButton || r == QAccessible::CheckBox || r == QAccessible::MenuItem;
}

// One interface for every widget that carries our marks.
class Described : public QAccessibleWidget {
public:
    Described(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant checked = widget()->property(kChecked);
        // A widget counts as checkable only once setChecked has been called on it; before that,
        // state comes from the base class alone.
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        const QVariant selected = widget()->property(kSelected);
        if (selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        // Static text and headings are read-only, which readers use to skip editing commands.
        if (role() == QAccessible::StaticText || role() == QAccessible::Heading) s.readOnly = true;
        // The live line must never take focus, or readers would land on an invisible widget.
        if (widget()->property(kLive).toBool()) s.focusable = false;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        QString out = QAccessibleWidget::text(t);
        // An unnamed button falls back to its own text; an unnamed heading falls back to its
        // description, for example "Título de nivel 2".
        if (t == QAccessible::Name && out.isEmpty())
            if (auto* b = qobject_cast<QAbstractButton*>(widget())) out = b->text();
        if (t == QAccessible::Name && widget()->property(kHeading).toInt() > 0 && out.isEmpty())
            out = widget()->accessibleDescription();
        return out;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto out = QAccessibleWidget::relations(match);
        // Label relations are added to the base class's relations, not used in place of them.
        if (match & QAccessible::Label)
            if (QWidget* label = labels().value(widget()))
                if (auto* i = QAccessible::queryAccessibleInterface(label)) out.append({i, QAccessible::Label});
        if (match & QAccessible::Labelled)
            for (const QPointer<QWidget>& c : labelled().value(widget()))
                if (c)
                    if (auto* i = QAccessible::queryAccessibleInterface(c.data())) out.append({i, QAccessible::Labelled});
        return out;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Press is put first so readers treat it as the default action, and it is offered only
        // while the widget is enabled.
        if (pressable(role()) && widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        // Other action names, and press on a disabled widget, go to the base class.
        if (name != pressAction() || !widget()->isEnabled()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(widget())) {
            b->click();
            return;
        }
        // Our painted cards and navigation items say they were chosen through activated().
        if (widget()->metaObject()->indexOfSignal("activated()") >= 0)
            QMetaObject::invokeMethod(widget(), "activated", Qt::DirectConnection);
    }
};

// A bar that says how far it has gone, as a percentage.
class Gauge : public Described, public QAccessibleValueInterface {
public:
    // Also implements the value interface; interface_cast hands that interface out on request.
    explicit Gauge(QWidget* w) : Described(w, QAccessible::ProgressBar) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return Described::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        // The stored percentage is rounded for speech: 41.6 reads as "42 %".
        if (t == QAccessible::Value) return QStringLiteral("%1 %").arg(qRound(widget()->property(kValue).toDouble()));
        return Described::text(t);
    }
    QVariant currentValue() const override { return widget()->property(kValue).toDouble(); }
    void setCurrentValue(const QVariant&) override {} // shown, not set by the person
    // The range is fixed at 0 to 100 because setValue takes a percentage.
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }
};

// A combo box that keeps the phrase it answers in its name: "<frase>: <elección>".
class PhraseCombo : public Described {
public:
    explicit PhraseCombo(QComboBox* box) : Described(box, QAccessible::ComboBox) {}
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // A negative current index means nothing is chosen, and the choice reads as "sin elegir".
        const QString choice = combo()->currentIndex() < 0 ? QStringLiteral("sin elegir") : combo()->currentText();
        if (t == QAccessible::Name) {
            const QString phrase = combo()->accessibleName();
            // With accessible name "Tono" and choice "formal", the name reads "Tono: formal".
            return phrase.isEmpty() ? choice : phrase + QStringLiteral(": ") + choice;
        }
        if (t == QAccessible::Value) return choice;
        return Described::text(t);
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (combo()->isEnabled()) names.prepend(showMenuAction());
        return names;
    }
    void doAction(const QString& name) override {
        // Press opens the list too, so readers that only send press can still open it.
        if (name == showMenuAction() || name == pressAction()) combo()->showPopup();
        else QAccessibleWidget::doAction(name);
    }
};

// Returning nullptr for widgets without a role lets Qt fall back to its own interface; a ComboBox
// role on a widget that is not a QComboBox gets a plain Described.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRole);
    if (!role.isValid()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    const auto r = QAccessible::Role(role.toInt());
    if (r == QAccessible::ComboBox)
        if (auto* box = qobject_cast<QComboBox*>(w)) return new PhraseCombo(box);
    if (r == QAccessible::ProgressBar) return new Gauge(w);
    return new Described(w, r);
}

// Removes only the entries keyed by w; references to w inside other widgets' lists become null
// through their QPointer.
void forget(const QWidget* w) {
    labels().remove(w);
    labelled().remove(w);
}

void emitStateChange(QWidget* w) {
    if (!QAccessible::isActive()) return;
    // The event marks both checked and selected as changed, whichever of them moved.
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent e(w, changed);
    QAccessible::updateAccessibility(&e);
}

} // namespace

void install() {
    // Registering the factory twice would add it twice, so later calls return here.
    static bool done = false;
    if (done) return;
    done = true;
    QAccessible::installFactory(factory);
}

void setRole(QWidget* w, QAccessible::Role role) {
    if (!w) return;
    install();
    // The interface is made once per object: a role given later replaces the cached one.
    if (w->property(kRole).isValid() && w->property(kRole).toInt() == int(role)) return;
    // Stored as an int; the factory converts it back to a role.
    w->setProperty(kRole, int(role));
    // An interface made earlier is dropped so the next question gets ours: Qt makes and keeps
    // one on every name change, whether or not a reader is listening.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(w)));
}

bool hasRole(const QWidget* w) { return w && w->property(kRole).isValid(); }

void makeReadable(QWidget* w, int headingLevel) {
    if (!w) return;
    w->setProperty(kReadable, true);
    w->setProperty(kHeading, headingLevel);
    if (headingLevel > 0) w->setAccessibleDescription(QStringLiteral("Título de nivel %1").arg(headingLevel));
    // A heading level above 0 makes a Heading; 0 or less makes StaticText.
    setRole(w, headingLevel > 0 ? QAccessible::Heading : QAccessible::StaticText);
    // Tab reaches it; a click still puts the focus there, which text selection needs.
    w->setFocusPolicy(Qt::StrongFocus);
    w->setProperty("focusMargin", 6); // the ring stands clear of the letters
    w->setProperty("focusRadius", 6);
}

bool isReadable(const QWidget* w) { return w && w->property(kReadable).toBool(); }

// The first call only stores the value; an event is sent only when a stored value actually
// changes.
void setChecked(QWidget* w, bool checked) {
    if (!w) return;
    const QVariant old = w->property(kChecked);
    w->setProperty(kChecked, checked);
    if (old.isValid() && old.toBool() != checked) emitStateChange(w);
}

void setSelected(QWidget* w, bool selected) {
    if (!w) return;
    const QVariant old = w->property(kSelected);
    w->setProperty(kSelected, selected);
    if (old.isValid() && old.toBool() != selected) emitStateChange(w);
}

void setLabelledBy(QWidget* control, QWidget* label) {
    if (!control || !label) return;
    install();
    // Buttons and combo boxes keep Qt's own interfaces; any other unmarked control is given
    // StaticText so one of ours answers and shows the label relation.
    if (!control->property(kRole).isValid() && !qobject_cast<QAbstractButton*>(control) && !qobject_cast<QComboBox*>(control))
        setRole(control, QAccessible::StaticText);
    labels().insert(control, label);
    labelled()[label].append(control);
    // The lambdas use the pointer only as a hash key, which stays valid after the object is gone.
    QObject::connect(control, &QObject::destroyed, [control] { forget(control); });
    QObject::connect(label, &QObject::destroyed, [label] { forget(label); });
}

void setValue(QWidget* w, double percent) {
    if (!w) return;
    // Marks the widget as a progress bar; setRole does nothing when it already is one.
    setRole(w, QAccessible::ProgressBar);
    // The same percentage again sends no event.
    if (w->property(kValue).isValid() && w->property(kValue).toDouble() == percent) return;
    w->setProperty(kValue, percent);
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent e(w, percent);
    QAccessible::updateAccessibility(&e);
}

int headingLevel(const QWidget* w) { return w ? w->property(kHeading).toInt() : 0; }

// Null when no label is set or the label has been destroyed.
QWidget* labelOf(const QWidget* control) { return labels().value(control); }

// There is one live line per top-level window, found by object name among the window's direct
// children and made on first use.
QWidget* liveLine(QWidget* from) {
    if (!from) return nullptr;
    QWidget* window = from->window();
    if (auto* line = window->findChild<QWidget*>(QStringLiteral("LineaViva"), Qt::FindDirectChildrenOnly)) return line;
    auto* line = new QWidget(window);
    line->setObjectName(QStringLiteral("LineaViva"));
    line->setProperty(kLive, true);
    setRole(line, QAccessible::AlertMessage);
    line->setFocusPolicy(Qt::NoFocus);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setGeometry(0, 0, 1, 1); // shown, so readers count it as present, but nothing to see
    // Kept below its siblings so it never covers anything.
    line->lower();
    line->show();
    return line;
}

void announce(QWidget* from, const QString& text) {
    QWidget* line = liveLine(from);
    // The live line is made even when the text is empty. Repeated text alternates between two
    // names: "Guardado", then "Guardado " and then "Guardado" again.
    if (!line || text.isEmpty()) return;
    // Saying the same words twice still has to be heard: the name changes on every call.
    line->setAccessibleName(line->accessibleName() == text ? text + QStringLiteral(" ") : text);
    // Sent whether or not a reader is known to listen, as Qt sends the name change itself.
    QAccessibleEvent alert(line, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// Readers get the markup's plain text, without its formatting marks.
QString spoken(const QString& markup) { return mdPlainText(markup); }

} // namespace corvessa::access
