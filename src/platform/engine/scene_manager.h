#pragma once
// Scenes registered by name with a build index (the order of registration). A load replaces every
// object except those marked to survive; it takes effect at the end of the frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// A background load; `isDone` turns true when the new scene has replaced the old one.
struct SceneLoadOperation {
    std::string sceneName;
    bool isDone = false;
    float progress = 0.f;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Adds a scene; its build index is the number of scenes registered before it.
    int Register(std::string name, SceneBuilder build);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    std::optional<int> indexOf(std::string_view name) const;
    const std::string& nameOf(int buildIndex) const {
        return scenes_.at(static_cast<size_t>(buildIndex)).name;
    }

    // The scene on screen ("" before the first load).
    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const { return activeIndex_; }

    // Requests a switch at the end of this frame. An unknown name or index logs an error and
    // changes nothing. The call is recorded in the trace as LoadScene(Name).
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

private:
    friend class EngineCore;
    struct Definition {
        std::string name;
        SceneBuilder build;
    };
    std::shared_ptr<SceneLoadOperation> request(int index);
    // Called by the engine at the end of the frame; true when a scene was switched.
    bool applyPending();

    Engine& engine_;
    std::vector<Definition> scenes_;
    std::string active_;
    int activeIndex_ = -1;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> operations_;
};

}  // namespace sl
