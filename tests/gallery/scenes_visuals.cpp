// Visual blocks, figures and function graphs: every kind with its edge cases in one sample lesson,
// and the shipped lessons that lean on them (hazard pictograms, the colour wheel, a formula and
// graph lesson).
#include "gallery.h"

#include "lesson/lesson_document.h"
#include "render/figure_block.h"
#include "render/lazy_column.h"
#include "screens/lesson_reader.h"
#include "screens/lesson_screen.h"

namespace {

using namespace corvessa;

// Uses the library's course when it exists; the lookup must succeed and hold a value.
Course courseOf(gallery::Context& ctx, const QString& code) {
    auto found = ctx.library->course(code).wait();
    if (found.ok() && *found) return **found;
    // Otherwise it builds a minimal course with the asked code, so a lesson screen can still be
    // built without shipped content.
    Course c;
    c.code = code;
    c.area = QStringLiteral("a1680");
    c.name = QStringLiteral("Color");
    return c;
}

// The cast assumes the scene's widget is a LessonScreen, which holds for every scene in this file.
LessonReader* readerOf(QWidget* w) { return static_cast<LessonScreen*>(w)->reader(); }

// Ready once the item is built and every picture in view has arrived or is known missing.
std::function<bool(QWidget*)> scrolledTo(std::function<int(LessonReader*)> item) {
    // The returned check runs on each poll. It asks for the item index again and scrolls again
    // each time, so it follows the reader while items are still being built.
    return [item](QWidget* w) {
        LessonReader* r = readerOf(w);
        const int index = item(r);
        r->scrollToItem(index);
        // Items are built lazily, so the check waits until the target item exists.
        if (!r->column()->isBuilt(index)) return false;
        // Every figure among the reader's children must be settled, including ones outside the
        // target, before the scene counts as ready.
        for (FigureBlock* f : r->findChildren<FigureBlock*>())
            if (!f->isSettled()) return false;
        return true;
    };
}

// The item of the first block of a type.
std::function<int(LessonReader*)> firstOf(const char* type) {
    // The document is read when the check runs, so the search sees whichever lesson was actually
    // loaded, shipped or sample.
    return [type](LessonReader* r) {
        for (int i = 0; i < r->document().size(); ++i)
            if (blockType(r->document().block(i)) == QLatin1String(type)) return i + 1;
        return 0;
    };
}

// Fixed item numbers follow the same offset: item(4) is block 3, the first mindmap.
std::function<int(LessonReader*)> item(int index) {
    return [index](LessonReader*) { return index; };
}

// The sample covers edge cases inside the data itself. It has a chart with more values than labels
// and one with an empty series. It has mindmap children given as strings, objects and a number. It
// includes shape counts of 0 and 40, an image path that is absent next to one that exists, and an
// empty source text. It also has a graph expression with an unclosed parenthesis and graphs with
// shifted ranges.
const char* kSample = R"json({
  "meta": {"objective": "Ver cada bloque visual con sus casos límite."},
  "blocks": [
    {"type": "chart", "title": "Variación de ventas por día (%)", "labels": ["Lunes", "Martes", "Miércoles", "Jueves con un nombre muy largo", "Viernes"],
     "series": [{"values": [10, -5, 2.5, 0, 7.25, 40]}], "source": "Fuente: caja de la tienda, semana 12"},
    {"type": "chart", "title": "Serie vacía", "labels": ["a", "b"], "series": [{"values": []}]},
    {"type": "timeline", "title": "Historia de una obra", "events": [
      {"label": "Día 1", "title": "Visita y medición", "text": "Se miden **paredes** y techos."},
      {"label": "Día 2", "title": "Preparación", "text": "Lijado, masilla y fijador."},
      {"title": "Entrega", "text": "Revisión con el cliente."}]},
    {"type": "mindmap", "center": {"label": "Elegir un esmalte"}, "branches": [
      {"label": "Superficie", "children": ["Madera", "Metal", {"label": "Mampostería"}]},
      {"label": "Ambiente", "children": ["Interior", "Exterior", 2]},
      {"label": "Acabado", "children": []}]},
    {"type": "mindmap", "center": "texto suelto", "branches": [{"label": "Sin centro", "children": ["hijo"]}]},
    {"type": "formula", "title": "Litros necesarios", "caption": "Una fracción dentro de otra, con subíndices y potencias.",
     "math": {"row": ["L", "=", {"frac": {"num": {"row": [{"sub": {"base": "A", "idx": "muro"}}, "×", "manos"]},
       "den": {"frac": {"num": {"sup": {"base": "m", "exp": "2"}}, "den": {"frac": {"num": "L", "den": "mano"}}}}}}, "+", "reserva"]}},
    {"type": "formula", "math": "L = A / R"},
    {"type": "visual_explanation", "title": "Formas de cada cantidad", "scenes": [
      {"caption": "Cantidades 0, 1, 2, 3 y 4", "narration": "Una forma por cada **mano**.", "items": [
        {"kind": "shape", "count": 0}, {"kind": "shape", "count": 1, "shape": "circle"}, {"kind": "shape", "count": 2},
        {"kind": "shape", "count": 3, "shape": "circle", "size": 0.5}, {"kind": "shape", "count": 4, "size": 1.5}]},
      {"caption": "Doce y cuarenta (se dibujan doce)", "items": [{"kind": "shape", "count": 12, "size": 0.6},
        {"kind": "shape", "count": 40, "shape": "circle", "size": 0.6}]},
      {"caption": "Textos, números, emoji, grupo e imagen que falta", "items": [
        {"kind": "emoji", "glyph": "🎨"}, {"kind": "number", "value": 3, "size": 1.5}, {"glyph": "latas"},
        {"kind": "circle", "glyph": "circle es texto"}, {"kind": "group", "items": [{"kind": "emoji", "glyph": "🟡"}, {"glyph": "+"}, {"kind": "emoji", "glyph": "🔵"}]},
        {"kind": "image", "src": "a1680/no-esta.webp"}, {"kind": "image", "src": "a1680/circulo-cromatico.webp"}]},
      {"caption": "Escena sin elementos", "items": []}]},
    {"type": "source_compare", "title": "¿Qué dice cada fuente?", "prompt": "Compara el **rendimiento** declarado.",
     "sources": [{"label": "Ficha técnica", "text": "Rinde 12 m²/L por mano."}, {"text": "Sin etiqueta: rinde 10 m²/L en obra."},
       {"label": "Vacía", "text": ""}], "caption": "Las dos pueden ser ciertas según la superficie."},
    {"type": "figure", "src": "a1680/no-esta.webp", "alt": "Un círculo cromático de doce sectores", "caption": "Figura que **falta** en esta edición"},
    {"type": "image", "src": "a1702/pictogramas-sga.webp", "alt": "Los nueve pictogramas", "caption": "Los nueve pictogramas del *SGA*."},
    {"type": "graph", "title": "Asíntotas: tan(x) y 1/x", "curves": [{"expr": "tan(x)"}, {"expr": "1/x", "label": "1/x (inversa)"},
      {"expr": "2x"}, {"expr": "-x^2", "label": "-x^2 (menos ligado)"}, {"expr": "sqrt(x"}],
     "x_label": "x", "y_label": "y"},
    {"type": "graph", "title": "Rangos corridos", "curves": [{"expr": "log(x)"}, {"expr": "exp(x)/4"}],
     "x_range": [-3, 0], "y_range": [2, 10], "x_label": "tiempo", "y_label": "valor"}
  ]})json";

// Id -1 and the gallery slug keep this lesson apart from library rows. The objective is copied
// from the payload's meta so it matches the block data.
QWidget* sampleLesson(gallery::Context& ctx) {
    Lesson l;
    l.id = -1;
    l.slug = QStringLiteral("galeria-visuales");
    l.course = QStringLiteral("a1680-c01");
    l.position = 4;
    l.title = QStringLiteral("Bloques visuales");
    l.hasAssets = true;
    l.payload = Json::parse(kSample);
    l.objective = textOr(l.meta(), "objective");
    // Credits are keyed by asset path. The missing figure also gets an entry, so credits appear
    // even for a picture that does not load.
    l.credits = Json::parse(R"({"a1702/pictogramas-sga.webp": {"author": "Equipo de contenidos", "src": "Corvessa", "license": "CC BY 4.0"},
                                "a1680/no-esta.webp": {"author": "Ana", "license": "CC BY 4.0"}})");
    // The course comes from courseOf, so the screen gets a real or made-up course either way. No
    // value is passed for the last argument.
    return new LessonScreen(ctx.library, l, courseOf(ctx, l.course), std::nullopt);
}

// A missing or unreadable shipped lesson falls back to the sample, so these scenes still render
// and firstOf searches the sample's blocks instead.
QWidget* shipped(gallery::Context& ctx, const QString& slug) {
    auto found = ctx.library->lesson(slug).wait();
    if (!found.ok() || !*found) return sampleLesson(ctx);
    return new LessonScreen(ctx.library, **found, courseOf(ctx, (*found)->course), std::nullopt);
}

// Item 1 is the first block, the chart with overflowing values; the empty chart and the timeline
// follow it.
gallery::Registration chart({QStringLiteral("visuals-1-chart-timeline"), sampleLesson, scrolledTo(item(1)), 300});
// Item 4 is the first mindmap. The second mindmap and both formulas come right after it.
gallery::Registration mindmap({QStringLiteral("visuals-2-mindmap-formula"), sampleLesson, scrolledTo(item(4)), 300});
// Item 8 is the visual explanation, the eighth block.
gallery::Registration explanation({QStringLiteral("visuals-3-explanation"), sampleLesson, scrolledTo(item(8)), 400});
// Item 9 is the source comparison, followed by the missing figure.
gallery::Registration sources({QStringLiteral("visuals-4-sources-figures"), sampleLesson, scrolledTo(item(9)), 400});
// Item 11 is the image with credits, just after the missing figure.
gallery::Registration picture({QStringLiteral("visuals-5-picture"), sampleLesson, scrolledTo(item(11)), 400});
// Item 12 is the first graph, with the shifted-range graph after it.
gallery::Registration graphs({QStringLiteral("visuals-6-graphs"), sampleLesson, scrolledTo(item(12)), 300});
gallery::Registration pictograms({QStringLiteral("visuals-shipped-pictogramas"),
                                  [](gallery::Context& ctx) { return shipped(ctx, QStringLiteral("a1702-pictogramas-sga")); },
                                  scrolledTo(firstOf("image")), 400});
gallery::Registration wheel({QStringLiteral("visuals-shipped-circulo"),
                             [](gallery::Context& ctx) { return shipped(ctx, QStringLiteral("circulo-cromatico")); },
                             scrolledTo(firstOf("visual_explanation")), 400});
// This scene and the reorder graph scene below open the same shipped lesson and differ only in
// which block type they scroll to.
gallery::Registration formulaLesson({QStringLiteral("visuals-shipped-formula"),
                                     [](gallery::Context& ctx) { return shipped(ctx, QStringLiteral("a1682-punto-de-pedido")); },
                                     scrolledTo(firstOf("formula")), 400});
gallery::Registration covChart({QStringLiteral("visuals-shipped-cov-chart"),
                                [](gallery::Context& ctx) { return shipped(ctx, QStringLiteral("a1702-que-son-los-cov")); },
                                scrolledTo(firstOf("chart")), 400});
gallery::Registration reorderGraph({QStringLiteral("visuals-shipped-reorder-graph"),
                                    [](gallery::Context& ctx) { return shipped(ctx, QStringLiteral("a1682-punto-de-pedido")); },
                                    scrolledTo(firstOf("graph")), 400});
gallery::Registration graphLesson({QStringLiteral("visuals-shipped-graph"),
                                   [](gallery::Context& ctx) { return shipped(ctx, QStringLiteral("margen-de-una-promocion")); },
                                   scrolledTo(firstOf("graph")), 400});

} // namespace
