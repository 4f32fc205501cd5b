#pragma once
// A run's track for its ghost: the car's pose sampled 30 times a second of level time, kept in a
// few bytes a sample (a millimetre step of the position from the sample before, the rotation in
// four bytes), and the file format it is saved in. Playback looks the pose up by level time, so it
// is the same on every frame rate.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

struct GhostPose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
};

class GhostTrack {
public:
    static constexpr float kSampleRate = 30.f;  // samples a second of level time
    // The largest file read back (a ten-minute run is under 200 KB).
    static constexpr size_t kMaxFileBytes = 1u << 20;

    int carIndex = 0;
    float finishTime = 0.f;  // the level time the run finished in

    // The pose at level time `seconds`: between samples it glides from one to the next; before the
    // first and after the last it holds them. Needs at least one sample.
    GhostPose at(float seconds) const;
    // Appends the next sample (the one for level time size() / kSampleRate). The pose is stored as
    // the file will give it back, so playback matches what was recorded.
    void add(const GhostPose& pose);
    size_t size() const { return samples_.size(); }
    bool empty() const { return samples_.empty(); }
    const std::vector<GhostPose>& samples() const { return samples_; }

    // The file's bytes: a header (magic, version, car, finish time, sample count), the first pose,
    // the packed samples and a checksum.
    std::string encode() const;
    // Reads `bytes` back; nothing, with `error` naming the field, when they are not a whole track.
    static std::optional<GhostTrack> decode(const std::string& bytes, std::string& error);

private:
    std::vector<GhostPose> samples_;
    std::string packed_;  // the samples after the first, as encode() writes them
};

// The file a level's best run is kept in: "<dataDir>/ghost_<mode>_<NN>.dat" (mode "race" or "stunt").
std::string ghostFilePath(const std::string& dataDir, bool stuntMode, int levelIndex);

}  // namespace sl
