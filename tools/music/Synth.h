#pragma once
#include "ItWriter.h"

// The module's instruments, synthesised: drums as one-shot samples, tonal sounds as looped
// waveforms whose loops hold a whole number of cycles, so they loop without a click.
namespace lumiroll::music {

Sample kickSample();
Sample snareSample();
Sample closedHatSample();
Sample openHatSample();
Sample crashSample();
Sample tomSample();
Sample bassSample();    // a plucked saw: bright attack settling into a round sustain
Sample wobbleSample();  // a plain saw for the filter-swept bass
Sample padSample();     // three detuned saws, a one-second loop
Sample leadSample();    // saw and square, with a delayed vibrato
Sample pluckSample();   // a hollow square for arpeggios
Sample noiseSample();   // looped noise for risers

}  // namespace lumiroll::music
