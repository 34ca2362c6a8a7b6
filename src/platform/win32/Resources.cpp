#include "platform/Resources.h"

#include <windows.h>

namespace lumiroll {

// Real resources of the program's own module, compiled in by windres as RT_RCDATA.
std::span<const uint8_t> findResource(int32_t id) {
    HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_RCDATA);
    if (!info) return {};
    HGLOBAL handle = LoadResource(nullptr, info);
    if (!handle) return {};
    const void* data = LockResource(handle);
    if (!data) return {};
    return {static_cast<const uint8_t*>(data), SizeofResource(nullptr, info)};
}

}  // namespace lumiroll
