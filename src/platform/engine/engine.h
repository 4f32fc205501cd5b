#pragma once
// The engine: owns every scene object and runs the frame.
//
// Frame order: (1) systems read input, (2) fixed 120 Hz steps of the systems (physics, with their
// trigger events) and FixedUpdate, (3) Start of new components, Update, (4) due delayed calls and
// timed routines, (5) LateUpdate, then the systems' late frame (cameras, rendering, audio), (6) a
// pending scene load takes effect, destroyed objects are freed, and changed prefs are saved soon.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/device_services.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/prefs_store.h"
#include "platform/engine/random.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/trace.h"

namespace sl {

class PrefsFile;
class SaveWriter;

struct EngineConfig {
    // Headless runs (virtual clock) also wait at the end of a frame for the save files that frame
    // handed to the writer, so what a frame saved is on disk before the next one starts: the run
    // stays deterministic however fast its clock goes. Windowed runs never wait for a disk.
    bool headless = true;
    std::string dataDir;  // empty: prefs live in memory only
    uint32_t seed = 0;
    bool echoTrace = false;
    double prefsSaveDelay = 0.5;      // real seconds a change may wait before it is saved
    double prefsRetryDelay = 5.0;     // real seconds between tries while saves fail (a full disk)
    bool savesOnWriterThread = true;  // false where the target has no threads (the browser)
};

// A template to copy objects from: a name and the steps that build the object's content.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

struct AudioState {
    bool paused = false;  // the global pause (AudioListener.pause)
    float masterVolume = 1.f;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (tests create one at a time).
    static Engine* current();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    PrefsStore& prefs() { return prefs_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Trace& trace() { return trace_; }
    DeviceServices& device() { return device_; }
    AudioState& audio() { return audio_; }
    RenderSettings& renderSettings() { return renderSettings_; }
    PrefsFile* prefsFile() { return prefsFile_.get(); }
    // Writes every save file of the data folder (none without one).
    SaveWriter* saveWriter() { return saveWriter_.get(); }

    // --- objects ---
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies a template: builds it under `parent` at the given world pose.
    GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Destroys at once: handles read empty, OnDisable/OnDestroy run; memory is freed at frame end.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Active objects only, in creation order.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Any object, active or not.
    GameObject* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o->alive() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o->alive() && (includeInactive || o->activeInHierarchy()))
                for (auto& c : o->components())
                    if (c->alive())
                        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // FindObjectsOfType<T>() kept from frame to frame and looked for again only once the scene's
    // structure has changed: for systems that visit every T of the scene each frame. The list holds
    // until the next object or component is created, destroyed or switched on or off.
    template <class T>
    const std::vector<T*>& CachedObjectsOfType() const {
        auto& slot = typeCaches_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<TypeCache<T>>();
        auto& cache = static_cast<TypeCache<T>&>(*slot);
        if (cache.version != structureVersion_) {
            cache.items.clear();
            for (auto& o : objects_)
                if (o->alive() && o->activeInHierarchy())
                    for (auto& c : o->components())
                        if (c->alive())
                            if (auto* t = dynamic_cast<T*>(c.get())) cache.items.push_back(t);
            cache.version = structureVersion_;
        }
        return cache.items;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t liveObjectCount() const;
    // Changes whenever an object is created, destroyed, switched on or off or retagged, or a
    // component is added or destroyed; caches of what the scene holds compare it.
    uint64_t structureVersion() const { return structureVersion_; }

    // --- systems ---
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemTypes_[std::type_index(typeid(T))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = systemTypes_.find(std::type_index(typeid(T)));
        return it == systemTypes_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- the frame ---
    // Runs one frame that lasted `realSeconds` of real time.
    void Frame(double realSeconds);
    // Builds the first scene at once (before the first frame).
    void StartWith(int buildIndex);
    void RequestQuit() { quit_ = true; }
    // While suspended (a full-screen ad or store sheet covers the app, as when it goes to the
    // background) a frame only reads input and runs the systems' frame steps (overlays, rendering):
    // no game code runs and game time stands still; real time goes on. Changed prefs are saved when
    // the game is suspended.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }
    bool quitRequested() const { return quit_; }
    // Saves changed prefs at once and waits for the file (quit, going to the background).
    void SavePrefsNow();
    // Saves changed prefs in the background.
    void SavePrefsSoon();
    // Whether the prefs as they were at store version `version` are on disk (always, without a
    // data folder).
    bool prefsOnDisk(uint64_t version) const;

    // --- used by the platform and scene layers ---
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
    size_t pendingCallCount() const { return calls_.size(); }
    size_t routineCount() const { return routines_.size(); }

private:
    friend class SceneManager;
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
    struct TypeCacheBase {
        virtual ~TypeCacheBase() = default;
        uint64_t version = ~0ull;
    };
    template <class T>
    struct TypeCache : TypeCacheBase {
        std::vector<T*> items;
    };
    struct TagLookup {
        std::string tag;
        uint64_t version = 0;
        GameObject* found = nullptr;
    };
    void awaken(Component& c);
    void setActiveState(GameObject& object, bool wasActive);
    void destroyRecursive(GameObject& object);
    void runFixedSteps();
    void runStarts();
    void runUpdates();
    void runDelayedCalls();
    void runRoutines();
    void runLateUpdates();
    void suspendedFrame(double realSeconds);
    void switchScene(int index);
    void collectGarbage();
    void tickPrefsSave();
    void settleSaves();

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
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeCacheBase>> typeCaches_;
    mutable std::vector<TagLookup> tagLookups_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemTypes_;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool garbage_ = false;
    bool quit_ = false;
    bool suspended_ = false;
    Engine* previous_ = nullptr;
};

// The current engine's subsystems, for game code outside components.
inline Engine& engine() {
    return *Engine::current();
}

}  // namespace sl
