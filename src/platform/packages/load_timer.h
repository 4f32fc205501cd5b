#pragma once
// Network latency of the simulated packages: completions run after a number of real seconds, on
// the main thread, in the order they fall due. They wait while the game is suspended, as the
// callbacks of a backgrounded app are only delivered once it runs again.
#include <functional>
#include <vector>

namespace sl {

class LoadTimer {
public:
    void after(float seconds, std::function<void()> done);
    void tick(float seconds);
    bool idle() const { return pending_.empty(); }

private:
    struct Pending {
        float remaining;
        std::function<void()> done;
    };
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> due_;
};

}  // namespace sl
