#pragma once
// Drives one level headless with the autopilot: a bare engine with the physics world, the track,
// car 0 with the start values (top speed 100, torque 20,000, steering 32) and nothing of the game.
// Used by `--validate-levels`, the determinism test, the benchmarks, and inside the game to check a
// player's own track (a drive made while a game runs has an engine nested in the game's).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/engine_host.h"
#include "world/track_file.h"
#include "world/track_path.h"

namespace sl {

struct LevelDriveResult {
    bool finished = false;
    float time = 0.f;     // game seconds to the finish line
    std::string failure;  // "fell", "stuck", "no finish within 120 s", or a file error
    Vec3 finalPosition{0.f};
    long long frames = 0;
    uint64_t hash = 0;  // of the final car position, bit for bit
};

struct LevelDriveOptions {
    float timeLimit = 120.f;
    int carIndex = 0;
    uint32_t seed = 0x5EED;
    double frameTime = 1.0 / 60.0;
};

// An engine with a level and the autopilot on, ready to step (benchmarks step it themselves).
struct LevelDrive {
    std::unique_ptr<EngineHost> engine;
    Ref<GameObject> car;
    std::string error;
    float minTrackY = 0.f;
    // Builds the engine and the level; `error` is set when the file is broken.
    LevelDrive(const std::string& trackPath, const LevelDriveOptions& options);
    // The same for a track already read.
    LevelDrive(const TrackSpec& spec, const LevelDriveOptions& options);
    ~LevelDrive();
    // Runs frames until the finish, a failure or the time limit.
    LevelDriveResult run();
    // One frame; false once the drive is decided.
    bool step();
    const LevelDriveResult& result() const { return result_; }
    // How far along the track the car has come, 0..1.
    float progress() const;

private:
    void setUp(const TrackSpec* spec, const std::string& trackPath);
    LevelDriveOptions options_;
    LevelDriveResult result_;
    float slowFor_ = 0.f;
    bool decided_ = false;
    TrackPath path_;
    size_t along_ = 0;  // the path point the car was last nearest to
};

// The bits of a position, mixed: equal only when every coordinate is bit-identical.
uint64_t positionHash(Vec3 p);

}  // namespace sl
