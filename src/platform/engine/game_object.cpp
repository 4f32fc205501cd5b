#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine_core.h"

namespace sl {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    EngineCore::of(*engine_).structureChanged();
}

void GameObject::SetActive(bool active) {
    if (destroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {

// The children lists of the objects an activation change is walking, one range per level: a handler
// may reparent children, so each level walks its list as it was when the change reached it. The
// list keeps its memory, so switching objects on and off during play asks for none.
thread_local std::vector<GameObject*> tChildrenWalked;

}  // namespace

void GameObject::updateHierarchyActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    EngineCore::of(*engine_).objectActivationChanged(*this);
    std::vector<GameObject*>& walked = tChildrenWalked;
    const size_t begin = walked.size();
    walked.insert(walked.end(), children_.begin(), children_.end());
    const size_t end = walked.size();
    struct Trim {
        std::vector<GameObject*>& list;
        size_t size;
        ~Trim() { list.resize(size); }
    } trim{walked, begin};
    // By index: a deeper level appends its own range, which may move the list.
    for (size_t i = begin; i < end; ++i) {
        GameObject* child = walked[i];
        if (child->alive()) child->updateHierarchyActive(now);
    }
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->transform().lossyScale() : Vec3(1.f);
        transform_.localScale =
            worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    }
    updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* child : children_) {
        if (!child->alive()) continue;
        if (child->name_ == name) return child;
        if (GameObject* found = child->findChild(name)) return found;
    }
    return nullptr;
}

void GameObject::DontDestroyOnLoad() {
    if (parent_) setParent(nullptr, true);
    survives_ = true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    EngineCore::of(*engine_).componentAdded(*components_.back());
}

}  // namespace sl
