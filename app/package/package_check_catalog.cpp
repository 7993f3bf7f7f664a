// The checks of the catalogue as a whole: the manifest against the lessons, the pictures, and the
// route and tool lists read with the program's own readers.
#include "package/package_check_checker.h"

#include "data/assets.h"
#include "data/models.h"
#include "data/result.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvessa::pkg {

namespace {

// Reads at most the first 12 bytes and accepts the file only if it is a RIFF container whose form
// type at bytes 8 to 11 is "WEBP". Bytes 4 to 7 are not looked at. A file that cannot be opened or
// is shorter than 12 bytes counts as not WebP.
bool looksLikeWebp(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

// The manifest's list under key, or an empty list when it is missing or of another kind.
const Json& listIn(const Json& manifest, const char* key) {
    // The empty list is static so the returned reference stays valid after the call. A missing,
    // null or non-list key therefore gives callers a loop of zero turns.
    static const Json empty = Json::array();
    const Json* v = presentField(manifest, key);
    return v && v->is_array() ? *v : empty;
}

} // namespace

// ---- agreement between the manifest and the lessons ---------------------------------------
void Checker::crossCheck() {
    // Without a readable manifest there is nothing to compare the lessons with, so no agreement
    // warnings are produced.
    if (!m_manifestOk) return;
    QHash<QString, const LessonFacts*> bySlug;
    QHash<QString, std::int64_t> courseLessons, courseMinutes, areaLessons, areaMinutes, areaCourses;
    // Tallies lessons and minutes per course and per area. A lesson whose course has no entry in
    // m_courseArea is tallied under the empty area code. Lessons with an empty slug are left out
    // of bySlug, and with duplicate slugs the last one inserted wins.
    for (const LessonFacts& l : m_lessons) {
        if (!l.slug.isEmpty()) bySlug.insert(l.slug, &l);
        ++courseLessons[l.course];
        courseMinutes[l.course] += l.minutes;
        const QString area = m_courseArea.value(l.course);
        ++areaLessons[area];
        areaMinutes[area] += l.minutes;
    }
    // Counts the courses of each area from the course-to-area table, for the areas' "courses"
    // totals.
    for (auto it = m_courseArea.begin(); it != m_courseArea.end(); ++it) ++areaCourses[it.value()];

    // The manifest-to-lessons direction: each slug a module lists must be a lesson, and that
    // lesson must name the same module. The pointer /modules/N/lessons lets manifestLine fall back
    // to the module's line when the list has none of its own.
    for (auto it = m_modules.begin(); it != m_modules.end(); ++it) {
        const QString ptr = QStringLiteral("/modules/%1/lessons").arg(it->index);
        const QString where = QStringLiteral("módulo «%1»").arg(it.key());
        for (const QString& slug : it->lessons) {
            const LessonFacts* l = bySlug.value(slug);
            if (!l) addM(Severity::Warning, ptr, QStringLiteral("nombra la lección «%1», que no está en content.jsonl.").arg(slug), where);
            else if (l->module != it.key())
                addM(Severity::Warning, ptr, QStringLiteral("nombra la lección «%1», que en content.jsonl pertenece al módulo «%2».").arg(slug, l->module), where);
        }
        if (it->lessons.isEmpty()) addM(Severity::Warning, ptr, QStringLiteral("el módulo no tiene lecciones."), where);
    }
    // The reverse direction: a lesson whose module exists but does not list it. Lessons naming an
    // unknown module are not reported here. The warning points at the lesson's own line in
    // content.jsonl.
    for (const LessonFacts& l : m_lessons) {
        const auto m = m_modules.find(l.module);
        if (m != m_modules.end() && !m->lessons.contains(l.slug))
            add(Severity::Warning, kLines, l.line, QStringLiteral("el módulo «%1» no nombra esta lección en su lista \"lessons\".").arg(l.module),
                QStringLiteral("lección \"%1\"").arg(l.slug));
    }

    const Json& courses = listIn(m_manifest, "courses");
    for (std::size_t i = 0; i < courses.size(); ++i) {
        const Json& c = courses[i];
        if (!c.is_object()) continue;
        const QString code = textOr(c, "code");
        // Only the entry at the position m_courseIndex holds for this code is checked. Entries
        // with a repeated code at other positions, or with a code not in the index, are skipped,
        // so each course code is compared once.
        if (m_courseIndex.value(code, -1) != int(i)) continue;
        const QString ptr = QStringLiteral("/courses/%1").arg(i);
        const QString where = QStringLiteral("curso «%1»").arg(code);
        // A "modules" value that is not a list is skipped. Each name in the list must be a known
        // module that belongs to this course.
        if (const Json* list = presentField(c, "modules"); list && list->is_array()) {
            for (const auto& m : *list) {
                const auto found = m_modules.find(textOf(m));
                if (found == m_modules.end())
                    addM(Severity::Warning, ptr + QStringLiteral("/modules"), QStringLiteral("nombra el módulo «%1», que no está en \"modules\".").arg(textOf(m)), where);
                else if (found->course != code)
                    addM(Severity::Warning, ptr + QStringLiteral("/modules"), QStringLiteral("nombra el módulo «%1», que pertenece a «%2».").arg(textOf(m), found->course), where);
            }
        }
        // value() gives 0 for a course with no lessons. A course that declares "lessons": 3 but
        // has none gets both the count mismatch and the no-lessons warning.
        compareCount(c, "lessons", courseLessons.value(code), ptr, where, QStringLiteral("lecciones"));
        compareCount(c, "minutes", courseMinutes.value(code), ptr, where, QStringLiteral("minutos de lectura"));
        if (courseLessons.value(code) == 0) addM(Severity::Warning, ptr, QStringLiteral("el curso no tiene lecciones."), where);
    }
    const Json& areas = listIn(m_manifest, "areas");
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Json& a = areas[i];
        if (!a.is_object()) continue;
        const QString code = textOr(a, "code");
        // The same one-entry-per-code rule as for courses, then the three declared totals are
        // compared with the tallies.
        if (m_areaIndex.value(code, -1) != int(i)) continue;
        const QString ptr = QStringLiteral("/areas/%1").arg(i);
        const QString where = QStringLiteral("área «%1»").arg(code);
        compareCount(a, "courses", areaCourses.value(code), ptr, where, QStringLiteral("cursos"));
        compareCount(a, "lessons", areaLessons.value(code), ptr, where, QStringLiteral("lecciones"));
        compareCount(a, "minutes", areaMinutes.value(code), ptr, where, QStringLiteral("minutos de lectura"));
    }
}

// Only a present numeric value is compared; an absent or non-number value adds nothing. The
// declared number is truncated toward zero first, so "minutes": 12.9 matches 12 minutes of
// lessons. The warning points at ptr/key, for example /courses/3/minutes.
void Checker::compareCount(const Json& object, const char* key, std::int64_t actual, const QString& ptr, const QString& where, const QString& what) {
    const Json* v = presentField(object, key);
    if (!v || !v->is_number()) return;
    if (truncated(*v) != actual)
        addM(Severity::Warning, ptr + QLatin1Char('/') + QString::fromUtf8(key),
             QStringLiteral("\"%1\" dice %2, pero el paquete tiene %3 %4.").arg(QString::fromUtf8(key)).arg(truncated(*v)).arg(actual).arg(what), where);
}

// ---- pictures ---------------------------------------------------------------------------
QStringList Checker::filesUnder(const QString& folder) {
    // Walks subfolders too. Names come back relative to folder with '/' separators and sorted, so
    // warnings keep a stable order. A missing folder gives an empty list, and hidden files are not
    // listed because QDir::Hidden is not in the filter.
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

void Checker::checkPictures() {
    PackageCounts& counts = m_report.counts;
    const QString coversDir = m_dir.filePath(QStringLiteral("covers"));
    const QString imagesDir = m_dir.filePath(QStringLiteral("images"));
    QSet<QString> expectedCovers;
    if (m_manifestOk) {
        // Each manifest area expects covers/area-<code>.webp. A missing one is counted out and
        // warned about at the area's position in "areas".
        for (auto it = m_areaIndex.begin(); it != m_areaIndex.end(); ++it) {
            const QString name = QStringLiteral("area-%1.webp").arg(it.key());
            expectedCovers.insert(name);
            if (QFileInfo::exists(coversDir + QLatin1Char('/') + name)) ++counts.areaCovers;
            else addM(Severity::Warning, QStringLiteral("/areas/%1").arg(*it), QStringLiteral("falta la portada covers/%1: se verá el color del área en su lugar.").arg(name));
        }
        // Each module expects covers/mod-<code>.webp, with the same warning at /modules/<index>
        // when it is missing.
        for (auto it = m_modules.begin(); it != m_modules.end(); ++it) {
            const QString name = QStringLiteral("mod-%1.webp").arg(it.key());
            expectedCovers.insert(name);
            if (QFileInfo::exists(coversDir + QLatin1Char('/') + name)) ++counts.moduleCovers;
            else addM(Severity::Warning, QStringLiteral("/modules/%1").arg(it->index), QStringLiteral("falta la portada covers/%1: se verá el color del área en su lugar.").arg(name));
        }
    }
    // A lesson cover is expected and counted when present, but a missing one is not warned about.
    for (const LessonFacts& l : m_lessons) {
        const QString name = l.slug + QStringLiteral(".webp");
        expectedCovers.insert(name);
        if (QFileInfo::exists(coversDir + QLatin1Char('/') + name)) ++counts.lessonCovers;
    }
    // Covers are named after codes and slugs: one that leads out of covers/ or is not a regular
    // file is refused by the reader as a lesson picture would be.
    for (const QString& name : expectedCovers) {
        const Assets::Picture picture = Assets::checkPicture(coversDir, name);
        // Any other result adds nothing here. Missing area and module covers were already warned
        // about above.
        if (picture == Assets::Picture::Outside)
            add(Severity::Error, QStringLiteral("covers/") + name, 0,
                QStringLiteral("la portada lleva fuera de la carpeta covers/ (con «..» en el código o slug, o un enlace simbólico): no se mostraría."));
        else if (picture == Assets::Picture::NotAFile)
            add(Severity::Error, QStringLiteral("covers/") + name, 0,
                QStringLiteral("la portada no es un archivo normal (es una carpeta, una tubería o un dispositivo): no se mostraría."));
    }
    // Every file in covers/ adds to pictureBytes, used or not. Names are compared as relative
    // paths, so a cover in a subfolder such as "old/area-x.webp" never matches and is reported as
    // unused. Unused files skip the WebP test.
    for (const QString& file : filesUnder(coversDir)) {
        const QString path = coversDir + QLatin1Char('/') + file;
        counts.pictureBytes += QFileInfo(path).size();
        if (!expectedCovers.contains(file))
            add(Severity::Warning, QStringLiteral("covers/") + file, 0, QStringLiteral("ninguna área, módulo ni lección usa esta portada."));
        else if (!looksLikeWebp(path))
            add(Severity::Warning, QStringLiteral("covers/") + file, 0, QStringLiteral("el archivo no es una imagen WebP."));
    }
    // A set, so an image named by several blocks counts once in imagesReferenced and in
    // imagesMissing.
    QSet<QString> referenced;
    for (const ImageUse& use : m_images) referenced.insert(use.name);
    counts.imagesReferenced = int(referenced.size());
    for (const QString& name : referenced)
        if (!QFileInfo::exists(imagesDir + QLatin1Char('/') + name)) ++counts.imagesMissing;
    // Every file under images/ is counted and sized. Only files some lesson names are tested for
    // the WebP signature.
    for (const QString& file : filesUnder(imagesDir)) {
        const QString path = imagesDir + QLatin1Char('/') + file;
        ++counts.imageFiles;
        counts.pictureBytes += QFileInfo(path).size();
        if (!referenced.contains(file))
            add(Severity::Warning, QStringLiteral("images/") + file, 0, QStringLiteral("ninguna lección usa esta imagen."));
        else if (!looksLikeWebp(path))
            add(Severity::Warning, QStringLiteral("images/") + file, 0, QStringLiteral("el archivo no es una imagen WebP."));
    }
}

// ---- routes and tools -------------------------------------------------------------------
// The list under key, or nothing; a present value of another kind is read as no list.
const Json* Checker::optionalList(const char* key) {
    // A missing or null key returns nothing without a warning. A value of another kind is warned
    // about once at "/key" and then treated as absent.
    const Json* v = presentField(m_manifest, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        addM(Severity::Warning, QStringLiteral("/") + QString::fromUtf8(key),
             QStringLiteral("\"%1\" es %2 y no una lista: se leería como lista vacía.").arg(QString::fromUtf8(key), kindName(*v)));
        return nullptr;
    }
    return v;
}

void Checker::checkRoutes() {
    // Each route is read alone, wrapped in a one-element list and passed through readRoutes. This
    // way one route the reader refuses does not hide the checks of the others.
    const Json* routes = m_manifestOk ? optionalList("routes") : nullptr;
    if (!routes) return;
    for (std::size_t i = 0; i < routes->size(); ++i) {
        const Json& route = (*routes)[i];
        const QString ptr = QStringLiteral("/routes/%1").arg(i);
        if (!route.is_object()) {
            addM(Severity::Warning, ptr, QStringLiteral("la ruta es %1 y no un objeto: se omite.").arg(kindName(route)));
            continue;
        }
        try {
            Json one = Json::array();
            one.push_back(route);
            readRoutes(compact(one));
        } catch (const UserError&) {
            continue; // one of the package rules' faults, reported with the manifest
        }
        // Only routes the reader accepts are counted and checked further.
        ++m_report.counts.routes;
        const Json* stages = presentField(route, "etapas");
        if (!stages || stages->empty())
            addM(Severity::Warning, ptr, QStringLiteral("la ruta «%1» no tiene etapas.").arg(textOr(route, "name")));
        if (!stages) continue;
        // Stage entries without "courses", and course entries that are not objects, are skipped.
        // Every course code a stage names must be in the catalogue, reported at a pointer such as
        // /routes/0/etapas/1/courses/2/course.
        for (std::size_t s = 0; s < stages->size(); ++s) {
            const Json* courses = presentField((*stages)[s], "courses");
            if (!courses) continue;
            for (std::size_t k = 0; k < courses->size(); ++k) {
                const Json& course = (*courses)[k];
                if (!course.is_object()) continue;
                const QString code = textOr(course, "course");
                if (!m_courseIndex.contains(code))
                    addM(Severity::Error, QStringLiteral("%1/etapas/%2/courses/%3/course").arg(ptr).arg(s).arg(k),
                         QStringLiteral("la ruta «%1» nombra el curso «%2», que no está en el catálogo.").arg(textOr(route, "name"), code));
            }
        }
    }
}

// Tools are read one at a time through readTools, like routes, and only those it accepts are
// counted. codes collects the codes seen so far, in list order.
void Checker::checkTools() {
    const Json* tools = m_manifestOk ? optionalList("tools") : nullptr;
    if (!tools) return;
    QSet<QString> codes;
    for (std::size_t i = 0; i < tools->size(); ++i) {
        const Json& tool = (*tools)[i];
        const QString ptr = QStringLiteral("/tools/%1").arg(i);
        if (!tool.is_object()) {
            addM(Severity::Warning, ptr, QStringLiteral("la herramienta es %1 y no un objeto: se omite.").arg(kindName(tool)));
            continue;
        }
        QList<ToolSpec> read;
        try {
            Json one = Json::array();
            one.push_back(tool);
            read = readTools(compact(one));
        } catch (const UserError&) {
            continue; // one of the package rules' faults, reported with the manifest
        }
        ++m_report.counts.tools;
        const ToolSpec& t = read.first();
        // A blank code is checked first, so only non-blank codes can be reported as repeated. Each
        // later copy of a code is an error; the first copy is not.
        if (t.code.trimmed().isEmpty()) addM(Severity::Warning, ptr, QStringLiteral("la herramienta no tiene \"code\": sus archivos guardados no tendrían nombre propio."));
        else if (codes.contains(t.code)) addM(Severity::Error, ptr + QStringLiteral("/code"), QStringLiteral("el código de herramienta «%1» está repetido.").arg(t.code));
        codes.insert(t.code);
        // A tool for which esHoja() is false and which has no templates gets a warning.
        if (!t.esHoja() && t.templates.isEmpty())
            addM(Severity::Warning, ptr, QStringLiteral("el generador «%1» no tiene plantillas.").arg(t.code));
    }
}

} // namespace corvessa::pkg
