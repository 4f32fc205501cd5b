#include "platform/render/shadow_casters.h"

#include <algorithm>

namespace sl {

bool ShadowCasterSplit::update(const std::vector<DrawItem>& casters, const Mat4& light) {
    ++frame_;
    still_.clear();
    moving_.clear();
    bool redraw = !valid_ || light != light_;
    // Room for this many renderers and their nodes up front (with some to spare), so casters coming
    // into and leaving the light box during a drive reuse the same memory.
    if (casters.size() > roomFor_) makeRoom(casters.size() + casters.size() / 2);
    for (const DrawItem& item : casters) {
        auto it = seen_.find(item.renderer);
        const bool added = it == seen_.end();
        if (added) it = remember(item.renderer);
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
        auto gone = it++;
        spare_.push_back(seen_.extract(gone));
    }
    if (redraw) {
        for (auto& [renderer, s] : seen_) s.inMap = !s.moving;
        light_ = light;
        valid_ = true;
    }
    return redraw;
}

void ShadowCasterSplit::makeRoom(size_t renderers) {
    roomFor_ = renderers;
    seen_.reserve(renderers);
    spare_.reserve(renderers);
    // Nodes made ahead: each goes through a map of its own only to come out as a node.
    SeenMap making;
    for (size_t made = seen_.size() + spare_.size(); made < renderers; ++made)
        spare_.push_back(making.extract(making.try_emplace(nullptr).first));
}

ShadowCasterSplit::SeenMap::iterator ShadowCasterSplit::remember(const MeshRenderer* renderer) {
    if (spare_.empty()) return seen_.try_emplace(renderer).first;
    SeenMap::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = renderer;
    node.mapped() = Seen{};
    return seen_.insert(std::move(node)).position;
}

void ShadowCasterSplit::reset() {
    while (!seen_.empty()) spare_.push_back(seen_.extract(seen_.begin()));
    still_.clear();
    moving_.clear();
    valid_ = false;
}

void markStillReceivers(std::vector<DrawItem>& receivers, const std::vector<DrawItem>& casters, Vec3 sun,
                        float margin) {
    float floorY = 1e30f;
    for (const DrawItem& r : receivers) floorY = std::min(floorY, r.worldMin.y);
    // A sun near the horizon throws shadows too long to bound.
    const bool bounded = sun.y < -0.1f;
    for (DrawItem& r : receivers) {
        r.nearStillCasters = !bounded;
        for (size_t k = 0; k < casters.size() && !r.nearStillCasters && bounded; ++k) {
            const Vec3 lo = casters[k].worldMin - margin, hi = casters[k].worldMax + margin;
            const Vec3 down = sun * (std::max(hi.y - floorY, 0.f) / -sun.y);
            r.nearStillCasters = glm::all(glm::lessThanEqual(glm::min(lo, lo + down), r.worldMax)) &&
                                 glm::all(glm::lessThanEqual(r.worldMin, glm::max(hi, hi + down)));
        }
    }
}

}  // namespace sl
