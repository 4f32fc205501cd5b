#include "gameplay/ghost_run.h"

#include <algorithm>

#include "gameplay/game_play_controller.h"
#include "gameplay/own_track_run.h"
#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"
#include "platform/engine/save_writer.h"
#include "platform/render/render_components.h"
#include "world/car_builder.h"

namespace sl {

void GhostRun::Start() {
    GamePlayController_Zell* level = GamePlayController_Zell::instance.get();
    const std::string& dataDir = engine().config().dataDir;
    if (!level || dataDir.empty()) return;
    // An own track keeps a ghost of each version, and none of a test drive.
    path_ = level->ownTrack ? level->ownTrack->ghostPath()
                            : ghostFilePath(dataDir, level->isStuntMode(), level->selectedLevel());
    if (path_.empty()) return;
    if (level->car)
        if (auto* body = level->car->get<CarBody>()) recording_.carIndex = body->carIndex;
    loadBest();
    if (hasBest_) buildGhostCar();
}

// Larger files are not ghosts of this game (hours of driving would still fit).
constexpr size_t kMaxGhostBytes = 8u << 20;

void GhostRun::loadBest() {
    durable::ReadResult file = durable::read(path_, kMaxGhostBytes);
    // No file simply means no stored best run, so there is nothing to warn about.
    if (file.status == durable::ReadStatus::Missing) return;
    std::string error = file.problem;
    std::optional<GhostTrack> track;
    if (file.status == durable::ReadStatus::Ok) {
        track = GhostTrack::decode(file.bytes, error);
        if (!track) error = "is " + error;
    }
    if (!track) {
        // An unreadable file is moved aside so that this run's save does not overwrite it.
        auto kept = durable::setAside(path_);
        log::warn("ghost: ", path_, " ", error, kept ? "; kept as " + *kept : std::string(),
                  "; the level runs without its ghost");
        return;
    }
    best_ = std::move(*track);
    hasBest_ = true;
}

// The recorded car as a showroom model: see-through, pale and faintly glowing, casting no shadow.
void GhostRun::buildGhostCar() {
    GameObject& car = engine().CreateObject("GhostCar");
    buildCar(car, best_.carIndex, CarBuildMode::Showroom);
    std::vector<MeshRenderer*> renderers;
    car.getAllInChildren<MeshRenderer>(renderers);
    for (MeshRenderer* r : renderers) {
        r->castShadows = false;
        for (Material& m : r->materials) {
            // Each channel is squeezed into a pale, bluish band: black becomes 0.6, 0.75, 0.9 and
            // white becomes 0.8, 0.95, 1.1. Alpha is only ever lowered, so parts already clearer
            // than the ghost's opacity stay so.
            m.color = Color{0.5f + 0.5f * m.color.r * 0.4f + 0.1f, 0.5f + 0.5f * m.color.g * 0.4f + 0.25f,
                            0.5f + 0.5f * m.color.b * 0.4f + 0.4f, std::min(m.color.a, opacity)};
            m.emission = std::max(m.emission, 0.35f);
        }
    }
    // Posed right away so the ghost does not wait at its creation place for the first Update.
    GhostPose start = best_.at(0.f);
    car.transform().setPositionAndRotation(start.position, start.rotation);
    ghost_ = Ref<GameObject>(car);
}

void GhostRun::Update() {
    GamePlayController_Zell* level = GamePlayController_Zell::instance.get();
    if (!level || path_.empty() || finished_) return;
    if (GameObject* ghost = ghost_.get()) {
        GhostPose pose = best_.at(level->timer);
        ghost->transform().setPositionAndRotation(pose.position, pose.rotation);
    }
    if (level->istimerRuning && level->car) record(*level->car, level->timer);
    // The finish stops the timer: this run is complete.
    if (level->isWin && !level->istimerRuning && !level->islevelComplete) {
        finished_ = true;
        keepIfBest(level->timer);
    }
}

// Each sample is the car's pose at its exact level time, between the frames either side of it.
void GhostRun::record(const GameObject& car, float timer) {
    const Transform& t = car.transform();
    GhostPose now{t.position(), t.rotation()};
    if (!recordedOnce_) {
        last_ = now;
        lastTimer_ = timer;
        recordedOnce_ = true;
    }
    for (;;) {
        // The sample count gives the next due time, so a slow frame may add several samples and a
        // fast one none. If the rate were 10 with three stored, a frame from 0.28 s to 0.34 s
        // would add the pose for 0.30 s, a third of the way between the two. The first call has no
        // span and takes the current pose.
        float due = static_cast<float>(recording_.size()) / GhostTrack::kSampleRate;
        if (due > timer) break;
        float span = timer - lastTimer_;
        float f = span > 0.f ? std::clamp((due - lastTimer_) / span, 0.f, 1.f) : 1.f;
        recording_.add({last_.position + (now.position - last_.position) * f,
                        glm::slerp(last_.rotation, now.rotation, f)});
    }
    last_ = now;
    lastTimer_ = timer;
}

void GhostRun::keepIfBest(float finishTime) {
    // An equal time keeps the older ghost.
    if (recording_.empty() || (hasBest_ && best_.finishTime <= finishTime)) return;
    recording_.finishTime = finishTime;
    // The finish time is set before encoding, and the job owns its copies of path and bytes, so it
    // does not depend on this component still existing.
    engine().saveWriter()->submit(path_, [path = path_, bytes = recording_.encode()] {
        durable::WriteResult r = durable::write(path, bytes);
        if (!r.ok) log::warn("ghost: could not save ", path, ": ", r.error);
        return r.ok;
    });
}

}  // namespace sl
