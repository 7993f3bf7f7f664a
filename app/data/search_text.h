#pragma once
// The texts the seeding derives from a lesson, built straight on UTF-8 bytes: most of the content
// is ASCII, so the bytes are copied as they are and only the other characters go through Qt's
// Unicode tables.
#include "data/json.h"

#include <string>
#include <string_view>

namespace corvessa {

// Removes runs of "*" and "`", then turns every backslash followed by "n" into one space.
void stripMdUtf8(std::string& text);
// Full Unicode lower-casing (accented capitals become accented small letters).
std::string lowerUtf8(std::string_view text);
// Lower-cased plain text of a lesson used by search; throws UserError when "blocks" is not a list.
std::string searchTextUtf8(const Json& meta, const Json& document);
// Every run of white space becomes one space; leading and trailing white space goes.
std::string normaliseSpaceUtf8(std::string_view text);
// The text form of a JSON value (see textOf) as UTF-8. Like textOf, it drops a byte-order mark
// that starts a string, as decoding UTF-8 into a QString always has.
std::string textOfUtf8(const Json& value);
// A string value without a leading byte-order mark.
std::string_view stringOf(const Json& string);
// UTF-8 to QString keeping a leading byte-order mark (QString::fromUtf8 drops it).
QString qsKeepingMark(std::string_view utf8);

} // namespace corvessa
