#pragma once
#include <cstdint>

namespace lumiroll {

// The resources built into the program, found with findResource by these ids. Each is made
// from the file assets/<id>-<role>.<ext>. This is the only list of them: cmake/ResourceIds.cmake
// reads the lines below to embed the files and to write the Windows resource script, so keep
// one resource per line, in this form.
constexpr int32_t musicResource = 103;         // Impulse Tracker module
constexpr int32_t titlePictureResource = 109;  // PCX, 320 x 240
constexpr int32_t widePictureResource = 112;   // PCX, 1600 x 240
constexpr int32_t spriteResource = 116;        // PCX, 16 x 16: the point sprite
constexpr int32_t logoMaskResource = 117;      // 1-bit mask, 320 x 128
constexpr int32_t endPictureResource = 118;    // PCX, 320 x 240
constexpr int32_t iconResource = 121;          // .ico file; Windows also makes it the icon group

}  // namespace lumiroll
