#pragma once
// Which of a frame's shadow casters stand still and which move, remembered from frame to frame, and
// whether the map of the still ones has to be drawn again. The renderer keeps the still casters in
// a shadow map of their own, drawn only when this says so, and draws the moving ones (the player's
// car, a swinging hammer) every frame over a copy of it: most frames then draw a handful of casters
// instead of every one. A caster that has moved once stays with the moving ones for as long as it
// is seen, so a car that stops at a red light does not redraw the still map twice.
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

namespace sl {

class ShadowCasterSplit {
public:
    // Sorts this frame's casters (every part inside the light box of `light`) into still() and
    // moving(). True when the still map must be drawn again from still(): the first frame, another
    // light box, or a still caster that moved, appeared or went.
    bool update(const std::vector<DrawItem>& casters, const Mat4& light);
    const std::vector<DrawItem>& still() const { return still_; }
    const std::vector<DrawItem>& moving() const { return moving_; }
    // Forgets everything (a new scene).
    void reset();

private:
    struct Seen {
        const Mesh* mesh = nullptr;
        Mat4 model{1.f};
        unsigned long long frame = 0;
        bool moving = false;
        bool inMap = false;  // drawn into the still map as it stands
    };
    using SeenMap = std::unordered_map<const MeshRenderer*, Seen>;
    void makeRoom(size_t renderers);
    SeenMap::iterator remember(const MeshRenderer* renderer);

    SeenMap seen_;
    std::vector<SeenMap::node_type> spare_;  // the nodes of renderers gone, for those to come
    size_t roomFor_ = 0;
    std::vector<DrawItem> still_, moving_;
    Mat4 light_{0.f};
    bool valid_ = false;
    unsigned long long frame_ = 0;
};

// Marks which of `receivers` the shadow of `casters` may reach (nearStillCasters): the receiver's
// world box meets a caster's box (widened by `margin`) swept along the sun's direction `sun` down
// to the lowest receiver. The rest would read every lookup of those casters' map as lit.
void markStillReceivers(std::vector<DrawItem>& receivers, const std::vector<DrawItem>& casters, Vec3 sun,
                        float margin);

}  // namespace sl
