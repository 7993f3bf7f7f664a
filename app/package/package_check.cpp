/*
 * Validates a content package folder by running a Checker whose steps each add Problems to one
 * CheckReport and fill members that later steps read. checkManifest builds the area, course and
 * module indexes, and checkLessons then uses them to judge each lesson record's course and module.
 * checkLessons also keeps lesson facts and image uses, and counts blocks as it goes. Problems are
 * added in the order they are found and sorted once at the end. The rest formats problems and
 * counts, and seeds a package into a database with the program's own loader.
 */
#include "package/package_check.h"

#include "data/app_db.h"
#include "data/assets.h"
#include "data/json_limits.h"
#include "data/library.h"
#include "data/package_rules.h"
#include "package/package_check_checker.h"
#include "data/seed.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace corvessa::pkg {

namespace {


// The reader's repeated-title test for the first main block.
QString reducedTitle(const QString& text) {
    // The class keeps digits and small Spanish letters (accented vowels, ü, ñ) and strips
    // everything else. Lowering comes first, so "¡Tu Balde!" reduces to "tubalde". The expression
    // is static, so it is built only once.
    static const QRegularExpression strip(QStringLiteral("[^0-9a-záéíóúüñ]+"));
    QString out = text.toLower();
    out.remove(strip);
    return out;
}

// A heading repeats the title when its "text" (or its "title" when "text" is absent) reduces to
// the same letters as the lesson title. An empty reduction never matches, so a heading made only
// of punctuation is not taken as a repeat.
bool repeatsTitle(const Json& block, const QString& title) {
    if (textOr(block, "type") != QLatin1String("heading")) return false;
    const Json* text = presentField(block, "text");
    if (!text) text = presentField(block, "title");
    const QString reduced = reducedTitle(text ? textOf(*text) : QString());
    return !reduced.isEmpty() && reduced == reducedTitle(title);
}

} // namespace

// Truncates toward zero: 3.9 gives 3 and -3.9 gives -3. The upper bound uses >= because 2^63
// itself does not fit in int64, while -2^63 does, so only values below it clamp. NaN gives 0.
std::int64_t truncated(const Json& v) {
    // Saturates: values outside the range are reported on their own and must not wrap here.
    if (v.is_number_unsigned()) return std::int64_t(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT64_MAX));
    if (v.is_number_integer()) return v.get<std::int64_t>();
    const double d = v.get<double>();
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775808.0) return INT64_MAX;
    if (d < -9223372036854775808.0) return INT64_MIN;
    return std::int64_t(std::trunc(d));
}

// checkManifest must come before checkLessons, which looks up courses and modules in the indexes
// it fills. loadGlossary also runs before checkLessons, which calls checkGlossary for every
// record.
CheckReport Checker::run() {
    checkManifest();
    loadGlossary();
    checkLessons();
    crossCheck();
    checkPictures();
    checkRoutes();
    checkTools();
    // Files are ordered by fileRank, then by name, then by line. A line of 0 (a whole-file
    // problem) sorts first. The stable sort keeps problems on the same file and line in the order
    // they were added.
    std::stable_sort(m_report.problems.begin(), m_report.problems.end(), [](const Problem& a, const Problem& b) {
        if (a.file != b.file) return fileRank(a.file) < fileRank(b.file) || (fileRank(a.file) == fileRank(b.file) && a.file < b.file);
        return a.line < b.line;
    });
    return m_report;
}

// ---- manifest.json ----------------------------------------------------------------------
// The manifest's list under key; the package rules report one that is missing or not a list.
const Json* Checker::requiredList(const char* key) {
    // Gives null both for a missing key and for a non-list. Callers then skip the list silently,
    // because manifestFaults already reports either case.
    const Json* v = presentField(m_manifest, key);
    return v && v->is_array() ? v : nullptr;
}

// Each early return leaves m_manifestOk false. checkLessons then skips its unknown-course and
// unknown-module errors instead of reporting every lesson against empty indexes.
void Checker::checkManifest() {
    QFile file(m_dir.filePath(kManifest));
    if (!file.open(QIODevice::ReadOnly)) {
        add(Severity::Error, kManifest, 0, QStringLiteral("no se encuentra el archivo (¿es esta carpeta un paquete de contenido?)."));
        return;
    }
    if (file.size() > kMaxManifestBytes) {
        // The size is rounded up to whole MB with (size + 2^20 − 1) >> 20, so a file of 1,048,577
        // bytes is shown as 2 MB.
        add(Severity::Error, kManifest, 0, QStringLiteral("mide %1 MB; el manifiesto no puede pasar de %2 MB.")
                                               .arg((file.size() + (1 << 20) - 1) >> 20).arg(kMaxManifestBytes >> 20));
        return;
    }
    const QByteArray bytes = file.readAll();
    try {
        m_manifest = parseOutsideJson(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const JsonInputError& e) {
        // The parser gives a byte offset; lineOfByte turns it into the line to report.
        add(Severity::Error, kManifest, lineOfByte(bytes, e.byte()), e.detail());
        return;
    }
    // Built only after a successful parse: a table of value lines keyed by JSON pointer, such as
    // "/courses/2/area".
    m_manifestLines = jsonValueLines(QString::fromUtf8(bytes));
    if (!m_manifest.is_object()) {
        add(Severity::Error, kManifest, 1, QStringLiteral("debe contener un objeto JSON, pero contiene %1.").arg(kindName(m_manifest)));
        // Replaced with an empty object, so later lookups on m_manifest find no fields.
        m_manifest = Json::object();
        return;
    }
    // Set once the manifest is an object. Faults from manifestFaults below still leave it true, so
    // lessons are checked against whatever indexes can be built.
    m_manifestOk = true;
    // What the portal needs: the same rules refuse the package at seeding.
    for (const rules::Fault& f : rules::manifestFaults(m_manifest, bytes)) add(Severity::Error, kManifest, f.line, f.message, f.where);
    if (!presentField(m_manifest, "generated_at"))
        addM(Severity::Warning, {}, QStringLiteral("falta \"generated_at\": la marca de contenido solo dependería de la huella."));

    // Beyond those rules: empty descriptions, and references between entries, which the portal
    // survives but which would hide content.
    for (const char* list : {"areas", "courses", "modules"}) {
        const Json* entries = presentField(m_manifest, list);
        if (!entries || !entries->is_array()) continue;
        // Entries past rules::kMaxModules are not examined for empty descriptions.
        for (std::size_t i = 0; i < entries->size() && i < std::size_t(rules::kMaxModules); ++i) {
            const Json* d = (*entries)[i].is_object() ? presentField((*entries)[i], "description") : nullptr;
            if (d && d->is_string() && qs(d->get<std::string>()).trimmed().isEmpty())
                addM(Severity::Warning, QStringLiteral("/%1/%2/description").arg(QString::fromUtf8(list)).arg(i),
                     QStringLiteral("\"description\" está vacío: la tarjeta se vería sin descripción."));
        }
    }
    // Gives an empty text for a missing or non-string field, so such codes, slugs and areas are
    // treated as absent.
    auto textIn = [](const Json& object, const char* key) {
        const Json* v = presentField(object, key);
        return v && v->is_string() ? qs(v->get<std::string>()) : QString();
    };
    if (const Json* areas = requiredList("areas")) {
        for (std::size_t i = 0; i < areas->size() && i < std::size_t(rules::kMaxAreas); ++i) {
            const Json& a = (*areas)[i];
            if (!a.is_object()) continue;
            const QString code = textIn(a, "code");
            // The first area with a given code keeps its index; later duplicates are not indexed.
            if (!code.isEmpty() && !m_areaIndex.contains(code)) m_areaIndex.insert(code, int(i));
        }
    }
    if (const Json* courses = requiredList("courses")) {
        // Slugs are tracked only within this pass. Every repeat after the first is reported: equal
        // slugs at courses 0, 2 and 5 give errors at 2 and 5.
        QHash<QString, int> slugs;
        for (std::size_t i = 0; i < courses->size() && i < std::size_t(rules::kMaxCourses); ++i) {
            const Json& c = (*courses)[i];
            const QString ptr = QStringLiteral("/courses/%1").arg(i);
            const QString where = QStringLiteral("cursos[%1]").arg(i);
            if (!c.is_object()) continue;
            const QString code = textIn(c, "code");
            const QString slug = textIn(c, "slug");
            const QString area = textIn(c, "area");
            // The area is checked before the code test below, so a course without a code still has
            // its area checked.
            if (!area.isEmpty() && !m_areaIndex.contains(area))
                addM(Severity::Error, ptr + QStringLiteral("/area"), QStringLiteral("el área «%1» no está en \"areas\".").arg(area), where);
            if (!slug.isEmpty()) {
                if (slugs.contains(slug))
                    addM(Severity::Error, ptr + QStringLiteral("/slug"), QStringLiteral("el slug de curso «%1» está repetido.").arg(slug), where);
                slugs.insert(slug, int(i));
            }
            // A course with no code, or with a repeated code, is left out of m_courseIndex.
            // m_courseArea keeps the area of the first course with each code.
            if (code.isEmpty() || m_courseIndex.contains(code)) continue;
            m_courseIndex.insert(code, int(i));
            m_courseArea.insert(code, area);
        }
    }
    if (const Json* modules = requiredList("modules")) {
        for (std::size_t i = 0; i < modules->size() && i < std::size_t(rules::kMaxModules); ++i) {
            const Json& m = (*modules)[i];
            const QString ptr = QStringLiteral("/modules/%1").arg(i);
            const QString where = QStringLiteral("módulos[%1]").arg(i);
            if (!m.is_object()) continue;
            const QString code = textIn(m, "code");
            const QString course = textIn(m, "course");
            const Json* lessons = presentField(m, "lessons");
            // m_courseIndex is complete at this point because the courses were read first.
            if (!course.isEmpty() && !m_courseIndex.contains(course))
                addM(Severity::Error, ptr + QStringLiteral("/course"), QStringLiteral("el curso «%1» no está en \"courses\".").arg(course), where);
            if (code.isEmpty() || m_modules.contains(code)) continue;
            ModuleFacts facts;
            facts.course = course;
            facts.index = int(i);
            // Each lesson entry is taken through textOf, whatever its JSON kind.
            if (lessons && lessons->is_array())
                for (const auto& l : *lessons) facts.lessons << textOf(l);
            m_modules.insert(code, facts);
        }
    }
    // The counts are distinct indexed codes, not list lengths: two courses sharing a code count as
    // one.
    m_report.counts.areas = int(m_areaIndex.size());
    m_report.counts.courses = int(m_courseIndex.size());
    m_report.counts.modules = int(m_modules.size());
}

// ---- content.jsonl ----------------------------------------------------------------------
void Checker::checkLessons() {
    // Reads content.jsonl one record per line. Each non-blank line is checked for size, JSON
    // syntax and the package rules, then for its course, module, position and fields, and finally
    // for its document and glossary. The line's facts are kept in m_lessons.
    QFile file(m_dir.filePath(kLines));
    if (!file.open(QIODevice::ReadOnly)) {
        add(Severity::Error, kLines, 0, QStringLiteral("no se encuentra el archivo."));
        return;
    }
    // Lines are kept as bytes, as the seeding reads them: a broken UTF-8 sequence must fail here too.
    const QByteArray bytes = file.readAll();
    // Splitting stays on bytes, so each line reaches parseOutsideJson undecoded. The blank test
    // decodes only to see whether the line holds nothing but whitespace.
    const std::vector<std::string_view> lines = splitLineBytes(bytes);
    const auto blank = [](std::string_view l) { return QString::fromUtf8(l.data(), qsizetype(l.size())).trimmed().isEmpty(); };
    // all_of is true for an empty range, so a file with no lines at all is also reported here.
    if (std::all_of(lines.begin(), lines.end(), blank)) {
        add(Severity::Error, kLines, 0, QStringLiteral("no contiene ninguna lección: la carga del paquete fallaría."));
        return;
    }
    rules::LessonRules lessonRules;
    // Keyed by course, so two lessons may share a position when they belong to different courses.
    QHash<QString, QHash<std::int64_t, int>> positions; // course → position → line
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view utf8 = lines[n];
        if (blank(utf8)) continue;
        // Line numbers count from 1, and blank lines are counted too, so they match an editor's
        // numbering.
        LessonReporter r{&m_report.problems, kLines, int(n + 1), {}};
        // An oversized line is reported and skipped without being parsed.
        if (qsizetype(utf8.size()) > kMaxLineBytes) {
            r.add(Severity::Error, lineTooLongText(qsizetype(utf8.size())));
            continue;
        }
        Json record;
        try {
            record = parseOutsideJson(utf8);
        } catch (const JsonInputError& e) {
            r.add(Severity::Error, QStringLiteral("la línea %1").arg(e.detail()));
            continue;
        }
        if (!record.is_object()) {
            r.add(Severity::Error, QStringLiteral("la línea debe ser un objeto JSON, pero es %1.").arg(kindName(record)));
            continue;
        }
        LessonFacts facts;
        facts.line = r.line;

        // What the portal needs of the record: the same rules refuse the package at seeding.
        for (const rules::Fault& f : lessonRules.check(record, r.line)) r.add(Severity::Error, f.message);
        if (const Json* slug = presentField(record, "slug"); slug && slug->is_string()) {
            facts.slug = qs(slug->get<std::string>());
            r.slug = facts.slug;
        }

        const Json* course = presentField(record, "course");
        if (!course) r.add(Severity::Error, QStringLiteral("falta \"course\" (el código del curso)."));
        else {
            facts.course = textOf(*course);
            // Checked only when the manifest was read, for the same reason as the early returns in
            // checkManifest.
            if (m_manifestOk && !m_courseIndex.contains(facts.course))
                r.add(Severity::Error, QStringLiteral("el curso «%1» no está en el manifiesto: la lección quedaría sin área.").arg(facts.course));
        }
        if (const Json* module = presentField(record, "module")) {
            facts.module = textOf(*module);
            const auto m = m_modules.find(facts.module);
            // A known module whose course differs is an error. A missing "module" field is only
            // the warning below.
            if (m_manifestOk && m == m_modules.end())
                r.add(Severity::Error, QStringLiteral("el módulo «%1» no está en el manifiesto.").arg(facts.module));
            else if (m_manifestOk && m->course != facts.course)
                r.add(Severity::Error, QStringLiteral("el módulo «%1» pertenece al curso «%2», no a «%3».").arg(facts.module, m->course, facts.course));
        } else {
            r.add(Severity::Warning, QStringLiteral("falta \"module\": la lección no aparecería en ningún módulo."));
        }

        if (const Json* position = presentField(record, "position"); position && rules::isWhole(*position) && rules::fitsInt64(*position)) {
            auto& seen = positions[facts.course];
            if (const auto it = seen.find(truncated(*position)); it != seen.end())
                r.add(Severity::Warning, QStringLiteral("la posición %1 ya la tiene la lección de la línea %2 del mismo curso: el orden de anterior/siguiente sería ambiguo.")
                                             .arg(truncated(*position)).arg(*it));
            else seen.insert(truncated(*position), r.line);
        }

        if (const Json* minutes = presentField(record, "reading_minutes"); minutes && minutes->is_number() && rules::fitsInt64(*minutes))
            facts.minutes = truncated(*minutes);
        for (const char* key : {"own", "has_assets"})
            if (const Json* v = presentField(record, key); v && !v->is_boolean())
                r.add(Severity::Warning, QStringLiteral("\"%1\" es %2: solo cuenta el valor lógico true.").arg(QString::fromUtf8(key), kindName(*v)));

        // Defaults to an empty object, so checkImages finds no credits when "credits" is absent or
        // not an object.
        Json credits = Json::object();
        if (const Json* c = presentField(record, "credits")) {
            if (!c->is_object()) r.add(Severity::Warning, QStringLiteral("\"credits\" es %1 y no un objeto: se guardaría vacío.").arg(kindName(*c)));
            else credits = *c;
        }

        // The document and glossary checks run only when "payload" is an object; any other kind is
        // left to the package rules.
        if (const Json* payload = presentField(record, "payload"); payload && payload->is_object()) {
            checkDocument(*payload, record, credits, r);
            checkGlossary(record, r);
        }
        // Facts are kept for every record that parsed as an object, even one that has errors.
        m_lessons.append(facts);
    }
    m_report.counts.lessons = int(m_lessons.size());
}

// The title starts as the slug and is replaced by "meta"."title" when present. It is then used to
// spot a leading heading that repeats it.
void Checker::checkDocument(const Json& payload, const Json& record, const Json& credits, const LessonReporter& r) {
    QString title = textOr(record, "slug");
    if (const Json* meta = presentField(payload, "meta")) {
        if (meta->is_object()) { // another kind is one of the package rules' faults
            if (const Json* t = presentField(*meta, "title")) title = textOf(*t);
            else r.add(Severity::Warning, QStringLiteral("falta \"meta\".\"title\": se mostraría el slug como título."));
            for (const char* key : {"objective", "description", "subject"})
                if (!presentField(*meta, key))
                    r.add(Severity::Warning, QStringLiteral("falta \"meta\".\"%1\".").arg(QString::fromUtf8(key)));
            if (const Json* tags = presentField(*meta, "tags"); tags && !tags->is_array())
                r.add(Severity::Warning, QStringLiteral("\"meta\".\"tags\" es %1 y no una lista: no se mostrarían etiquetas.").arg(kindName(*tags)));
        }
    } else {
        r.add(Severity::Warning, QStringLiteral("falta \"meta\": la lección no tendría título, objetivo ni etiquetas propias."));
    }
    title = normaliseSpace(title);

    QList<ImageUse> images;
    // Numbers blocks as in the reader's list. Checkpoints and a leading title heading get no
    // number, and reinforcement blocks continue the count. With heading(title), text, checkpoint,
    // mcq, the text is 0 and the mcq 1; the next reinforcement block is 2.
    int index = 0;
    bool checkpointSeen = false;
    const Json* blocks = presentField(payload, "blocks");
    if (blocks && !blocks->is_array()) {
        blocks = nullptr; // one of the package rules' faults
    } else if (!blocks || blocks->empty()) {
        r.add(Severity::Warning, QStringLiteral("la lección no tiene bloques."));
    }
    if (blocks) {
        // Cleared only by the first block that is an object. A non-object entry before it leaves
        // the next object block still able to be the left-out title heading.
        bool first = true;
        for (std::size_t i = 0; i < blocks->size(); ++i) {
            const Json& b = (*blocks)[i];
            BlockRef ref;
            ref.path = QStringLiteral("blocks[%1]").arg(i);
            if (!b.is_object()) {
                r.add(Severity::Error, QStringLiteral("la entrada es %1 y no un bloque (objeto): se descartaría.").arg(kindName(b)), -1, ref.describe());
                continue;
            }
            ref.type = textOr(b, "type");
            const bool leftOut = first && repeatsTitle(b, title);
            first = false;
            if (ref.type != QLatin1String("checkpoint") && !leftOut) ref.index = index++;
            countBlock(ref.type);
            // Every checkpoint is still checked as a block. Only the first is described as
            // configuring the panel; later ones are warned about.
            if (ref.type == QLatin1String("checkpoint")) {
                if (checkpointSeen) {
                    r.add(Severity::Warning, QStringLiteral("hay otro \"checkpoint\" antes: solo el primero configura el panel."), -1, ref.describe());
                }
                checkpointSeen = true;
                checkBlock(b, ref, r, images);
                checkCheckpoint(b, ref, r);
                continue;
            }
            checkBlock(b, ref, r, images);
        }
    }
    // Reinforcement blocks are counted and checked like main blocks. Checkpoints inside them are
    // only warned about and get no index.
    if (const Json* reinforcements = presentField(payload, "reinforcements")) {
        if (!reinforcements->is_array()) {
            r.add(Severity::Warning, QStringLiteral("\"reinforcements\" es %1 y no una lista: se ignora.").arg(kindName(*reinforcements)));
        } else {
            for (std::size_t k = 0; k < reinforcements->size(); ++k) {
                const Json& entry = (*reinforcements)[k];
                const QString path = QStringLiteral("reinforcements[%1]").arg(k);
                if (!entry.is_object()) {
                    r.add(Severity::Warning, QStringLiteral("%1 es %2 y no un objeto: se ignora.").arg(path, kindName(entry)));
                    continue;
                }
                const Json* list = presentField(entry, "blocks");
                if (!list) continue;
                if (!list->is_array()) {
                    r.add(Severity::Warning, QStringLiteral("%1.blocks es %2 y no una lista: se ignora.").arg(path, kindName(*list)));
                    continue;
                }
                for (std::size_t i = 0; i < list->size(); ++i) {
                    const Json& b = (*list)[i];
                    BlockRef ref;
                    ref.path = QStringLiteral("%1.blocks[%2]").arg(path).arg(i);
                    if (!b.is_object()) {
                        r.add(Severity::Error, QStringLiteral("la entrada es %1 y no un bloque (objeto): se descartaría.").arg(kindName(b)), -1, ref.describe());
                        continue;
                    }
                    ref.type = textOr(b, "type");
                    countBlock(ref.type);
                    if (ref.type == QLatin1String("checkpoint")) {
                        r.add(Severity::Warning, QStringLiteral("un \"checkpoint\" dentro de un refuerzo no configura el panel."), -1, ref.describe());
                        continue;
                    }
                    // The index continues from the main blocks, so problems carry the index the
                    // block has in the reader's list.
                    ref.index = index++;
                    checkBlock(b, ref, r, images);
                }
            }
        }
    }
    // Images from main and reinforcement blocks are checked together, so a credit counts as used
    // whichever block uses the image.
    checkImages(images, credits, r);
    checkReach(payload, title, r);
}

// Blocks without a type are counted under "(sin tipo)".
void Checker::countBlock(const QString& type) {
    ++m_report.counts.blocks[type.isEmpty() ? QStringLiteral("(sin tipo)") : type];
    ++m_report.counts.blockTotal;
}

// Each use is appended to m_images. m_imageLine keeps the first content.jsonl line on which a name
// appears. Unused or malformed credits are reported after the uses.
void Checker::checkImages(const QList<ImageUse>& images, const Json& credits, const LessonReporter& r) {
    QSet<QString> used;
    for (const ImageUse& use : images) {
        used.insert(use.name);
        m_images.append(use);
        if (!m_imageLine.contains(use.name)) m_imageLine.insert(use.name, r.line);
        const QString where = use.block.describe();
        // The folder-prefix test comes before any file lookup, so such a name is reported once and
        // not also as missing.
        if (use.name.startsWith(QLatin1String("content/")) || use.name.startsWith(QLatin1String("images/"))) {
            r.add(Severity::Error, QStringLiteral("\"%1\" = «%2» ya incluye la carpeta de imágenes, que el lector antepone siempre: escribe solo el nombre dentro de images/ (por ejemplo «a1682/etiqueta.webp»).")
                                       .arg(use.key, use.src), use.block.index, where);
            continue;
        }
        // The name is judged against the package's own images folder.
        const Assets::Picture picture = Assets::checkPicture(m_dir.filePath(QStringLiteral("images")), use.name);
        if (picture == Assets::Picture::Ok) continue;
        if (picture == Assets::Picture::Outside) {
            r.add(Severity::Error, QStringLiteral("\"%1\" = «%2» lleva fuera de la carpeta images/ del paquete (con «..», una ruta absoluta o un enlace simbólico): el lector no la muestra y se vería el recuadro «Ilustración no disponible».")
                                       .arg(use.key, clipped(use.src)), use.block.index, where);
            continue;
        }
        if (picture == Assets::Picture::NotAFile) {
            r.add(Severity::Error, QStringLiteral("«%1» no es un archivo normal (es una carpeta, una tubería o un dispositivo): el lector no lo abre y se vería el recuadro «Ilustración no disponible».")
                                       .arg(clipped(use.name)), use.block.index, where);
            continue;
        }
        // A missing file is a warning only for names listed in expectedMissing; otherwise it is an
        // error.
        if (m_options.expectedMissing.contains(use.name))
            r.add(Severity::Warning, QStringLiteral("la imagen «%1» falta a propósito: se verá el recuadro «Ilustración no disponible».").arg(use.name), use.block.index, where);
        else
            r.add(Severity::Error, QStringLiteral("la imagen «%1» no está en images/: se vería el recuadro «Ilustración no disponible».").arg(use.name), use.block.index, where);
    }
    // Credit keys are compared with image names exactly as collected in used.
    for (auto it = credits.begin(); it != credits.end(); ++it) {
        const QString key = qs(it.key());
        if (!it.value().is_object()) {
            r.add(Severity::Warning, QStringLiteral("el crédito de «%1» es %2 y no un objeto: se ignora.").arg(key, kindName(it.value())));
            continue;
        }
        if (!used.contains(key))
            r.add(Severity::Warning, QStringLiteral("hay crédito para «%1», pero ningún bloque de la lección usa esa imagen (la clave debe ser el nombre dentro de images/, como en \"src\" sin «assets/»).").arg(key));
    }
}


// A line of 0 leaves out the ":line" part; an empty where leaves out its context prefix.
QString Problem::text() const {
    QString out = file;
    if (line > 0) out += QLatin1Char(':') + QString::number(line);
    out += isError() ? QStringLiteral(": error: ") : QStringLiteral(": aviso: ");
    if (!where.isEmpty()) out += where + QStringLiteral(": ");
    return out + message;
}

int CheckReport::errorCount() const {
    return int(std::count_if(problems.begin(), problems.end(), [](const Problem& p) { return p.isError(); }));
}

// With only two severities, warnings are every problem that is not an error.
int CheckReport::warningCount() const { return int(problems.size()) - errorCount(); }

CheckReport checkPackage(const QString& dir, const CheckOptions& options) { return Checker(dir, options).run(); }

// The content directory is pointed at dir while the database is opened and the library is loaded.
// It is restored on every path, so the previous directory is back whether opening or loading
// failed or succeeded.
std::optional<QString> seedPackage(const QString& dir, const QString& dbPath) {
    const QString previous = Assets::contentDir();
    Assets::setContentDir(dir);
    std::optional<QString> failure;
    auto db = AppDb::openAt(dbPath);
    if (!db.ok()) {
        failure = db.error();
    } else {
        const auto library = Library::loadBlocking(db.value());
        if (!library.ok()) failure = library.error();
    }
    Assets::setContentDir(previous);
    return failure;
}

QString countsText(const PackageCounts& c) {
    QStringList lines;
    lines << QStringLiteral("Áreas: %1").arg(c.areas) << QStringLiteral("Cursos: %1").arg(c.courses)
          << QStringLiteral("Módulos: %1").arg(c.modules) << QStringLiteral("Lecciones: %1").arg(c.lessons)
          << QStringLiteral("Bloques: %1").arg(c.blockTotal);
    // QMap walks its keys in order, so block types are listed alphabetically under the total.
    for (auto it = c.blocks.begin(); it != c.blocks.end(); ++it)
        lines << QStringLiteral("  %1: %2").arg(it.key()).arg(it.value());
    lines << QStringLiteral("Rutas: %1").arg(c.routes) << QStringLiteral("Herramientas: %1").arg(c.tools);
    lines << QStringLiteral("Portadas: %1 de área, %2 de módulo, %3 de lección")
                 .arg(c.areaCovers).arg(c.moduleCovers).arg(c.lessonCovers);
    lines << QStringLiteral("Imágenes de lección: %1 archivos; %2 usadas por bloques, %3 sin archivo")
                 .arg(c.imageFiles).arg(c.imagesReferenced).arg(c.imagesMissing);
    // Bytes are rounded up to whole KB, so 1,025 bytes is shown as 2 KB.
    lines << QStringLiteral("Peso de las imágenes: %1 KB").arg((c.pictureBytes + 1023) / 1024);
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvessa::pkg
