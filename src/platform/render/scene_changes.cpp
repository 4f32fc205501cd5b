/*
 * Decides how much of the 3D picture must be redrawn by comparing fingerprints with those of the
 * previous call. One fingerprint covers what affects the whole picture, such as cameras, sun and
 * settings; a record per mesh renderer holds its own, with its world bounds. Renderers that
 * differ, appear or go leave boxes in a list, which are projected through each active camera and
 * merged into one screen rectangle. Every call updates the stored state, so the next one compares
 * with this one.
 */
#include "platform/render/scene_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/render/screen_reach.h"

namespace sl {
namespace {

// Word-wise mixing: a fingerprint of a few hundred renderers costs microseconds.
struct Mix {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    // Order counts, since each word is mixed into the result of those before it. The multiplier is
    // odd, which makes the step reversible: two inputs that differ in a single word never end up
    // equal.
    void word(uint64_t v) { h = (h ^ v) * 0xFF51AFD7ED558CCDull + 0x9E3779B97F4A7C15ull; }
    template <class T>
    void add(const T& v) {
        static_assert(sizeof(T) % 4 == 0, "whole words");
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); i += 4) {
            uint32_t w;
            std::memcpy(&w, p + i, 4);
            word(w);
        }
    }
    void add(const std::string& s) {
        for (unsigned char c : s) word(c);
        // The length marks where the text ends, so that characters cannot shift between
        // neighbouring strings unnoticed.
        word(s.size());
    }
};

uint64_t lookOf(const MeshRenderer& r, const Mat4& model) {
    Mix m;
    m.word(reinterpret_cast<uintptr_t>(r.mesh.get()));
    m.add(model);
    m.word(r.castShadows);
    for (const Material& mat : r.materials) {
        m.add(mat.color);
        m.add(mat.texture);
        m.add(mat.textureOffset);
        m.add(mat.textureScale);
        m.word(mat.unlit);
        m.add(mat.emission);
    }
    return m.h;
}

// Beyond this share of the screen a partial redraw saves too little to be worth its bookkeeping.
constexpr float kMostOfTheScreen = 0.5f;

}  // namespace

// Widens `area` by the box as each active camera sees it. False means no usable rectangle came
// out, and the caller then redraws everything.
bool SceneChangeTracker::addBox(const Box& box, Vec3 sun, float floorY, Vec2 screen, ScreenRect& area) const {
    // The shadow falls along the sun down to the lowest thing in the scene.
    for (const Mat4& vp : viewProjections_)
        if (!widenByBoxOnScreen(box.lo, box.hi, box.castsShadow, sun, floorY, vp, screen, area)) return false;
    return true;
}

SceneChange SceneChangeTracker::update(const Engine& engine, int width, int height, bool shadows) {
    ++frame_;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    activeCameras(engine, cameras_);
    viewProjections_.clear();
    Mix g;
    g.word(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
    g.word(shadows);
    for (const Camera* c : cameras_) {
        viewProjections_.push_back(viewOf(*c, aspect).viewProjection);
        g.add(viewProjections_.back());
        g.word(static_cast<uint32_t>(c->depth));
    }
    const SunLight sun = sunOf(engine);
    g.add(sun.direction);
    g.add(sun.color);
    g.add(sun.intensity);
    const RenderSettings& rs = const_cast<Engine&>(engine).renderSettings();
    g.add(rs.skybox);
    g.add(rs.ambient);
    g.add(rs.fogColor);
    g.add(rs.fogStart);
    g.add(rs.fogEnd);
    g.word(static_cast<uint32_t>(rs.qualityLevel));
    // Even when this is true the walk below still runs, because the records must match this frame
    // for the next comparison.
    const bool all = !valid_ || g.h != global_;
    global_ = g.h;
    valid_ = true;

    changed_.clear();
    float floorY = 1e30f;
    for (auto& o : engine.objects()) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* r = exactly<MeshRenderer>(*c);
            if (!r || !r->alive() || !r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
            const Mat4 model = o->transform().localToWorld();
            const uint64_t look = lookOf(*r, model);
            auto [it, added] = records_.try_emplace(r);
            Record& rec = it->second;
            if (added || rec.look != look) {
                // The old place needs redrawing too, so its box is saved before worldBounds
                // overwrites it; a renderer just added has no old place.
                if (!added) changed_.push_back({rec.lo, rec.hi, rec.castsShadow && shadows});
                worldBounds(*r->mesh, model, rec.lo, rec.hi);
                rec.look = look;
                rec.castsShadow = r->castShadows;
                changed_.push_back({rec.lo, rec.hi, rec.castsShadow && shadows});
            }
            rec.seen = frame_;
            floorY = std::min(floorY, rec.lo.y);
        }
    }
    // Records not stamped this frame belong to renderers that were removed, disabled or hidden.
    // Only the stored box is used, never the pointer in the key, as the renderer may no longer
    // exist.
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        changed_.push_back({it->second.lo, it->second.hi, it->second.castsShadow && shadows});
        it = records_.erase(it);
    }

    changed_.insert(changed_.end(), extra_.begin(), extra_.end());
    // Extra boxes count for one update only, so a part that keeps moving must be reported before
    // each.
    extra_.clear();
    SceneChange change;
    // A fresh SceneChange is of kind All, which the early returns here rely on.
    if (all) return change;
    if (changed_.empty()) {
        change.kind = SceneChange::Kind::None;
        return change;
    }
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    // Starts inside out, so the first box sets both corners; if nothing widens it, the emptiness
    // test below reports None.
    ScreenRect area{Vec2(1e30f), Vec2(-1e30f)};
    for (const Box& b : changed_)
        if (!addBox(b, sun.direction, floorY, screen, area)) return change;
    // A pixel of margin for filtering and rounding, then whole pixels inside the screen.
    area.min = glm::max(glm::floor(area.min) - Vec2(2.f), Vec2(0.f));
    // For example, 100.3 to 200.6 becomes 98 to 203.
    area.max = glm::min(glm::ceil(area.max) + Vec2(2.f), screen);
    if (area.max.x <= area.min.x || area.max.y <= area.min.y) {
        change.kind = SceneChange::Kind::None;  // all of it off screen
        return change;
    }
    // At 1280x720 the limit is 460800 pixels: an 800x600 area redraws everything, a 640x600 one
    // stays partial.
    if (area.size().x * area.size().y > kMostOfTheScreen * screen.x * screen.y) return change;
    change.kind = SceneChange::Kind::Area;
    change.area = area;
    return change;
}

}  // namespace sl
