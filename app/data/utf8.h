#pragma once
// Small UTF-8 walking helpers for the byte-level text passes of the seeding and of search.
#include <string>
#include <string_view>

namespace corvessa::utf8 {

// Decodes the character that starts at text[i] (a byte >= 0x80) and advances i past it.
// Returns 0xFFFFFFFF, advancing one byte, when the bytes are not well-formed UTF-8.
char32_t decode(std::string_view text, std::size_t& i);

inline void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// When text[i] is ASCII, appends the whole ASCII run from there with A to Z made small, moves i
// past it and returns true; otherwise returns false.
inline bool appendAsciiRunLower(std::string& out, std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == start) return false;
    const std::size_t at = out.size();
    out.append(text, start, i - start);
    for (std::size_t k = at; k < out.size(); ++k)
        if (out[k] >= 'A' && out[k] <= 'Z') out[k] = char(out[k] + 32);
    return true;
}

} // namespace corvessa::utf8
