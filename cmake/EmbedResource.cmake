# cmake -DINPUT=file -DOUTPUT=file.cpp -DID=n -P EmbedResource.cmake
# Writes the bytes of INPUT as a C++ array for resource ID. The array carries one spare zero so
# that an empty file still gives a valid array; the size excludes it.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# 24 bytes a line, then each byte as 0xNN.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}.tmp
"// Generated from the asset of resource ${ID}; do not edit.
#include <cstddef>
#include <cstdint>

namespace lumiroll::embedded {
alignas(16) extern const uint8_t resource${ID}[] = {
${bytes}0};
extern const size_t resource${ID}Size = ${size};
}  // namespace lumiroll::embedded
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
