// findResource for builds that compile the assets into the program (see cmake/Resources.cmake).
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Resources.h"

namespace lumiroll {

namespace embedded {
#define LUMIROLL_RESOURCE(id)                    \
    extern const uint8_t resource##id[];         \
    extern const size_t resource##id##Size;
#include "EmbeddedTable.inc"
#undef LUMIROLL_RESOURCE
}  // namespace embedded

namespace {

struct EmbeddedResource {
    int32_t id;
    const uint8_t* bytes;
    size_t size;
};

// A leading placeholder keeps the table valid when no asset is embedded.
const EmbeddedResource resources[] = {
    {-1, nullptr, 0},
#define LUMIROLL_RESOURCE(id) {id, embedded::resource##id, embedded::resource##id##Size},
#include "EmbeddedTable.inc"
#undef LUMIROLL_RESOURCE
};

}  // namespace

std::span<const uint8_t> findResource(int32_t id) {
    if (id < 0) return {};
    for (const EmbeddedResource& resource : resources)
        if (resource.id == id) return {resource.bytes, resource.size};
    return {};
}

}  // namespace lumiroll
