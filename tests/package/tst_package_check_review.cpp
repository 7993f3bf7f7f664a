// Answer keys that refuse a careful learner's answer are reported as warnings; keys that accept
// it are not. Numeric prompts that tell the learner to strip units or separators are reported too.
#include "testkit.h"

#include "package/package_check.h"

#include <QtTest>

using namespace corvessa;

class TestContentReview : public QObject {
    Q_OBJECT
private slots:
    void answerKeys_data();
    void answerKeys();
};

// Each row is a single block object. The warning column is a fragment that the one warning about
// that block must contain.
void TestContentReview::answerKeys_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("warning"); // empty: no warning about the key

    // Two blanks that share one list of different words are reported. One word in two spellings,
    // or one blank with alternatives, is expected to pass.
    QTest::newRow("two blanks, two different answers")
        << R"({"type": "fill_blank", "text": "Primero ___ y después ___.", "answers": ["lijar", "pintar"]})"
        << "comparten una sola lista de respuestas (lijar, pintar)";
    QTest::newRow("two blanks, one answer in two spellings")
        << R"({"type": "fill_blank", "text": "Se usa ___ y otra vez ___.", "answers": ["Látex", "latex"]})" << "";
    QTest::newRow("one blank, alternatives")
        << R"({"type": "fill_blank", "text": "El color ___.", "answers": ["violeta", "morado"]})" << "";

    // The prompt asks for one decimal. A learner who rounds 1.25 writes 1.3, and |1.3 − 1.25| =
    // 0.05 is beyond the 0.01 tolerance, so the key refuses it. With two decimals, 1.25 itself is
    // inside the tolerance.
    QTest::newRow("one decimal asked, key refuses it")
        << R"({"type": "numeric_answer", "prompt": "Calcula el factor con un decimal.", "answer": 1.25, "tolerance": 0.01})"
        << "rechaza 1.3";
    QTest::newRow("two decimals asked, key accepts")
        << R"({"type": "numeric_answer", "prompt": "Responde con 2 decimales.", "answer": 1.25, "tolerance": 0.01})" << "";
    // No tolerance is given, so the rounded whole answer 11 against 10.8 is expected to be
    // refused.
    QTest::newRow("whole number asked, key refuses it")
        << R"({"type": "numeric_answer", "prompt": "¿Cuántos litros? Número entero.", "answer": 10.8})" << "rechaza 11";
    QTest::newRow("no decimals named")
        << R"({"type": "numeric_answer", "prompt": "¿Cuántos litros?", "answer": 10.8})" << "";

    // Prompts that tell the learner to drop units, signs or separators are reported, and the
    // warning quotes the phrase in «» as it appears in the prompt.
    QTest::newRow("only the number")
        << R"({"type": "numeric_answer", "prompt": "¿Cuántos litros necesita? Escribe solo el número.", "answer": 4})"
        << "(«Escribe solo el número»)";
    QTest::newRow("without the sign nor thousands points")
        << R"({"type": "numeric_answer", "prompt": "¿Cuál es el ticket promedio? Sólo el número, sin signo $ ni puntos de miles.", "answer": 15000})"
        << "(«Sólo el número»)";
    QTest::newRow("without thousands points")
        << R"({"type": "numeric_answer", "prompt": "¿Cuántos pesos se vendieron? Escribe el número sin puntos de miles.", "answer": 6000000})"
        << "(«sin puntos de miles»)";
    QTest::newRow("without units")
        << R"({"type": "numeric_answer", "prompt": "¿Cuántos kg hacen falta? Responde sin unidades.", "answer": 32})"
        << "(«sin unidades»)";
    QTest::newRow("without the percent sign")
        << R"({"type": "numeric_answer", "prompt": "¿Qué margen tiene? Escribe la cifra sin el signo %.", "answer": 40})"
        << "(«sin el signo %»)";
    QTest::newRow("without separators")
        << R"({"type": "numeric_answer", "prompt": "¿Cuántas latas? Sin separadores.", "answer": 1200})" << "(«Sin separadores»)";
    // Naming a unit or asking for a whole number is not an instruction to strip anything, so these
    // rows expect no warning.
    QTest::newRow("a unit in the question is no request")
        << R"({"type": "numeric_answer", "prompt": "¿Cuál es el margen, en porcentaje, sin contar el IVA?", "answer": 40})" << "";
    QTest::newRow("a whole-number request is no request for a bare number")
        << R"json({"type": "numeric_answer", "prompt": "¿Cuántos baldes de 20 kg? (número entero de baldes)", "answer": 8})json" << "";
    // The same instruction on a fill_blank raises nothing, since that answer is compared as text.
    QTest::newRow("typed text is compared as text")
        << R"({"type": "fill_blank", "prompt": "¿Qué boquilla usas? Escribe solo el número.", "answers": ["619"]})" << "";

    // Word positions start at 0: "Ahora"=0, "$"=1, "49.600"=2. Marking the number alone, without
    // its currency sign, is reported. Marking "240" and "m²" together, or a prompt that asks for
    // single words, is not.
    QTest::newRow("number marked without its currency")
        << R"({"type": "text_highlight", "prompt": "Marca el precio.", "text": "Ahora $ 49.600 el balde",
              "answer": [{"category": "", "matches": [2]}]})"
        << "«49.600» (palabra 2) es parte de una frase más larga";
    QTest::newRow("number and unit both marked")
        << R"({"type": "text_highlight", "prompt": "Marca el rendimiento.", "text": "Rinde 240 m² por mano",
              "answer": [{"category": "", "matches": [1, 2]}]})" << "";
    QTest::newRow("single words asked for")
        << R"({"type": "text_highlight", "prompt": "Marca una sola palabra por dato.", "text": "Ahora $ 49.600 el balde",
              "answer": [{"category": "", "matches": [2]}]})" << "";
    // The prompt quotes a two-word phrase but only word 1 is marked, so the warning names that
    // word and its position.
    QTest::newRow("one word of a quoted phrase")
        << R"({"type": "text_highlight", "prompt": "Marca «oferta imperdible».", "text": "OFERTA IMPERDIBLE!!! hoy",
              "answer": [{"category": "", "matches": [1]}]})" << "«IMPERDIBLE!!!» (palabra 1)";
}

// Wraps the one block in an array as lesson 1 and checks the package. Any error fails the row at
// once, with its text as the message.
void TestContentReview::answerKeys() {
    QFETCH(QString, block);
    QFETCH(QString, warning);
    testkit::TempPackage package;
    package.writeManifest(testkit::smallManifest());
    Json blocks = Json::array();
    blocks.push_back(Json::parse(block.toStdString()));
    package.writeLessons({testkit::lessonRecord(1, QStringLiteral("l1"), 1, blocks)});
    const pkg::CheckReport report = pkg::checkPackage(package.dir());

    QStringList keyWarnings;
    for (const pkg::Problem& p : report.problems) {
        QVERIFY2(!p.isError(), qPrintable(p.text()));
        // Only problems attributed to block 0, the sole block, are collected. Problems about
        // anything else are ignored here.
        if (p.block == 0) keyWarnings << p.text();
    }
    if (warning.isEmpty()) {
        QVERIFY2(keyWarnings.isEmpty(), qPrintable(keyWarnings.join('\n')));
    } else {
        QCOMPARE(keyWarnings.size(), 1);
        QVERIFY2(keyWarnings.first().contains(warning), qPrintable(keyWarnings.first()));
        QVERIFY(keyWarnings.first().startsWith(QStringLiteral("content.jsonl:1:")));
    }
}

QTEST_MAIN(TestContentReview)
#include "tst_package_check_review.moc"
