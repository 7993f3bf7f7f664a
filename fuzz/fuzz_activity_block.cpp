// Reading an activity block: the input is one block as JSON, read the way the reader reads it.
#include "fuzz_input.h"
#include "data/json_limits.h"
#include "lesson/activity_input.h"
#include "lesson/block_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvessa;
    Json block;
    try {
        block = parseOutsideJson(fuzz::bytes(data, size));
    } catch (const JsonInputError&) {
        return 0;
    }
    if (!block.is_object()) return 0;
    try {
        (void)activity::readActivity(block);
    } catch (const std::exception&) {
        // The reader shows such a block as the error placeholder.
    }
    try {
        (void)activity::parejas(block);
        (void)activity::parejasMemoria(block);
    } catch (const std::exception&) {
        // The reader shows such a block as the error placeholder.
    }
    (void)videoUrl(block);
    return 0;
}
