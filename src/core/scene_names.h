#pragma once
// The game's scenes, in build order. The mode selection loads free roam by its index (4), so the
// order is part of the game.
namespace sl::scene_names {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMain = "Main";
inline constexpr const char* kModeSelection = "modeselection_Zell";
inline constexpr const char* kLevelSelection = "LevelSelction";
inline constexpr const char* kFreeMode = "FreeMode";
inline constexpr const char* kLevelSelectionStunt = "LevelSelctionImpossibe";
inline constexpr const char* kLevels = "LevelsScene";
inline constexpr const char* kStuntLevels = "ImpossibleStunts";
inline constexpr const char* kVehicleSelection = "VehicalSelection";
// The player's own tracks: the editor, the list, and the level screen that plays one.
inline constexpr const char* kTrackEditor = "TrackEditor";
inline constexpr const char* kMyTracks = "MyTracks";
inline constexpr const char* kPlayTrack = "PlayTrack";

inline constexpr int kFreeModeIndex = 4;

}  // namespace sl::scene_names
