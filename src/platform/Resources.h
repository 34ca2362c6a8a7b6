#pragma once
#include <cstdint>
#include <span>

namespace lumiroll {

// The resources seam: the bytes of the resource with this id, built into the program; empty
// when there is none. A back end supplies this one function. Builds that compile the files of
// assets/ into the program use src/platform/embedded/; Windows uses the module's real RT_RCDATA
// resources. The bytes stay valid for the life of the program.
std::span<const uint8_t> findResource(int32_t id);

}  // namespace lumiroll
