/*
 * Generates a synthetic content package from one seeded random generator: a manifest of areas,
 * courses and modules, then one JSON line per lesson. writePackage works out how many modules,
 * courses and areas the lesson count needs, then draws every piece of text through sentence() and
 * block(). The manifest is built before the lessons, so the exact order of draws fixes every word
 * that comes out.
 */
#include "synth.h"

#include "data/json.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace synth {

using corvessa::Json;

namespace {

// Vocabulary for generated sentences. The entries are UTF-8 literals, and sentence() picks among
// them uniformly.
const char* kWords[] = {"pintura", "látex", "esmalte", "rodillo", "pincel", "enduido", "sellador", "fondo", "lija",
                        "humedad", "pared", "madera", "metal", "óxido", "rendimiento", "mano", "secado", "color",
                        "cliente", "mostrador", "venta", "stock", "depósito", "seguridad", "guantes", "respirador",
                        "ventilación", "superficie", "brillo", "satinado", "mate", "acrílico", "barniz", "diluyente",
                        "tintometría", "base", "lote", "vencimiento", "presupuesto", "litros"};

// Joins randomly picked words with spaces, capitalizes the first character and adds a period. The
// word count must be at least 1, because s[0] is read and written.
QString sentence(QRandomGenerator& rng, int words) {
    QStringList out;
    for (int i = 0; i < words; ++i) out << QString::fromUtf8(kWords[rng.bounded(int(std::size(kWords)))]);
    QString s = out.join(QLatin1Char(' '));
    s[0] = s[0].toUpper();
    return s + QLatin1Char('.');
}

// The block kind cycles through eight shapes by k mod 8. Callers pass k+i, so lesson i opens with
// kind i mod 8; for example, lesson 3 starts with a callout. Kind 7 falls to the default, a
// 60-word text.
Json block(QRandomGenerator& rng, int k) {
    Json b = Json::object();
    switch (k % 8) {
    case 0: b["type"] = "heading"; b["text"] = sentence(rng, 4).toStdString(); break;
    // The text ends with a six-word sentence wrapped in double asterisks, so text blocks also
    // carry emphasis markup.
    case 1: b["type"] = "text"; b["text"] = (sentence(rng, 40) + QStringLiteral(" **") + sentence(rng, 6) + QStringLiteral("**")).toStdString(); break;
    case 2: {
        b["type"] = "list";
        Json items = Json::array();
        for (int i = 0; i < 5; ++i) items.push_back(sentence(rng, 8).toStdString());
        b["items"] = items;
        break;
    }
    case 3: b["type"] = "callout"; b["tone"] = "tip"; b["text"] = sentence(rng, 25).toStdString(); break;
    case 4: {
        b["type"] = "multiple_choice";
        b["prompt"] = sentence(rng, 12).toStdString();
        Json options = Json::array();
        for (int i = 0; i < 4; ++i) options.push_back(sentence(rng, 5).toStdString());
        b["options"] = options;
        // The answer index is in 0..3, matching the four options pushed just above.
        b["correct_index"] = rng.bounded(4);
        break;
    }
    case 5: b["type"] = "quote"; b["text"] = sentence(rng, 20).toStdString(); break;
    case 6: b["type"] = "true_false"; b["prompt"] = sentence(rng, 14).toStdString(); b["answer"] = rng.bounded(2) == 1; break;
    default: b["type"] = "text"; b["text"] = sentence(rng, 60).toStdString(); break;
    }
    return b;
}

} // namespace

PackageStats writePackage(const QString& dir, int lessons, quint32 seed) {
    QRandomGenerator rng(seed);
    QDir().mkpath(dir);
    // Fixed fan-out: 10 lessons per module, 5 modules per course, 4 courses per area.
    const int lessonsPerModule = 10, modulesPerCourse = 5, coursesPerArea = 4;
    // Ceiling divisions. For example, 123 lessons give 13 modules, 3 courses and 1 area. areas is
    // at least 1 even for zero lessons, which keeps c % areas below from dividing by zero.
    const int modules = (lessons + lessonsPerModule - 1) / lessonsPerModule;
    const int courses = (modules + modulesPerCourse - 1) / modulesPerCourse;
    const int areas = std::max(1, (courses + coursesPerArea - 1) / coursesPerArea);
    static const char* kAreaCodes[] = {"a1673", "a1675", "a1678", "a1680", "a1682", "a1691", "a1702"};

    Json manifest = Json::object();
    manifest["generated_at"] = QStringLiteral("synth-%1-%2").arg(lessons).arg(seed).toStdString();
    manifest["counts"] = Json{{"objects", lessons}};
    Json areaList = Json::array(), courseList = Json::array(), moduleList = Json::array();
    for (int a = 0; a < areas; ++a) {
        // The first seven areas take the listed codes. Any further area is named "x" plus its
        // index, for example x7.
        const std::string code = a < 7 ? kAreaCodes[a] : "x" + std::to_string(a);
        areaList.push_back(Json{{"code", code}, {"name", "Área " + std::to_string(a + 1)}, {"description", sentence(rng, 10).toStdString()}});
    }
    for (int c = 0; c < courses; ++c) {
        Json mods = Json::array();
        // Course c owns modules 5c through 5c+4, cut short at the last module.
        for (int m = c * modulesPerCourse; m < std::min(modules, (c + 1) * modulesPerCourse); ++m) mods.push_back("m" + std::to_string(m));
        // Areas are assigned round-robin by c % areas. The lessons and minutes counts are fixed
        // constants, not counted from the generated lessons.
        courseList.push_back(Json{{"code", "c" + std::to_string(c)}, {"slug", "curso-" + std::to_string(c)},
                                  {"area", areaList[size_t(c % areas)]["code"]}, {"name", "Curso " + std::to_string(c + 1)},
                                  {"description", sentence(rng, 12).toStdString()}, {"modules", mods}, {"lessons", 50}, {"minutes", 400}});
    }
    // Module lesson lists stay empty; each lesson record names its own module and course instead.
    for (int m = 0; m < modules; ++m)
        moduleList.push_back(Json{{"code", "m" + std::to_string(m)}, {"course", "c" + std::to_string(m / modulesPerCourse)},
                                  {"slug", "modulo-" + std::to_string(m)}, {"name", "Módulo " + std::to_string(m + 1)},
                                  {"description", sentence(rng, 10).toStdString()}, {"lessons", Json::array()}});
    manifest["areas"] = areaList;
    manifest["courses"] = courseList;
    manifest["modules"] = moduleList;
    manifest["routes"] = Json::array();
    manifest["tools"] = Json::array();

    // Both files are opened with Truncate, so a rerun into the same folder replaces the earlier
    // output.
    QFile mf(QDir(dir).filePath(QStringLiteral("manifest.json")));
    mf.open(QIODevice::WriteOnly | QIODevice::Truncate);
    mf.write(QByteArray::fromStdString(manifest.dump(1)));

    QFile lf(QDir(dir).filePath(QStringLiteral("content.jsonl")));
    lf.open(QIODevice::WriteOnly | QIODevice::Truncate);
    PackageStats stats;
    for (int i = 0; i < lessons; ++i) {
        const int module = i / lessonsPerModule;
        Json blocks = Json::array();
        // Each lesson gets 10 to 15 blocks, since bounded(6) yields 0..5.
        const int count = 10 + rng.bounded(6);
        for (int k = 0; k < count; ++k) blocks.push_back(block(rng, k + i));
        Json record = Json::object();
        // ids start at 1 while position starts at 0. The module is i/10 and the course is
        // module/5, so lesson index 57 lands in m5 of c1.
        record["id"] = i + 1;
        record["slug"] = "leccion-" + std::to_string(i + 1);
        record["course"] = "c" + std::to_string(module / modulesPerCourse);
        record["module"] = "m" + std::to_string(module);
        record["position"] = i;
        // quality_score is in 70..99 and reading_minutes in 5..24.
        record["quality_score"] = 70 + rng.bounded(30);
        record["reading_minutes"] = 5 + rng.bounded(20);
        record["own"] = rng.bounded(2) == 1;
        record["has_assets"] = false;
        // A rare word in one lesson of a thousand, for search figures.
        if (i % 1000 == 7) blocks.push_back(Json{{"type", "text"}, {"text", "Un caso raro: zafiro."}});
        record["payload"] = Json{{"meta", Json{{"title", sentence(rng, 4).toStdString()},
                                               {"objective", sentence(rng, 12).toStdString()},
                                               {"description", sentence(rng, 16).toStdString()},
                                               {"subject", "Pinturería"},
                                               {"tags", Json::array({"pintura", "tienda"})}}},
                                 {"blocks", blocks}};
        // Each record is dumped compactly onto one line. jsonlBytes counts the bytes written,
        // including the newline.
        const QByteArray line = QByteArray::fromStdString(record.dump()) + '\n';
        stats.jsonlBytes += line.size();
        lf.write(line);
    }
    stats.lessons = lessons;
    return stats;
}

} // namespace synth
