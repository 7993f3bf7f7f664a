// Names of saved files: whatever the input, the result is a plain, non-empty name of at most
// 180 UTF-8 bytes that stays inside its folder.
#include "fuzz_input.h"
#include "tools/file_names.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    const QString name = safeFileName(fuzz::text(data, size));
    const bool fine = !name.isEmpty() && name.toUtf8().size() <= 180 && !name.contains(QLatin1Char('/'))
                      && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") && name != QLatin1String("..")
                      && !name.startsWith(QLatin1Char('.'));
    if (!fine) std::abort();
    return 0;
}
