#pragma once
// `--write-sounds DIR`: writes every generated clip to DIR as a WAV file, and a recording of the
// start car driving the first level with the autopilot under the race music (drive.wav, what the
// mixer plays), and prints each clip's length, peak and loudness, and for a loop the jump at its
// seam. For listening and for looking at spectra (sox FILE -n spectrogram).
#include <cstdio>
#include <string>

namespace sl {

int writeSounds(std::FILE* out, const std::string& dir);

}  // namespace sl
