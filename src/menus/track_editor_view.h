#pragma once
// The track editor's camera: it circles a point of the track (the selected piece, eased towards it)
// at a distance. One finger (or the mouse) dragged over the 3D view turns it round and up or down,
// two fingers pinch to zoom, the mouse wheel zooms; A/D or the arrows turn it, W/S zoom. A tap on
// the view (a press and release without a drag, not on a button) is passed on to pick a piece.
#include "platform/engine/engine.h"
#include "platform/engine/event.h"

namespace sl {

struct EditorViewPose {
    Vec3 focus{0.f};
    float yaw = 35.f;    // degrees about the up axis
    float pitch = 38.f;  // degrees the camera looks down
    float distance = 70.f;
};

class TrackEditorView : public Component {
public:
    static constexpr float kNearest = 15.f, kFarthest = 600.f;

    EditorViewPose pose;
    // The camera stands this far to the right and down of where it would aim at the focus, as
    // shares of the distance, so the focus shows in the middle of the part of the screen the
    // panels leave free (left of the inspector, above the palette).
    Vec2 shift{0.25f, 0.08f};
    Vec3 target{0.f};    // the point the focus eases to
    Event<Vec2> tapped;  // screen pixels, origin bottom-left

    void Start() override;
    void LateUpdate() override;

    // Turns the camera by `degrees` about the focus; zooms by `factor` (below 1: nearer).
    void orbit(float degrees);
    void zoom(float factor);
    // Puts the focus on `point` at once (a failure place to look at).
    void lookAt(Vec3 point);
    // Where `world` is on the screen, in pixels with the origin bottom-left; nothing when it lies
    // behind the camera.
    bool project(Vec3 world, Vec2& screen) const;

private:
    void readPointers();
    void readKeys();
    void place();
    int dragId_ = -1;
    Vec2 downAt_{0.f};
    bool dragged_ = false;
    float pinch_ = 0.f;
};

}  // namespace sl
