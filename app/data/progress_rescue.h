#pragma once
// Progress kept from a damaged database. A damaged file is set aside and a new one is seeded; the
// catalogue comes back from the package, but the learners and their progress live only in the old
// file, and often most of its pages can still be read.
#include "data/sql.h"

#include <QString>

namespace corvessa {

struct RescuedProgress {
    int lessons = 0;  // progress rows copied (a lesson of one learner each)
    int learners = 0; // learners those rows belong to
};

// Copies into db (a new database, on its own thread) every learner, progress row and manager
// setting that can still be read from damagedFile, which is opened read-only and never changed.
// Rows of a version-1 file become learner 1's. Never throws: what cannot be read stays behind.
RescuedProgress rescueProgress(Connection& db, const QString& damagedFile);

} // namespace corvessa
