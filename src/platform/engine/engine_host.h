#pragma once
// The engine as its runners and the platform drive it. A run's engine is made as an EngineHost (the
// runners, the level drive, tests); the platform's systems reach the host of the engine they serve
// through `EngineHost::of`.
#include <memory>
#include <typeindex>

#include "platform/engine/engine.h"

namespace sl {

class EngineHost : public Engine {
public:
    explicit EngineHost(EngineConfig config = {});
    ~EngineHost();

    // The host of `engine` (every engine is made as one).
    static EngineHost& of(Engine& engine);

    // Installs a system; systems take part in the frame in the order they were added.
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        installSystem(std::type_index(typeid(T)), std::move(system));
        return ref;
    }

    // Runs one frame that lasted `realSeconds` of real time.
    void Frame(double realSeconds);
    // Builds the first scene at once (before the first frame).
    void StartWith(int buildIndex);
    // While suspended (a full-screen ad or store sheet covers the app, as when it goes to the
    // background) a frame only reads input and runs the systems' frame steps (overlays, rendering):
    // no game code runs and game time stands still; real time goes on. Changed prefs are saved when
    // the game is suspended.
    void setSuspended(bool suspended);
    // Saves changed prefs in the background.
    void SavePrefsSoon();
    // Whether the prefs as they were at store version `version` are on disk (always, without a
    // data folder).
    bool prefsOnDisk(uint64_t version) const;

    size_t pendingCallCount() const;
    size_t routineCount() const;

private:
    void installSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
};

// Makes `engine` the current engine while it lives, then the one before it again: a nested engine
// (EngineConfig::nested) is set up inside one.
class CurrentEngineScope {
public:
    explicit CurrentEngineScope(Engine& engine);
    ~CurrentEngineScope();
    CurrentEngineScope(const CurrentEngineScope&) = delete;
    CurrentEngineScope& operator=(const CurrentEngineScope&) = delete;

private:
    Engine* outer_;
};

}  // namespace sl
