#include "core/prefs_catalogue.h"

#include <cctype>
#include <string>

#include "core/prefs_keys.h"

namespace sl {
namespace {
using namespace pref_keys;
using T = PrefsStore::Type;

struct Fixed {
    const char* key;
    T type;
};
constexpr Fixed kFixed[] = {
    {kEarn, T::Int},
    {kScore, T::Int},
    {kTotalStars, T::Int},
    {kVehical, T::Int},
    {kMainMenuVehical, T::Int},
    {kCarParentPosChanger, T::Float},
    {kCarNameContainer, T::Float},
    {kMusic, T::Float},
    {kSound, T::Float},
    {kQuality, T::Int},
    {kADD, T::Int},
    {kTutStates, T::Int},
    {kCarControl, T::Int},
    {kGPGLoggedIn, T::Int},
    {kUnlock, T::Int},
    {kUnlockStunt, T::Int},
    {kSelectedLevel, T::Int},
    {kSelectedLevelStunt, T::Int},
    {kContainerPos, T::Float},
    {kContainerPosStunt, T::Float},
    {kCivicUnlock, T::Int},
    {kRateus, T::Int},
    {kLikePanel, T::Int},
    {kNext, T::Int},
    {kAdsIncrement2000, T::Int},
    {kAdsIncrement5000, T::Int},
    {kAdsIncrement10000, T::Int},
    {kAdsIncrement20000, T::Int},
};

struct Family {
    const char* prefix;
    T type;
    int digits;  // 1: car index 0..9; 2: the index written twice ("speedCount33")
};
constexpr Family kFamilies[] = {
    {kSpeed, T::Int, 1},           {kAccel, T::Int, 1},          {kSteering, T::Float, 1},
    {kNitro, T::Int, 1},           {kSpeedCoins, T::Int, 1},     {kAccelCoins, T::Int, 1},
    {kNitroCoins, T::Int, 1},      {kSteeringCoins, T::Int, 1},  {kSpeedCount, T::Int, 2},
    {kAccelCount, T::Int, 2},      {kNitroCount, T::Int, 2},     {kSteeringCount, T::Int, 2},
    {kSpeedText, T::String, 1},    {kAccelText, T::String, 1},   {kNitroText, T::String, 1},
    {kSteeringText, T::String, 1}, {kSpeedFillBar, T::Float, 1}, {kAccelFillBar, T::Float, 1},
    {kNitroFillBar, T::Float, 1},  {kStrFillBar, T::Float, 1},   {kSpeedLevel, T::Int, 1},
    {kAccelLevel, T::Int, 1},      {kNitroLevel, T::Int, 1},     {kStrLevel, T::Int, 1},
    {kCarColor, T::String, 1},
};

// The per-level record keys: a level index 0..19 after the prefix.
struct LevelFamily {
    const char* prefix;
    T type;
};
constexpr LevelFamily kLevelFamilies[] = {
    {kBestStars, T::Int}, {kBestTime, T::Float}, {kBestStarsStunt, T::Int}, {kBestTimeStunt, T::Float}};

// Accepts 0 to 19 in the form std::to_string writes, so "07" and "20" fail. The length limit comes
// first and keeps std::stoi to at most two digits, where it cannot throw.
bool levelSuffix(std::string_view rest) {
    if (rest.empty() || rest.size() > 2) return false;
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (rest.size() == 2 && rest[0] == '0') return false;
    return std::stoi(std::string(rest)) <= 19;
}

// With digits 2 the index must be doubled: "33" passes, "34" fails. The length test comes first,
// so the characters read below it exist.
bool carSuffix(std::string_view rest, int digits) {
    if (rest.size() != static_cast<size_t>(digits)) return false;
    if (!std::isdigit(static_cast<unsigned char>(rest[0]))) return false;
    return digits == 1 || rest[1] == rest[0];
}
}  // namespace

std::optional<PrefsStore::Type> catalogueType(std::string_view key) {
    for (const auto& f : kFixed)
        if (key == f.key) return f.type;
    constexpr std::string_view unlock = kUnlockVehical;
    if (key.substr(0, unlock.size()) == unlock) {
        std::string_view n = key.substr(unlock.size());
        if (n.size() == 1 && n[0] >= '1' && n[0] <= '9') return T::Int;
        if (n == "10") return T::Int;
        return std::nullopt;
    }
    for (const auto& f : kLevelFamilies) {
        std::string_view prefix = f.prefix;
        if (key.substr(0, prefix.size()) == prefix && levelSuffix(key.substr(prefix.size()))) return f.type;
    }
    for (const auto& f : kFamilies) {
        std::string_view prefix = f.prefix;
        if (key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix &&
            carSuffix(key.substr(prefix.size()), f.digits))
            return f.type;
    }
    return std::nullopt;
}

}  // namespace sl
