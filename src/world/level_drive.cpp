#include "world/level_drive.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/engine_host.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "world/car_builder.h"
#include "world/track_builder.h"

namespace sl {
namespace {

// Notes what the car drives into: the finish line or a game-over zone.
class DriveReferee : public Component {
public:
    bool finished = false, fell = false;
    double finishTime = 0.0;
    void OnTriggerEnter(GameObject& other) override {
        if (other.compareTag("Finish") && !finished) {
            finished = true;
            finishTime = engine().time().time;
        }
        if (other.compareTag("gameover") && !finished) fell = true;
    }
};

}  // namespace

uint64_t positionHash(Vec3 p) {
    uint64_t h = 1469598103934665603ull;
    for (float f : {p.x, p.y, p.z}) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

LevelDrive::LevelDrive(const std::string& trackPath, const LevelDriveOptions& options) : options_(options) {
    setUp(nullptr, trackPath);
}

LevelDrive::LevelDrive(const TrackSpec& spec, const LevelDriveOptions& options) : options_(options) {
    setUp(&spec, {});
}

void LevelDrive::setUp(const TrackSpec* spec, const std::string& trackPath) {
    EngineConfig config;
    config.headless = true;
    config.seed = options_.seed;
    config.nested = Engine::current() != nullptr;
    engine = std::make_unique<EngineHost>(config);
    CurrentEngineScope building(*engine);
    engine->addSystem(std::make_unique<PhysicsWorld>(*engine));
    GameObject& level = engine->CreateObject("Level");
    path_ = spec ? buildTrackFromSpec(level, *spec, {}) : buildTrack(level, trackPath, {}, error);
    if (!error.empty()) {
        result_.failure = error;
        decided_ = true;
        return;
    }
    minTrackY = 1e9f;
    for (const PathPoint& p : path_.points) minTrackY = std::min(minTrackY, p.position.y);
    GameObject* spawn = engine->Find("SpawnPoint");
    Vec3 at = spawn ? spawn->transform().position() : Vec3(0.f);
    Quat facing = spawn ? spawn->transform().rotation() : Quat(1, 0, 0, 0);
    int index = options_.carIndex;
    GameObject& root = engine->Instantiate(Prefab{"Car",
                                                  [index](GameObject& r) {
                                                      buildCar(r, index, CarBuildMode::Driving);
                                                      r.add<DriveReferee>();
                                                  }},
                                           at, facing);
    car = Ref<GameObject>(root);
    VehicleController& vc = *root.get<VehicleController>();
    vc.setTopSpeed(100.f);
    vc.setEngineTorque(20000.f);
    vc.setMaxSteeringAngle(32.f);
    engine->input().setAutopilot(true);
}

float LevelDrive::progress() const {
    if (result_.finished) return 1.f;
    float total = path_.distanceTo(path_.points.size());
    return total > 0.f ? std::clamp(path_.distanceTo(along_) / total, 0.f, 1.f) : 0.f;
}

LevelDrive::~LevelDrive() = default;

bool LevelDrive::step() {
    if (decided_) return false;
    engine->Frame(options_.frameTime);
    ++result_.frames;
    GameObject* c = car.get();
    if (!c) {
        result_.failure = "the car is gone";
        decided_ = true;
        return false;
    }
    auto* referee = c->get<DriveReferee>();
    result_.finalPosition = c->transform().position();
    result_.hash = positionHash(result_.finalPosition);
    along_ = path_.nearest(result_.finalPosition, along_);
    double now = engine->time().time;
    if (referee->finished) {
        result_.finished = true;
        result_.time = static_cast<float>(referee->finishTime);
        decided_ = true;
    } else if (referee->fell || result_.finalPosition.y < minTrackY - 15.f) {
        result_.failure = "fell";
        decided_ = true;
    } else {
        float kmh = std::abs(c->get<VehicleController>()->speedKmh());
        slowFor_ = kmh < 2.f ? slowFor_ + static_cast<float>(options_.frameTime) : 0.f;
        if (slowFor_ > 8.f) {
            result_.failure = "stuck";
            decided_ = true;
        } else if (now >= options_.timeLimit) {
            result_.failure =
                "no finish within " + std::to_string(static_cast<int>(options_.timeLimit)) + " s";
            decided_ = true;
        }
    }
    return !decided_;
}

LevelDriveResult LevelDrive::run() {
    while (step()) {
    }
    return result_;
}

}  // namespace sl
