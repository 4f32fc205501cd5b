#pragma once
#include <functional>
#include <vector>

namespace sl {

// A list of handlers raised in the order they were added.
template <class... Args>
class Event {
public:
    void add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void raise(Args... args) const {
        auto copy = handlers_;  // a handler may add others
        for (auto& h : copy) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace sl
