#include "platform/engine/engine.h"

#include "platform/engine/engine_core.h"
#include "platform/engine/run_value.h"

namespace sl {
namespace {
Engine* gCurrent = nullptr;
// Goes up when an engine is created and again when it is destroyed, so a number noted during one
// run does not match a later one.
uint64_t gRunId = 0;
}  // namespace

uint64_t currentRunId() {
    return gRunId;
}

Engine* Engine::current() {
    return gCurrent;
}

Engine* swapCurrentEngine(Engine* engine) {
    Engine* was = gCurrent;
    gCurrent = engine;
    return was;
}

Engine::Engine(EngineConfig config) {
    Engine* previous = swapCurrentEngine(this);
    const bool nested = config.nested;
    if (!nested) ++gRunId;
    core_ = std::make_unique<EngineCore>(*this, std::move(config));
    core_->previous_ = previous;
    if (nested) swapCurrentEngine(previous);
}

Engine::~Engine() {
    Engine* previous = core_->previous_;
    const bool nested = core_->config_.nested;
    // Its objects go with their own engine current, as they came.
    swapCurrentEngine(this);
    core_->tearDown();
    core_.reset();
    gCurrent = previous;
    if (!nested) ++gRunId;
}

const EngineConfig& Engine::config() const {
    return core_->config_;
}
Time& Engine::time() {
    return core_->time_;
}
const Time& Engine::time() const {
    return core_->time_;
}
SceneManager& Engine::scenes() {
    return core_->scenes_;
}
PrefsStore& Engine::prefs() {
    return core_->prefs_;
}
Random& Engine::random() {
    return core_->random_;
}
Input& Engine::input() {
    return core_->input_;
}
Trace& Engine::trace() {
    return core_->trace_;
}
DeviceServices& Engine::device() {
    return core_->device_;
}
AudioState& Engine::audio() {
    return core_->audio_;
}
RenderSettings& Engine::renderSettings() {
    return core_->renderSettings_;
}
PrefsFile* Engine::prefsFile() {
    return core_->prefsFile_.get();
}
SaveWriter* Engine::saveWriter() {
    return core_->saveWriter_.get();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    return core_->CreateObject(std::move(name), parent);
}

GameObject& Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    return core_->Instantiate(prefab, position, rotation, parent);
}

GameObject& Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
    return Instantiate(prefab, parent ? parent->transform().position() : Vec3(0.f),
                       parent ? parent->transform().rotation() : Quat(1, 0, 0, 0), parent);
}

void Engine::Destroy(GameObject& object) {
    core_->Destroy(object);
}
void Engine::Destroy(Component& component) {
    core_->Destroy(component);
}
GameObject* Engine::Find(std::string_view name) const {
    return core_->Find(name);
}
GameObject* Engine::FindWithTag(std::string_view tag) const {
    return core_->FindWithTag(tag);
}
std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    return core_->FindGameObjectsWithTag(tag);
}
GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    return core_->FindIncludingInactive(name);
}
const std::vector<std::unique_ptr<GameObject>>& Engine::objects() const {
    return core_->objects_;
}
size_t Engine::liveObjectCount() const {
    return core_->liveObjectCount();
}
uint64_t Engine::structureVersion() const {
    return core_->structureVersion_;
}
void Engine::beginBuild() {
    core_->beginBuild();
}
void Engine::endBuild() {
    core_->endBuild();
}
bool Engine::building() const {
    return core_->building();
}

std::unique_ptr<Engine::TypeCacheBase>& Engine::typeCacheSlot(std::type_index type) const {
    return core_->typeCaches_[type];
}

EngineSystem* Engine::systemOfType(std::type_index type) const {
    auto it = core_->systemTypes_.find(type);
    return it == core_->systemTypes_.end() ? nullptr : it->second;
}

void Engine::RequestQuit() {
    core_->quit_ = true;
}
bool Engine::quitRequested() const {
    return core_->quit_;
}
bool Engine::suspended() const {
    return core_->suspended_;
}
void Engine::SavePrefsNow() {
    core_->SavePrefsNow();
}

}  // namespace sl
