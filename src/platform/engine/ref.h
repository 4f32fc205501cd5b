#pragma once
// Handles to engine-owned objects and components that read empty once the target is destroyed.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace sl {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
class EngineObject {
public:
    EngineObject() : token_(std::make_shared<LifeToken>()) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { token_->alive = false; }

    bool alive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    void markDestroyed() { token_->alive = false; }

private:
    friend class EngineCore;
    std::shared_ptr<LifeToken> token_;
};

// A weak handle: `if (ref)` tells whether the object still exists; a class-wide `instance` that
// outlives its scene is therefore safely empty, never dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.unchecked()), token_(other.token()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    T* unchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace sl
