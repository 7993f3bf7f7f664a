#pragma once
// What our own widgets tell a screen reader. Qt describes its stock widgets itself; ours paint
// themselves, so each says here what it is (a button, a link, a heading, a paragraph, a cell …),
// whether it is checked or selected, and which text labels it. The describing interfaces are
// installed once for the whole application and read these marks when a reader asks.
#include <QAccessible>
#include <QString>

class QWidget;

namespace corvessa::access {

// Installs the interfaces that read the marks below (idempotent).
void install();

// The role a reader announces for w.
void setRole(QWidget* w, QAccessible::Role role);
// True once setRole gave w a role of ours.
bool hasRole(const QWidget* w);
// A paragraph a reader reaches with Tab (and the mouse still selects): static text, or a heading
// of the given level (1 … 6) when level > 0.
void makeReadable(QWidget* w, int headingLevel = 0);
bool isReadable(const QWidget* w);
int headingLevel(const QWidget* w);
// A bar's progress, 0 … 100, read as its value.
void setValue(QWidget* w, double percent);
// A choice that is on or off; the reader says "marcado" / "no marcado".
void setChecked(QWidget* w, bool checked);
// The current item of a group of navigation items.
void setSelected(QWidget* w, bool selected);
// label is what names control (its question, its phrase); the pair is told to the reader both ways.
void setLabelledBy(QWidget* control, QWidget* label);
QWidget* labelOf(const QWidget* control);

// Says text without moving the focus: checkpoint results, positions, counts, notices. It goes
// through the window's live line, an alert that readers speak when its text changes.
void announce(QWidget* from, const QString& text);
// The live line of w's window (created on first use), for tests and for the tree script.
QWidget* liveLine(QWidget* from);

// Inline markup as a reader should say it: the words only, no asterisks or backticks.
QString spoken(const QString& markup);

} // namespace corvessa::access
