// Inline markup of lesson texts.
#include "fuzz_input.h"
#include "lesson/markdown.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    // One decoded text goes through md, mdPlainText, and md again after unescapeNewlines.
    const QString text = fuzz::text(data, size);
    (void)md(text);
    (void)mdPlainText(text);
    (void)md(unescapeNewlines(text));
    return 0;
}
