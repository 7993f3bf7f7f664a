// The glossary warnings of a check: the first use of a regional word without its gloss, located in
// the lesson's source file when the package was packed from sources that are at hand.
#include "package/package_check_checker.h"

#include <QDirIterator>
#include <QFile>

namespace corvessa::pkg {

void Checker::loadGlossary() {
    if (m_options.glossaryFile.isEmpty()) return;
    m_glossary = readGlossary(m_options.glossaryFile, m_options.glossaryFile);
    m_report.problems.append(m_glossary.problems);
    if (m_glossary.isEmpty() || m_options.sourcesDir.isEmpty()) return;

    static const QStringList notLessons = {QStringLiteral("area.json"), QStringLiteral("course.json"), QStringLiteral("module.json"),
                                           QStringLiteral("routes.json"), QStringLiteral("tools.json"), QStringLiteral("glossary.json")};
    const QDir root(m_options.sourcesDir);
    QDirIterator it(root.path(), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (notLessons.contains(it.fileName())) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        LessonSource source;
        source.text = file.readAll();
        try {
            source.lesson = parseJson(std::string_view(source.text.constData(), std::size_t(source.text.size())));
        } catch (const Json::parse_error&) {
            continue; // packing reports it
        }
        const QString slug = source.lesson.is_object() ? textOr(source.lesson, "slug") : QString();
        if (slug.isEmpty() || m_sources.contains(slug)) continue;
        source.file = QDir::cleanPath(path);
        m_sources.insert(slug, std::move(source));
    }
}

void Checker::checkGlossary(const Json& record, const LessonReporter& r) {
    if (m_glossary.isEmpty()) return;
    // The source's own lines only while it still holds the packed document; a source edited since
    // the last pack would point at the wrong lines.
    if (const auto source = m_sources.constFind(r.slug); source != m_sources.cend()) {
        const auto packed = record.find("payload");
        const auto edited = source->lesson.find("payload");
        if (packed != record.end() && edited != source->lesson.end() && *packed == *edited) {
            m_report.problems.append(glossaryWarnings(m_glossary, record, source->file, source->text));
            return;
        }
    }
    for (const GlossaryUse& use : unglossedFirstUses(m_glossary, record))
        r.add(Severity::Warning, glossaryMessage(m_glossary, use), -1, documentPath(use.pointer));
}

} // namespace corvessa::pkg
