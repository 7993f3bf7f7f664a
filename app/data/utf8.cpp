/*
 * Decodes one multi-byte UTF-8 sequence for callers walking text byte by byte, rejecting overlong
 * forms, surrogates and values above 0x10FFFF.
 */
#include "data/utf8.h"

namespace corvessa::utf8 {

char32_t decode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra;
    char32_t cp;
    char32_t least;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, so they fall to the invalid branch
    // with continuation bytes and 0xF5 upward.
    if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; cp = lead & 0x1F; least = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; cp = lead & 0x0F; least = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; cp = lead & 0x07; least = 0x10000; }
    else { ++i; return kInvalid; }
    // A sequence cut short by the end of the text is invalid.
    if (i + std::size_t(extra) >= text.size()) { ++i; return kInvalid; }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + std::size_t(k));
        if ((c & 0xC0) != 0x80) { ++i; return kInvalid; }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Example: E0 80 80 decodes to 0, below 0x800, so it is rejected as overlong.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kInvalid; }
    i += std::size_t(extra) + 1;
    return cp;
}

} // namespace corvessa::utf8
