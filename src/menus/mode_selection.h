#pragma once
// The screen between the main menu and the level lists: the two racing modes and free roam.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

class modeselection_Zell : public Component {
public:
    std::vector<Ref<Text>> upperlayerText;  // coins, score, stars
    Ref<GameObject> loading;
    Ref<Image> loadingfill;
    Ref<GameObject> Tutstates;

    void Start() override;
    void Update() override;
    // A racing-mode button, carrying the name of its level-list scene; the list opens after 4 s of
    // real time.
    void SceneLoad(const std::string& sceneStatus);
    void FreeMode();
    void back();
    void Tutstats();

private:
    Routine loadAfterPause(std::string sceneName);
};

}  // namespace sl
