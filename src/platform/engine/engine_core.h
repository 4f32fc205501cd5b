#pragma once
// The engine's inside: everything one run holds and the steps of its frame. Only the engine's own
// files see it (engine*.cpp, component.cpp, game_object.cpp, scene_manager.cpp); the game reaches it
// through engine.h, the runners and the platform's systems through engine_host.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace sl {

// Makes `engine` the current one (Engine::current) and returns the one that was.
Engine* swapCurrentEngine(Engine* engine);

class EngineCore {
public:
    EngineCore(Engine& owner, EngineConfig config);
    ~EngineCore();
    // Saves, destroys every object (their OnDisable and OnDestroy still reach the engine) and lets
    // the systems go; the engine calls it before it lets its core go.
    void tearDown();
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    static EngineCore& of(Engine& engine) { return *engine.core_; }
    static const EngineCore& of(const Engine& engine) { return *engine.core_; }

    // --- objects ---
    GameObject& CreateObject(std::string name, GameObject* parent);
    GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    size_t liveObjectCount() const;

    // --- what objects and components report ---
    void beginBuild();
    void endBuild();
    bool building() const { return buildDepth_ > 0; }
    void componentAdded(Component& c);
    void structureChanged() { ++structureVersion_; }
    void objectActivationChanged(GameObject& root);
    void componentEnabledChanged(Component& c);
    void scheduleCall(Component& owner, std::function<void()> fn, float seconds);
    void cancelCalls(Component& owner);
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(Component& owner);

    // --- the frame ---
    void Frame(double realSeconds);
    void switchScene(int index);
    void setSuspended(bool suspended);
    void SavePrefsSoon();
    void SavePrefsNow();
    bool prefsOnDisk(uint64_t version) const;

    struct DelayedCall {
        Ref<Component> owner;
        std::function<void()> fn;
        double due;
        uint64_t order;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct TagLookup {
        std::string tag;
        uint64_t version = 0;
        GameObject* found = nullptr;
    };

    Engine& owner_;
    EngineConfig config_;
    Time time_;
    SceneManager scenes_;
    PrefsStore prefs_;
    Random random_;
    Input input_;
    Trace trace_;
    DeviceServices device_;
    AudioState audio_;
    RenderSettings renderSettings_;
    std::unique_ptr<SaveWriter> saveWriter_;
    std::unique_ptr<PrefsFile> prefsFile_;
    uint64_t savedPrefsVersion_ = 0;
    double firstUnsavedChangeAt_ = -1;
    double nextRetryAt_ = -1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The components that override each step, in the order they were added.
    std::vector<Component*> fixedUpdatables_, updatables_, lateUpdatables_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedCall> dueCalls_;  // runDelayedCalls' work list
    uint64_t callOrder_ = 0;
    std::vector<RoutineEntry> routines_;
    uint64_t structureVersion_ = 0;
    mutable std::unordered_map<std::type_index, std::unique_ptr<Engine::TypeCacheBase>> typeCaches_;
    mutable std::vector<TagLookup> tagLookups_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemTypes_;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool garbage_ = false;
    bool quit_ = false;
    bool suspended_ = false;
    Engine* previous_ = nullptr;  // the engine current before this one was made

private:
    void awaken(Component& c);
    void destroyRecursive(GameObject& object);
    void runFixedSteps();
    void runStarts();
    void runUpdates();
    void runDelayedCalls();
    void runRoutines();
    void runLateUpdates();
    void suspendedFrame(double realSeconds);
    void collectGarbage();
    void tickPrefsSave();
    void settleSaves();
};

}  // namespace sl
