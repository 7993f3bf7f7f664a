#pragma once
// Plain, immutable records handed to screens. Whoever asked owns them.
#include "data/json.h"
#include "data/result.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace corvessa {

class Statement;

struct Area {
    QString code;
    QString name;
    QString description;
    std::int64_t courseCount = 0;
    std::int64_t lessonCount = 0; // counted from the stored lessons
    std::int64_t minutes = 0;     // summed from the stored lessons
    QString cover() const { return QStringLiteral("assets/content/covers/area-") + code + QStringLiteral(".webp"); }
};

struct Course {
    QString code;
    QString area;
    QString name;
    QString description;
    std::int64_t lessonCount = 0;
    std::int64_t moduleCount = 0;
    std::int64_t minutes = 0;
    std::int64_t done = 0; // completed lessons; 0 where the query does not count them
};

struct CourseModule {
    QString code;
    QString course;
    QString name;
    QString description;
    std::int64_t lessonCount = 0;
    QString cover() const { return QStringLiteral("assets/content/covers/mod-") + code + QStringLiteral(".webp"); }
};

struct LessonSummary {
    std::int64_t id = 0;
    QString slug;
    QString course;
    QString area;
    QString title;
    QString objective;
    std::int64_t position = 0;
    std::int64_t readingMinutes = 0;
    bool own = false;
    bool completed = false;
};

struct Lesson {
    std::int64_t id = 0;
    QString slug;
    QString course;
    QString module;
    std::int64_t position = 0;
    QString title;
    QString objective;
    bool hasAssets = false;
    Json payload = Json::object(); // the lesson document
    Json credits = Json::object();

    // The document's "blocks" as objects only; anything else gives an empty list.
    std::vector<Json> blocks() const;
    // The document's "meta", or an empty object.
    Json meta() const;

    // Columns: id, slug, course, module, area, position, title, objective, … (the lesson query).
    static Lesson fromRow(const Statement& row, Json payload, Json credits);
};

// Credits of one lesson from its stored text: an empty object unless it decodes to an object.
Json parseCredits(const QString& text);

// author → entries with the keys file, title, license, src, page, lesson; authors in order met.
using CreditEntry = QMap<QString, QString>;
using CreditsIndex = QList<std::pair<QString, QList<CreditEntry>>>;

// A route or tool record holding a key of the wrong kind. pointer is the key's JSON pointer inside
// the record ("/etapas/2/courses"), so whoever read the record from a file can name its line.
class RecordError : public UserError {
public:
    RecordError(const QString& message, const QString& pointer) : UserError(message), m_pointer(pointer) {}
    const QString& pointer() const { return m_pointer; }

private:
    QString m_pointer;
};

// ---- Learning routes ----

struct RouteCourse {
    QString course;
    QString name;
};

struct RouteStage {
    std::int64_t n = 0;
    QString title;
    QString text;
    QList<RouteCourse> courses;
};

struct LearningRoute {
    QString name;
    QString perfil;
    QString limites;
    QString tiempo;
    QStringList previos;
    QList<RouteStage> etapas;
    QStringList actividades;
    QStringList productos;
    QStringList rubrica;
    QString resultado;
    QString continuacion;
    QString accesoDirecto;
    QString diagnostico;

    // Throws UserError when a key holds a value of the wrong kind.
    static LearningRoute fromJson(const Json& object);
};

// Reads the stored route list text; an empty or non-list value gives an empty list.
QList<LearningRoute> readRoutes(const QString& storedText);

// ---- Practical tools ----

struct ToolField {
    QString id;
    QString etiqueta;
    QString tipo = QStringLiteral("text");
    bool requerido = false;
    QString pista;
    std::int64_t filas = 0;
    QStringList opciones;

    bool esArea() const { return tipo == QLatin1String("textarea"); }
    bool esLista() const { return tipo == QLatin1String("select"); }
};

struct ToolTemplate {
    QString slug;
    QString titulo;
    QString cuerpo;
    QList<ToolField> campos;
};

struct ToolSheet {
    QString name = QStringLiteral("Hoja");
    QList<std::pair<QString, QString>> cells; // cell id → raw text, in stored order
};

struct ToolSpec {
    QString code;
    QString title;
    QString description;
    QString category;
    QString engine;
    QString intro;
    std::int64_t estMinutes = 0;
    std::int64_t maxSheets = 0;
    std::int64_t maxRows = 0;
    std::int64_t maxCols = 0;
    QString outputExt = QStringLiteral("txt");
    QStringList tones;
    QStringList formulaFunctions;
    QList<ToolTemplate> templates;
    QList<ToolSheet> sheets; // from "example"."sheets"

    bool esHoja() const { return engine == QLatin1String("spreadsheet"); }
    // Effective limits of a spreadsheet: below 1 means 50 rows and 10 columns. The package check
    // refuses more than kMaxRows and kMaxCols; a stored list is held to them all the same.
    static constexpr int kMaxSheets = 50;
    static constexpr int kMaxRows = 5000;
    static constexpr int kMaxCols = 100;
    int rowLimit() const { return maxRows < 1 ? 50 : int(std::min<std::int64_t>(maxRows, kMaxRows)); }
    int colLimit() const { return maxCols < 1 ? 10 : int(std::min<std::int64_t>(maxCols, kMaxCols)); }

    static ToolSpec fromJson(const Json& object);
};

QList<ToolSpec> readTools(const QString& storedText);

} // namespace corvessa
