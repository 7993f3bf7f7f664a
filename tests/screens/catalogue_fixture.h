/*
 * Builds a catalogue manifest and matching lesson records from an Options value, seeds them into a
 * temporary store and exposes the resulting Library. manifest() and lessons() must agree on codes:
 * outside area 0, the course, module and lesson codes of area i all derive from n = i + 1 in both.
 * Catalogue writes both files, loads them, and for a catalogue without lessons deletes the lesson
 * rows after loading. LessonStandIn replaces the lesson screen factory for its lifetime, recording
 * each slug, course code and module name it is asked for and returning a labelled QLabel.
 */
#pragma once
// A small but complete catalogue, seeded into a temporary database, for the catalogue screen
// tests: areas with courses, modules and lessons, optional routes and tools, image credits, and
// a stand-in lesson screen that records what it was asked to show.
#include "testkit.h"

#include "screens/screen_links.h"

#include <QLabel>
#include <QMainWindow>
#include <memory>

namespace fixture {

using corvessa::Json;

struct Options {
    // Areas past the seven listed codes get "x" followed by their index.
    int areas = 3;         // a1673, a1675, a1678, then synthetic codes
    bool routes = true;
    bool tools = true;
    bool credits = true;
    bool lessons = true;   // false: a catalogue without lessons
    // Adds lesson "suelta" in course cz with an empty module; no manifest entry names cz.
    bool orphan = false;   // a lesson whose course is not in the catalogue
};

inline QString areaCode(int i) {
    static const char* codes[] = {"a1673", "a1675", "a1678", "a1680", "a1682", "a1691", "a1702"};
    // Index 7 and up yields "x7", "x8" and so on.
    return i < 7 ? QString::fromLatin1(codes[i]) : QStringLiteral("x%1").arg(i);
}

// Area 0 holds course c1 with modules m1 (lessons l1 and l2) and m2 (lesson l3, no minutes,
// inherited). Every other area i holds course c<i+1>, module m<i+1>x and lesson l<i+1>x.
inline Json manifest(const Options& o) {
    Json m = Json::object();
    m["generated_at"] = "2026-01-01T00:00:00";
    m["counts"] = {{"objects", 1}};
    m["areas"] = Json::array();
    m["courses"] = Json::array();
    m["modules"] = Json::array();
    // Area 0 is written out by hand; every other area is derived from n = i + 1, so three areas
    // give courses c1, c2 and c3, plus c0 from area 1.
    for (int i = 0; i < o.areas; ++i) {
        const std::string code = areaCode(i).toStdString();
        m["areas"].push_back({{"code", code}, {"name", "Área " + std::to_string(i + 1)},
                              {"description", "Descripción del área " + std::to_string(i + 1)}, {"courses", 1}});
        if (i == 0) {
            m["courses"].push_back({{"code", "c1"}, {"slug", "curso-uno"}, {"area", code}, {"name", "Curso uno"},
                                    {"description", "Primer curso"}, {"modules", {"m1", "m2"}}, {"lessons", 3}, {"minutes", 30}});
            m["modules"].push_back({{"code", "m1"}, {"course", "c1"}, {"slug", "mod-uno"}, {"name", "Módulo uno"},
                                    {"description", "Primer módulo"}, {"lessons", {"l1", "l2"}}});
            m["modules"].push_back({{"code", "m2"}, {"course", "c1"}, {"slug", "mod-dos"}, {"name", "Módulo dos"},
                                    {"description", ""}, {"lessons", {"l3"}}});
        } else {
            const std::string n = std::to_string(i + 1);
            m["courses"].push_back({{"code", "c" + n}, {"slug", "curso-" + n}, {"area", code}, {"name", "Curso " + n},
                                    {"description", ""}, {"modules", {"m" + n + "x"}}, {"lessons", 1}, {"minutes", 10}});
            m["modules"].push_back({{"code", "m" + n + "x"}, {"course", "c" + n}, {"slug", "mod-" + n}, {"name", "Módulo " + n},
                                    {"description", "Módulo del curso " + n}, {"lessons", {"l" + n + "x"}}});
            // Area 1 also holds c0, a course with no modules and zero lessons, so the screens meet
            // a course with nothing to open.
            if (i == 1)
                m["courses"].push_back({{"code", "c0"}, {"slug", "curso-vacio"}, {"area", code}, {"name", "Curso vacío"},
                                        {"description", "Sin lecciones todavía"}, {"modules", Json::array()}, {"lessons", 0}});
        }
    }
    // The first route covers edge cases: its stages are listed out of order by n (3, 1, 2), one
    // prerequisite is only spaces, one stage has an empty text and another none, and stage 1 names
    // course zz, absent from the catalogue, next to a bare string where an object is expected. The
    // second route has only a name, an empty profile and a result.
    if (o.routes) {
        m["routes"] = Json::parse(R"([
          {"name": "Vendedor de mostrador", "perfil": "Quien atiende el mostrador.", "limites": "No forma aplicadores.",
           "tiempo": "Seis semanas.", "previos": ["Leer etiquetas", "  ", "Usar la caja"],
           "etapas": [
             {"n": 3, "title": "Tercera", "text": "Va primero en la lista.", "courses": [{"course": "c1", "name": "El curso uno"}]},
             {"n": 1, "title": "Primera", "text": "", "courses": [{"course": "zz", "name": "Curso ausente"}, "texto suelto"]},
             {"n": 2, "title": "Segunda", "courses": [{"course": "c2", "name": "El curso dos"}]}],
           "actividades": ["Atender"], "productos": ["Un plan"], "rubrica": ["Criterio"], "resultado": "Un vendedor",
           "continuacion": "Jefe de tienda", "acceso_directo": "Entrar por la etapa 2", "diagnostico": "Una prueba"},
          {"name": "Ruta mínima", "perfil": "", "resultado": "Algo"}
        ])");
    }
    // Two tools share the Documentos category and one has no est_minutes, so grouping and a
    // missing estimate both occur.
    if (o.tools) {
        m["tools"] = Json::parse(R"([
          {"code": "costos", "title": "Hoja de costos", "description": "Calcula costos.", "category": "Hojas", "engine": "spreadsheet", "est_minutes": 10},
          {"code": "carta", "title": "Carta al cliente", "description": "Una carta.", "category": "Documentos", "engine": "generator"},
          {"code": "aviso", "title": "Aviso de obra", "description": "Un aviso.", "category": "Documentos", "engine": "generator", "est_minutes": 5}
        ])");
    }
    return m;
}

inline std::vector<Json> lessons(const Options& o) {
    std::vector<Json> out;
    if (!o.lessons) return out;
    Json l1 = testkit::lessonRecord(1, QStringLiteral("l1"), 1);
    Json l2 = testkit::lessonRecord(2, QStringLiteral("l2"), 2);
    // l3 is placed explicitly in course c1 and module m2, matching the manifest's m2 lesson list.
    Json l3 = testkit::lessonRecord(3, QStringLiteral("l3"), 3, Json::array(), QStringLiteral("c1"), QStringLiteral("m2"));
    l1["payload"]["meta"]["objective"] = "Saludar al cliente";
    // Zero reading minutes on l3 goes with the manifest's note that its minutes are inherited.
    l3["reading_minutes"] = 0;
    l3["own"] = false;
    // The credits include an all-digit author, a long comma-separated title, a title padded with
    // spaces and an entry with only license and source.
    if (o.credits) {
        l1["credits"] = Json::parse(R"({
          "images/a.webp": {"author": "12345", "title": "uno, dos, tres, cuatro, cinco", "license": "CC0", "src": "Pixabay"},
          "images/b.webp": {"author": "beta", "title": "  Un pincel  ", "license": "CC BY", "src": "Wikimedia"}})");
        l2["credits"] = Json::parse(R"({
          "images/c.webp": {"author": "Alfa", "title": "Rodillo", "license": "CC BY-SA", "src": "Wikimedia"},
          "images/d.webp": {"license": "CC0", "src": "Pixabay"}})");
    }
    out.push_back(l1);
    out.push_back(l2);
    out.push_back(l3);
    // Starts at 1 because area 0's lessons are the three above; each other area gets id 10 + i, so
    // up to 40 areas the ids run 11 to 49, clear of 1 to 3 and of the orphan's 50.
    for (int i = 1; i < o.areas; ++i) {
        const QString n = QString::number(i + 1);
        out.push_back(testkit::lessonRecord(10 + i, QStringLiteral("l%1x").arg(n), 1, Json::array(), QStringLiteral("c") + n,
                                            QStringLiteral("m%1x").arg(n)));
    }
    if (o.orphan) out.push_back(testkit::lessonRecord(50, QStringLiteral("suelta"), 1, Json::array(), QStringLiteral("cz"), QString()));
    return out;
}

// The seeded catalogue and its Library.
class Catalogue {
public:
    // The default Options give three areas with routes, tools, credits and lessons, and no orphan.
    explicit Catalogue(const Options& o = {}) {
        m_pkg.writeManifest(manifest(o));
        // A package without lessons is refused by the seeding, so an empty catalogue is a seeded
        // one whose lesson rows are removed afterwards.
        Options seeded = o;
        // Forces lessons(seeded) to return records even when o.lessons is false.
        seeded.lessons = true;
        m_pkg.writeLessons(lessons(seeded));
        m_store = std::make_unique<testkit::TempStore>(m_pkg.dir());
        auto loaded = m_store->load();
        if (!loaded.ok()) qFatal("fixture did not seed: %s", qPrintable(loaded.error()));
        library = loaded.value();
        // After deleting every lesson row, the modules in the manifest still list lesson codes
        // that have no lesson behind them.
        if (!o.lessons) {
            // The delete runs as a database task and is awaited, so the rows are gone before the
            // constructor returns.
            auto emptied = testkit::await(library->db().task<bool>([](corvessa::Connection& db) {
                db.exec("DELETE FROM lessons");
                return true;
            }));
            if (!emptied.ok()) qFatal("fixture could not empty the lessons: %s", qPrintable(emptied.error()));
        }
    }
    std::shared_ptr<corvessa::Library> library;

private:
    testkit::TempPackage m_pkg;
    std::unique_ptr<testkit::TempStore> m_store;
};

// A stand-in for the lesson screen that shows which lesson it was opened for.
class LessonStandIn {
public:
    LessonStandIn() {
        // Each call appends to all three lists, so entry k of opened, courses and modules
        // describes the same opening; the label's object name lets tests find it on the stack.
        corvessa::setLessonScreenFactory([this](std::shared_ptr<corvessa::Library>, const corvessa::Lesson& lesson,
                                                const corvessa::Course& course, const std::optional<QString>& moduleName) {
            opened << lesson.slug;
            courses << course.code;
            modules << moduleName;
            auto* screen = new QLabel(QStringLiteral("Lección ") + lesson.slug);
            screen->setObjectName(QStringLiteral("LessonStandIn"));
            // The cast makes the lambda's deduced return type QWidget*.
            return static_cast<QWidget*>(screen);
        });
    }
    // The factory captures this, so it is reset to an empty one here before the object's lists are
    // gone.
    ~LessonStandIn() { corvessa::setLessonScreenFactory({}); }
    QStringList opened;
    QStringList courses;
    QList<std::optional<QString>> modules;
};

} // namespace fixture
