#include "platform/engine/engine_core.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/prefs_file.h"
#include "platform/engine/run_value.h"
#include "platform/engine/save_writer.h"

namespace sl {
EngineCore::EngineCore(Engine& owner, EngineConfig config)
    : owner_(owner), config_(std::move(config)), scenes_(owner), random_(config_.seed), device_(owner) {
    trace_.setEcho(config_.echoTrace);
    if (!config_.dataDir.empty()) {
        saveWriter_ = std::make_unique<SaveWriter>(config_.savesOnWriterThread ? SaveWriter::Mode::Thread
                                                                               : SaveWriter::Mode::Inline);
        prefsFile_ = std::make_unique<PrefsFile>(*saveWriter_, config_.dataDir);
        prefsFile_->load(prefs_);
    }
    savedPrefsVersion_ = prefs_.version();
}

EngineCore::~EngineCore() = default;

void EngineCore::tearDown() {
    SavePrefsNow();
    for (auto& o : objects_)
        if (o->alive() && !o->parent()) destroyRecursive(*o);
    collectGarbage();
    objects_.clear();
    systems_.clear();
    systemTypes_.clear();
    prefsFile_.reset();
    saveWriter_.reset();
}

// --- objects ---

GameObject& EngineCore::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(owner_, std::move(name)));
    GameObject& o = *objects_.back();
    structureChanged();
    if (parent) o.setParent(parent, false);
    return o;
}

GameObject& EngineCore::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    beginBuild();
    GameObject& root = CreateObject(prefab.name, parent);
    root.transform().setPositionAndRotation(position, rotation);
    if (prefab.build) prefab.build(root);
    endBuild();
    return root;
}

void EngineCore::Destroy(GameObject& object) {
    if (!object.alive()) return;
    if (GameObject* p = object.parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    destroyRecursive(object);
}

void EngineCore::destroyRecursive(GameObject& object) {
    std::vector<GameObject*> kids = object.children_;
    for (GameObject* child : kids)
        if (child->alive()) destroyRecursive(*child);
    for (size_t i = 0; i < object.components_.size(); ++i) Destroy(*object.components_[i]);
    object.markDestroyed();
    structureChanged();
    garbage_ = true;
}

void EngineCore::Destroy(Component& c) {
    if (!c.alive()) return;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.markDestroyed();
    structureChanged();
    c.owner_->hasDeadComponents_ = true;
    garbage_ = true;
}

GameObject* EngineCore::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* EngineCore::FindIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (o->alive() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* EngineCore::FindWithTag(std::string_view tag) const {
    // Cameras and HUDs ask for the same few tags every frame; the answer only changes with the
    // scene's structure.
    constexpr size_t kRemembered = 8;
    TagLookup* lookup = nullptr;
    for (TagLookup& l : tagLookups_)
        if (l.tag == tag) lookup = &l;
    if (lookup && lookup->version == structureVersion_) return lookup->found;
    GameObject* found = nullptr;
    for (auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) {
            found = o.get();
            break;
        }
    if (!lookup && tagLookups_.size() < kRemembered)
        lookup = &tagLookups_.emplace_back(TagLookup{std::string(tag)});
    if (lookup) {
        lookup->version = structureVersion_;
        lookup->found = found;
    }
    return found;
}

std::vector<GameObject*> EngineCore::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

size_t EngineCore::liveObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o->alive(); }));
}

// --- lifecycle ---

void EngineCore::beginBuild() {
    ++buildDepth_;
}

void EngineCore::endBuild() {
    if (--buildDepth_ > 0) return;
    // Awake runs once the whole tree (a scene or a copied template) is built, so fields are set.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        for (Component* c : batch)
            if (c->alive() && !c->awoken_ && c->owner_->activeInHierarchy()) awaken(*c);
    }
}

void EngineCore::componentAdded(Component& c) {
    if (c.steps_ & kStepFixedUpdate) fixedUpdatables_.push_back(&c);
    if (c.steps_ & kStepUpdate) updatables_.push_back(&c);
    if (c.steps_ & kStepLateUpdate) lateUpdatables_.push_back(&c);
    structureChanged();
    if (building()) {
        pendingAwake_.push_back(&c);
    } else if (c.owner_->activeInHierarchy()) {
        awaken(c);
    }
}

void EngineCore::awaken(Component& c) {
    c.awoken_ = true;
    c.Awake();
    if (c.alive() && c.enabled_ && c.owner_->activeInHierarchy() && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.push_back(&c);
    }
}

void EngineCore::objectActivationChanged(GameObject& object) {
    structureChanged();
    auto& comps = object.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.alive()) continue;
        if (object.activeInHierarchy()) {
            if (!c.awoken_) {
                if (building())
                    pendingAwake_.push_back(&c);
                else
                    awaken(c);
            } else if (c.enabled_ && !c.enableCalled_) {
                c.enableCalled_ = true;
                c.OnEnable();
                if (!c.started_) pendingStart_.push_back(&c);
            }
        } else if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
    }
}

void EngineCore::componentEnabledChanged(Component& c) {
    if (!c.alive() || !c.awoken_) return;
    if (c.enabled_ && c.owner_->activeInHierarchy() && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.push_back(&c);
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

// --- delayed calls and routines ---

void EngineCore::scheduleCall(Component& owner, std::function<void()> fn, float seconds) {
    calls_.push_back(
        {Ref<Component>(owner), std::move(fn), time_.time + std::max(0.f, seconds), callOrder_++});
}

void EngineCore::cancelCalls(Component& owner) {
    std::erase_if(calls_, [&](const DelayedCall& d) { return d.owner.unchecked() == &owner; });
}

void EngineCore::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({Ref<Component>(owner), h});
}

void EngineCore::stopRoutines(Component& owner) {
    // Frames may be running right now (a routine stopping itself); they are freed at frame end.
    for (auto& r : routines_)
        if (r.owner.unchecked() == &owner) r.owner.reset();
    garbage_ = true;
}

void EngineCore::runDelayedCalls() {
    // The due list keeps its memory from frame to frame; a call scheduled by a call goes to calls_.
    std::vector<DelayedCall>& due = dueCalls_;
    due.clear();
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= time_.time + 1e-9) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& d : due)
        if (d.owner) d.fn();
    due.clear();
}

void EngineCore::runRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!routines_[i].handle || !routines_[i].owner) continue;
        auto& p = routines_[i].handle.promise();
        bool ready = false;
        switch (p.kind) {
            case WaitKind::None:
                ready = true;
                break;
            case WaitKind::Scaled:
                ready = time_.time + 1e-9 >= p.until;
                break;
            case WaitKind::Realtime:
                ready = time_.realtimeSinceStartup + 1e-9 >= p.until;
                break;
            case WaitKind::NextFrame:
                ready = time_.frameCount > p.frame;
                break;
        }
        if (!ready) continue;
        Routine::Handle h = routines_[i].handle;
        p.kind = WaitKind::None;
        h.resume();
        if (h.done()) {
            h.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// --- the frame ---

void EngineCore::Frame(double realSeconds) {
    if (suspended_) {
        suspendedFrame(realSeconds);
        return;
    }
    ++time_.frameCount;
    float unscaled = static_cast<float>(std::min<double>(realSeconds, time_.maximumDeltaTime));
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.realtimeSinceStartup += realSeconds;

    input_.beginFrame();
    for (auto& s : systems_) s->beginFrame(owner_);
    runFixedSteps();
    runStarts();
    runUpdates();
    runDelayedCalls();
    runRoutines();
    runLateUpdates();
    for (auto& s : systems_) s->lateFrame(owner_);
    if (scenes_.applyPending()) SavePrefsSoon();
    collectGarbage();
    tickPrefsSave();
    settleSaves();
}

void EngineCore::suspendedFrame(double realSeconds) {
    time_.unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, time_.maximumDeltaTime));
    time_.deltaTime = 0.f;
    time_.realtimeSinceStartup += realSeconds;
    input_.beginFrame();
    for (auto& s : systems_) s->beginFrame(owner_);
    for (auto& s : systems_) s->lateFrame(owner_);
    collectGarbage();
    tickPrefsSave();
    settleSaves();
}

void EngineCore::setSuspended(bool suspended) {
    if (suspended && !suspended_) SavePrefsSoon();
    suspended_ = suspended;
}

void EngineCore::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        if (++steps > 8) {  // a long stall: drop the backlog rather than spiral
            fixedAccumulator_ = 0;
            break;
        }
        for (auto& s : systems_) s->fixedStep(owner_, time_.fixedDeltaTime);
        size_t n = fixedUpdatables_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdatables_[i];
            if (c->alive() && c->started_ && c->enableCalled_) c->FixedUpdate();
        }
    }
}

void EngineCore::runStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->alive() && !c->started_ && c->enableCalled_) {
            c->started_ = true;
            c->Start();
        }
    }
    std::erase_if(pendingStart_,
                  [](Component* c) { return !c->alive() || c->started_ || !c->enableCalled_; });
}

void EngineCore::runUpdates() {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c->started_ && c->enableCalled_ && c->alive()) c->Update();
    }
}

void EngineCore::runLateUpdates() {
    size_t n = lateUpdatables_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdatables_[i];
        if (c->started_ && c->enableCalled_ && c->alive()) c->LateUpdate();
    }
}

void EngineCore::switchScene(int index) {
    for (auto& s : systems_) s->sceneWillUnload(owner_);
    size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject& o = *objects_[i];
        if (o.alive() && !o.parent() && !o.survivesSceneLoad()) destroyRecursive(o);
    }
    const auto& def = scenes_.scenes_[static_cast<size_t>(index)];
    int quality = renderSettings_.qualityLevel;
    renderSettings_ = RenderSettings{};
    renderSettings_.qualityLevel = quality;
    scenes_.active_ = def.name;
    scenes_.activeIndex_ = index;
    beginBuild();
    def.build(owner_);
    endBuild();
    for (auto& s : systems_) s->sceneLoaded(owner_);
}

void EngineCore::collectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    auto dead = [](Component* c) { return !c->alive(); };
    std::erase_if(fixedUpdatables_, dead);
    std::erase_if(updatables_, dead);
    std::erase_if(lateUpdatables_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingAwake_, dead);
    std::erase_if(calls_, [](const DelayedCall& d) { return !d.owner; });
    for (auto& r : routines_)
        if (!r.owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
    for (auto& o : objects_) {
        if (o->alive() && o->hasDeadComponents_) {
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
            o->hasDeadComponents_ = false;
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

// --- saving ---

void EngineCore::tickPrefsSave() {
    if (!prefsFile_) return;
    double now = time_.realtimeSinceStartup;
    if (prefs_.version() != savedPrefsVersion_) {
        if (firstUnsavedChangeAt_ < 0) firstUnsavedChangeAt_ = now;
        if (now - firstUnsavedChangeAt_ >= config_.prefsSaveDelay) SavePrefsSoon();
        return;
    }
    // A save that failed (a full disk, a read-only folder) is tried again now and then, so the
    // progress reaches the disk once it can; every try is logged, none blocks the frame.
    if (!prefsFile_->lastSaveFailed() || prefsFile_->durableVersion() >= prefs_.version()) {
        nextRetryAt_ = -1;
        return;
    }
    if (nextRetryAt_ < 0) nextRetryAt_ = now + config_.prefsRetryDelay;
    if (now < nextRetryAt_) return;
    nextRetryAt_ = -1;
    prefsFile_->saveAsync(prefs_);
}

void EngineCore::SavePrefsSoon() {
    if (!prefsFile_ || prefs_.version() == savedPrefsVersion_) return;
    prefsFile_->saveAsync(prefs_);
    savedPrefsVersion_ = prefs_.version();
    firstUnsavedChangeAt_ = -1;
}

void EngineCore::SavePrefsNow() {
    if (!prefsFile_) return;
    SavePrefsSoon();
    if (prefsFile_->lastSaveFailed() && prefsFile_->durableVersion() < prefs_.version())
        prefsFile_->saveAsync(prefs_);
    prefsFile_->waitIdle();
}

void EngineCore::settleSaves() {
    if (config_.headless && saveWriter_) saveWriter_->waitIdle();
}

bool EngineCore::prefsOnDisk(uint64_t version) const {
    return !prefsFile_ || prefsFile_->durableVersion() >= version;
}

}  // namespace sl
