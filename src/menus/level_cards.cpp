/*
 * Fills the level cards once, at Start, from the stored records of the normal or the stunt list,
 * chosen by the open scene's name. A card's place in `cards` is its level index.
 */
#include "menus/level_cards.h"

#include <cmath>
#include <cstdio>

#include "core/level_records.h"
#include "core/scene_names.h"

namespace sl {

std::string bestTimeText(float seconds) {
    if (!(seconds > 0.f)) return "-";
    // Rounding comes before the split so that it carries over: 59.96 s becomes 600 tenths and
    // reads "1:00.0", and 75.26 s becomes 753 and reads "1:15.3".
    int tenths = static_cast<int>(std::lround(seconds * 10.f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

void LevelCardRecords::Start() {
    const bool stunt = engine().scenes().activeSceneName() == scene_names::kLevelSelectionStunt;
    for (size_t i = 0; i < cards.size(); ++i) {
        LevelRecord record = levelRecord(engine().prefs(), stunt, static_cast<int>(i));
        for (int k = 0; k < 3; ++k)
            if (auto& star = cards[i].stars[static_cast<size_t>(k)]) star->SetActive(k < record.stars);
        if (cards[i].bestTime) cards[i].bestTime->text = bestTimeText(record.bestTime);
        if (cards[i].row) cards[i].row->SetActive(record.finished());
    }
}

}  // namespace sl
