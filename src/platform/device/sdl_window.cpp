#include "platform/device/sdl_window.h"

#include <algorithm>
#include <cmath>

#include "platform/device/drawable_size.h"
#include "platform/device/safe_area.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sl {
namespace {

// Share of full stick travel beyond which steering counts as held; updateTilt has its own smaller
// zone, since it uses the stick's amount.
constexpr float kStickDeadZone = 0.35f;
constexpr float kTriggerPressed = 0.25f;
// Applied to the frame's summed horizontal travel in drawable pixels: 30 pixels give an axis value
// of 3.
constexpr float kMouseAxisPerPixel = 0.1f;

bool mapKey(SDL_Scancode code, Key& out) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            out = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            out = Key::Right;
            return true;
        case SDL_SCANCODE_UP:
            out = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            out = Key::Down;
            return true;
        case SDL_SCANCODE_W:
            out = Key::W;
            return true;
        case SDL_SCANCODE_A:
            out = Key::A;
            return true;
        case SDL_SCANCODE_S:
            out = Key::S;
            return true;
        case SDL_SCANCODE_D:
            out = Key::D;
            return true;
        case SDL_SCANCODE_SPACE:
            out = Key::Space;
            return true;
        case SDL_SCANCODE_R:
            out = Key::R;
            return true;
        case SDL_SCANCODE_ESCAPE:
            out = Key::Escape;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            out = Key::Enter;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDL_SCANCODE_TAB:
            out = Key::Tab;
            return true;
        case SDL_SCANCODE_F1:
            out = Key::F1;
            return true;
        case SDL_SCANCODE_F11:
            out = Key::F11;
            return true;
        case SDL_SCANCODE_Q:
            out = Key::Q;
            return true;
        case SDL_SCANCODE_E:
            out = Key::E;
            return true;
        case SDL_SCANCODE_Z:
            out = Key::Z;
            return true;
        case SDL_SCANCODE_Y:
            out = Key::Y;
            return true;
        case SDL_SCANCODE_DELETE:
            out = Key::Delete;
            return true;
        default:
            return false;
    }
}

// Separate from mapKey because one key can mean both: W is Key::W and also the throttle. Scancodes
// name physical positions, so the W, A, S, D block stays in place on other keyboard layouts.
bool mapDriving(SDL_Scancode code, DrivingControl& out) {
    switch (code) {
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            out = DrivingControl::Throttle;
            return true;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            out = DrivingControl::Brake;
            return true;
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            out = DrivingControl::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            out = DrivingControl::Right;
            return true;
        case SDL_SCANCODE_SPACE:
            out = DrivingControl::Nitro;
            return true;
        default:
            return false;
    }
}

int ci(DrivingControl c) {
    return static_cast<int>(c);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    return SdlWindow::openSdl(options, error);
}

std::unique_ptr<SdlWindow> SdlWindow::openSdl(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ =
        SDL_CreateWindow("Stuntline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    setVsync(options.vsync);
    w->motion_ = MotionSensor::open();
    SDL_StartTextInput();
    w->refreshSize();
    w->lastInputTicks_ = SDL_GetTicks64();
    return w;
}

// Takes things down in reverse: the devices first, then the context before the window it was made
// for, and SDL's subsystems last.
SdlWindow::~SdlWindow() {
    if (pad_) SDL_GameControllerClose(pad_);
    motion_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::refreshSize() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    fitDrawable(window_, drawW_, drawH_);
    if (drawW_ <= 0 || drawH_ <= 0) drawW_ = winW_, drawH_ = winH_;
    if (!ui_) return;
    ui_->screenSize = Vec2(static_cast<float>(drawW_), static_cast<float>(drawH_));
    ui_->pixelsPerPoint = pixelsPerPoint(window_, drawW_);
    ui_->safeArea = safeAreaInsets(window_, ui_->pixelsPerPoint);
}

// Converts window units with the origin top-left to drawable pixels with the origin bottom-left.
// With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A window size of
// zero uses scale 1 instead of dividing by it.
Vec2 SdlWindow::toScreen(float x, float y) const {
    float sx = winW_ > 0 ? static_cast<float>(drawW_) / winW_ : 1.f;
    float sy = winH_ > 0 ? static_cast<float>(drawH_) / winH_ : 1.f;
    return {x * sx, static_cast<float>(drawH_) - y * sy};
}

void SdlWindow::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Measured at once, so that pointer events later in the same poll are converted with the new
    // size.
    refreshSize();
}

void SdlWindow::beginFrame(Engine& engine) {
    // Last frame's lifts are over; the rest of the fingers carry on.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.up)
            it = fingers_.erase(it);
        else {
            it->second.previous = it->second.position;
            it->second.began = false;
            ++it;
        }
    }
    mouseDx_ = 0.f;
    refreshSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
            e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_CONTROLLERBUTTONDOWN ||
            e.type == SDL_CONTROLLERAXISMOTION || e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEWHEEL)
            lastInputTicks_ = SDL_GetTicks64();
        if (eventHook_ && eventHook_(e)) continue;
        handle(engine, e);
    }
    readGamepad(engine);
    Input& in = engine.input();
    for (int c = 0; c < static_cast<int>(DrivingControl::Count); ++c) {
        in.setControl(static_cast<DrivingControl>(c), keyDriving_[c] || padDriving_[c]);
        if (keyDriving_[c] || padDriving_[c] || mouseHeld_ || !fingers_.empty())
            lastInputTicks_ = SDL_GetTicks64();
    }
    in.setMouse(mouse_, mouseHeld_, mouseDx_ * kMouseAxisPerPixel);
    publishTouches(engine);
    updateTilt(engine);
}

// After this frame's UI was laid out, while everything in it is still in memory.
void SdlWindow::lateFrame(Engine&) {
    publishMotionPermissionAreas();
}

// Rebuilds the whole touch list from fingers_ each frame. The phase tests run in order of
// priority: a finger that is new this frame is Began whatever else happened to it, and a lifted
// one is Ended even if it also moved.
void SdlWindow::publishTouches(Engine& engine) {
    std::vector<Touch> touches;
    for (auto& [id, f] : fingers_) {
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        // A finger that lands and moves within one frame reports its latest position with a zero
        // delta.
        t.deltaPosition = f.began ? Vec2(0.f) : f.position - f.previous;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.up)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vec2(0.f))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches.push_back(t);
    }
    engine.input().setTouches(std::move(touches));
}

void SdlWindow::handle(Engine& engine, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            windowEvent(engine, e.window.event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) key(engine, e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            engine.input().addTypedText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // A touch's copy as a mouse is read as the touch it is.
            if (e.motion.which != SDL_TOUCH_MOUSEID) mouseMoved(e.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                mouseButton(e.button);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger);
            break;
        case SDL_MOUSEWHEEL:
            engine.input().addWheel(e.wheel.preciseY);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepadRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (ui_) gamepadButtonDown(engine, e.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) engine.input().setKey(Key::Escape, false);
            break;
        default:
            break;
    }
}

void SdlWindow::windowEvent(Engine& engine, Uint8 event) {
    if (event == SDL_WINDOWEVENT_FOCUS_LOST && !focusPauseActive_) {
        // What a phone does when the app goes to the background: silence and save.
        focusPauseActive_ = true;
        pausedBeforeFocusLoss_ = engine.audio().paused;
        engine.audio().paused = true;
        engine.SavePrefsNow();
    } else if (event == SDL_WINDOWEVENT_FOCUS_GAINED && focusPauseActive_) {
        focusPauseActive_ = false;
        engine.audio().paused = pausedBeforeFocusLoss_;
    } else if (event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        refreshSize();
    }
}

void SdlWindow::mouseMoved(const SDL_MouseMotionEvent& motion) {
    Vec2 p = toScreen(static_cast<float>(motion.x), static_cast<float>(motion.y));
    mouseDx_ += p.x - mouse_.x;
    mouse_ = p;
    if (auto it = fingers_.find(0); it != fingers_.end() && !it->second.up) it->second.position = p;
}

void SdlWindow::mouseButton(const SDL_MouseButtonEvent& button) {
    mouse_ = toScreen(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        mouseHeld_ = true;
        Finger f;
        f.position = f.previous = mouse_;
        fingers_[0] = f;
    } else {
        mouseHeld_ = false;
        if (auto it = fingers_.find(0); it != fingers_.end()) {
            it->second.position = mouse_;
            it->second.up = true;
        }
    }
}

void SdlWindow::finger(const SDL_TouchFingerEvent& touch) {
    int id = 1 + static_cast<int>(touch.fingerId & 0xFFFF);
    Vec2 p{touch.x * drawW_, (1.f - touch.y) * drawH_};
    if (touch.type == SDL_FINGERDOWN) {
        Finger f;
        f.position = f.previous = p;
        fingers_[id] = f;
    } else if (auto it = fingers_.find(id); it != fingers_.end()) {
        it->second.position = p;
        if (touch.type == SDL_FINGERUP) it->second.up = true;
    }
}

void SdlWindow::gamepadRemoved(SDL_JoystickID which) {
    if (!pad_ || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) != which) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    std::fill(std::begin(padDriving_), std::end(padDriving_), false);
}

void SdlWindow::gamepadButtonDown(Engine& engine, Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            ui_->queueFocusStep(+1);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            ui_->queueFocusStep(-1);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            ui_->queueFocusPress();
            break;
        case SDL_CONTROLLER_BUTTON_B:
            engine.input().setKey(Key::Escape, true);
            break;
        default:
            break;
    }
}

// One key can act in several ways here, as a key, a driving control and a window shortcut. k and c
// are unset unless their mapping succeeds.
void SdlWindow::key(Engine& engine, SDL_Scancode code, bool down) {
    Key k;
    if (mapKey(code, k)) engine.input().setKey(k, down);
    DrivingControl c;
    if (mapDriving(code, c)) keyDriving_[ci(c)] = down;
    if (down && code == SDL_SCANCODE_F11) toggleFullscreen();
    if (down && code == SDL_SCANCODE_F1) overlay_ = !overlay_;
}

// Polls the pad's present state and overwrites all its driving controls, so no button or axis
// events are needed for them. The axes are signed 16-bit values scaled to about -1 to 1; the left
// stick steers right from a raw value of 11469.
void SdlWindow::readGamepad(Engine&) {
    if (!pad_) return;
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad_, a) / 32767.f; };
    float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    padDriving_[ci(DrivingControl::Throttle)] = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed;
    padDriving_[ci(DrivingControl::Brake)] = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed;
    padDriving_[ci(DrivingControl::Left)] = steer < -kStickDeadZone;
    padDriving_[ci(DrivingControl::Right)] = steer > kStickDeadZone;
    padDriving_[ci(DrivingControl::Nitro)] = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_X) != 0;
}

// A real reading goes straight to the input and ends the work. Without one, a made-up gravity
// vector is built from the stick and keys, so tilt steering works on a device with no sensor.
void SdlWindow::updateTilt(Engine& engine) {
    engine.input().setTiltSensor(motion_->state());
    if (auto g = motion_->gravity()) {
        engine.input().setAcceleration(*g);
        return;
    }
    // No reading: the steering keys or the stick lean a virtual phone, easing in and out.
    float target = 0.f;
    if (pad_) {
        float stick = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f;
        if (std::fabs(stick) > 0.1f) target = stick * 0.6f;
    }
    // Keys add to the stick, and left and right together cancel. The clamp below holds the sum to
    // what one source can give: full stick plus the right key is 1.2, cut to 0.6.
    if (keyDriving_[ci(DrivingControl::Left)]) target -= 0.6f;
    if (keyDriving_[ci(DrivingControl::Right)]) target += 0.6f;
    target = std::clamp(target, -0.6f, 0.6f);
    float dt = engine.time().unscaledDeltaTime;
    // Covers a share of the remaining distance each frame: with dt 1/60 the share is about 0.13,
    // so the first step from 0 toward 0.6 is 0.08. Capping the share at 1 keeps frames longer than
    // 1/8 second from overshooting.
    tiltX_ += (target - tiltX_) * std::min(1.f, dt * 8.f);
    // Chosen so that the vector is 1 g long with y fixed at -0.5: z is about -0.87 when level and
    // -0.62 at a full lean of 0.6. The sign keeps the virtual phone facing upward.
    float z = -std::sqrt(std::max(0.f, 1.f - tiltX_ * tiltX_ - 0.25f));
    engine.input().setAcceleration(Vec3(tiltX_, -0.5f, z));
}

}  // namespace sl

namespace sl {

// The buttons that switch tilt steering on are where a browser may ask the player for the sensor.
void SdlWindow::publishMotionPermissionAreas() {
    // The UI is laid out only in frames that read it; the others keep what was published.
    if (!ui_ || ui_->nodes().empty()) return;
    // Gathered into a list kept from frame to frame: most frames find what was published already.
    std::vector<ScreenRect>& areas = motionAreasSeen_;
    areas.clear();
    for (const UiNode& node : ui_->nodes())
        if (auto* b = node.object->alive() ? node.object->get<Button>() : nullptr;
            b && b->asksForMotionSensor && b->pressable())
            areas.push_back(node.hit);
    bool same = areas.size() == motionAreas_.size();
    for (size_t i = 0; same && i < areas.size(); ++i)
        same = areas[i].min == motionAreas_[i].min && areas[i].max == motionAreas_[i].max;
    if (same) return;
    motionAreas_.swap(areas);
    motion_->setPermissionAreas(motionAreas_, Vec2(static_cast<float>(drawW_), static_cast<float>(drawH_)));
}

}  // namespace sl
