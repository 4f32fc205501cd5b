#pragma once
// Events: lists of handlers that a button, a car or a package raises and any code can listen to.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace sl {

// A list of handlers raised in the order they were added.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the id it returns takes it out again (`remove`).
    size_t add(Handler handler) {
        handlers_.push_back({++lastId_, std::make_shared<const Handler>(std::move(handler))});
        return lastId_;
    }
    void remove(size_t id) {
        handlers_.erase(
            std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
            handlers_.end());
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    // Calls the handlers there are when it starts, all of them, even when one adds or removes others.
    // Events raised every frame (a slider that follows a value) take no heap memory for it.
    void raise(Args... args) const {
        constexpr size_t kOnStack = 8;
        if (handlers_.size() <= kOnStack) {
            std::array<std::shared_ptr<const Handler>, kOnStack> held;
            for (size_t i = 0; i < handlers_.size(); ++i) held[i] = handlers_[i].fn;
            for (size_t i = 0; i < kOnStack && held[i]; ++i) (*held[i])(args...);
            return;
        }
        auto held = handlers_;
        for (auto& h : held) (*h.fn)(args...);
    }

private:
    struct Entry {
        size_t id;
        std::shared_ptr<const Handler> fn;
    };
    std::vector<Entry> handlers_;
    size_t lastId_ = 0;
};

}  // namespace sl
