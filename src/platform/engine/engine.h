#pragma once
// The engine as the game sees it: the scene's objects, the systems, time, prefs, input and the
// other services of one run. What the runners and the platform's systems drive it with (the frame,
// the first scene, installing systems, suspending) is engine_host.h; the engine's inside is
// engine_core.h, which only the engine's own files see.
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

class EngineCore;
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
    // An engine made while another runs (a level drive inside a game): it is no new run of the app,
    // so the run's values keep theirs, and it is current only while it builds or steps (see
    // CurrentEngineScope), the game's engine in between.
    bool nested = false;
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
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (tests create one at a time).
    static Engine* current();

    const EngineConfig& config() const;
    Time& time();
    const Time& time() const;
    SceneManager& scenes();
    PrefsStore& prefs();
    Random& random();
    Input& input();
    Trace& trace();
    DeviceServices& device();
    AudioState& audio();
    RenderSettings& renderSettings();
    PrefsFile* prefsFile();
    // Writes every save file of the data folder (none without one).
    SaveWriter* saveWriter();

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
        for (auto& o : objects())
            if (o->alive() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects())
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
        std::unique_ptr<TypeCacheBase>& slot = typeCacheSlot(std::type_index(typeid(T)));
        if (!slot) slot = std::make_unique<TypeCache<T>>();
        auto& cache = static_cast<TypeCache<T>&>(*slot);
        if (cache.version != structureVersion()) {
            cache.items.clear();
            for (auto& o : objects())
                if (o->alive() && o->activeInHierarchy())
                    for (auto& c : o->components())
                        if (c->alive())
                            if (auto* t = dynamic_cast<T*>(c.get())) cache.items.push_back(t);
            cache.version = structureVersion();
        }
        return cache.items;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const;
    size_t liveObjectCount() const;
    // Changes whenever an object is created, destroyed, switched on or off or retagged, or a
    // component is added or destroyed; caches of what the scene holds compare it.
    uint64_t structureVersion() const;
    // Between these two, objects made wait for their Awake until the whole tree is built (a track,
    // a scene): their fields are set by then. Pairs nest.
    void beginBuild();
    void endBuild();
    bool building() const;

    // The installed system of type T, or nullptr.
    template <class T>
    T* system() const {
        return static_cast<T*>(systemOfType(std::type_index(typeid(T))));
    }

    void RequestQuit();
    bool quitRequested() const;
    // Whether a full-screen ad or store sheet covers the app (engine_host.h).
    bool suspended() const;
    // Saves changed prefs at once and waits for the file (quit, going to the background).
    void SavePrefsNow();

protected:
    // Made only as an EngineHost.
    explicit Engine(EngineConfig config);
    ~Engine();

private:
    friend class EngineCore;
    struct TypeCacheBase {
        virtual ~TypeCacheBase() = default;
        uint64_t version = ~0ull;
    };
    template <class T>
    struct TypeCache : TypeCacheBase {
        std::vector<T*> items;
    };
    std::unique_ptr<TypeCacheBase>& typeCacheSlot(std::type_index type) const;
    EngineSystem* systemOfType(std::type_index type) const;

    std::unique_ptr<EngineCore> core_;
};

// The current engine's subsystems, for game code outside components.
inline Engine& engine() {
    return *Engine::current();
}

}  // namespace sl
