#pragma once
// Components: behaviour attached to a scene object, called by the engine through its lifecycle.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace sl {

class Engine;
class GameObject;
class Transform;

// The per-frame steps a component class overrides. The engine keeps one list per step and walks only
// the components that have something to do in it, so an empty step costs nothing.
enum ComponentStep : uint8_t { kStepFixedUpdate = 1, kStepUpdate = 2, kStepLateUpdate = 4, kAllSteps = 7 };

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls them. Awake runs once, the first time the object is
    // active; OnEnable/OnDisable each time it becomes active and enabled or stops being so; Start once
    // before the first Update; OnDestroy when the object or the component is destroyed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Trigger contacts of this object's colliders, with the object that owns the other collider.
    virtual void OnTriggerEnter(GameObject& other) {}
    virtual void OnTriggerExit(GameObject& other) {}

    // Calls `method` on this component after `seconds` of scaled game time (stands still at time
    // scale 0); dropped if the component is destroyed first.
    template <class C>
    void Invoke(void (C::*method)(), float seconds) {
        C* self = static_cast<C*>(this);
        scheduleCall([self, method] { (self->*method)(); }, seconds);
    }
    void CancelInvoke();
    // Runs `routine` until its first wait; it then resumes from the engine's frame and ends with
    // this component.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class EngineCore;
    void scheduleCall(std::function<void()> fn, float seconds);

    GameObject* owner_ = nullptr;
    uint8_t steps_ = kAllSteps;  // set by GameObject::add from the class's overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

// The steps T overrides (its own or a base's override, anything but Component's empty one).
template <class T>
constexpr uint8_t stepsOverriddenBy() {
    using Empty = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Empty> ? 0 : kStepFixedUpdate) |
           (std::is_same_v<decltype(&T::Update), Empty> ? 0 : kStepUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Empty> ? 0 : kStepLateUpdate);
}

}  // namespace sl
