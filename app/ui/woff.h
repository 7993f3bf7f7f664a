#pragma once
// Web fonts (WOFF 1.0) turned back into the plain TrueType/OpenType data they wrap. The icon fonts
// ship as WOFF; Qt's font database on Windows only takes plain font data, so every platform loads
// the unwrapped data the same way.
#include <QByteArray>
#include <optional>

namespace corvessa {

// The font data inside a WOFF 1.0 file; nothing when the bytes are not a well-formed one.
std::optional<QByteArray> sfntFromWoff(const QByteArray& woff);

} // namespace corvessa
