#include "platform/engine/engine_host.h"

#include "platform/engine/engine_core.h"

namespace sl {

EngineHost::EngineHost(EngineConfig config) : Engine(std::move(config)) {}
EngineHost::~EngineHost() = default;

EngineHost& EngineHost::of(Engine& engine) {
    return static_cast<EngineHost&>(engine);
}

void EngineHost::installSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    EngineCore& core = EngineCore::of(*this);
    core.systemTypes_[type] = system.get();
    core.systems_.push_back(std::move(system));
}

void EngineHost::Frame(double realSeconds) {
    // The engine being stepped is the current one while its frame runs (a level drive inside a game).
    Engine* outer = swapCurrentEngine(this);
    EngineCore::of(*this).Frame(realSeconds);
    swapCurrentEngine(outer);
}

CurrentEngineScope::CurrentEngineScope(Engine& engine) : outer_(swapCurrentEngine(&engine)) {}
CurrentEngineScope::~CurrentEngineScope() {
    swapCurrentEngine(outer_);
}

void EngineHost::StartWith(int buildIndex) {
    EngineCore::of(*this).switchScene(buildIndex);
}
void EngineHost::setSuspended(bool suspended) {
    EngineCore::of(*this).setSuspended(suspended);
}
void EngineHost::SavePrefsSoon() {
    EngineCore::of(*this).SavePrefsSoon();
}
bool EngineHost::prefsOnDisk(uint64_t version) const {
    return EngineCore::of(*this).prefsOnDisk(version);
}
size_t EngineHost::pendingCallCount() const {
    return EngineCore::of(*this).calls_.size();
}
size_t EngineHost::routineCount() const {
    return EngineCore::of(*this).routines_.size();
}

}  // namespace sl
