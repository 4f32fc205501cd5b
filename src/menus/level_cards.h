#pragma once
// The level lists' cards show each level's best result: the stars it earned and its best time.
#include <array>
#include <string>
#include <vector>

#include "core/best_time_text.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class LevelCardRecords : public Component {
public:
    struct Card {
        std::array<Ref<GameObject>, 3> stars;  // the earned stars, shown one per star
        Ref<Text> bestTime;
        Ref<GameObject> row;  // holds the best time; shown once the level was finished
    };
    std::vector<Card> cards;  // by level index

    void Start() override;
};

}  // namespace sl
