#pragma once
// Where a pointer reaches the elements it presses. A finger is wider than a mouse and lands a little
// off what it aims at, so every button and slider takes its pointers over an area a little larger
// than it is drawn, and never smaller than a fingertip: a side of kFingerPoints points (a point is
// the screen's own unit: UiScreen::pixelsPerPoint). Where two such areas would meet, each keeps its
// half of the gap between them, so a press on the space between two buttons goes to the nearer one
// and a press on a button never goes to another. Elements under a cover (a dialog's shade) are out
// of reach and leave the areas of what lies on top alone.
#include <vector>

#include "platform/ui/ui_tree.h"

namespace sl {

class GameObject;

// The side of the smallest area a finger presses surely, and the margin every pressable area gets
// around what is drawn, in points.
constexpr float kFingerPoints = 48.f;
constexpr float kTouchSlackPoints = 4.f;

// Whether an element takes pointers: buttons, sliders, pick areas and scroll strips, and visible
// images, which block what lies beneath them.
bool takesPointer(const GameObject& o);
// Whether an element is pressed (a button, a slider or a pick area, enabled; not a button inside a
// pick area, which takes its presses): its area grows for a finger.
bool takesPress(const GameObject& o);
// Whether something drawn after node `i`, not a part of it, covers all of it and takes pointers.
bool outOfReach(const std::vector<UiNode>& nodes, size_t i);
// Sets the `hit` of every node of a laid-out UI (in draw order) on `screen`.
void growTouchAreas(std::vector<UiNode>& nodes, const UiScreen& screen);

}  // namespace sl
