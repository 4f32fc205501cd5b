#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/touch_areas.h"

namespace sl {
namespace {

// An element's transform scale grows or shrinks it, and everything in it, about its centre
// (opening animations); 1 leaves the layout as it is.
void applyElementScale(const GameObject& o, UiNode& node) {
    Vec3 k = o.transform().localScale;
    if (k.x == 1.f && k.y == 1.f) return;
    Vec2 k2{std::max(k.x, 0.f), std::max(k.y, 0.f)};
    node.rect = ScreenRect::centered(node.rect.center(), node.rect.size() * k2);
    node.scale *= std::min(k2.x, k2.y);
}

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    ScreenRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

struct Walker {
    std::vector<UiNode>& out;
    int canvas;
    ScreenRect safe;

    // `onScreen`: the parent is the screen, or stretched over it; what anchors to it anchors to the part
    // of it inside the safe area, and so do stretched groups (a HUD, a list). A stretched image (a
    // background, a dialog's shade) still covers it all.
    void visit(GameObject& o, const ScreenRect& parentRect, const UiNode& inherited, bool onScreen) {
        UiNode node = inherited;
        node.object = &o;
        const UIRect* r = o.get<UIRect>();
        if (r && !r->enabled()) r = nullptr;
        bool stretched = !r || r->anchor == Anchor::Stretch;
        const Image* picture = o.get<Image>();
        bool background = stretched && picture && picture->enabled();
        if (r) {
            ScreenRect anchorTo = parentRect;
            if (onScreen && !background) anchorTo = intersect(parentRect, safe);
            node.rect = placeRect(anchorTo, *r, node.scale);
        } else {
            node.rect = parentRect;
        }
        applyElementScale(o, node);
        node.hit = node.rect;
        out.push_back(node);
        bool childrenOnScreen = onScreen && stretched;

        ScreenRect childParent = node.rect;
        UiNode childBase = node;
        if (const ScrollStrip* strip = o.get<ScrollStrip>(); strip && strip->isActiveAndEnabled()) {
            // Never scrolled past its content, whatever position it was given.
            float shift =
                std::clamp(strip->anchoredX, -std::max(0.f, strip->contentWidth - strip->viewWidth), 0.f);
            childParent.min.x += shift * node.scale;
            childParent.max.x += shift * node.scale;
            childBase.clip = node.clipped ? intersect(node.clip, node.rect) : node.rect;
            childBase.clipped = true;
            childrenOnScreen = false;
        }
        const GridLayout* grid = o.get<GridLayout>();
        if (grid && !grid->enabled()) grid = nullptr;
        int cell = 0;
        for (GameObject* child : o.children()) {
            if (!child->alive() || !child->activeSelf() || child->get<Canvas>()) continue;
            if (grid)
                visit(*child, grid->cell(childParent, cell++, node.scale), childBase, false);
            else
                visit(*child, childParent, childBase, childrenOnScreen);
        }
    }
};

}  // namespace

void collectUi(const Engine& engine, Vec2 screenSize, std::vector<UiNode>& out) {
    UiScreen screen;
    screen.size = screenSize;
    collectUi(engine, screen, out);
}

void collectUi(const Engine& engine, const UiScreen& ui, std::vector<UiNode>& out) {
    out.clear();
    // Canvases by sort order, creation order among equals. A scene has a handful, so each sort
    // order is found by a scan rather than by sorting a list built for it.
    const std::vector<Canvas*>& canvases = engine.CachedObjectsOfType<Canvas>();
    // An object's canvas is its first one (the list holds an object's components together, in order).
    auto drawn = [&](size_t i) {
        return canvases[i]->enabled() &&
               (i == 0 || &canvases[i - 1]->gameObject() != &canvases[i]->gameObject());
    };
    const ScreenRect screen = ui.rect();
    const ScreenRect safe = ui.safeRect();
    int order = 0;
    bool first = true;
    int last = 0;
    for (;;) {
        bool found = false;
        int next = 0;
        for (size_t i = 0; i < canvases.size(); ++i)
            if (drawn(i) && (first || canvases[i]->sortOrder > last) &&
                (!found || canvases[i]->sortOrder < next)) {
                next = canvases[i]->sortOrder;
                found = true;
            }
        if (!found) break;
        for (size_t i = 0; i < canvases.size(); ++i) {
            const Canvas* c = canvases[i];
            if (c->sortOrder != next || !drawn(i)) continue;
            GameObject& root = c->gameObject();
            Walker w{out, order++, safe};
            UiNode base;
            // Scaled to the safe area, so a design that fits the screen fits inside its notches too.
            base.scale = canvasScale(safe.size(), c->referenceResolution);
            base.canvas = w.canvas;
            base.rect = screen;
            base.hit = screen;
            // The canvas itself always covers the whole screen.
            out.push_back({&root, screen, screen, screen, false, base.scale, w.canvas});
            for (GameObject* child : root.children())
                if (child->alive() && child->activeSelf() && !child->get<Canvas>())
                    w.visit(*child, screen, base, true);
        }
        first = false;
        last = next;
    }
    growTouchAreas(out, ui);
}

}  // namespace sl
