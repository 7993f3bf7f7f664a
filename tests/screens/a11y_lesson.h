#pragma once
// A lesson with every kind of text and activity, seeded into a temporary database, for the
// screen-reader tests.
#include "screen_host.h"
#include "testkit.h"

#include "data/library.h"
#include "screens/lesson_reader.h"
#include "screens/lesson_screen.h"

#include <memory>

namespace a11y {

// Several texts carry asterisk emphasis (a heading, prompts, an explanation, a flashcard front, a
// reflection), so an audit for markup can tell whether those marks reach what a screen reader
// would announce.
inline const char* everyKindBlocks = R"json([
  {"type": "heading", "level": 2, "text": "Preparar la **pared**"},
  {"type": "text", "text": "Una pared con **salitre** necesita tratamiento antes de *cualquier* pintura."},
  {"type": "list", "items": ["Lijar con grano **120**", "Quitar el polvo"]},
  {"type": "callout", "tone": "tip", "title": "Consejo", "text": "Ofrecé siempre el rodillo adecuado."},
  {"type": "mcq", "prompt": "¿Cuántos litros para **22 m²** a dos manos?", "options": ["2 L", "4 L", "6 L"], "correct_index": 1,
   "explanation": "El **curado total** llega después."},
  {"type": "true_false", "prompt": "Un látex interior rinde 10 m²/L.", "answer": true},
  {"type": "prediction", "prompt": "¿Qué puede pasar?", "options": ["Compra", "Se va"], "correct_index": 1},
  {"type": "confidence", "prompt": "¿Qué tan seguro te sientes?", "options": ["Poco", "Mucho"]},
  {"type": "fill_blank", "text": "La superficie es el ___ por la ___.", "answers": ["perímetro", "altura"]},
  {"type": "numeric_answer", "prompt": "¿Cuántas manos?", "answer": 3},
  {"type": "sort", "prompt": "Clasifica cada producto.", "categories": ["Preparación", "Aplicación"],
   "items": [{"text": "Lija al agua", "category": "Preparación"}, {"text": "Rodillo de lana", "category": "Aplicación"}]},
  {"type": "match", "title": "Relaciona cada falla con su causa.", "left_items": ["Ampollado", "Eflorescencia"],
   "right_items": ["Humedad atrapada", "Sales del muro"], "correct_pairs": [[0, 0], [1, 1]]},
  {"type": "sequence", "prompt": "Ordena el cierre.", "items": [{"id": "r1", "text": "Repasar"}, {"id": "r2", "text": "Enumerar"},
   {"id": "r3", "text": "Preguntar"}], "correct_order": ["r1", "r2", "r3"]},
  {"type": "error_detective", "prompt": "¿Qué pasos están mal?", "lines": [{"text": "Cepillar el óxido."},
   {"text": "Pintar sin fondo.", "is_error": true}]},
  {"type": "text_highlight", "prompt": "Marca las **causas**.", "text": "La humedad ampolla la pintura.",
   "categories": ["Causa", "Efecto"], "answer": [{"category": "Causa", "matches": [1]}, {"category": "Efecto", "matches": [2]}]},
  {"type": "flashcards", "title": "Diluyentes", "cards": [{"front": "¿Con qué se diluye un **látex**?", "back": "Con agua."},
   {"front": "¿Y un esmalte?", "back": "Con aguarrás."}]},
  {"type": "branch", "title": "Un cliente apurado", "nodes": [{"id": "inicio", "text": "Entra apurado.", "choices": [
   {"label": "Pregunto", "goto": "bien"}, {"label": "Cobro", "goto": "mal"}]}, {"id": "bien", "text": "Bien.", "is_end": true},
   {"id": "mal", "text": "Mal.", "is_end": true}]},
  {"type": "reflection", "prompt": "¿Qué le dirías a un cliente con una pared *húmeda*?"},
  {"type": "scratchpad", "title": "Tus cuentas"},
  {"type": "step_reveal", "title": "Preparar", "steps": ["Lijar", "Limpiar"]},
  {"type": "wordsearch", "title": "Herramientas", "words": ["Rodillo", "Lija"]},
  {"type": "memory", "title": "Parejas", "pairs": [["Látex", "Agua"], ["Esmalte", "Aguarrás"]]},
  {"type": "hangman", "title": "Palabra", "word": "Enduido", "clue": "Pasta para paredes."},
  {"type": "checkpoint", "title": "Comprobá lo aprendido", "passing_score": 0.7}
])json";

// The seeded package with lesson "todo" (every kind) in course c1, module m1.
class EveryKindLesson {
public:
    EveryKindLesson() {
        corvessa::Json manifest = testkit::smallManifest();
        manifest["modules"][0]["lessons"] = corvessa::Json::array({"todo"});
        m_pkg.writeManifest(manifest);
        // Writes a single lesson record whose blocks are the parsed array above.
        m_pkg.writeLessons({testkit::lessonRecord(1, QStringLiteral("todo"), 1, corvessa::Json::parse(everyKindBlocks))});
        // The store opens on the package folder after both writes, since load() on the next line
        // reads what was written.
        m_store = std::make_unique<testkit::TempStore>(m_pkg.dir());
        auto loaded = m_store->load();
        // A failed load aborts the whole test process with the store's error text instead of
        // leaving library empty.
        if (!loaded.ok()) qFatal("lesson fixture did not seed: %s", qPrintable(loaded.error()));
        library = loaded.value();
    }
    corvessa::Lesson lesson() const {
        // Blocks on the library's asynchronous lookup; a failed lookup or an absent lesson yields
        // a default Lesson rather than failing the test here.
        auto found = testkit::await(library->lesson(QStringLiteral("todo")));
        return found.ok() && *found ? **found : corvessa::Lesson{};
    }
    corvessa::Course course() const {
        // Same rule as lesson(): an error or an unknown course gives a default Course.
        auto found = testkit::await(library->course(QStringLiteral("c1")));
        return found.ok() && *found ? **found : corvessa::Course{};
    }
    // Public so that openEveryKind and the tests hand the same library to the screens they build.
    std::shared_ptr<corvessa::Library> library;

private:
    // Declared before m_store, so the store is destroyed first and the package folder outlives it.
    testkit::TempPackage m_pkg;
    std::unique_ptr<testkit::TempStore> m_store;
};

// The lesson opened on its screen in a new window, with every item built as after reading to the end.
inline corvessa::LessonReader* openEveryKind(EveryKindLesson& fx, std::unique_ptr<fixture::Host>& host) {
    // Assigning to host below destroys any Host the caller already held before the new window
    // takes this screen.
    auto* screen = new corvessa::LessonScreen(fx.library, fx.lesson(), fx.course(), QStringLiteral("Módulo uno"));
    host = std::make_unique<fixture::Host>(screen);
    corvessa::LessonReader* reader = screen->reader();
    // Waits until the reader reports more than three items; itemCount is read again on each pass
    // of the loop below.
    testkit::waitUntil([&] { return reader->itemCount() > 3; });
    // Scrolling to each item in turn builds it as reading to the end would; returning to item 0
    // leaves the view at the top for focus and Tab tests.
    for (int i = 0; i < reader->itemCount(); ++i) reader->scrollToItem(i);
    reader->scrollToItem(0);
    QApplication::processEvents();
    return reader;
}

} // namespace a11y
