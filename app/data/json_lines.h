#pragma once
// Where each value of a JSON text starts, so that a complaint about a package file can name the
// line an author has to open.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace corvessa {

// 1-based line of the first character of every value, keyed by JSON pointer ("" for the whole
// document, "/areas/0/code"). A text that is not valid JSON gives the values read before the fault.
QHash<QString, int> jsonValueLines(const QByteArray& utf8);

// The line of pointer, or of its closest enclosing value that has one; 0 when none has.
int lineOfPointer(const QHash<QString, int>& lines, QString pointer);

} // namespace corvessa
