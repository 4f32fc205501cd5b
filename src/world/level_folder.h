#pragma once
// How many levels a racing mode has, from its folder of track files: the highest NN of its
// levelNN.json files. A missing number below it becomes a stand-in strip, as any unreadable level
// does; a mode with no files still has one level, so its list and scene always work.
#include <string>

namespace sl {

// The levels of mode folder `mode` ("ground" or "sky") under the game's data folder.
int levelCount(const std::string& mode);
// The same for a folder given by its path.
int levelCountIn(const std::string& folder);

}  // namespace sl
