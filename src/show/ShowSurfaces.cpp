#include "show/ShowSurfaces.h"

#include "image/Picture.h"

namespace lumiroll {

ShowSurfaces::ShowSurfaces()
    : frameSurface(newSurface(frameWidth, frameHeight, 32, allocatePixels(framePixels))),
      fadeSurface(newSurface(frameWidth, frameHeight, 32, allocatePixels(framePixels))),
      titlePicture(loadPicture(109)),
      widePicture(loadPicture(112)),
      endPicture(loadPicture(118)) {}

ShowSurfaces::~ShowSurfaces() {
    freeSurface(fadeSurface);
    freeSurface(frameSurface);
    freeSurface(endPicture);
    freeSurface(widePicture);
    freeSurface(titlePicture);
}

}  // namespace lumiroll
