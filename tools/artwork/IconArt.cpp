// The program's icon: the striped rolling ball of the banner with a glint, drawn at each size the
// icon file carries.
#include "Logo.h"
#include "Pieces.h"

namespace artwork {

Image iconPicture(int size) {
    Image image(size, size);
    const float s = float(size);
    paintSphere(image, s / 2, s / 2, s / 2 - 1.0f, hex(0xFF3E9E), hex(0x2A0630), 3, hex(0xFFE9F6), 0.5f);
    if (size >= 32) paintGlint(image, s * 0.34f, s * 0.3f, s * 0.22f, hex(0xFFFFFF));
    return image;
}

}  // namespace artwork
