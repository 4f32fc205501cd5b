#pragma once
// What changed in the 3D picture since the frame last drawn, found before drawing: nothing; a part of
// the screen (where the few objects that moved, turned, changed their look, appeared or went were and
// now are, their shadows included); or all of it (a camera moved, the sun, the look settings or the
// window changed, or the changes cover most of the screen). A still menu with a turning car then
// redraws only the car's corner of the screen.
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/ui_layout.h"

namespace sl {

struct SceneChange {
    enum class Kind { None, Area, All };
    Kind kind = Kind::All;
    ScreenRect area;  // for Area: the pixels to redraw, in whole pixels inside the screen
};

class SceneChangeTracker {
public:
    // Compares the scene with the one seen at the last call and remembers it. `shadows`: whether the
    // sun casts shadows (an object's shadow is then part of what it changes).
    SceneChange update(const Engine& engine, int width, int height, bool shadows);
    // The next update reports everything changed (a new scene, a picture that was not kept).
    void forget() { valid_ = false; }
    // The next update also counts this world box as changed (a part whose look moves with the
    // clock, such as water, though it stays where it is).
    void alsoChanged(Vec3 lo, Vec3 hi) { extra_.push_back({lo, hi, false}); }

private:
    struct Record {
        uint64_t look = 0;
        Vec3 lo{0.f}, hi{0.f};  // world bounds
        bool castsShadow = false;
        unsigned long long seen = 0;
    };
    struct Box {
        Vec3 lo, hi;
        bool castsShadow;
    };
    bool addBox(const Box& box, Vec3 sun, float floorY, Vec2 screen, ScreenRect& area) const;

    std::unordered_map<const MeshRenderer*, Record> records_;
    std::vector<const Camera*> cameras_;
    std::vector<Mat4> viewProjections_;
    std::vector<Box> changed_, extra_;
    uint64_t global_ = 0;
    bool valid_ = false;
    unsigned long long frame_ = 0;
};

}  // namespace sl
