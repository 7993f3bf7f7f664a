#pragma once
// Deterministic generator of large synthetic content packages for benchmarks (never shipped).
#include <QString>

namespace synth {

struct PackageStats {
    int lessons = 0;
    qint64 jsonlBytes = 0;
};

// Writes manifest.json and content.jsonl for `lessons` lessons (about 4 KB each, varied blocks)
// into dir. The same arguments always give the same files.
PackageStats writePackage(const QString& dir, int lessons, quint32 seed = 1);

} // namespace synth
