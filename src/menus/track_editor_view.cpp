#include "menus/track_editor_view.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_components.h"
#include "platform/ui/ui_system.h"

namespace sl {
namespace {

constexpr float kTapSlop = 12.f;  // pixels a tap may wander
constexpr float kDegreesPerPixel = 0.3f;

}  // namespace

void TrackEditorView::Start() {
    place();
}

void TrackEditorView::orbit(float degrees) {
    pose.yaw = std::fmod(pose.yaw + degrees + 360.f, 360.f);
}

void TrackEditorView::zoom(float factor) {
    pose.distance = std::clamp(pose.distance * factor, kNearest, kFarthest);
}

void TrackEditorView::lookAt(Vec3 point) {
    target = point;
    pose.focus = point;
}

void TrackEditorView::LateUpdate() {
    readPointers();
    readKeys();
    const float dt = engine().time().unscaledDeltaTime;
    pose.focus += (target - pose.focus) * std::min(1.f, dt * 6.f);
    place();
}

void TrackEditorView::readPointers() {
    Engine& e = engine();
    const Input& in = e.input();
    if (float wheel = in.GetAxis("Mouse ScrollWheel"); wheel != 0.f) zoom(std::pow(0.88f, wheel));
    const std::vector<Touch>& touches = in.touches();
    if (touches.size() >= 2) {
        // Two fingers: the change of their spread zooms; a drag in progress is no tap any more.
        float spread = glm::length(touches[0].position - touches[1].position);
        if (pinch_ > 0.f && spread > 1.f) zoom(pinch_ / spread);
        pinch_ = spread;
        dragged_ = true;
        return;
    }
    pinch_ = 0.f;
    if (touches.empty()) {
        dragId_ = -1;
        return;
    }
    const Touch& t = touches.front();
    if (t.phase == TouchPhase::Began) {
        dragId_ = uiTakesPointerAt(e, t.position) ? -1 : t.fingerId;
        downAt_ = t.position;
        dragged_ = false;
        return;
    }
    if (t.fingerId != dragId_) return;
    // The drag turns the view from where the finger went down, once it has gone past a tap's slop.
    Vec2 move = t.deltaPosition;
    if (!dragged_ && glm::length(t.position - downAt_) > kTapSlop) {
        dragged_ = true;
        move = t.position - downAt_;
    }
    if (dragged_) {
        orbit(-move.x * kDegreesPerPixel);
        pose.pitch = std::clamp(pose.pitch + move.y * kDegreesPerPixel, 8.f, 85.f);
    }
    if (t.phase == TouchPhase::Ended) {
        if (!dragged_) tapped.raise(t.position);
        dragId_ = -1;
    }
}

void TrackEditorView::readKeys() {
    const Input& in = engine().input();
    const float dt = engine().time().unscaledDeltaTime;
    if (in.GetKey(Key::A) || in.GetKey(Key::Left)) orbit(90.f * dt);
    if (in.GetKey(Key::D) || in.GetKey(Key::Right)) orbit(-90.f * dt);
    if (in.GetKey(Key::W) || in.GetKey(Key::Up)) zoom(std::pow(0.4f, dt));
    if (in.GetKey(Key::S) || in.GetKey(Key::Down)) zoom(std::pow(2.5f, dt));
}

void TrackEditorView::place() {
    const float yaw = glm::radians(pose.yaw), pitch = glm::radians(pose.pitch);
    Vec3 offset(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    Vec3 eye = pose.focus + offset * pose.distance;
    Quat look = glm::quatLookAtRH(glm::normalize(pose.focus - eye), kUp);
    eye += (look * kRight * shift.x - look * kUp * shift.y) * pose.distance;
    transform().setPositionAndRotation(eye, look);
}

bool TrackEditorView::project(Vec3 world, Vec2& screen) const {
    const auto* camera = gameObject().get<Camera>();
    Vec2 size = uiScreenSize(engine());
    if (!camera || size.x <= 0.f || size.y <= 0.f) return false;
    Mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), size.x / size.y, camera->nearClip,
                                       camera->farClip);
    Vec4 clip = projection * glm::inverse(transform().localToWorld()) * Vec4(world, 1.f);
    if (clip.w <= 0.01f) return false;
    screen = Vec2((clip.x / clip.w * 0.5f + 0.5f) * size.x, (clip.y / clip.w * 0.5f + 0.5f) * size.y);
    return true;
}

}  // namespace sl
