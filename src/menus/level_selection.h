#pragma once
// The level lists of the two racing modes: 20 levels each, opened one after another.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/text.h"

namespace sl {

class levelselection_Zell : public Component {
public:
    std::vector<Ref<Button>> levels;        // 20, by level index
    std::vector<Ref<GameObject>> locked;    // 20 lock overlays
    std::vector<Ref<Text>> upperlayerText;  // coins, score, stars
    Ref<GameObject> loading;
    Ref<Image> loadingfill;
    Ref<ScrollStrip> container;
    Ref<GameObject> Tutstates;
    std::string LevelActive;  // the open list scene; it decides the mode

    void Start() override;
    void Update() override;
    void levelClick(int number);
    void backBtn();
    void Tutstats();
    void SceneLaod();
    void ImpossobleScene();

private:
    bool stuntMode() const;
    void setUpList();
};

}  // namespace sl
