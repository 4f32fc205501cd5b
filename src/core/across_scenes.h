#pragma once
// Values that outlive their scene for one run of the app, shared by the screens that write and read
// them. None is saved: every run of the app starts with them at 0 or empty.
#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/run_value.h"
#include "world/track_file.h"

namespace sl {

// A player's own track on its way to the level screen that plays it ("PlayTrack").
struct OwnTrackPlay {
    TrackSpec track;
    std::string libraryId;   // where it is kept in My tracks; empty: nowhere, so nothing is recorded
    int startPiece = 0;      // the car starts at this piece
    bool testDrive = false;  // from the editor, and back to it; a test drive records nothing
};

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
    // The own track the next "PlayTrack" plays.
    static RunValue<std::optional<OwnTrackPlay>> ownTrack;
};

// Every screen that returns to the main menu destroys the surviving menu music first; the menu then
// makes its own again.
void destroyMenuMusic();

}  // namespace sl
