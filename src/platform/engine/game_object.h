#pragma once
// Scene objects: a name, a tag, an active flag, a transform with a parent, and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace sl {

class Engine;

class GameObject final : public EngineObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; components below it get OnEnable/OnDisable (and Awake the first
    // time they become active).
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    // Finds a descendant by name (active or not), depth first; nullptr when there is none.
    GameObject* findChild(std::string_view name) const;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->steps_ = stepsOverriddenBy<T>();
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_) {
            if (!c->alive()) continue;
            if constexpr (std::is_final_v<T>) {
                // A final class has no subclasses: its exact type is the test, and far cheaper.
                const Component& component = *c;
                if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->getAllInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return *engine_; }
    // Marks the object (and its children) to survive scene loads.
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return survives_; }
    bool destroyed() const { return !alive(); }

private:
    friend class EngineCore;
    void attach(std::unique_ptr<Component> component);
    void updateHierarchyActive(bool parentActive);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    bool hasDeadComponents_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object held in a field; an empty field is skipped.
inline void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace sl
