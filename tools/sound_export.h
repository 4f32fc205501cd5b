#pragma once
// `--write-sounds DIR`: writes every generated clip to DIR as a WAV file, a recording of the start
// car driving the first level with the autopilot under the race music (drive.wav, what the mixer
// plays) and one of a walk from the main menu into level 1 and back to the level list (menus.wav),
// and prints each clip's length, peak and loudness, for a loop the jump at its seam, and for each
// screen of the walk its loudness and the menu music's in it. For listening and for looking at
// spectra (sox FILE -n spectrogram).
#include <cstdio>
#include <string>

namespace sl {

int writeSounds(std::FILE* out, const std::string& dir);

}  // namespace sl
