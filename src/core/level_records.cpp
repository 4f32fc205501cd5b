#include "core/level_records.h"

#include <algorithm>

#include "core/prefs_keys.h"

namespace sl {

std::string bestStarsKey(bool stunt, int level) {
    return (stunt ? pref_keys::kBestStarsStunt : pref_keys::kBestStars) + std::to_string(level);
}

std::string bestTimeKey(bool stunt, int level) {
    return (stunt ? pref_keys::kBestTimeStunt : pref_keys::kBestTime) + std::to_string(level);
}

LevelRecord levelRecord(const PrefsStore& prefs, bool stunt, int level) {
    LevelRecord r;
    r.stars = std::clamp(prefs.GetInt(bestStarsKey(stunt, level)), 0, 3);
    r.bestTime = std::max(0.f, prefs.GetFloat(bestTimeKey(stunt, level)));
    return r;
}

void recordLevelFinish(PrefsStore& prefs, bool stunt, int level, float time, int stars) {
    if (level < 0 || time <= 0.f) return;
    LevelRecord old = levelRecord(prefs, stunt, level);
    // Stars and time improve separately: a slower run with more stars raises only the stars.
    if (stars > old.stars) prefs.SetInt(bestStarsKey(stunt, level), std::min(stars, 3));
    // An unfinished level reads 0, which no positive time could beat.
    if (!old.finished() || time < old.bestTime) prefs.SetFloat(bestTimeKey(stunt, level), time);
}

}  // namespace sl
