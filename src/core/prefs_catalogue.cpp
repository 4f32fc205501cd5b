/*
 * Maps a key to its stored type by trying whole names first, then prefixes followed by a checked
 * index. The tables hold names and types, while levelSuffix and carSuffix decide which endings
 * count. Some prefixes begin with another one, so a table row matches only with a valid suffix,
 * and a failed suffix lets the search go on.
 */
#include "core/prefs_catalogue.h"

#include <cctype>
#include <string>

namespace sl {
namespace {
using T = PrefsStore::Type;

struct Fixed {
    const char* key;
    T type;
};
constexpr Fixed kFixed[] = {
    {"earn", T::Int},
    {"Score", T::Int},
    {"TotalStars", T::Int},
    {"vehical", T::Int},
    {"MainMenu_Vehical", T::Int},
    {"_carParentPosChanger", T::Float},
    {"carNameContainer", T::Float},
    {"Music", T::Float},
    {"Sound", T::Float},
    {"Quality", T::Int},
    {"ADD", T::Int},
    {"TutStates", T::Int},
    {"CarControl", T::Int},
    {"GPGLoggedIn", T::Int},
    {"Unlock", T::Int},
    {"Unlock1", T::Int},
    {"SelectedLevel", T::Int},
    {"SelectedLevel1", T::Int},
    {"ContainerPos", T::Float},
    {"ContainerPos1", T::Float},
    {"CivicUnlock", T::Int},
    {"Rateus", T::Int},
    {"LikePanel", T::Int},
    {"Next", T::Int},
    {"AdsIncrement2000", T::Int},
    {"AdsIncrement5000", T::Int},
    {"AdsIncrement10000", T::Int},
    {"AdsIncrement20000", T::Int},
};

struct Family {
    const char* prefix;
    T type;
    int digits;  // 1: car index 0..9; 2: the index written twice ("speedCount33")
};
// Prefixes overlap, yet the order of rows does not matter: for "speedCoins3" the "speed" row
// leaves "Coins3", which is not one digit, and only "speedCoins" leaves "3".
constexpr Family kFamilies[] = {
    {"speed", T::Int, 1},           {"accel", T::Int, 1},          {"steering", T::Float, 1},
    {"Nitro", T::Int, 1},           {"speedCoins", T::Int, 1},     {"accelCoins", T::Int, 1},
    {"nitroCoins", T::Int, 1},      {"steeringCoins", T::Int, 1},  {"speedCount", T::Int, 2},
    {"accelCount", T::Int, 2},      {"nitroCount", T::Int, 2},     {"steeringCount", T::Int, 2},
    {"speedText", T::String, 1},    {"accelText", T::String, 1},   {"nitroText", T::String, 1},
    {"steeringText", T::String, 1}, {"SpeedFillBar", T::Float, 1}, {"AccelFillBar", T::Float, 1},
    {"NitroFillBar", T::Float, 1},  {"StrFillBar", T::Float, 1},   {"SpeedLevel", T::Int, 1},
    {"AccelLevel", T::Int, 1},      {"NitroLevel", T::Int, 1},     {"StrLevel", T::Int, 1},
    {"CarColor", T::String, 1},
};

// The per-level record keys: a level index 0..19 after the prefix.
struct LevelFamily {
    const char* prefix;
    T type;
};
constexpr LevelFamily kLevelFamilies[] = {
    {"BestStars", T::Int}, {"BestTime", T::Float}, {"BestStarsStunt", T::Int}, {"BestTimeStunt", T::Float}};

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
    // Car numbers run from 1 to 10 here, unlike the 0..9 index of kFamilies. "UnlockVehical0" and
    // "UnlockVehical01" end the search at once, since no later row starts with this prefix.
    constexpr std::string_view unlock = "UnlockVehical";
    if (key.substr(0, unlock.size()) == unlock) {
        std::string_view n = key.substr(unlock.size());
        if (n.size() == 1 && n[0] >= '1' && n[0] <= '9') return T::Int;
        if (n == "10") return T::Int;
        return std::nullopt;
    }
    for (const auto& f : kLevelFamilies) {
        std::string_view prefix = f.prefix;
        // "BestStarsStunt3" also starts with "BestStars", but "Stunt3" is no level suffix, so the
        // loop goes on to the stunt row.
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
