#pragma once
// A player's own track on the level screen ("PlayTrack"): the finish is graded by the track's par
// times instead of the levels' award table, earns no coins, opens nothing and plays no interstitial, and is
// kept as the record of the track's version in My tracks; "Next" and "Home" go back to the editor after a
// test drive, and "Next" to My tracks after a play.
#include <string>

#include "core/across_scenes.h"
#include "platform/engine/engine.h"

namespace sl {

class GamePlayController_Zell;

class OwnTrackRun : public Component {
public:
    OwnTrackPlay play;  // set by the scene set-up

    void Start() override;  // the track's name where the levels show their number
    // Whether this run can set a record and a ghost: a play of a kept track from its start.
    bool records() const;
    // Where the best run of this version is kept as a ghost; empty when the run records nothing.
    std::string ghostPath() const;
    // The finish: the time and the stars on the claim panel, the best time and the par beside
    // them, the follow-up buttons at once, and the record kept.
    void finish(GamePlayController_Zell& level);
    // Back to where the track came from: the editor after a test drive, else My tracks.
    void leave();
    // Where "Home" goes: the editor after a test drive, else the main menu.
    bool homeIsTheEditor() const { return play.testDrive; }

    int stars = 0;
    bool newRecord = false;
};

}  // namespace sl
