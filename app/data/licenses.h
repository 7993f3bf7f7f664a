#pragma once
// The licences of what the program links and ships, read from data/licenses/components.json, the
// one list the build also copies the licence texts from.
#include <QList>
#include <QString>
#include <QStringList>

namespace corvessa {

struct LicenseComponent {
    QString name;
    QString version;  // empty when the build does not know it
    QString license;  // the licence's name, in Spanish
    QString note;     // how the program uses it; for Qt, how to replace its libraries
    QStringList files; // licence texts inside the licences folder
    QStringList covers; // wildcard names of the libraries and files it accounts for

    bool coversName(const QString& fileName) const;
};

class Licenses {
public:
    // <data folder>/licenses.
    static QString folder();
    // The components listed in folder/components.json. Throws UserError when the list is missing
    // or not what it should be.
    static QList<LicenseComponent> read(const QString& folder);
    // A licence text of the folder; throws UserError when the file cannot be read.
    static QString text(const QString& folder, const QString& file);
};

} // namespace corvessa
