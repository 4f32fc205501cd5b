#pragma once
// The name of every key the game keeps in its prefs, each written here once. The strings are the
// save file's format: a saved game must still load, so none of them may change. Each key's type is
// in the catalogue (core/prefs_catalogue.h).
#include <string>

namespace sl::pref_keys {

// --- the player's totals ---
inline constexpr const char* kEarn = "earn";  // the coins, the spendable total
inline constexpr const char* kScore = "Score";
inline constexpr const char* kTotalStars = "TotalStars";

// --- cars and the garage ---
inline constexpr const char* kVehical = "vehical";                   // the selected car, 0..9
inline constexpr const char* kMainMenuVehical = "MainMenu_Vehical";  // a copy of it, never read
inline constexpr const char* kCarParentPosChanger = "_carParentPosChanger";
inline constexpr const char* kCarNameContainer = "carNameContainer";
inline constexpr const char* kCivicUnlock = "CivicUnlock";  // 1 once car 1 is bought with coins

// --- settings ---
inline constexpr const char* kMusic = "Music";  // volumes 0..1
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kQuality = "Quality";        // 0 low, 1 medium, 2 high
inline constexpr const char* kADD = "ADD";                // 1 while ads are on
inline constexpr const char* kCarControl = "CarControl";  // the steering mode
inline constexpr const char* kGPGLoggedIn = "GPGLoggedIn";

// --- progress and prompts ---
inline constexpr const char* kTutStates = "TutStates";  // the tutorial's step
inline constexpr const char* kRateus = "Rateus";
inline constexpr const char* kLikePanel = "LikePanel";
inline constexpr const char* kNext = "Next";

// --- the level lists: the first racing mode's keys have no suffix, the stunt mode's end in "1" ---
inline constexpr const char* kUnlock = "Unlock";  // the highest unlocked level
inline constexpr const char* kUnlockStunt = "Unlock1";
inline constexpr const char* kSelectedLevel = "SelectedLevel";
inline constexpr const char* kSelectedLevelStunt = "SelectedLevel1";
inline constexpr const char* kContainerPos = "ContainerPos";  // where the level strip was left
inline constexpr const char* kContainerPosStunt = "ContainerPos1";
// The key of the mode's list (the stunt mode's when `stunt`).
const char* unlock(bool stunt);
const char* selectedLevel(bool stunt);
const char* containerPos(bool stunt);

// --- the free-coins offers' counters of watched videos ---
inline constexpr const char* kAdsIncrement2000 = "AdsIncrement2000";
inline constexpr const char* kAdsIncrement5000 = "AdsIncrement5000";
inline constexpr const char* kAdsIncrement10000 = "AdsIncrement10000";
inline constexpr const char* kAdsIncrement20000 = "AdsIncrement20000";

// --- per-car families: the family's prefix and the car index in decimal ---
inline constexpr const char* kUnlockVehical = "UnlockVehical";  // cars 1..10: 1 once owned
inline constexpr const char* kCarColor = "CarColor";            // the paint, as hex text
// Upgrade values, prices, texts, bars and levels.
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kAccel = "accel";
inline constexpr const char* kSteering = "steering";
inline constexpr const char* kNitro = "Nitro";
inline constexpr const char* kSpeedCoins = "speedCoins";
inline constexpr const char* kAccelCoins = "accelCoins";
inline constexpr const char* kNitroCoins = "nitroCoins";
inline constexpr const char* kSteeringCoins = "steeringCoins";
inline constexpr const char* kSpeedText = "speedText";
inline constexpr const char* kAccelText = "accelText";
inline constexpr const char* kNitroText = "nitroText";
inline constexpr const char* kSteeringText = "steeringText";
inline constexpr const char* kSpeedFillBar = "SpeedFillBar";
inline constexpr const char* kAccelFillBar = "AccelFillBar";
inline constexpr const char* kNitroFillBar = "NitroFillBar";
inline constexpr const char* kStrFillBar = "StrFillBar";
inline constexpr const char* kSpeedLevel = "SpeedLevel";
inline constexpr const char* kAccelLevel = "AccelLevel";
inline constexpr const char* kNitroLevel = "NitroLevel";
inline constexpr const char* kStrLevel = "StrLevel";
// The upgrade counts write the car index twice ("speedCount33").
inline constexpr const char* kSpeedCount = "speedCount";
inline constexpr const char* kAccelCount = "accelCount";
inline constexpr const char* kNitroCount = "nitroCount";
inline constexpr const char* kSteeringCount = "steeringCount";
// The key of `family` for car `car`, e.g. forCar(kSpeed, 3) == "speed3".
std::string forCar(const char* family, int car);
// The key of a count family for car `car`, e.g. countForCar(kSpeedCount, 3) == "speedCount33".
std::string countForCar(const char* family, int car);
std::string unlockVehical(int car);
std::string carColor(int car);

// --- per-level families: the prefix and the level index 0..19 in decimal (core/level_records.h
// makes the keys) ---
inline constexpr const char* kBestStars = "BestStars";
inline constexpr const char* kBestTime = "BestTime";
inline constexpr const char* kBestStarsStunt = "BestStarsStunt";
inline constexpr const char* kBestTimeStunt = "BestTimeStunt";

}  // namespace sl::pref_keys
