#include "platform/render/shadow_casters.h"

namespace sl {

bool ShadowCasterSplit::update(const std::vector<DrawItem>& casters, const Mat4& light) {
    ++frame_;
    still_.clear();
    moving_.clear();
    bool redraw = !valid_ || light != light_;
    for (const DrawItem& item : casters) {
        auto [it, added] = seen_.try_emplace(item.renderer);
        Seen& s = it->second;
        // A renderer's parts come one after another; its first part of the frame speaks for all.
        if (s.frame != frame_) {
            if (added) {
                redraw = true;
            } else if (s.mesh != item.mesh || s.model != item.model) {
                if (s.inMap) redraw = true;
                s.moving = true;
            }
            s.mesh = item.mesh;
            s.model = item.model;
            s.frame = frame_;
        }
        (s.moving ? moving_ : still_).push_back(item);
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        if (it->second.inMap) redraw = true;
        it = seen_.erase(it);
    }
    if (redraw) {
        for (auto& [renderer, s] : seen_) s.inMap = !s.moving;
        light_ = light;
        valid_ = true;
    }
    return redraw;
}

void ShadowCasterSplit::reset() {
    seen_.clear();
    still_.clear();
    moving_.clear();
    valid_ = false;
}

}  // namespace sl
