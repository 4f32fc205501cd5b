#include <emscripten.h>

#include "targets/target.h"

namespace sl {
namespace {

// What the page last handed over (web/page.js: devicemotion, turned to the screen's axes).
struct BrowserMotion {
    Vec3 gravity{0.f, -1.f, 0.f};
    TiltSensor state = TiltSensor::Waiting;
} gMotion;

class BrowserMotionSensor : public MotionSensor {
public:
    TiltSensor state() const override { return gMotion.state; }
    std::optional<Vec3> gravity() override {
        if (gMotion.state != TiltSensor::Reading) return std::nullopt;
        return gMotion.gravity;
    }
    void setPermissionAreas(const std::vector<ScreenRect>& areas, Vec2 screenSize) override {
        // Handed to the page as fractions of the canvas, origin top-left: x0 y0 x1 y1 ...
        EM_ASM({ Module.motionAreas = []; });
        if (screenSize.x <= 0.f || screenSize.y <= 0.f) return;
        for (const ScreenRect& r : areas)
            EM_ASM(
                {
                    Module.motionAreas.push([ $0, $1, $2, $3 ]);
                },
                r.min.x / screenSize.x, 1.f - r.max.y / screenSize.y, r.max.x / screenSize.x,
                1.f - r.min.y / screenSize.y);
    }
};

}  // namespace

std::unique_ptr<MotionSensor> MotionSensor::open() {
    return std::make_unique<BrowserMotionSensor>();
}

}  // namespace sl

extern "C" {

// Gravity in g along the screen's axes (x right, y up, z out of the screen).
EMSCRIPTEN_KEEPALIVE void web_set_motion(float x, float y, float z) {
    sl::gMotion.gravity = sl::Vec3(x, y, z);
    sl::gMotion.state = sl::TiltSensor::Reading;
}

// 2 waiting (to be allowed, or for a first reading), 3 no sensor, 4 not allowed by the player.
EMSCRIPTEN_KEEPALIVE void web_set_motion_state(int state) {
    if (state >= 2 && state <= 4) sl::gMotion.state = static_cast<sl::TiltSensor>(state);
}

}  // extern "C"
