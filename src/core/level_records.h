#pragma once
// The best result of every level, kept by the level screen and shown on the level lists' cards:
// the most stars and the shortest time, per racing mode. Keys of their own: "BestStars" and
// "BestTime" followed by the level index (first racing mode), "BestStarsStunt" and "BestTimeStunt"
// (stunt mode); a level never finished has neither.
#include <string>

#include "platform/engine/prefs_store.h"

namespace sl {

struct LevelRecord {
    int stars = 0;         // 0..3
    float bestTime = 0.f;  // seconds; 0 when never finished
    bool finished() const { return bestTime > 0.f; }
};

std::string bestStarsKey(bool stunt, int level);
std::string bestTimeKey(bool stunt, int level);

LevelRecord levelRecord(const PrefsStore& prefs, bool stunt, int level);
// Keeps the better of the stored and the new result: more stars, a shorter time.
void recordLevelFinish(PrefsStore& prefs, bool stunt, int level, float time, int stars);

}  // namespace sl
