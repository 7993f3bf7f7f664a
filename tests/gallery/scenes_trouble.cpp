// The bootstrap screen when the database is in trouble or the package is hostile.
#include "gallery.h"

#include "data/db_failure.h"
#include "screens/bootstrap_screen.h"

namespace {

using corvessa::BootstrapScreen;

// The screen is built with no library. The failure text comes from dbFailureText for a full
// database at a data path, and the raw engine message goes as the second argument.
gallery::Registration diskFull({QStringLiteral("bootstrap-failed-disk-full"), [](gallery::Context&) {
    auto* s = new BootstrapScreen(nullptr, false);
    s->showFailure(corvessa::dbFailureText(corvessa::DbTrouble::Full, QStringLiteral("/home/ana/.local/share/Corvessa/corvessa")),
                   QStringLiteral("database or disk is full"));
    return static_cast<QWidget*>(s);
}});

// This message is written out directly, not built by a helper. It carries a column number in the
// millions and a truncated snippet of the last text read, which tests how the screen lays out very
// long details.
gallery::Registration hugeQuote({QStringLiteral("bootstrap-failed-unterminated"), [](gallery::Context&) {
    auto* s = new BootstrapScreen(nullptr, false);
    s->showFailure(QStringLiteral("content.jsonl, línea 2: no es JSON válido: falta la comilla que cierra un texto en la columna 1048596."),
                   QStringLiteral("parse error at line 1, column 1048596: syntax error while parsing value - invalid string: missing "
                                  "closing quote; last read: '\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…'"));
    return static_cast<QWidget*>(s);
}});

// The recovered state gets only the path of the set-aside database file, and null as its second
// argument.
gallery::Registration recovered({QStringLiteral("bootstrap-recovered"), [](gallery::Context&) {
    auto* s = new BootstrapScreen(nullptr, false);
    s->showRecovered(QStringLiteral("/home/ana/.local/share/Corvessa/corvessa/corvessa-dañada-20260316-091500.db"), nullptr);
    return static_cast<QWidget*>(s);
}});

} // namespace
