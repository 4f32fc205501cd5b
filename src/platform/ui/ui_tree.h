#pragma once
// The UI of the open scene flattened into draw order: canvases by sort order (creation order among
// equals), each element after its parent and later siblings after earlier ones. Drawing walks the
// list forwards; pointer hit tests walk it backwards, so what is drawn on top is hit first.
#include <vector>

#include "platform/ui/ui_layout.h"

namespace sl {

class Engine;
class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    ScreenRect rect;
    // Where a pointer reaches it: its rect, grown for a finger around what is pressed (touch_areas.h).
    ScreenRect hit;
    ScreenRect clip;  // the element is cut to this rect (the view of a scroll strip it sits in)
    bool clipped = false;
    float scale = 1.f;       // screen pixels per reference pixel
    int canvas = 0;          // position of its canvas in draw order
    bool reachable = false;  // pressed, and not under a cover: its hit area is grown (touch_areas.h)
};

// Every active element of every active canvas, in draw order. Elements anchored to the screen keep
// inside its safe area; full-screen backgrounds still cover all of it.
void collectUi(const Engine& engine, const UiScreen& screen, std::vector<UiNode>& out);
// On a screen of `screenSize` pixels, a pixel a point and no insets.
void collectUi(const Engine& engine, Vec2 screenSize, std::vector<UiNode>& out);

}  // namespace sl
