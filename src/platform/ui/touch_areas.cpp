#include "platform/ui/touch_areas.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pick_area.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/slider.h"

namespace sl {
namespace {

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool contains(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
           outer.max.y >= inner.max.y;
}

bool within(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// One axis of a grown area: at least `side` long around the drawn span. A span on the screen keeps
// its length there, moving in from an edge it would pass.
void growAxis(float& lo, float& hi, float drawnLo, float drawnHi, float side, float slack, float screen) {
    lo = drawnLo - slack;
    hi = drawnHi + slack;
    if (hi - lo < side) {
        float c = (drawnLo + drawnHi) * 0.5f;
        lo = c - side * 0.5f;
        hi = c + side * 0.5f;
    }
    bool onScreen = drawnLo >= 0.f && drawnHi <= screen;
    if (onScreen && lo < 0.f) hi -= lo, lo = 0.f;
    if (onScreen && hi > screen) lo -= hi - screen, hi = screen;
    lo = std::max(lo, 0.f);
    hi = std::max(std::min(hi, screen), lo);
}

ScreenRect meet(const ScreenRect& a, const ScreenRect& b) {
    ScreenRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

ScreenRect grown(const UiNode& n, const UiScreen& screen) {
    float side = kFingerPoints * screen.pixelsPerPoint, slack = kTouchSlackPoints * screen.pixelsPerPoint;
    ScreenRect r;
    growAxis(r.min.x, r.max.x, n.rect.min.x, n.rect.max.x, side, slack, screen.size.x);
    growAxis(r.min.y, r.max.y, n.rect.min.y, n.rect.max.y, side, slack, screen.size.y);
    return n.clipped ? meet(r, n.clip) : r;
}

float area(const ScreenRect& r) {
    Vec2 s = glm::max(r.size(), Vec2(0.f));
    return s.x * s.y;
}

// Two areas cut apart across `axis`, where the gap between the drawn elements is halved.
void cutAcross(UiNode& a, UiNode& b, int axis) {
    UiNode& low = a.rect.min[axis] < b.rect.min[axis] ? a : b;
    UiNode& high = &low == &a ? b : a;
    float cut = (low.rect.max[axis] + high.rect.min[axis]) * 0.5f;
    low.hit.max[axis] = std::min(low.hit.max[axis], cut);
    high.hit.min[axis] = std::max(high.hit.min[axis], cut);
}

// Two areas that meet are cut where the gap between the drawn elements is halved, across whichever
// axis they stand apart on that costs them the less area (neighbours side by side are cut across x;
// diagonal ones where a corner is all they share). Elements drawn over each other keep their areas:
// the one on top takes the pointer where they meet.
void separate(UiNode& a, UiNode& b) {
    if (!overlap(a.hit, b.hit)) return;
    float gap[2] = {std::max(b.rect.min.x - a.rect.max.x, a.rect.min.x - b.rect.max.x),
                    std::max(b.rect.min.y - a.rect.max.y, a.rect.min.y - b.rect.max.y)};
    int best = -1;
    float kept = -1.f;
    UiNode bestA = a, bestB = b;
    for (int axis = 0; axis < 2; ++axis) {
        if (gap[axis] <= 0.f) continue;
        UiNode ca = a, cb = b;
        cutAcross(ca, cb, axis);
        float left = area(ca.hit) + area(cb.hit);
        if (left > kept) best = axis, kept = left, bestA = ca, bestB = cb;
    }
    if (best < 0) return;
    a.hit = bestA.hit;
    b.hit = bestB.hit;
}

// What is drawn later over a part of an area beside the element takes that part: the area stops at
// its edge, across whichever axis leaves the area the larger.
void giveWayTo(UiNode& n, const ScreenRect& over) {
    if (!overlap(n.hit, over)) return;
    ScreenRect best = n.hit;
    float kept = -1.f;
    for (int axis = 0; axis < 2; ++axis) {
        ScreenRect cut = n.hit;
        if (over.min[axis] >= n.rect.max[axis])
            cut.max[axis] = std::min(cut.max[axis], over.min[axis]);
        else if (over.max[axis] <= n.rect.min[axis])
            cut.min[axis] = std::max(cut.min[axis], over.max[axis]);
        else
            continue;
        if (area(cut) > kept) best = cut, kept = area(cut);
    }
    if (kept >= 0.f) n.hit = best;
}

void giveWayToWhatIsDrawnLater(std::vector<UiNode>& nodes, size_t i) {
    UiNode& n = nodes[i];
    for (size_t j = i + 1; j < nodes.size(); ++j) {
        const UiNode& m = nodes[j];
        if (takesPress(*m.object) || !overlap(n.hit, m.rect) || !takesPointer(*m.object) ||
            within(m.object, *n.object))
            continue;
        giveWayTo(n, m.clipped ? meet(m.rect, m.clip) : m.rect);
    }
}

}  // namespace

bool takesPointer(const GameObject& o) {
    if (o.get<Button>() || o.get<Slider>() || o.get<ScrollStrip>() || o.get<PickArea>()) return true;
    const Image* img = o.get<Image>();
    return img && img->enabled() && img->raycastTarget && img->color.a > 0.f;
}

bool outOfReach(const std::vector<UiNode>& nodes, size_t i) {
    const UiNode& n = nodes[i];
    for (size_t j = i + 1; j < nodes.size(); ++j) {
        const UiNode& m = nodes[j];
        if (contains(m.rect, n.rect) && takesPointer(*m.object) && !within(m.object, *n.object)) return true;
    }
    return false;
}

bool takesPress(const GameObject& o) {
    const Button* b = o.get<Button>();
    const Slider* s = o.get<Slider>();
    const PickArea* area = o.get<PickArea>();
    if (area && area->enabled()) return true;
    if (!(b && b->enabled()) && !(s && s->enabled())) return false;
    for (const GameObject* up = o.parent(); up; up = up->parent())
        if (const PickArea* a = up->get<PickArea>(); a && a->enabled()) return false;
    return true;
}

void growTouchAreas(std::vector<UiNode>& nodes, const UiScreen& screen) {
    // Marked in the nodes rather than listed, so that a frame's layout takes nothing from the heap.
    for (size_t i = 0; i < nodes.size(); ++i) {
        UiNode& n = nodes[i];
        n.hit = n.rect;
        n.reachable = false;
        if (!takesPress(*n.object) || n.rect.size().x <= 0.f || n.rect.size().y <= 0.f) continue;
        n.hit = grown(n, screen);
        n.reachable = !outOfReach(nodes, i);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].reachable) giveWayToWhatIsDrawnLater(nodes, i);
    for (size_t a = 0; a < nodes.size(); ++a)
        if (nodes[a].reachable)
            for (size_t b = a + 1; b < nodes.size(); ++b)
                if (nodes[b].reachable) separate(nodes[a], nodes[b]);
}

}  // namespace sl
