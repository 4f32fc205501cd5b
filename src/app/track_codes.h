#pragma once
// Share codes on the command line: `--share-track FILE` prints the code of a level file,
// `--open-track CODE` and `--track-link CODE` start the game on the track of a code.
#include <string>

#include "app/command_line.h"
#include "platform/engine/engine_host.h"

namespace sl {

// Prints the share code of the level file at `path` on stdout. A file without par times is driven
// by the autopilot first, as the editor does before sharing, and its code carries the par the
// drive set; a track the autopilot cannot finish is not shared. Says why on stderr; the exit status.
int printShareCode(const std::string& path);
// Whether the code of --open-track reads as a track; says why not on stderr.
bool openTrackReads(const std::string& code);
// Starts `engine` on the level screen of the code's track, kept in My tracks as one received. A
// refused --track-link starts on My tracks with a notice that says why; a refused --open-track
// returns false.
bool startOnTrackCode(EngineHost& engine, const AppOptions& options);

}  // namespace sl
