#pragma once
// The level screen's ghost: it records this run's car by the level timer, saves the run when it
// finishes faster than the level's best, and shows the best so far as a translucent car that drives
// along in step with the timer. The best run of each level lives in the data folder (see
// ghostFilePath); without a data folder nothing is kept.
#include <string>

#include "gameplay/ghost_track.h"
#include "platform/engine/engine.h"

namespace sl {

class GhostRun : public Component {
public:
    float opacity = 0.35f;

    void Start() override;
    void Update() override;

    // The best run shown, if the level has one.
    const GhostTrack* best() const { return hasBest_ ? &best_ : nullptr; }
    GameObject* ghostCar() const { return ghost_.get(); }
    const GhostTrack& recording() const { return recording_; }

private:
    void loadBest();
    void buildGhostCar();
    void record(const GameObject& car, float timer);
    void keepIfBest(float finishTime);
    std::string path_;
    GhostTrack best_, recording_;
    bool hasBest_ = false, finished_ = false, recordedOnce_ = false;
    GhostPose last_;  // the car at the previous frame, and its level time
    float lastTimer_ = 0.f;
    Ref<GameObject> ghost_;
};

}  // namespace sl
