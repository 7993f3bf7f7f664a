#pragma once
// Regional words by rule. The glossary (content/glossary.json) lists words that one Spanish-speaking
// market reads differently or not at all ("balde", "remito", "transpaleta"), each with the neutral
// glosses that make it readable in both. The first use of a listed word in the texts a learner reads
// must carry one of its glosses in parentheses; that first use is what the authors are asked to fix.
// The full rule, as authors read it, is the glossary file's own "regla". QtCore only.
#include "package/package_check.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvessa::pkg {

struct GlossaryEntry {
    QString word;        // "palabra": how the word is named in warnings
    QString region;      // "region": where it is the everyday word
    QStringList glosses; // "glosas": accepted glosses as written; the first one is suggested
    // Folded (small letters, no accents) for matching. Forms run longest first, so that a phrase
    // ("quiebre de stock") is taken before the word it starts with.
    QStringList forms;
    QStringList foldedGlosses;
    QStringList exempt;  // "exentas": phrases holding a form in a sense that is ordinary everywhere
};

struct Glossary {
    QList<GlossaryEntry> entries;
    QList<Problem> problems; // what was wrong with the file itself (errors), at its lines
    bool read = false;       // the file was found and parsed; entries holds every sound entry

    bool isEmpty() const { return entries.isEmpty(); }
};

// Reads a glossary file. shownName is the file name problems are reported under.
Glossary readGlossary(const QString& path, const QString& shownName);
// The same from a text (for tests and for tools that already hold the bytes).
Glossary glossaryFromText(const QByteArray& text, const QString& shownName);

// A first use of a listed word without its gloss.
struct GlossaryUse {
    QString pointer; // JSON pointer of the text inside the lesson ("/payload/blocks/3/items/0")
    int entry = -1;  // index in Glossary::entries
    QString written; // the form as the lesson writes it ("Baldes")
};

// The first use of every listed word in the learner-visible texts of a lesson (a packed record or
// a lesson source: both keep the document under "payload"), in reading order, when that use comes
// without its gloss. Answer keys and the word lists of word games are not read: the prompt or clue
// that goes with them carries the gloss.
QList<GlossaryUse> unglossedFirstUses(const Glossary& glossary, const Json& lesson);

// The warning text for one use.
QString glossaryMessage(const Glossary& glossary, const GlossaryUse& use);

// "/payload/blocks/3/items/0" → "blocks[3].items[0]", "/payload/meta/title" → "meta.title".
QString documentPath(const QString& pointer);

// Warnings for the unglossed first uses of a lesson file, each at the line of its text in
// fileText (the bytes the lesson was read from). file is the name the warnings carry.
QList<Problem> glossaryWarnings(const Glossary& glossary, const Json& lesson, const QString& file, const QByteArray& fileText);

} // namespace corvessa::pkg
