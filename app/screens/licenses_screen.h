#pragma once
// The licences of the components the program links and ships: one entry per component that opens
// to its licence texts.
#include "data/licenses.h"

#include <QWidget>

namespace corvessa {

class ExpandableTile;

class LicensesScreen : public QWidget {
    Q_OBJECT
public:
    // folder: where components.json and the texts are; by default the data folder's.
    explicit LicensesScreen(const QString& folder = Licenses::folder(), QWidget* parent = nullptr);
    QList<ExpandableTile*> componentTiles() const;
    // "versión 6.4.2 · GNU LGPL versión 3"; the version only when known.
    static QString subtitleOf(const LicenseComponent& component);
};

} // namespace corvessa
