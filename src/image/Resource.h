#pragma once
#include <cstdint>
#include <span>

namespace lumiroll {

// The bytes of the resource with this id, built into the program; empty when there is none.
// Linux builds embed the files of assets/ at build time; Windows builds use real resources.
std::span<const uint8_t> findResource(int32_t id);

}  // namespace lumiroll
