/*
 * Finds and reads the licence list that ships in the data folder. read loads components.json
 * through text, requires a top-level object with a "components" array, and turns each object entry
 * into a LicenseComponent, skipping entries of any other kind. coversName then tells whether a
 * file name matches one of a component's wildcard patterns.
 */
#include "data/licenses.h"

#include "data/assets.h"
#include "data/json.h"
#include "data/result.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace corvessa {

bool LicenseComponent::coversName(const QString& fileName) const {
    for (const QString& pattern : covers) {
        // Unanchored conversion lets a pattern match anywhere in the name, so "lib*" also matches
        // "mylib.so", and case is ignored. The expression is rebuilt for every pattern on every
        // call, and an empty covers list never matches.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch()) return true;
    }
    return false;
}

QString Licenses::folder() { return QDir(Assets::dataDir()).filePath(QStringLiteral("licenses")); }

QString Licenses::text(const QString& folder, const QString& file) {
    QFile f(QDir(folder).filePath(file));
    // Any open failure, including a missing file, becomes a UserError naming the file and the
    // system's reason. The whole file is then decoded as UTF-8.
    if (!f.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("No se pudo leer el texto de la licencia %1 (%2).").arg(file, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

QList<LicenseComponent> Licenses::read(const QString& folder) {
    const QString text = Licenses::text(folder, QStringLiteral("components.json"));
    Json doc;
    try {
        doc = Json::parse(text.toStdString());
    } catch (const std::exception&) {
        throw UserError(QStringLiteral("La lista de licencias (components.json) no es JSON válido."));
    }
    const Json* list = doc.is_object() && doc.contains("components") ? &doc["components"] : nullptr;
    if (!list || !list->is_array())
        throw UserError(QStringLiteral("La lista de licencias (components.json) no tiene \"components\"."));
    // A key that is absent or not an array gives an empty list rather than an error; each element
    // is turned into text by textOf.
    auto texts = [](const Json& o, const char* key) {
        QStringList out;
        if (o.contains(key) && o[key].is_array())
            for (const auto& v : o[key]) out << textOf(v);
        return out;
    };
    QList<LicenseComponent> out;
    for (const auto& c : *list) {
        if (!c.is_object()) continue;
        LicenseComponent component;
        component.name = textOr(c, "name");
        component.version = textOr(c, "version");
        component.license = textOr(c, "license");
        component.note = textOr(c, "note");
        component.files = texts(c, "files");
        component.covers = texts(c, "covers");
        out << component;
    }
    return out;
}

} // namespace corvessa
