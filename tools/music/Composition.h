#pragma once
#include <string>
#include <vector>

#include "ItWriter.h"

namespace lumiroll::music {

// One section of the piece and the scene start it is placed on.
struct Section {
    std::string name;
    int32_t sceneMs;  // the show time the section begins on
    int firstRow;     // in the song, counted from its first row
    int rows;
    int firstPattern;  // index in the order list
    int slowestTempo;  // the tempo range its rows were fitted with
    int fastestTempo;
};

struct Composition {
    Module module;
    std::vector<Section> sections;
};

// The show's soundtrack: "Lumiroll", 13 channels at about 171 beats a minute, one section per
// scene of the show, a calm outro from the end picture on, then the end.
Composition composeShow();

}  // namespace lumiroll::music
