// Marking activities, study components and word games: open, half-played, won and lost, plus the
// keyboard focus on a word-search cell and on a memory card.
#include "gallery.h"
#include "lesson_page.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"
#include "render/activities/marking.h"
#include "render/activities/study.h"
#include "render/activity_block.h"
#include "render/games/hangman.h"
#include "render/games/memory.h"
#include "render/games/wordsearch.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace corvessa;

using gallery::Page;

// Error-detective payload with four lines, where indices 1 and 3 carry is_error. Toggling 1 and 3
// marks exactly the errors; toggling 0 and 1 marks one error and one correct line.
const char* detective = R"({"type":"error_detective","prompt":"Un vendedor explica cómo repintar una reja con óxido. ¿Qué pasos están mal?","lines":[
  {"text":"Cepillar con cepillo de acero hasta quitar el óxido suelto y la pintura que se levanta."},
  {"text":"Pintar directamente con esmalte sintético, sin fondo, para ahorrar una mano.","is_error":true},
  {"text":"Limpiar el polvo con un trapo humedecido en aguarrás."},
  {"text":"Aplicar la segunda mano a los diez minutos de la primera, aunque esté pegajosa.","is_error":true}]})";

// Counting words from zero, 5 and 7 are humedad and condensación (Causa), and 14 and 20 are
// ampolla and moho (Efecto). The scenes below toggle these indices.
const char* highlight = R"({"type":"text_highlight","prompt":"Marca las **causas** y los **efectos** de la falla.",
  "text":"La pared del baño tiene humedad por condensación y por eso la pintura se ampolla y aparecen manchas negras de moho en las esquinas.",
  "categories":["Causa","Efecto"],"answer":[{"category":"Causa","matches":[5,7]},{"category":"Efecto","matches":[14,20]}],
  "evidence":"Guía de patologías de la pintura, capítulo 2."})";

// Two words per category: 1 azul and 14 rojo (Tono), 2 claro and 17 oscuro (Valor), 4 apagado and
// 15 intenso (Saturación), and 5 cálido alone (Temperatura).
const char* fourTones = R"({"type":"text_highlight","prompt":"Marca cada palabra según lo que describe del color.",
  "text":"Un azul claro y apagado, cálido a la vista, queda más luminoso que un rojo intenso y oscuro.",
  "categories":["Tono","Valor","Saturación","Temperatura"],
  "answer":[{"category":"Tono","matches":[1,14]},{"category":"Valor","matches":[2,17]},{"category":"Saturación","matches":[4,15]},
            {"category":"Temperatura","matches":[5]}]})";

const char* deck = R"({"type":"flashcards","title":"Diluyentes","cards":[{"front":"¿Con qué se diluye un **látex**?","back":"Con agua limpia, hasta un 10 % en la primera mano."},
  {"front":"¿Y un esmalte sintético?","back":"Con aguarrás mineral."},{"front":"¿Y un epoxi?","back":"Con el diluyente del propio sistema."}]})";

// The start node offers two choices, leading to bien and mal. Both are end nodes, so a single
// choice finishes the branch.
const char* branch = R"({"type":"branch","title":"Un cliente apurado","nodes":[
  {"id":"inicio","text":"Un cliente entra apurado y pide «el látex más barato que tengas» para un baño.","choices":[
    {"label":"Le pregunto si el baño tiene ventilación y humedad","goto":"bien"},{"label":"Le doy el más barato y cobro","goto":"mal"}]},
  {"id":"bien","text":"Te cuenta que se forma moho. Le ofreces un látex antihongos y explicas por qué dura más.","is_end":true},
  {"id":"mal","text":"A las tres semanas vuelve con manchas negras y pide el dinero.","is_end":true}]})";

const char* wordsearch = R"({"type":"wordsearch","title":"Herramientas del pintor","words":["Rodillo","Brocha","Espátula","Lija","Bandeja","Pincel","Sí"]})";

// Four pairs, so eight cards; playMemory with 4 matches every pair.
const char* memory = R"({"type":"memory","title":"Cada pintura con su diluyente","instructions":"Da vuelta dos cartas: si son pareja, quedan a la vista.",
  "pairs":[["Látex","Agua"],["Esmalte sintético","Aguarrás"],["Epoxi","Diluyente epoxi"],["Laca nitro","Thinner"]]})";

// Enduido has six distinct letters, E N D U I O, which the scenes guess in capitals.
const char* hangman = R"({"type":"hangman","title":"Palabra del día","word":"Enduido","clue":"Pasta para emparejar paredes antes de pintar.",
  "explanation":"El **enduido** rellena imperfecciones finas; se lija antes de pintar."})";

// Each build makes a fresh Page, lets fill add activities to it and returns page->done(). fill is
// captured by value, so it runs again on every build. The Registration is created with new so it
// outlives this call, and with the default ready the scene is ready at its first check.
void scene(const QString& name, std::function<void(Page*)> fill,
           std::function<bool(QWidget*)> ready = [](QWidget*) { return true; }) {
    new gallery::Registration({name, [fill](gallery::Context&) {
                                   auto* page = new Page;
                                   fill(page);
                                   return static_cast<QWidget*>(page->done());
                               },
                               ready, 400});
}

// First and last cell of a placed word.
std::pair<int, int> endsOf(const games::WordGrid& g, const QString& word) {
    // Brute force: each cell is tried as a start, in each of the eight directions, and the letters
    // read with g.at are compared to word. Cells are numbered row × n + column; when nothing
    // matches, the result is {-1, -1}.
    const int n = g.n;
    for (int cell = 0; cell < n * n; ++cell)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                // With dr = dc = 0 the same cell would be read len times.
                if (!dr && !dc) continue;
                const int len = int(word.size());
                // Example: n = 10, a word of 4 letters from cell 23 (row 2, column 3) with dr = dc
                // = 1 ends at row 5, column 6, which is cell 56.
                const int r1 = cell / n + dr * (len - 1), c1 = cell % n + dc * (len - 1);
                // Only the far end is bounds-checked. The line is straight, so every cell between
                // two in-bounds ends is in bounds too.
                if (r1 < 0 || r1 >= n || c1 < 0 || c1 >= n) continue;
                QString s;
                for (int i = 0; i < len; ++i) s += g.at(cell / n + dr * i, cell % n + dc * i);
                if (s == word) return {cell, r1 * n + c1};
            }
    return {-1, -1};
}

// Taps both ends of each of the first count targets. With clear, the selection is cleared after
// each word. A count above targets.size() is capped by the loop.
void findWords(WordsearchActivity* a, int count, bool clear = true) {
    const QStringList targets = a->game().targets();
    for (int i = 0; i < count && i < targets.size(); ++i) {
        const auto [from, to] = endsOf(a->game().grid(), targets[i]);
        a->tap(from);
        a->tap(to);
        // game() returns a const reference, so the const_cast is needed to clear the selection on
        // the game itself.
        if (clear) const_cast<games::WordsearchGame&>(a->game()).clearSelection();
    }
}

void playMemory(MemoryActivity* a, int pairs) {
    // The game is played directly, not through the activity, so the view is only brought up to
    // date by the tap at the end.
    auto& game = const_cast<games::MemoryGame&>(a->game());
    for (int pair = 0; pair < pairs; ++pair) {
        QList<int> cards;
        // Collects the deck positions of this pair. The two taps below read cards[0] and cards[1],
        // so each pair must have two cards in the deck.
        for (int i = 0; i < game.deck().size(); ++i)
            if (game.deck()[i].pair == pair) cards << i;
        game.tap(cards[0]);
        game.tap(cards[1]);
        // settle() is called after each pair's two taps, before the next pair is turned.
        game.settle();
    }
    a->tap(-1); // redraws from the game's state
}

// The constructor registers every scene of this file. A single const instance, declared at the
// end, runs it when the file's namespace-scope objects are initialized.
struct Registrations {
    Registrations() {
        scene(QStringLiteral("mark-detective"), [](Page* p) {
            auto* open = p->add<ErrorDetectiveActivity>(detective, 2, QStringLiteral("a1675"));
            open->toggle(1);
            auto* right = p->add<ErrorDetectiveActivity>(detective, 3, QStringLiteral("a1675"));
            // Both error lines are marked, then checked.
            right->toggle(1), right->toggle(3), right->check();
        });
        scene(QStringLiteral("mark-detective-three-verdicts"), [](Page* p) {
            auto* marked = p->add<ErrorDetectiveActivity>(detective, 2, QStringLiteral("a1702"));
            marked->toggle(0), marked->toggle(1);
            auto* checked = p->add<ErrorDetectiveActivity>(detective, 3, QStringLiteral("a1702"));
            checked->toggle(0), checked->toggle(1), checked->check(); // 1 found, 0 wrong, 3 missed
        });
        scene(QStringLiteral("mark-highlight-four-categories"), [](Page* p) {
            auto* a = p->add<HighlightActivity>(fourTones, 2, QStringLiteral("a1680"));
            const QStringList categories{QStringLiteral("Tono"), QStringLiteral("Valor"), QStringLiteral("Saturación"),
                                         QStringLiteral("Temperatura")};
            // Word k goes to category k: 1 azul as Tono, 2 claro as Valor, 4 apagado as Saturación
            // and 5 cálido as Temperatura, which is one answer word per category.
            const QList<int> words{1, 2, 4, 5};
            for (int k = 0; k < 4; ++k) {
                a->setCurrentCategory(categories[k]);
                a->toggle(words[k]);
            }
            // Valor is made current again after the loop, so the scene shows the selector on the
            // second category rather than the last one used.
            a->setCurrentCategory(categories[1]);
        });
        scene(QStringLiteral("mark-detective-wrong"), [](Page* p) {
            auto* wrong = p->add<ErrorDetectiveActivity>(detective, 2, QStringLiteral("a1675"));
            wrong->toggle(0), wrong->toggle(1), wrong->check();
        });
        scene(QStringLiteral("mark-highlight"), [](Page* p) {
            auto* half = p->add<HighlightActivity>(highlight, 2, QStringLiteral("a1673"));
            // Toggled before any setCurrentCategory call, so the word goes to the activity's
            // starting category; 14 then goes to Efecto, giving one word of each.
            half->toggle(5);
            half->setCurrentCategory(QStringLiteral("Efecto"));
            half->toggle(14);
            auto* right = p->add<HighlightActivity>(highlight, 3, QStringLiteral("a1673"));
            right->toggle(5), right->toggle(7);
            right->setCurrentCategory(QStringLiteral("Efecto"));
            right->toggle(14), right->toggle(20), right->check();
        });
        scene(QStringLiteral("mark-highlight-wrong"), [](Page* p) {
            auto* wrong = p->add<HighlightActivity>(highlight, 2, QStringLiteral("a1673"));
            wrong->toggle(5);
            wrong->setCurrentCategory(QStringLiteral("Efecto"));
            // After 5, Efecto takes 7 (a cause in the answer), 14 (an effect) and 2 (del, in no
            // answer) before the check.
            wrong->toggle(7), wrong->toggle(14), wrong->toggle(2), wrong->check();
        });
        scene(QStringLiteral("study-cards-branch"), [](Page* p) {
            p->add<FlashcardsActivity>(deck, 2, QStringLiteral("a1680"));
            auto* turned = p->add<FlashcardsActivity>(deck, 3, QStringLiteral("a1680"));
            turned->move(1), turned->flip();
            p->add<BranchActivity>(branch, 4, QStringLiteral("a1691"));
            auto* end = p->add<BranchActivity>(branch, 5, QStringLiteral("a1691"));
            // Choice 0 goes to bien, an end node.
            end->choose(0);
        });
        scene(QStringLiteral("game-wordsearch-open"), [](Page* p) {
            auto* a = p->add<WordsearchActivity>(wordsearch, 2, QStringLiteral("a1678"));
            findWords(a, 2);
            // A wrong line: both ends red until the next tap.
            a->tap(0);
            a->tap(2);
        });
        scene(QStringLiteral("game-wordsearch-won"), [](Page* p) {
            auto* a = p->add<WordsearchActivity>(wordsearch, 2, QStringLiteral("a1678"));
            // 99 is more than the seven targets; findWords stops at targets.size(), so every word
            // is found.
            findWords(a, 99);
        });
        scene(QStringLiteral("game-memory"), [](Page* p) {
            p->add<MemoryActivity>(memory, 2, QStringLiteral("a1682"));
            auto* half = p->add<MemoryActivity>(memory, 3, QStringLiteral("a1682"));
            // Pairs 0 and 1 end matched.
            playMemory(half, 2);
            auto& game = const_cast<games::MemoryGame&>(half->game());
            int other = 0;
            while (game.deck()[other].pair < 2) ++other;
            half->tap(other); // one card face up
            auto* won = p->add<MemoryActivity>(memory, 4, QStringLiteral("a1682"));
            // All four pairs are matched, which is the won board.
            playMemory(won, 4);
        });
        scene(QStringLiteral("game-hangman"), [](Page* p) {
            p->add<HangmanActivity>(hangman, 2, QStringLiteral("a1691"));
            auto* half = p->add<HangmanActivity>(hangman, 3, QStringLiteral("a1691"));
            // E and D are in Enduido, A and S are not: two hits and two misses.
            for (const char* k : {"E", "A", "D", "S"}) half->guess(QString::fromLatin1(k));
        });
        scene(QStringLiteral("game-hangman-end"), [](Page* p) {
            auto* won = p->add<HangmanActivity>(hangman, 2, QStringLiteral("a1691"));
            // These six letters are every distinct letter of the word, so all of it is revealed.
            for (const char* k : {"E", "N", "D", "U", "I", "O"}) won->guess(QString::fromLatin1(k));
            auto* lost = p->add<HangmanActivity>(hangman, 3, QStringLiteral("a1691"));
            // Only E is in the word; the other nine guesses miss.
            for (const char* k : {"E", "A", "B", "C", "F", "G", "H", "J", "K", "L"}) lost->guess(QString::fromLatin1(k));
        });
        // Keyboard focus on a grid cell and on a memory card.
        scene(QStringLiteral("game-focus"), [](Page* p) {
            auto* a = p->add<WordsearchActivity>(wordsearch, 2, QStringLiteral("a1678"));
            findWords(a, 1);
            // Cells are numbered row × n + column, as endsOf counts them, so n + 3 is row 1,
            // column 3.
            a->grid()->moveCursorTo(a->game().n() + 3);
            p->add<MemoryActivity>(memory, 3, QStringLiteral("a1682"));
        }, [](QWidget* page) {
            auto* grid = page->findChild<activities::WordGridView*>();
            if (!grid) return true;
            page->window()->activateWindow();
            grid->setFocus(Qt::TabFocusReason);
            // The scene is ready only once the grid holds focus, and focus can land only after the
            // window is active. Without a grid view, the scene is ready at once.
            return grid->hasFocus();
        });
        scene(QStringLiteral("game-focus-card"), [](Page* p) {
            auto* m = p->add<MemoryActivity>(memory, 3, QStringLiteral("a1682"));
            playMemory(m, 1);
        }, [](QWidget* page) {
            auto cards = page->findChildren<activities::MemoryCardButton*>();
            QWidget* card = nullptr;
            for (auto* c : cards)
                if (!c->matched()) { card = c; break; }
            if (!card) return true;
            page->window()->activateWindow();
            card->setFocus(Qt::TabFocusReason);
            return card->hasFocus();
        });
    }
};

// The one instance whose constructor registers all the scenes above.
const Registrations registrations;

} // namespace
