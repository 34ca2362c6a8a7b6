/*
 * Owns the show's five surfaces: two blank 320 x 240, 32-bit work buffers and three pictures
 * decoded from resources.
 */
#include "show/ShowSurfaces.h"

#include "image/Picture.h"
#include "platform/ResourceIds.h"

namespace lumiroll {

ShowSurfaces::ShowSurfaces()
    : frameSurface(newSurface(frameWidth, frameHeight, 32, allocatePixels(framePixels))),
      fadeSurface(newSurface(frameWidth, frameHeight, 32, allocatePixels(framePixels))),
      titlePicture(loadPicture(titlePictureResource)),
      widePicture(loadPicture(widePictureResource)),
      endPicture(loadPicture(endPictureResource)) {}

// Frees all five, in the reverse of their construction.
ShowSurfaces::~ShowSurfaces() {
    freeSurface(fadeSurface);
    freeSurface(frameSurface);
    freeSurface(endPicture);
    freeSurface(widePicture);
    freeSurface(titlePicture);
}

}  // namespace lumiroll
