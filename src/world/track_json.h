#pragma once
// A track written as a level file, the way the game keeps a player's own tracks: one piece and one
// item a line, only the fields that differ from their defaults, every number in the fewest digits
// that read back as the same float. Reading the text back (parseTrack) gives the same track.
//
// A track's version is a hash of what is driven (everything but its name and its par times): the best
// time and the ghost of a player's own track belong to one version, so an edit starts a new record.
#include <cstdint>
#include <string>

#include "world/track_file.h"

namespace sl {

std::string trackJson(const TrackSpec& spec);
uint64_t trackVersion(const TrackSpec& spec);
// A version as 16 hexadecimal digits, for file names and records.
std::string versionText(uint64_t version);
// A float in the fewest digits that read back as the same value ("2.5", "120", "0.1").
std::string shortestNumber(float value);

}  // namespace sl
