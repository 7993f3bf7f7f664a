// The lesson reader: a lesson of the shipped catalogue, every static block type, the checkpoint
// panel in each of its states, and a block that fails to draw.
#include "gallery.h"

#include "app_theme.h"
#include "render/checkpoint_panel.h"
#include "render/lazy_column.h"
#include "screens/lesson_footer.h"
#include "screens/lesson_reader.h"
#include "lesson/lesson_run.h"
#include "screens/lesson_screen.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace corvessa;

// Returns the catalogue's course when it is found. Otherwise it returns a course with the asked
// code and a fixed area and name, so the screen still gets a filled course.
Course courseOf(gallery::Context& ctx, const QString& code) {
    auto found = ctx.library->course(code).wait();
    if (found.ok() && *found) return **found;
    Course c;
    c.code = code;
    c.area = QStringLiteral("a1678");
    c.name = QStringLiteral("Técnica de aplicación");
    return c;
}

// The first lesson of the first module of the first course of the first area.
std::optional<Lesson> firstCatalogueLesson(gallery::Context& ctx, QString* moduleName) {
    // Each lookup that fails or comes back empty ends the chain with nullopt.
    auto areas = ctx.library->areas().wait();
    if (!areas.ok() || areas->isEmpty()) return std::nullopt;
    auto courses = ctx.library->coursesOfArea(areas->first().code).wait();
    if (!courses.ok() || courses->isEmpty()) return std::nullopt;
    auto modules = ctx.library->modulesOfCourse(courses->first().code).wait();
    if (!modules.ok() || modules->isEmpty()) return std::nullopt;
    *moduleName = modules->first().name;
    auto lessons = ctx.library->lessonsOfModule(modules->first().code).wait();
    if (!lessons.ok() || lessons->isEmpty()) return std::nullopt;
    auto lesson = ctx.library->lesson(lessons->first().slug).wait();
    if (!lesson.ok() || !*lesson) return std::nullopt;
    return **lesson;
}

using gallery::inlineLesson;

QWidget* screenFor(gallery::Context& ctx, const Lesson& lesson, const QString& courseCode, std::optional<QString> module) {
    // The optional module name is moved into the screen.
    return new LessonScreen(ctx.library, lesson, courseOf(ctx, courseCode), std::move(module));
}

LessonReader* readerOf(QWidget* w) { return static_cast<LessonScreen*>(w)->reader(); }

// Scrolls to an item once the window is up; the scene is ready when it is built.
std::function<bool(QWidget*)> scrolledTo(int item) {
    // The reader scrolls again on every check until the item has been built.
    return [item](QWidget* w) {
        LessonReader* r = readerOf(w);
        // A negative item counts from the end: with 30 items, -1 gives 29 (the last item) and -2
        // gives 28.
        const int index = item < 0 ? r->itemCount() + item : item;
        r->scrollToItem(index);
        return r->column()->isBuilt(index);
    };
}

// Besides every static block type, it carries unusual inputs: a number among string tags, unpaired
// markers, table rows with four cells, a row given as a string and a row with one cell, steps
// given as strings or with only a title, an image whose file does not exist, and a list whose
// items field is a string.
const char* kStatic = R"json({
  "meta": {"tags": ["muestrario", "bloques", 2024, "cuarta", "quinta"], "objective": "Ver **cada bloque** de texto tal como lo lee el personal de tienda."},
  "blocks": [
    {"type": "heading", "level": 1, "text": "Título de nivel 1"},
    {"type": "text", "text": "Un párrafo con **negrita**, *cursiva*, __negrita doble__, _cursiva baja_ y `código`. Los marcadores sin pareja quedan: 2 ** 3. Un salto\\nde línea escrito."},
    {"type": "heading", "text": "Título de nivel 2"},
    {"type": "list", "items": ["Lijar con grano **120**", "Quitar el polvo con un paño húmedo", "Aplicar *fijador* antes de la primera mano, sobre todo en yeso nuevo o superficies muy absorbentes"]},
    {"type": "heading", "level": 3, "text": "Título de nivel 3"},
    {"type": "list", "ordered": true, "items": ["Medir la pared", "Calcular los litros", "Sumar un 10 % de reserva"]},
    {"type": "callout", "tone": "tip", "title": "Consejo", "text": "Ofrecé siempre el rodillo adecuado al producto."},
    {"type": "callout", "tone": "reflection", "text": "¿Qué preguntarías antes de recomendar un esmalte?"},
    {"type": "callout", "tone": "success", "title": "Bien hecho", "text": "La pared quedó sellada."},
    {"type": "callout", "tone": "warn", "title": "Atención", "text": "No mezcles productos al agua con solventes."},
    {"type": "callout", "tone": "danger", "text": "Ventilá el ambiente: los vapores son tóxicos."},
    {"type": "callout", "tone": "note", "text": "Anotá el código de color en la ficha del cliente."},
    {"type": "callout", "text": "Sin tono: el aspecto informativo."},
    {"type": "quote", "text": "El que pregunta bien, *vende sin empujar*.", "cite": "Dicho de mostrador"},
    {"type": "code", "filename": "rendimiento.txt", "language": "texto", "code": "superficie = 4 × 2,6 m = 10,4 m²\n\nmanos = 2\nlitros = superficie × manos ÷ 11\n     = 1,9 L → 2 L (redondear hacia arriba y sumar la reserva que corresponda según el estado de la pared)", "highlight_lines": [4, 5], "caption": "Cálculo con un látex que rinde 11 m²/L."},
    {"type": "code", "language": "fórmula", "code": "L = m² × manos ÷ rendimiento"},
    {"type": "table", "caption": "Rendimiento por producto", "columns": ["Producto", "Rinde (m²/L)", "Manos"], "rows": [["Látex interior", "10–12", "2"], ["Látex exterior", "8–10", "2 o 3 según el estado y el color de la pared anterior"], ["Esmalte sintético", "12", "2", "columna de más"], "fila que no es lista", ["Fijador"]]},
    {"type": "link", "url": "https://example.org/ficha", "label": "Ficha técnica del fabricante", "note": "PDF con tiempos de secado y dilución"},
    {"type": "embed", "id": "dQw4w9WgXcQ", "caption": "Cómo cargar el rodillo"},
    {"type": "reading", "title": "Lectura: la pared antes de pintar", "minutes": 6, "purpose": "Para reconocer humedad y salitre.", "content": "Una pared con **salitre** necesita tratamiento antes de cualquier pintura. El salitre aparece como un polvo blanco que vuelve aunque se limpie."},
    {"type": "reflection", "prompt": "¿Qué le dirías a un cliente que quiere pintar sobre una pared *húmeda*?", "hint": "Pensá en la causa de la humedad."},
    {"type": "argument_builder", "prompt": "Defendé por qué conviene vender el fijador junto con la pintura."},
    {"type": "scratchpad", "title": "Tus cuentas", "placeholder": "Escribí aquí el cálculo de litros…", "rows": 4},
    {"type": "step_reveal", "title": "Preparar la pared", "steps": [{"heading": "Lijar", "text": "Grano **120** para quitar brillo."}, "Limpiar el polvo", {"title": "Sellar"}, "Pintar"]},
    {"type": "chart", "title": "Ventas por semana"},
    {"type": "image", "src": "content/images/no-existe.webp", "caption": "Una figura"},
    {"type": "graph", "title": "Rendimiento según manos"},
    {"type": "list", "items": "no es una lista"},
    {"type": "checkpoint"}
  ]
})json";

// Item numbers are the block index plus one, item 0 being the header. Blocks 0 to 5 are three
// headings, a text and two lists, so the first callout is block 6 and item 7.
constexpr int kItemCallouts = 7;  // item of the first callout
// The seven callouts are blocks 6 to 12, so the quote is block 13 and item 14.
constexpr int kItemQuote = 14;
// The two code blocks are 14 and 15, so the table is block 16 and item 17; the link follows as
// item 18.
constexpr int kItemTable = 17;
constexpr int kItemLink = 18;
// The embed (18) and the reading (19) come before the reflection, which is block 20 and item 21.
constexpr int kItemRethink = 21;
// After the argument builder (21) and the scratchpad (22), the step reveal is block 23 and item
// 24.
constexpr int kItemSteps = 24;

QWidget* staticLesson(gallery::Context& ctx) {
    // When the catalogue has no course with this code, courseOf supplies one.
    return screenFor(ctx, inlineLesson(QStringLiteral("galeria-bloques"), QStringLiteral("Todos los bloques de texto"), kStatic, false),
                     QStringLiteral("a1678-c01"), QStringLiteral("Muestrario"));
}

gallery::Registration catalogueLesson({QStringLiteral("reader-catalogue"), [](gallery::Context& ctx) -> QWidget* {
    QString module;
    if (auto lesson = firstCatalogueLesson(ctx, &module)) return screenFor(ctx, *lesson, lesson->course, module);
    // Fallback when the catalogue yields no lesson: an empty inline lesson and a course built by
    // courseOf.
    return screenFor(ctx, inlineLesson(QStringLiteral("vacia"), QStringLiteral("Sin catálogo"), "{}"), QStringLiteral("x"), {});
}, [](QWidget* w) { return readerOf(w)->item(1) != nullptr || readerOf(w)->itemCount() == 3; }, 400});

gallery::Registration catalogueLessonEnd({QStringLiteral("reader-catalogue-end"), [](gallery::Context& ctx) -> QWidget* {
    QString module;
    if (auto lesson = firstCatalogueLesson(ctx, &module)) return screenFor(ctx, *lesson, lesson->course, module);
    return screenFor(ctx, inlineLesson(QStringLiteral("vacia"), QStringLiteral("Sin catálogo"), "{}"), QStringLiteral("x"), {});
}, [](QWidget* w) {
    LessonReader* r = readerOf(w);
    QScrollBar* bar = r->scrollArea()->verticalScrollBar();
    // Set again on every check, because the maximum can grow as the column builds items further
    // down. The scene waits until the bar sits at its maximum and the footer has loaded.
    bar->setValue(bar->maximum());
    return r->footer() && r->footer()->isLoaded() && bar->value() == bar->maximum();
}, 600});

gallery::Registration staticTop({QStringLiteral("reader-static-1-top"), staticLesson, scrolledTo(0), 300});
gallery::Registration staticCallouts({QStringLiteral("reader-static-2-callouts"), staticLesson, scrolledTo(kItemCallouts), 300});
gallery::Registration staticCode({QStringLiteral("reader-static-3-quote-code"), staticLesson, scrolledTo(kItemQuote), 300});
gallery::Registration staticTable({QStringLiteral("reader-static-4-table-cards"), staticLesson, scrolledTo(kItemTable), 300});
gallery::Registration staticRethink({QStringLiteral("reader-static-5-study"), staticLesson, scrolledTo(kItemRethink), 300});
gallery::Registration staticSteps({QStringLiteral("reader-static-6-steps-visual"), staticLesson, scrolledTo(kItemSteps), 300});
gallery::Registration staticEnd({QStringLiteral("reader-static-7-end"), staticLesson, scrolledTo(-1), 500});

// Checkpoint lessons: graded blocks answered (or not) through the run.
QWidget* checkpointLesson(gallery::Context& ctx, const char* payload, const QList<std::pair<int, bool>>& answers) {
    QWidget* screen = screenFor(ctx, inlineLesson(QStringLiteral("galeria-comprobacion"), QStringLiteral("Calcular los litros"), payload),
                                QStringLiteral("a1678-c01"), QStringLiteral("Cálculo"));
    // Each pair reports a block index and whether it was answered right, as if the person had
    // answered. In kGraded, blocks 1 to 3 are the graded ones and block 0 is plain text.
    for (const auto& [index, right] : answers) readerOf(screen)->run()->report(index, {right});
    return screen;
}

// With a passing score of 0.7, the failed scene answers two of three right, 2/3 ≈ 0.67, while the
// passed scene answers all three.
const char* kGraded = R"({"blocks": [
  {"type": "text", "text": "Litros = superficie × manos ÷ rendimiento."},
  {"type": "true_false", "prompt": "Un látex interior rinde entre 10 y 12 m²/L por mano.", "answer": true},
  {"type": "mcq", "prompt": "¿Cuántos litros para 22 m² a dos manos con 11 m²/L?", "options": ["2 L", "4 L", "6 L"], "correct_index": 1},
  {"type": "numeric_answer", "prompt": "¿Cuántas manos lleva un cambio de color fuerte?", "answer": 3},
  {"type": "checkpoint", "title": "Comprobá lo aprendido", "passing_score": 0.7}
]})";

gallery::Registration checkpointReading({QStringLiteral("reader-checkpoint-reading"), [](gallery::Context& ctx) {
    return checkpointLesson(ctx, R"({"blocks": [{"type": "text", "text": "Solo lectura."}]})", {});
}, scrolledTo(-2), 300});
gallery::Registration checkpointStart({QStringLiteral("reader-checkpoint-0-start"), [](gallery::Context& ctx) {
    return checkpointLesson(ctx, kGraded, {});
}, scrolledTo(-2), 300});
gallery::Registration checkpointProgress({QStringLiteral("reader-checkpoint-1-progress"), [](gallery::Context& ctx) {
    return checkpointLesson(ctx, kGraded, {{1, true}});
}, scrolledTo(-2), 300});
gallery::Registration checkpointPassed({QStringLiteral("reader-checkpoint-2-passed"), [](gallery::Context& ctx) {
    return checkpointLesson(ctx, kGraded, {{1, true}, {2, true}, {3, true}});
}, scrolledTo(-2), 300});
gallery::Registration checkpointFailed({QStringLiteral("reader-checkpoint-3-failed"), [](gallery::Context& ctx) {
    return checkpointLesson(ctx, kGraded, {{1, true}, {2, true}, {3, false}});
}, scrolledTo(-2), 300});
// "Volver a intentar" pressed: the activities start again and the first question is in view.
gallery::Registration checkpointRetried({QStringLiteral("reader-checkpoint-4-retried"), [](gallery::Context& ctx) {
    return checkpointLesson(ctx, kGraded, {{1, true}, {2, true}, {3, false}});
}, [](QWidget* w) {
    LessonReader* r = readerOf(w);
    // Retry runs only while results are present. On later checks the results are empty and the
    // scene is simply ready.
    if (!r->run()->results().isEmpty()) {
        r->scrollToItem(r->itemCount() - 2);
        auto* panel = qobject_cast<CheckpointPanel*>(r->item(r->itemCount() - 2));
        // The panel may not be built yet right after scrolling, so the scene waits for the next
        // check.
        if (!panel) return false;
        // click() emits the button's signals synchronously, so the retry has run before the scene
        // reports ready.
        panel->retryButton()->click();
    }
    return true;
}, 400});

} // namespace
