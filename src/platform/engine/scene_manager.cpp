#include "platform/engine/scene_manager.h"

#include "platform/engine/engine_core.h"
#include "platform/engine/log.h"

namespace sl {

int SceneManager::Register(std::string name, SceneBuilder build) {
    scenes_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes_.size()) - 1;
}

// The first match wins, so a scene registered later under the same name is reachable only by
// index.
std::optional<int> SceneManager::indexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

std::shared_ptr<SceneLoadOperation> SceneManager::request(int index) {
    engine_.trace().record("LoadScene(" + scenes_[static_cast<size_t>(index)].name + ")");
    // A later request in the same frame overwrites this one: after A then B only B opens, yet both
    // operations end up done.
    pending_ = index;
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = scenes_[static_cast<size_t>(index)].name;
    operations_.push_back(op);
    return op;
}

void SceneManager::LoadScene(std::string_view name) {
    LoadSceneAsync(name);
}
void SceneManager::LoadScene(int buildIndex) {
    LoadSceneAsync(buildIndex);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto index = indexOf(name);
    if (!index) {
        log::error("scene \"", name, "\" is not in the build; staying in \"", active_, "\"");
        return nullptr;
    }
    return request(*index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::error("no scene has build index ", buildIndex, "; staying in \"", active_, "\"");
        return nullptr;
    }
    return request(buildIndex);
}

bool SceneManager::applyPending() {
    if (!pending_) return false;
    int index = *pending_;
    pending_.reset();
    auto ops = std::move(operations_);
    operations_.clear();
    EngineCore::of(engine_).switchScene(index);
    for (auto& op : ops) {
        op->progress = 1.f;
        op->isDone = true;
    }
    return true;
}

}  // namespace sl
