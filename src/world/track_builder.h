#pragma once
// Turns a track file into scene objects under a level's root: road meshes with static colliders,
// trigger zones ("SpawnPoint", checkpoints, nitro pickups, speed zones, game-over zones, stunt
// enablers, the finish and its camera pose), obstacles, decorations and the scenery round it. The root also
// gets a TrackPathHolder with the path the autopilot drives.
#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "world/road_layout.h"
#include "world/track_file.h"
#include "world/track_path.h"

namespace sl {

// Called for every prop the builder makes, with its kind ("road", "checkpoint", "nos",
// "speedStart", "speedEnd", "gameover", "enabler", "hurdle", "spinner", "light", "scroll",
// "finish", "tree", "pine", "cactus", "rock", "balloon", "cone", "flag", "sign", "cloud", "arrow"),
// so the game can add its own components (a spinning hurdle's mover, a light's flicker, a
// scrolling texture).
using TrackDecorator = std::function<void(GameObject& object, const std::string& kind)>;

// Reads and builds the track at `path`. On a broken file nothing is built, `error` names the file
// and the field, and the returned path is empty.
TrackPath buildTrack(GameObject& levelRoot, const std::string& path, const TrackDecorator& decorate,
                     std::string& error);
// The same from a spec already read.
TrackPath buildTrackFromSpec(GameObject& levelRoot, const TrackSpec& spec, const TrackDecorator& decorate);

// Where each piece of `spec` lies, as the builder lays it (the editor draws, picks and starts from
// pieces by it).
std::vector<LaidRoad> layTrack(const TrackSpec& spec);

// Moves the built track's "SpawnPoint" to the start of piece `piece` (the road before it, when it is
// a gap) and lets the autopilot's path begin there: a test drive from the middle of a track.
void startTrackAt(GameObject& levelRoot, const TrackSpec& spec, int piece);

// How a level file is named in messages: "levels/ground/level03.json".
std::string trackDisplayName(const std::string& path);

// The path of level `index` (0-based) of a mode folder ("ground" or "sky").
std::string levelFilePath(const std::string& mode, int index);

}  // namespace sl
