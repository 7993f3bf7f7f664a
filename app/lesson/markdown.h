#pragma once
// Inline markup of lesson texts: **bold** / __bold__, *italic* / _italic_, `code`, and line breaks
// written as the characters \n. No nesting and no escape character. QtCore only; MdText draws it.
#include <QList>
#include <QString>

namespace corvessa {

enum class MdKind { Plain, Bold, Italic, Code };

struct MdRun {
    QString text;
    MdKind kind = MdKind::Plain;
    bool operator==(const MdRun&) const = default;
};

// Turns the written-out sequences backslash-r-backslash-n, then backslash-n, into line breaks.
QString unescapeNewlines(const QString& text);

// The runs of a text, in order. Markers are dropped; the inner text of a match is not scanned
// again, so markers inside it stay as written.
QList<MdRun> md(const QString& text);

// The text with an invisible break opportunity (U+200B) every 32 characters of any run longer than
// 64 without a space; other texts come back unchanged. Laying out a word that must be broken
// anywhere costs a scan to its end for every line, so a 100,000-character word took half a minute;
// with these breaks each line stops at the next one. md() applies it to every run.
QString withBreakOpportunities(const QString& text);

// The text as it reads once the markers are gone.
QString mdPlainText(const QString& text);

} // namespace corvessa
