#include "menus/level_cards.h"

#include "core/level_records.h"
#include "core/scene_names.h"

namespace sl {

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
