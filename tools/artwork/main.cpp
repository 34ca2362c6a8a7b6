// lumiroll_artwork ASSETS_DIR ICONS_DIR SHEET.png
// Renders the show's pictures, mask and icon, writes them into ASSETS_DIR under their resource
// names, the icon for desktops into the icon theme folders under ICONS_DIR, and draws a contact
// sheet of everything as the show will decode it.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Pieces.h"
#include "image/Picture.h"
#include "image/PictureEncoder.h"
#include "IconFile.h"
#include "Sheet.h"
#include "image/Icon.h"

using namespace artwork;

namespace {

// Quantises, encodes, writes, and decodes the file again with the show's own decoder.
lumiroll::Surface* writePicture(const std::string& path, const Image& image, uint32_t key) {
    const Indexed indexed = quantise(image, key, 256);
    const std::vector<uint8_t> bytes =
        lumiroll::encodePicture(indexed.width, indexed.height, indexed.indices, indexed.palette);
    writeFile(path, bytes);
    lumiroll::Surface* decoded = lumiroll::decodePicture(bytes);
    std::printf("%-28s %4d x %-4d %3zu colours %7zu bytes\n", path.c_str(), indexed.width, indexed.height,
                indexed.palette.size(), bytes.size());
    return decoded;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR ICONS_DIR SHEET.png\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[1];
    const std::string icons = argv[2];
    Sheet sheet;

    lumiroll::Surface* spriteSurface = writePicture(assets + "/116-sprite.pcx", sprite(), 0xFF0000);
    sheet.sprite(*spriteSurface);

    const DotGrid grid = logoGrid();
    const std::vector<uint8_t> maskBytes = lumiroll::packMask(logoMaskPixels(grid));
    writeFile(assets + "/117-logo.mask", maskBytes);
    lumiroll::unpackMask(maskBytes);
    const int points = sheet.mask(lumiroll::logoMask, *spriteSurface);
    std::printf("%-28s %d of 300 grid points set\n", (assets + "/117-logo.mask").c_str(), points);

    lumiroll::Surface* title = writePicture(assets + "/109-title.pcx", titlePicture(), 0);
    sheet.title(*title);
    lumiroll::freeSurface(title);

    lumiroll::Surface* wide = writePicture(assets + "/112-wide.pcx", widePicture(), 0);
    sheet.wide(*wide);
    lumiroll::freeSurface(wide);

    lumiroll::Surface* end = writePicture(assets + "/118-end.pcx", endPicture(), 0);
    sheet.end(*end);
    lumiroll::freeSurface(end);

    const std::vector<uint8_t> icon =
        iconFile({iconImage(iconPicture(32), 4), iconImage(iconPicture(16), 4), iconImage(iconPicture(32), 1)});
    writeFile(assets + "/121-icon.ico", icon);
    std::printf("%-28s %7zu bytes\n", (assets + "/121-icon.ico").c_str(), icon.size());
    for (int slot = 0; slot < 2; ++slot) {
        lumiroll::Surface* image = lumiroll::decodeIcon(icon, slot == 0 ? 32 : 16);
        sheet.icon(*image, slot);
        lumiroll::freeSurface(image);
    }
    // The 2-colour image: the decoder picks the 16-colour one, so show it from a file of its own.
    const std::vector<uint8_t> mono = iconFile({iconImage(iconPicture(32), 1)});
    lumiroll::Surface* monoImage = lumiroll::decodeIcon(mono, 32);
    sheet.icon(*monoImage, 2);
    lumiroll::freeSurface(monoImage);

    // The same ball in full colour for application menus, at the sizes of the hicolor theme.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder = icons + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/io.github.lumiroll.Lumiroll.png";
        writeRgbaPng(path, iconPicture(size));
        std::printf("%s\n", path.c_str());
    }

    sheet.write(argv[3]);
    lumiroll::freeSurface(spriteSurface);
    return 0;
}
