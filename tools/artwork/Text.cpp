/*
 * Lays out and rasterises text with FreeType. There is one library instance and a cache of faces
 * opened by file name from the DejaVu folder; the program exits if either cannot be made. walk
 * moves a 26.6 fixed-point pen across the text's bytes with unfitted kerning and tracking, passing
 * each pen position to a callback. textWidth keeps only the final width, while renderText renders
 * each glyph under a shear and a sub-pixel offset and merges its coverage into a Plane. face
 * resets the size on every call, so a face shared by two styles always carries the size of the
 * latest one.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>

#include "Artwork.h"

namespace artwork {

namespace {

// Fonts from Debian's fonts-dejavu-core.
const char* const fontFolder = "/usr/share/fonts/truetype/dejavu/";

FT_Library library() {
    // The lambda runs once, on the first call.
    static FT_Library instance = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "FreeType did not start\n");
            std::exit(1);
        }
        return l;
    }();
    return instance;
}

FT_Face face(const TextStyle& style) {
    static std::map<std::string, FT_Face> faces;
    FT_Face& f = faces[style.font];
    if (f == nullptr && FT_New_Face(library(), (fontFolder + style.font).c_str(), 0, &f) != 0) {
        std::fprintf(stderr, "cannot open font %s%s (package fonts-dejavu-core)\n", fontFolder, style.font.c_str());
        std::exit(1);
    }
    // The size is given in 26.6 at 72 dpi, so one point is one pixel: 56 becomes 3584.
    FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(style.size * 64)), 72, 72);
    return f;
}

// Walks the letters with kerning; calls place(glyph index, pen x in 26.6) for each.
template <typename Place>
float walk(const std::string& text, const TextStyle& style, Place place) {
    FT_Face f = face(style);
    long pen = 0;
    FT_UInt previous = 0;
    // Each byte is taken as one character code; multi-byte text is not decoded.
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(f, ch);
        if (previous != 0 && FT_HAS_KERNING(f)) {
            FT_Vector kern;
            FT_Get_Kerning(f, previous, glyph, FT_KERNING_UNFITTED, &kern);
            pen += kern.x;
        }
        // The callback sees the pen before this glyph's advance is added.
        place(f, glyph, pen);
        // Loaded after place and with no transform, so the advance is unsheared.
        FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING);
        pen += f->glyph->advance.x + std::lround(style.tracking * 64);
        previous = glyph;
    }
    // The tracking added after the last glyph is taken back, so tracking counts only between
    // letters; tracking 3 adds 192 units per gap.
    return float(pen - std::lround(style.tracking * 64)) / 64.0f;
}

}  // namespace

float textWidth(const std::string& text, const TextStyle& style) {
    return walk(text, style, [](FT_Face, FT_UInt, long) {});
}

Plane renderText(const std::string& text, const TextStyle& style, int width, int height, float x, float baseline) {
    Plane plane(width, height);
    walk(text, style, [&](FT_Face f, FT_UInt glyph, long pen) {
        // The slant leans letters about the baseline; the sub-pixel pen position goes in the delta.
        FT_Matrix shear{0x10000, FT_Fixed(std::lround(style.slant * 65536)), 0, 0x10000};
        const long originX = std::lround(x * 64) + pen, originY = std::lround(baseline * 64);
        // Only the 1/64 fractions go into the transform, and the whole pixels go into left and
        // top. y is negated because FreeType's y runs up while rows run down.
        FT_Vector delta{originX & 63, -(originY & 63)};
        FT_Set_Transform(f, &shear, &delta);
        FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER);
        // The transform is reset so that walk's following load measures an untransformed advance.
        FT_Set_Transform(f, nullptr, nullptr);
        const FT_Bitmap& bitmap = f->glyph->bitmap;
        const int left = int(originX >> 6) + f->glyph->bitmap_left;
        const int top = int(originY >> 6) - f->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int px = left + int(column), py = top + int(row);
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const float a = bitmap.buffer[int(row) * bitmap.pitch + int(column)] / 255.0f;
                float& q = plane.at(px, py);
                // Overlapping coverage combines as a over q: 0.5 over 0.5 gives 0.75, which never
                // exceeds 1.
                q = q + a * (1 - q);
            }
    });
    return plane;
}

}  // namespace artwork
