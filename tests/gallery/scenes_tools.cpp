// The tool screens: the document generator empty, filled and with missing fields; the
// spreadsheet with its example sheet and with error cells; and every tool of the shipped package.
#include "gallery.h"

#include "data/json.h"
#include "screens/text_generator_tool.h"
#include "screens/tool_screen.h"
#include "screens/spreadsheet_tool.h"
#include "screens/sheet_grid.h"
#include "screens/tool_parts.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

using namespace corvessa;

// Used only when the shipped package has no tool of the kind.
const char* kFallbackGenerator = R"json({
  "code": "carta", "title": "Carta al cliente", "engine": "generator", "category": "Ventas",
  "intro": "Completa los datos del cliente y elige el tono. El documento se arma a medida que escribes.",
  "tones": ["formal", "cercano"],
  "templates": [
    {"slug": "presupuesto", "titulo": "Envío de presupuesto",
     "cuerpo": "[[formal: Estimado/a {cliente}:|cercano: Hola, {cliente}:]]\n\nTe enviamos el presupuesto N.º {numero} por {producto}.\n{{plazo: Vale hasta el {plazo}.}}\n\n{remitente}",
     "campos": [
       {"id": "remitente", "etiqueta": "Tu nombre", "requerido": true},
       {"id": "cliente", "etiqueta": "Cliente", "requerido": true, "pista": "Nombre y apellido"},
       {"id": "numero", "etiqueta": "Número", "requerido": true},
       {"id": "producto", "etiqueta": "Producto", "tipo": "select", "opciones": ["látex interior", "esmalte sintético"]},
       {"id": "plazo", "etiqueta": "Válido hasta", "tipo": "date"}
     ]},
    {"slug": "seguimiento", "titulo": "Seguimiento", "cuerpo": "Hola {cliente}.", "campos": [{"id": "cliente", "etiqueta": "Cliente"}]}
  ]})json";

// This sheet also stands in when no shipped spreadsheet exists. It is always the base of the error
// scene, whose added formulas refer to its rows 2, 3 and 5 and depend on its limit of 8 columns.
const char* kFallbackSheet = R"json({
  "code": "costos", "title": "Costos de obra", "engine": "spreadsheet", "max_sheets": 3, "max_cols": 8,
  "intro": "Carga cantidades y precios; la hoja suma el total.",
  "formula_functions": ["SUMA o SUM(rango)", "REDONDEAR o ROUND(valor; decimales)"],
  "example": {"sheets": [{"name": "Obra", "cells": {
     "A1": "Producto", "B1": "Cantidad", "C1": "Precio", "D1": "Subtotal",
     "A2": "Látex 20 L", "B2": "2", "C2": "48500", "D2": "=B2*C2",
     "A3": "Rodillo", "B3": "3", "C3": "4200", "D3": "=B3*C3",
     "A5": "Total", "D5": "=SUMA(D2:D3)"}}]}})json";

// Blocks until the library answers. A failed read gives an empty list, so every caller falls back
// to the built-in tools or to the placeholder label.
QList<ToolSpec> shippedTools(gallery::Context& ctx) {
    auto r = ctx.library->tools().wait();
    return r.ok() ? r.value() : QList<ToolSpec>{};
}

// A generator counts only if it has at least one template, since fill and the document scenes need
// one; a spreadsheet is accepted as it is. When nothing shipped matches, the matching fallback
// JSON is parsed instead.
ToolSpec firstOfKind(gallery::Context& ctx, bool sheet) {
    for (const ToolSpec& t : shippedTools(ctx))
        if (t.esHoja() == sheet && (sheet || !t.templates.isEmpty())) return t;
    return ToolSpec::fromJson(Json::parse(sheet ? kFallbackSheet : kFallbackGenerator));
}

// Fills the first fields of the current template, leaving the last `leave` required ones empty.
void fill(GeneradorDeTexto* g, int leaveRequired) {
    // The first pass counts the required fields so the second pass knows where the skipping
    // starts.
    QList<Campo*> campos = g->fieldInputs();
    int required = 0;
    for (Campo* c : campos) required += c->field().requerido ? 1 : 0;
    int seenRequired = 0;
    int n = 0;
    for (Campo* c : campos) {
        // The pre-increment runs only for required fields, because && stops early otherwise.
        // Example: with 4 required fields and leaveRequired 2 the limit is 2, so the third and
        // fourth required fields stay empty.
        if (c->field().requerido && ++seenRequired > required - leaveRequired) continue;
        // n counts every field that is not skipped, including optional fields left empty below,
        // and drives the one-in-three skip.
        ++n;
        if (auto* combo = qobject_cast<QComboBox*>(c->input())) {
            // Picks the second option, or the first when there is only one. An empty combo gets
            // index -1, which leaves nothing selected.
            combo->setCurrentIndex(std::min(1, combo->count() - 1));
        } else if (auto* line = qobject_cast<QLineEdit*>(c->input())) {
            // Dates and the sender fields are checked first, so they are filled even when optional
            // and never fall into the skip.
            if (c->field().tipo == QLatin1String("date")) line->setText(QStringLiteral("2025-03-05"));
            else if (c->field().id == QLatin1String("remitente") || c->field().id == QLatin1String("nombre"))
                line->setText(QStringLiteral("Luisa Ferreyra"));
            else if (!c->field().requerido && n % 3 == 0) continue; // some optional fields stay empty
            else if (c->field().pista.isEmpty() || c->field().pista == QLatin1String("Opcional"))
                line->setText(c->field().etiqueta + QStringLiteral(" de ejemplo"));
            else line->setText(c->field().pista);
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(c->input())) {
            // Multi-line fields use their hint when they have one, otherwise a two-line sample so
            // the wrapping shows.
            area->setPlainText(c->field().pista.isEmpty() ? QStringLiteral("Detalle de ejemplo, con dos líneas\ny un segundo renglón.")
                                                          : c->field().pista);
        }
    }
}

void scrollTo(ToolPage* page, QWidget* target, int above = 12) {
    // Activating the layout first makes the child positions current, so mapTo gives the real
    // offset inside the scrolled widget.
    page->widget()->layout()->activate();
    // Places the target `above` pixels below the top of the view. The scroll bar clamps values
    // past either end, so targets near the top or bottom just reach the limit.
    page->verticalScrollBar()->setValue(target->mapTo(page->widget(), QPoint(0, 0)).y() - above);
}

// leaveRequired matters only when fillIt is true. The empty scene passes false and shows the form
// untouched.
QWidget* generator(gallery::Context& ctx, int leaveRequired, bool fillIt) {
    auto* screen = new HerramientaScreen(ctx.library, firstOfKind(ctx, false));
    if (fillIt) fill(screen->generator(), leaveRequired);
    return screen;
}

// Every path returns true, so the scene is ready at the first check. The function only positions
// the view, and does nothing when there is no page or no step labels.
bool showDocument(QWidget* w) {
    auto* g = static_cast<HerramientaScreen*>(w)->generator();
    if (!g->page()) return true;
    auto steps = g->findChildren<ToolText*>(QStringLiteral("Paso"));
    if (steps.isEmpty()) return true;
    // Scrolls to the missing-fields notice when the generator shows one, otherwise to the document
    // box, with a 60-pixel margin above.
    scrollTo(g->page(), g->missingShown() ? static_cast<QWidget*>(g->findChild<QWidget*>(QStringLiteral("FaltaLoObligatorio")))
                                          : static_cast<QWidget*>(g->findChild<QWidget*>(QStringLiteral("DocumentoCaja"))),
             60);
    return true;
}

// Brings the sheet tabs near the top, 44 pixels down, so the grid under them fills the view.
bool showGrid(QWidget* w) {
    auto* h = static_cast<HerramientaScreen*>(w)->sheet();
    scrollTo(h->page(), h->findChild<ChipRow*>(QStringLiteral("PestanasHoja")), 44);
    return true;
}

// A spreadsheet with errors typed in, as a person would see them.
QWidget* sheetWithErrors(gallery::Context& ctx) {
    // The built-in sheet is used here even when a shipped one exists, because the cell ids in the
    // edits assume its layout.
    ToolSpec tool = ToolSpec::fromJson(Json::parse(kFallbackSheet));
    tool.title = QStringLiteral("Costos de obra (errores)");
    auto* screen = new HerramientaScreen(ctx.library, tool);
    Rejilla* grid = screen->sheet()->grid();
    // Each row pairs a label in column A with a formula in column D. B2-2 is zero because B2 holds
    // 2. K2 lies past the 8 allowed columns. TOTAL is not among the listed functions. D10 refers
    // to itself. The last row nests one call inside another.
    const QList<std::pair<const char*, const char*>> edits{
        {"A7", "Por litro"}, {"D7", "=D5/(B2-2)"},   {"A8", "Fuera de la hoja"}, {"D8", "=K2*2"},
        {"A9", "Función"},   {"D9", "=TOTAL(D2:D3)"}, {"A10", "Ciclo"}, {"D10", "=D10+1"},
        {"A11", "Promedio"}, {"D11", "=REDONDEAR(PROMEDIO(D2:D3);0)"}};
    // Ids are plain ASCII, so Latin-1 is enough, while the texts carry accents and need UTF-8.
    for (const auto& [id, text] : edits) grid->cellInput(QString::fromLatin1(id))->setText(QString::fromUtf8(text));
    return screen;
}

// There is no ready check, so the untouched form is captured as built.
gallery::Registration generatorEmpty({QStringLiteral("tool-generator-empty"),
                                      [](gallery::Context& ctx) { return generator(ctx, 0, false); }});

// Every required field is filled, so showDocument scrolls to the generated document.
gallery::Registration generatorFilled({QStringLiteral("tool-generator-filled"),
                                      [](gallery::Context& ctx) { return generator(ctx, 0, true); }, showDocument});

// The middle of a filled form: drop-downs, the date note and a multi-line field.
gallery::Registration generatorForm({QStringLiteral("tool-generator-form"),
                                           [](gallery::Context& ctx) { return generator(ctx, 1, true); },
                                           [](QWidget* w) {
                                               auto* g = static_cast<HerramientaScreen*>(w)->generator();
                                               const auto campos = g->fieldInputs();
                                               // Scrolls to the field just before the middle, for
                                               // example index 3 of 9 fields. Forms with four
                                               // fields or fewer, or without a page, stay at the
                                               // top.
                                               if (g->page() && campos.size() > 4) scrollTo(g->page(), campos.at(campos.size() / 2 - 1));
                                               return true;
                                           }});

// Two required fields stay empty, so showDocument goes to the missing-fields notice whenever the
// generator reports it.
gallery::Registration generatorMissing({QStringLiteral("tool-generator-missing"),
                                      [](gallery::Context& ctx) { return generator(ctx, 2, true); }, showDocument});

// This builds the same screen as the next scene, but the ready check scrolls it down to the sheet
// tabs.
gallery::Registration sheetExample({QStringLiteral("tool-sheet-example"),
                                   [](gallery::Context& ctx) {
                                       return static_cast<QWidget*>(new HerramientaScreen(ctx.library, firstOfKind(ctx, true)));
                                   },
                                   showGrid});

// There is no ready check, so the spreadsheet is captured at its top, intro included.
gallery::Registration sheetIntro({QStringLiteral("tool-sheet-top"),
                                 [](gallery::Context& ctx) {
                                     return static_cast<QWidget*>(new HerramientaScreen(ctx.library, firstOfKind(ctx, true)));
                                 }});

// sheetWithErrors already returns QWidget*, so it is passed directly without a lambda.
gallery::Registration sheetErrors({QStringLiteral("tool-sheet-errors"), sheetWithErrors, showGrid});

// Every shipped tool as it opens; slots past the end of the list show what is missing.
QWidget* shipped(gallery::Context& ctx, int index) {
    // The list is read again for each scene, so each slot reflects the package as loaded for that
    // scene.
    const QList<ToolSpec> tools = shippedTools(ctx);
    // An index past the end gives a label that states how many tools the package has, instead of
    // failing.
    if (index < tools.size()) return new HerramientaScreen(ctx.library, tools.at(index));
    auto* none = new QLabel(QStringLiteral("El paquete trae %1 herramientas.").arg(tools.size()));
    none->setAlignment(Qt::AlignCenter);
    return none;
}

// There are six fixed slots, so a package with more than six tools shows only the first six.
gallery::Registration shipped1({QStringLiteral("tool-shipped-1"), [](gallery::Context& ctx) { return shipped(ctx, 0); }});
gallery::Registration shipped2({QStringLiteral("tool-shipped-2"), [](gallery::Context& ctx) { return shipped(ctx, 1); }});
gallery::Registration shipped3({QStringLiteral("tool-shipped-3"), [](gallery::Context& ctx) { return shipped(ctx, 2); }});
gallery::Registration shipped4({QStringLiteral("tool-shipped-4"), [](gallery::Context& ctx) { return shipped(ctx, 3); }});
gallery::Registration shipped5({QStringLiteral("tool-shipped-5"), [](gallery::Context& ctx) { return shipped(ctx, 4); }});
gallery::Registration shipped6({QStringLiteral("tool-shipped-6"), [](gallery::Context& ctx) { return shipped(ctx, 5); }});

} // namespace
