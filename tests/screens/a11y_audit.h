#pragma once
// What a screen reader finds in a window: every object it can reach through the accessibility
// tree, the focusable ones that it would announce badly (no name, a role that says nothing, or
// markup in the text it reads), and the order in which Tab visits them.
#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QWidget>
#include <QtTest>

namespace a11y {

// Asterisks, underscores or backticks around words, or a written-out line break: what a reader
// would spell out instead of the text.
inline bool hasMarkup(const QString& s) {
    static const QRegularExpression markup(QStringLiteral(R"(\*\*|__|`|\\n|(^|\s)[*_]\S[^*_]*\S?[*_](\s|$|[.,;:]))"));
    return markup.match(s).hasMatch();
}

// Roles that tell the listener nothing about what the object is or does.
inline bool isEmptyRole(QAccessible::Role r) {
    return r == QAccessible::NoRole || r == QAccessible::Client || r == QAccessible::Pane ||
           r == QAccessible::Grouping;
}

struct Finding {
    QString name;
    QAccessible::Role role;
    QString why;
};

struct Audit {
    int interactive = 0; // focusable objects
    QList<Finding> bad;  // focusable objects a reader announces badly
    QList<Finding> markup; // any object whose name or description carries markup
};

inline QString describe(QAccessibleInterface* i) {
    const QString cls = i->object() ? QString::fromLatin1(i->object()->metaObject()->className()) : QStringLiteral("?");
    return QStringLiteral("%1 [%2 role %3]").arg(i->text(QAccessible::Name), cls).arg(int(i->role()), 0, 16);
}

inline void walk(QAccessibleInterface* i, Audit& out, int depth = 0) {
    if (!i || !i->isValid() || depth > 80) return;
    const QAccessible::State st = i->state();
    if (st.invisible) return;
    const QString name = i->text(QAccessible::Name);
    if (hasMarkup(name) || hasMarkup(i->text(QAccessible::Description)))
        out.markup << Finding{name, i->role(), QStringLiteral("markup: ") + describe(i)};
    if (st.focusable) {
        ++out.interactive;
        if (isEmptyRole(i->role())) out.bad << Finding{name, i->role(), QStringLiteral("empty role: ") + describe(i)};
        else if (name.trimmed().isEmpty()) out.bad << Finding{name, i->role(), QStringLiteral("no name: ") + describe(i)};
    }
    // A table reaches its cells through the table itself; its children are those cells.
    for (int c = 0; c < i->childCount(); ++c) walk(i->child(c), out, depth + 1);
}

inline Audit audit(QWidget* window) {
    Audit out;
    walk(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

inline QString roleName(QAccessible::Role r) {
    switch (r) {
    case QAccessible::Button: return QStringLiteral("botón");
    case QAccessible::Link: return QStringLiteral("enlace");
    case QAccessible::StaticText: return QStringLiteral("texto");
    case QAccessible::Heading: return QStringLiteral("título");
    case QAccessible::EditableText: return QStringLiteral("campo");
    case QAccessible::ComboBox: return QStringLiteral("lista desplegable");
    case QAccessible::CheckBox: return QStringLiteral("casilla");
    case QAccessible::RadioButton: return QStringLiteral("opción");
    case QAccessible::PageTab: return QStringLiteral("pestaña");
    case QAccessible::Table: return QStringLiteral("tabla");
    case QAccessible::Cell: return QStringLiteral("celda");
    case QAccessible::ColumnHeader: return QStringLiteral("encabezado de columna");
    case QAccessible::RowHeader: return QStringLiteral("encabezado de fila");
    case QAccessible::ProgressBar: return QStringLiteral("barra de progreso");
    case QAccessible::Client: return QStringLiteral("relleno");
    default: return QStringLiteral("rol %1").arg(int(r), 0, 16);
    }
}

// Role and name of what has the focus: the focused widget's own interface, or the focused child
// it reports (a cell of a table).
inline QString focusedText() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return QStringLiteral("(nada)");
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i) return QStringLiteral("(sin interfaz)");
    if (QAccessibleInterface* child = i->focusChild()) i = child;
    return QStringLiteral("%1 «%2»").arg(roleName(i->role()), i->text(QAccessible::Name));
}

// The first `steps` stops of Tab from the current focus, as "role «name»".
inline QStringList tabOrder(int steps) {
    QStringList out;
    out << focusedText();
    for (int s = 0; s < steps; ++s) {
        QWidget* w = QApplication::focusWidget();
        if (!w) break;
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        out << focusedText();
    }
    return out;
}

} // namespace a11y
