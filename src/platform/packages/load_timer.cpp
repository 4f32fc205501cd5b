#include "platform/packages/load_timer.h"

namespace sl {

void LoadTimer::after(float seconds, std::function<void()> done) {
    pending_.push_back({seconds, std::move(done)});
}

void LoadTimer::tick(float seconds) {
    // The due list keeps its memory from tick to tick; a load started by a completion goes to pending_.
    std::vector<std::function<void()>>& due = due_;
    due.clear();
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= seconds;
        if (it->remaining <= 0.f) {
            due.push_back(std::move(it->done));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : due) done();  // a completion may start another load
    due.clear();
}

}  // namespace sl
