#pragma once
#include <cstdint>

#include "image/Surface.h"

namespace lumiroll {

constexpr int32_t frameWidth = 320;
constexpr int32_t frameHeight = 240;
constexpr uint32_t framePixels = frameWidth * frameHeight;

// The two 320 x 240 work buffers and the three decoded pictures of the show.
class ShowSurfaces {
public:
    ShowSurfaces();  // allocates the work buffers, then decodes the title, wide and end pictures
    ~ShowSurfaces();
    ShowSurfaces(const ShowSurfaces&) = delete;
    ShowSurfaces& operator=(const ShowSurfaces&) = delete;

    Surface* frameSurface;  // every scene draws here; presented once per frame
    Surface* fadeSurface;   // a picture is copied here before it is faded into the frame
    Surface* titlePicture;
    Surface* widePicture;
    Surface* endPicture;
};

}  // namespace lumiroll
