#pragma once
// The main menu hub with its garage and upgrade view.
#include "platform/engine/engine.h"

namespace sl {

class MainMenuController_Zell : public Component {
public:
    // The main menu controller opened last; other screens reach its music object through it.
    static Ref<MainMenuController_Zell> instance;

    Ref<GameObject> music;  // survives scene changes
    int count = 0;          // the car shown in the garage

    void Awake() override;
};

// Every screen that returns to the main menu destroys the persistent menu music first.
void destroyMenuMusic();

}  // namespace sl
