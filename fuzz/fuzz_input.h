#pragma once
// Shared by the fuzz targets: the entry point every target defines, and small helpers to turn the
// fuzzer's bytes into the inputs of the code under test.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace corvessa::fuzz {

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as text (invalid UTF-8 becomes replacement characters, as when a file is read).
inline QString text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input cut into parts at the byte 0x1F (unit separator), so one input can carry several texts.
inline QStringList parts(const std::uint8_t* data, std::size_t size) {
    return text(data, size).split(QChar(0x1F));
}

} // namespace corvessa::fuzz
