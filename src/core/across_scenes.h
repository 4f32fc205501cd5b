#pragma once
// Values that outlive their scene for one run of the app, shared by the screens that write and read
// them. None is saved: every run of the app starts with them at 0 or empty.
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/run_value.h"

namespace sl {

struct AcrossScenes {
    // The level the level list opens: written into the mode's selected-level key each time a list
    // opens, and moved on by the level screen's "Next".
    static RunValue<int> selectedLevel;
    // The coin award of the level finished last.
    static RunValue<int> coins;
    // The loading overlay's panel: 0 restart/resume/home/next, 1 finish, 2 pause, 3 game over.
    static RunValue<int> Loading_Index;
    // The main menu's music object, which survives scene changes (empty once it is destroyed).
    static Ref<GameObject> menuMusic;
};

// Every screen that returns to the main menu destroys the surviving menu music first; the menu then
// makes its own again.
void destroyMenuMusic();

}  // namespace sl
