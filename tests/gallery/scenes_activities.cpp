// The self-graded activities, each before answering, after a right answer and after a wrong one.
#include "gallery.h"
#include "lesson_page.h"

#include "app_theme.h"
#include "render/activities/choice.h"
#include "render/activities/ordering.h"
#include "render/activities/text_entry.h"
#include "render/activity_block.h"
#include "lesson/lesson_run.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace corvessa;

using gallery::Page;

// correct_index 2 marks the third option as right; that is the option the right state of
// act-choice picks.
const char* mcq = R"({"type":"mcq","prompt":"La clienta duda entre dos tonos de verde muy parecidos y ya lleva 15 minutos mirando la carta. ¿Qué técnica de cierre conviene?",
  "options":["Resumen","Alternativa","Prueba: una muestra aplicada en su pared, con su luz, antes de decidir","Urgencia"],"correct_index":2,
  "explanation":"Con dudas de color, la muestra aplicada en la pared real, con su luz, decide mejor que la carta.",
  "evidence":"Manual de ventas, capítulo 3"})";

// The answer is false; the scenes choose option 1 for the right state and option 0 for the wrong
// one.
const char* trueFalse = R"({"type":"true_false","prompt":"Si un cliente tuvo una mala experiencia con un producto, lo mejor es decirle que seguramente lo aplicó mal.","answer":false})";

// No level is marked right; the right and wrong states pick the first and the last level.
const char* confidence = R"({"type":"confidence","prompt":"¿Qué tan seguro te sientes aplicando el parafraseo con un cliente apurado?",
  "levels":["Muy seguro","Más o menos","Todavía me cuesta"],"explanation":"Si todavía te cuesta, practica con compañeros el resumen final de una sola frase."})";

// Used through RevealActivity: the answered states reveal the answer and then assess it
// themselves.
const char* prediction = R"({"type":"prediction","prompt":"El cliente ya eligió el color, preguntó cuántas manos dar y tiene la billetera en la mano, pero sigues explicando las ventajas del látex premium. ¿Qué puede pasar?",
  "text":"Señales de compra presentes: pregunta de uso, decisión de color, gesto de pago.",
  "answer":"Que se canse, dude o cambie de opinión. Cuando aparecen las señales, hay que dejar de vender y cerrar: resumir el pedido y prepararlo.",
  "explanation":"Hablar de más después de la decisión introduce dudas nuevas.","evidence":"Observación en tienda, 2024"})";

// Two blanks with one answer each, in order, so fields()[0] and fields()[1] take perímetro and
// altura.
const char* fill = R"({"type":"fill_blank","text":"La superficie de paredes es el ___ del ambiente multiplicado por la ___, menos las aberturas.",
  "answers":["perímetro","altura"],"explanation":"Perímetro × altura da la superficie bruta; luego se restan puertas y ventanas."})";

const char* fillOne = R"({"type":"fill_blank","prompt":"¿Cómo se llama el momento en que la película alcanza su dureza y resistencia final?","answer":"curado total"})";

// The answer 600 follows from the prompt: 10 L at 10 m²/L covers 100 m² a coat, 50 m² at two
// coats, and 30000 / 50 = 600; the wrong state's 300 is the one-coat price, 30000 / 100.
const char* numeric = R"({"type":"numeric_answer","prompt":"Un látex de 10 L cuesta $30.000, rinde 10 m²/L por mano y cubre en 2 manos. ¿Cuál es el costo por m² terminado, en pesos?","answer":600,"tolerance":1})";

const char* sortBlock = R"({"type":"sort","prompt":"Clasifica cada producto según la etapa de la obra en la que se usa.","categories":["Preparación","Aplicación","Protección y limpieza"],
  "items":[{"text":"Lija al agua grano 220","category":"Preparación"},{"text":"Rodillo de lana de 22 cm","category":"Aplicación"},
           {"text":"Cinta de enmascarar","category":"Protección y limpieza"},{"text":"Espátula y enduido","category":"Preparación"}]})";

// correct_pairs maps each left index to a right index: left 0 to right 2, left 1 to right 3, left
// 2 to right 1 and left 3 to right 0.
const char* matchBlock = R"({"type":"match","title":"Relaciona cada falla con su causa más probable.","left_items":["Ampollado","Eflorescencia","Arrugado","Entizado"],
  "right_items":["Envejecimiento por rayos UV","Mano gruesa de esmalte repintada antes de tiempo","Humedad atrapada debajo de la película","Sales que migran con la humedad del muro"],
  "correct_pairs":[[0,2],[1,3],[2,1],[3,0]]})";

const char* sequenceBlock = R"({"type":"sequence","prompt":"Ordena el cierre con resumen.","items":[{"id":"r1","text":"Repasar el diagnóstico en una frase"},
  {"id":"r2","text":"Enumerar los productos del sistema y las cantidades"},{"id":"r3","text":"Sumar los accesorios necesarios"},
  {"id":"r4","text":"Preguntar: «¿Se lo preparo?»"}],"correct_order":["r1","r2","r3","r4"]})";

// Also of type sequence, but with plain strings and no correct_order; act-readings only shows it
// and checks nothing.
const char* readingBlock = R"({"type":"sequence","prompt":"Así se arma una monocromía en un living:","items":["Elegir un matiz que guste al cliente, por ejemplo un verde salvia",
  "Tomar de la misma tira un valor claro para las paredes","Un valor medio para una pared de acento o la biblioteca","Un valor oscuro para marcos y detalles"],
  "explanation":"Del valor más claro al más oscuro: la tira hace el trabajo de combinar."})";

const char* highlightReading = R"({"type":"text_highlight","prompt":"Lee el caso con atención.","text":"Lleva dos baldes de látex exterior y el rodillo de lana, pero la pared tiene fisuras y el frente da a una vereda con mucho polvo."})";

// Which look a scene shows: nothing answered, answered right or answered wrong.
enum class State { Open, Right, Wrong };

// Focus as the keyboard gives it: a key press first, so the ring shows as it does for a person.
void keyboardFocus(QWidget* w) {
    w->window()->activateWindow();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(w, &shift);
    // TabFocusReason marks the focus as coming from the keyboard; the window is activated first
    // because a widget in an inactive window does not report hasFocus.
    w->setFocus(Qt::TabFocusReason);
}

// Registers a scene whose build makes a new Page, lets fill add and drive its activities, then
// closes the column with done(); every scene made here settles 400 ms. The Registration is made
// with new and its constructor's work on scenes() is all that is used.
void scene(const QString& name, std::function<void(Page*)> fill,
           std::function<bool(QWidget*)> ready = [](QWidget*) { return true; }) {
    // fill is captured by value because scene returns long before main calls build, once for each
    // width, so fill runs on two fresh pages.
    new gallery::Registration({name, [fill](gallery::Context&) {
                                   auto* page = new Page;
                                   fill(page);
                                   return static_cast<QWidget*>(page->done());
                               },
                               ready, 400});
}

// setText puts the whole text in at once, without key events; QLineEdit emits textChanged for it
// but not textEdited.
void typeInto(QLineEdit* field, const QString& text) { field->setText(text); }

void sortAnswer(SortActivity* a, bool right) {
    a->assign(0, QStringLiteral("Preparación"));
    a->assign(1, QStringLiteral("Aplicación"));
    // Item 2 belongs to the third category; the wrong run puts it under the second, while items 0,
    // 1 and 3 are placed right in both runs.
    a->assign(2, right ? QStringLiteral("Protección y limpieza") : QStringLiteral("Aplicación"));
    a->assign(3, QStringLiteral("Preparación"));
    a->check();
}

void matchAnswer(MatchActivity* a, bool right) {
    const QStringList answers{"Humedad atrapada debajo de la película", "Sales que migran con la humedad del muro",
                              "Mano gruesa de esmalte repintada antes de tiempo", "Envejecimiento por rayos UV"};
    for (int i = 0; i < 4; ++i) {
        // answers[i] is the right pick for left item i. The condition reads as (right || i < 2),
        // so a wrong run keeps rows 0 and 1 and swaps the last two: row 2 takes answers[3] and row
        // 3 takes answers[2]. Each combo is set to the pick's index in rights().
        const QString& pick = right || i < 2 ? answers[i] : answers[5 - i];
        a->combos()[i]->setCurrentIndex(a->rights().indexOf(pick));
    }
    a->check();
}

struct Registrations {
    Registrations() {
        // Seven scenes for each state, named like act-choice-open, act-choice-right and
        // act-choice-wrong: 21 in all from this loop.
        for (const auto& entry : {std::pair{"open", State::Open}, {"right", State::Right}, {"wrong", State::Wrong}}) {
            // A plain copy: clang 14 cannot capture a structured binding in a lambda.
            const State state = entry.second;
            const QString s = QString::fromLatin1(entry.first);
            scene(QStringLiteral("act-choice-") + s, [state](Page* p) {
                auto* a = p->add<ChoiceActivity>(mcq);
                auto* b = p->add<ChoiceActivity>(trueFalse, 3, QStringLiteral("a1673"));
                // The comma operator lets each branch answer both blocks in one statement.
                if (state == State::Right) a->choose(2), b->choose(1);
                if (state == State::Wrong) a->choose(0), b->choose(0);
            });
            scene(QStringLiteral("act-reveal-") + s, [state](Page* p) {
                auto* a = p->add<RevealActivity>(prediction, 2, QStringLiteral("a1675"));
                // The answer is revealed before it is self-assessed, in both answered states.
                if (state != State::Open) a->reveal();
                if (state == State::Right) a->assess(RevealActivity::SelfAssessment::GotIt);
                if (state == State::Wrong) a->assess(RevealActivity::SelfAssessment::NotYet);
                auto* c = p->add<ChoiceActivity>(confidence, 3, QStringLiteral("a1675"));
                if (state != State::Open) c->choose(state == State::Right ? 0 : 2);
            });
            scene(QStringLiteral("act-fill-") + s, [state](Page* p) {
                auto* a = p->add<FillBlankActivity>(fill);
                auto* b = p->add<FillBlankActivity>(fillOne);
                // The open state types only the first blank and checks nothing, so it shows input
                // before any verdict.
                if (state == State::Open) {
                    typeInto(a->fields()[0], QStringLiteral("perímetro"));
                    return;
                }
                // The right state types its answers with a capital and a trailing full stop, and
                // the wrong state types largo and secado; the second field of the first block
                // holds altura in both.
                typeInto(a->fields()[0], state == State::Right ? QStringLiteral("Perímetro") : QStringLiteral("largo"));
                typeInto(a->fields()[1], QStringLiteral("altura"));
                typeInto(b->fields()[0], state == State::Right ? QStringLiteral("Curado total.") : QStringLiteral("secado"));
                a->check();
                b->check();
            });
            scene(QStringLiteral("act-numeric-") + s, [state](Page* p) {
                auto* a = p->add<NumericActivity>(numeric, 2, QStringLiteral("a1682"));
                if (state == State::Open) return;
                // 600,5 uses a decimal comma; read as a decimal it lies 0.5 from 600, inside the
                // tolerance of 1.
                typeInto(a->field(), state == State::Right ? QStringLiteral("600,5") : QStringLiteral("300"));
                a->check();
            });
            scene(QStringLiteral("act-sort-") + s, [state](Page* p) {
                auto* a = p->add<SortActivity>(sortBlock, 2, QStringLiteral("a1680"));
                if (state == State::Open) {
                    a->assign(0, QStringLiteral("Preparación"));
                    return;
                }
                sortAnswer(a, state == State::Right);
            });
            scene(QStringLiteral("act-match-") + s, [state](Page* p) {
                auto* a = p->add<MatchActivity>(matchBlock, 2, QStringLiteral("a1691"));
                if (state == State::Open) {
                    a->combos()[0]->setCurrentIndex(0);
                    return;
                }
                matchAnswer(a, state == State::Right);
            });
            scene(QStringLiteral("act-sequence-") + s, [state](Page* p) {
                auto* a = p->add<SequenceActivity>(sequenceBlock, 2, QStringLiteral("a1702"));
                if (state == State::Open) return;
                // Both answered runs make the same three upward moves; the wrong run then moves
                // item 2 by +1 before checking.
                a->move(3, -1);
                a->move(2, -1);
                a->move(1, -1);
                if (state == State::Wrong) a->move(2, 1);
                a->check();
            });
        }
        // An answer that is no number: the hint under the field, nothing judged; and a price
        // written as a store writes it, judged.
        scene(QStringLiteral("act-numeric-hint"), [](Page* p) {
            // A word instead of digits, checked; the second block, at index 3, gets a price
            // written with a currency sign and a space.
            auto* a = p->add<NumericActivity>(numeric, 2, QStringLiteral("a1682"));
            typeInto(a->field(), QStringLiteral("seiscientos"));
            a->check();
            auto* b = p->add<NumericActivity>(numeric, 3, QStringLiteral("a1682"));
            typeInto(b->field(), QStringLiteral("$ 600"));
            b->check();
        });
        // Keyboard focus on an option row and on a sort chip.
        scene(QStringLiteral("act-focus"), [](Page* p) {
            p->add<ChoiceActivity>(mcq);
            auto* b = p->add<SortActivity>(sortBlock, 3, QStringLiteral("a1680"));
            b->assign(0, QStringLiteral("Preparación"));
        }, [](QWidget* page) {
            // Focus can only land once the window is shown and active.
            QWidget* row = page->findChildren<activities::ChoiceRow*>().value(1);
            // value(1) is the second option row, or null when there are fewer than two; with no
            // row, ready returns true and the page is captured without a ring.
            if (!row) return true;
            keyboardFocus(row);
            return row->hasFocus();
        });
        // An answered question with the focus on another option: the ring must not read as a verdict.
        scene(QStringLiteral("act-focus-answered"), [](Page* p) {
            // Option 2, the right one, is chosen here, and ready then moves the focus to row 1.
            p->add<ChoiceActivity>(mcq)->choose(2);
        }, [](QWidget* page) {
            QWidget* row = page->findChildren<activities::ChoiceRow*>().value(1);
            if (!row) return true;
            keyboardFocus(row);
            return row->hasFocus();
        });
        scene(QStringLiteral("act-readings"), [](Page* p) {
            // The return of add is not used; with the default type it would be the unframed
            // activity as a QWidget.
            p->add(readingBlock, 2, QStringLiteral("a1680"));
            p->add(highlightReading, 3, QStringLiteral("a1673"));
        });
    }
};

// A namespace-scope object, so its constructor registers all 25 scenes of this file before main
// runs.
const Registrations registrations;

} // namespace
