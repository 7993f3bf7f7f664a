#pragma once
// The text engine of the document generator: fills a template body from the typed form values
// and the selected tone, tidies its white space, and builds the header of every document.
//
// Markers in a template body, handled in this order:
//   [[formal: Estimado señor|cercano: Hola]]  tone marker: the alternative labelled with the tone
//   {{telefono: Tel. {telefono}}}             conditional block: kept only when the field has a value
//   {cliente}                                  placeholder: the value, or CLIENTE while it is blank
// Field ids are made of A–Z, a–z, digits and "_"; anything else is not a marker and stays as written.
#include "data/models.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace corvessa {

// Field id → text typed for it. A field never typed has no entry.
using FieldValues = QHash<QString, QString>;

struct ComposedText {
    QString text;        // the composed body
    QStringList missing; // labels (or ids) of required fields still blank, in field order
};

// Composes the body of a document from a template, the typed values and the selected tone.
ComposedText compose(const ToolTemplate& tmpl, const FieldValues& values, const QString& tone);

// Chooses among tone alternatives "label: text|label: text|…": the one labelled with the tone,
// else the first labelled one, else the first; its label is removed. A single alternative is
// returned as written, label included; no alternative gives the empty text.
QString pickTone(const QString& alternatives, const QString& tone);


// The two-line header: the title (or "Documento"), " · " and the first of the values nombre,
// remitente and solicitante that is not empty; then "Generado en Ostrevo · " and the long date.
QString documentHeader(const ToolTemplate& tmpl, const FieldValues& values, const QDate& date);
QString documentHeader(const ToolTemplate& tmpl, const FieldValues& values); // dated today


// The whole document as shown, copied and saved: header, an empty line, and the composed body.
QString documentText(const ToolTemplate& tmpl, const FieldValues& values, const QString& tone, const QDate& date);
QString documentText(const ToolTemplate& tmpl, const FieldValues& values, const QString& tone); // dated today

// Helpers private to the generator (visible to its tests).
namespace detail {
// Tidies white space: trailing blanks go, runs of blanks become one, runs of empty lines shrink
// (three or four line feeds become two), and the whole text is trimmed.
QString squeeze(const QString& text);
// The date in words: "5 de marzo de 2025".
QString fechaLarga(const QDate& date);
} // namespace detail

} // namespace corvessa
