// Word-game figures: building a word-search grid for 10 words of up to 14 letters (the placement
// bound of 240 attempts per word keeps the worst case small), and one lesson page holding every
// marking activity, study component and game, from nothing to its first painted frame.
#include "benchkit.h"

#include "app_theme.h"
#include "lesson/lesson_run.h"
#include "lesson/word_games.h"
#include "render/activity_block.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace corvessa;

const char* kBlocks[] = {
    R"({"type":"error_detective","prompt":"¿Qué pasos están mal?","lines":[{"text":"Cepillar el óxido suelto"},{"text":"Pintar sin fondo","is_error":true},{"text":"Limpiar el polvo"}]})",
    R"({"type":"text_highlight","prompt":"Marca causas y efectos.","text":"La pared tiene humedad y por eso la pintura se ampolla y aparece moho","categories":["Causa","Efecto"],"answer":[{"category":"Causa","matches":[3]},{"category":"Efecto","matches":[9,12]}]})",
    R"({"type":"flashcards","cards":[{"front":"¿Látex?","back":"Agua"},{"front":"¿Esmalte?","back":"Aguarrás"}]})",
    R"({"type":"branch","nodes":[{"id":"a","text":"Un cliente apurado","choices":[{"label":"Pregunto","goto":"b"},{"label":"Cobro","goto":"b"}]},{"id":"b","text":"Fin","is_end":true}]})",
    R"({"type":"wordsearch","words":["Impermeabiliza","Rodillo","Brocha","Espátula","Lija","Bandeja","Pincel","Enduido","Sellador","Masilla"]})",
    R"({"type":"memory","pairs":[["Látex","Agua"],["Esmalte","Aguarrás"],["Epoxi","Diluyente epoxi"],["Laca","Thinner"],["Barniz","Aguarrás"],["Fijador","Agua"]]})",
    R"({"type":"hangman","word":"Enduido","clue":"Pasta para emparejar paredes."})",
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::build(app);

    // 10 words of up to 14 letters: the grid is 14 × 14, the largest there is.
    const QStringList words{"Impermeabiliza", "Desengrasante", "Convertidor", "Autonivelante", "Sellador",
                            "Enduidoplasti", "Fondoantioxid", "Diluyentepoxi", "Aguarrasminer", "Membranaliqui"};
    int index = 0;
    const double typical = benchkit::medianMs(401, [&] { (void)games::buildWordGrid(words, index++); });
    std::vector<double> times;
    int leftOut = 0;
    for (int i = 0; i < 2000; ++i) {
        QElapsedTimer t;
        t.start();
        const auto grid = games::buildWordGrid(words, i);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        leftOut += int(words.size() - grid.targets.size());
    }
    std::sort(times.begin(), times.end());
    const double p99 = times[times.size() * 99 / 100];
    const double worst = times.back(); // on a busy machine this is mostly the scheduler
    // Words that can never fit (15 letters and more) use up every one of their 240 attempts.
    const QStringList hopeless{"Impermeabilizante", "Desengrasantesxx", "Convertidordeoxido", "Autonivelantepiso",
                               "Selladoracrilico", "Enduidoplastico", "Fondoantioxidante", "Diluyenteepoxidico",
                               "Aguarrasmineral", "Membranaliquida"};
    const double bound = benchkit::medianMs(201, [&] { (void)games::buildWordGrid(hopeless, index++); });
    benchkit::figure("word-search grid, 10 words of up to 14 letters (median of 401)", typical, "ms");
    benchkit::figure("word-search grid, same words, 99th percentile of 2000 block indices", p99, "ms");
    benchkit::figure("word-search grid, same words, slowest of 2000 block indices", worst, "ms");
    benchkit::figure("words left out over those 2000 grids (of 20000)", leftOut, "words");
    benchkit::figure("word-search grid, 10 words that never fit: 2400 attempts (median of 201)", bound, "ms");
    benchkit::figure("one frame at 60 Hz, for comparison", 1000.0 / 60.0, "ms");

    // A lesson page with every game and activity of the family, built and painted once per run.
    const double firstFrame = benchkit::medianMs(15, [&] {
        QWidget page;
        page.resize(1240, 860);
        auto* column = new QVBoxLayout(&page);
        LessonRun run;
        const auto& style = AreaStyle::of(QStringLiteral("a1678"));
        int block = 0;
        for (const char* json : kBlocks)
            if (QWidget* w = ActivityBlock::create(Json::parse(json), block++, &run, style.main, style.light, &page))
                column->addWidget(w);
        page.show();
        (void)page.grab();
    });
    benchkit::figure("lesson page with all 7 marking, study and game blocks, to first frame (median of 15)", firstFrame, "ms");
    return 0;
}
