#pragma once
// Events: lists of handlers that a button, a car or a package raises and any code can listen to.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace sl {

// A list of handlers raised in the order they were added.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) { handlers_.push_back(std::make_shared<const Handler>(std::move(handler))); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    // Calls the handlers there are when it starts, all of them, even when one adds or removes others.
    // Events raised every frame (a slider that follows a value) take no heap memory for it.
    void raise(Args... args) const {
        constexpr size_t kOnStack = 8;
        if (handlers_.size() <= kOnStack) {
            std::array<std::shared_ptr<const Handler>, kOnStack> held;
            std::copy(handlers_.begin(), handlers_.end(), held.begin());
            for (size_t i = 0; i < kOnStack && held[i]; ++i) (*held[i])(args...);
            return;
        }
        auto held = handlers_;
        for (auto& h : held) (*h)(args...);
    }

private:
    std::vector<std::shared_ptr<const Handler>> handlers_;
};

}  // namespace sl
