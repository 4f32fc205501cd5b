#include "scenes/level_scene_kit.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "core/prefs_keys.h"
#include "gameplay/car_reset.h"
#include "gameplay/finish_camera_sweep.h"
#include "gameplay/finish_celebration.h"
#include "gameplay/finish_confetti.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/ghost_run.h"
#include "gameplay/hurdle_mover.h"
#include "gameplay/level_awards.h"
#include "gameplay/level_hud.h"
#include "gameplay/level_skies.h"
#include "gameplay/light_behavior_auto.h"
#include "gameplay/nitro_booster.h"
#include "gameplay/nos_rotator.h"
#include "gameplay/panel_pop_in.h"
#include "gameplay/player_controller.h"
#include "gameplay/rotator.h"
#include "gameplay/scene_camera_rotator.h"
#include "gameplay/scroll_texture.h"
#include "gameplay/stunt_enabler.h"
#include "menus/loading_script.h"
#include "menus/paint.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_fade.h"
#include "platform/engine/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "platform/render/sky_lighting.h"
#include "platform/render/sky_looks.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/ui_motion.h"
#include "scenes/nitro_button.h"
#include "scenes/service_objects.h"
#include "scenes/tutorial_hint.h"
#include "scenes/ui_kit.h"
#include "upgrades/upgrade_preference_setter.h"
#include "world/car_builder.h"
#include "world/driving_controls.h"
#include "world/level_folder.h"
#include "world/track_builder.h"
#include "world/track_path.h"
#include "world/world_extent.h"

namespace sl {

namespace {

using kit::Layout;
namespace theme = kit::theme;

// --- stand-in content ---

GameObject& box(Engine& e, GameObject* parent, const std::string& name, Vec3 position, Vec3 size,
                Material material, bool solid) {
    GameObject& o = e.CreateObject(name, parent);
    o.transform().localPosition = position;
    o.add<MeshRenderer>(boxMesh(size), std::move(material));
    // A box that is not solid is drawn without a collider. The finish gate and the nitro pickup
    // use this and then add a trigger, so that the car can drive through them.
    if (solid) o.add<BoxCollider>(size);
    return o;
}

// Sets just colour and texture and leaves the rest of the material at its defaults. A caller that
// needs more, such as the glowing nitro pickup, changes the renderer's material afterwards.
Material paint(Color color, std::string texture = {}) {
    Material m;
    m.color = color;
    m.texture = std::move(texture);
    return m;
}

// --- level slots ---

// A flat strip with a finish gate: what a slot holds until its track file exists, so the level can
// still be driven and finished.
void buildPlaceholderTrack(Engine& e, GameObject& level) {
    GameObject& strip = e.CreateObject("PlaceholderTrack", &level);
    constexpr float kFinish = 340.f;  // metres from the start
    constexpr float kLength = 500.f;  // with a run-off past the finish
    // Short slabs rather than one long box: contacts stay well-conditioned along the whole strip.
    constexpr float kSlab = 20.f;
    for (int i = 0; i * kSlab < kLength; ++i)
        box(e, &strip, "Road" + std::to_string(i), {0.f, -0.5f, 20.f - kSlab * (i + 0.5f)},
            {14.f, 1.f, kSlab}, paint(Color::hex(0x555B66), "asphalt"), true);
    box(e, &strip, "Grass", {0.f, -1.2f, -kLength * 0.5f + 20.f}, {220.f, 1.f, kLength + 200.f},
        paint(Color::hex(0x4F8A3B), "grass"), true);
    GameObject& finish = box(e, &strip, "FinishLine", {0.f, 2.f, -kFinish}, {14.f, 4.f, 1.f},
                             paint(Color::hex(0xFFFFFF, 0.25f), "checker"), false);
    finish.setTag("Finish");
    finish.add<BoxCollider>(Vec3(14.f, 4.f, 1.f), Vec3(0.f), true);
    box(e, &strip, "FinishPostL", {-7.5f, 3.f, -kFinish}, {0.6f, 6.f, 0.6f}, paint(theme::kAccent), true);
    box(e, &strip, "FinishPostR", {7.5f, 3.f, -kFinish}, {0.6f, 6.f, 0.6f}, paint(theme::kAccent), true);
    GameObject& nitro = box(e, &strip, "NitroPickup", {0.f, 1.2f, -110.f}, {1.4f, 1.4f, 1.4f},
                            paint(Color::hex(0x40C4FF)), false);
    nitro.setTag("NOS");
    nitro.get<MeshRenderer>()->material().emission = 1.5f;
    nitro.add<BoxCollider>(Vec3(3.f, 2.5f, 3.f), Vec3(0.f), true);
    nitro.add<NosRotator_Zell>();
    WorldExtent& world = level.add<WorldExtent>();
    world.lowestSurface = -0.7f;  // the grass
    world.boxMin = Vec2(-110.f, 20.f - kLength - 100.f);
    world.boxMax = Vec2(110.f, 120.f);
    // The autopilot's line: straight down the middle, past the finish.
    TrackPath& line = level.add<TrackPathHolder>().path;
    for (float z = 0.f; z >= -kFinish - 60.f; z -= 20.f)
        line.points.push_back(PathPoint{Vec3(0.f, 0.f, z), 90.f, 14.f});
    GameObject& pose = e.CreateObject("FinishCameraPos", &strip);
    pose.setTag("FinishCameraPos");
    pose.transform().localPosition = {14.f, 4.f, -kFinish + 12.f};
    pose.transform().localRotation = eulerDegrees(-12.f, 35.f, 0.f);
}

// The game's own behaviour on the track builder's props.
void decorateProp(GameObject& prop, const std::string& kind) {
    // Props that a script moves get a kinematic body: the script sets their position, and a hit
    // from the car does not push them away. The hurdle and the spinner need this; the other kinds
    // do not ask for it.
    auto movingCollider = [&prop] {
        RigidBody& body = prop.add<RigidBody>();
        body.layer = CollisionLayer::Prop;
        body.setKinematic(true);
    };
    // The track builder calls this as a callback with the prop's kind. A kind that matches no
    // branch is left exactly as the builder made it.
    if (kind == "hurdle") {
        prop.add<HurdleMover_Zell>().speed = 1.2f;
        movingCollider();
    } else if (kind == "spinner") {
        Rotator& r = prop.add<Rotator>();
        r.direction = {0.f, 1.f, 0.f};
        r.speed = 2.f;
        movingCollider();
    } else if (kind == "light") {
        LightBehaviorAuto& flicker = prop.add<LightBehaviorAuto>();
        // The first and last keys have the same value, 0.9, so the curve can repeat without a jump
        // in brightness. The quick fall from 1.25 at 0.45 to 0.7 at 0.55 is what reads as a
        // flicker.
        flicker.LightCurve.keys = {{0.f, 0.9f}, {0.45f, 1.25f}, {0.55f, 0.7f}, {1.f, 0.9f}};
        flicker.GraphScaleX = 2.5f;
        flicker.GraphScaleY = 1.f;
    } else if (kind == "scroll") {
        prop.add<ScrollTexture>().m_YValue = 0.25f;
    } else if (kind == "nos") {
        prop.add<NosRotator_Zell>();
    }
}

// A level slot: its file is read with the scene, so a broken one is told at once, and its track is
// built the first time the slot is switched on. The scene holds every level of its mode and plays
// one, so the others cost neither the loading time nor the memory of their roads, props and
// colliders.
class LevelSlot : public Component {
public:
    std::optional<TrackSpec> spec;  // empty: the file is missing or broken
    int startPiece = 0;

    void read(const LevelSceneMode& mode, int index) {
        std::string path = levelFilePath(mode.trackFolder, index);
        if (!std::filesystem::exists(path)) return;
        std::string error;
        TrackSpec read;
        if (readTrackFile(path, trackDisplayName(path), read, error))
            spec = std::move(read);
        else
            log::error(error, "; level ", index + 1, " gets a stand-in strip");
    }
    void Awake() override {
        Engine& e = engine();
        GameObject& level = gameObject();
        e.beginBuild();
        if (spec && !buildTrackFromSpec(level, *spec, decorateProp).empty()) {
            if (startPiece > 0) startTrackAt(level, *spec, startPiece);
            // The sky, light and land of the level's theme.
            if (const auto* track = level.get<TrackPathHolder>())
                level.add<LevelSkies>().skies = themeSkies(track->theme);
        } else {
            GameObject& spawn = e.CreateObject("SpawnPoint", &level);
            spawn.transform().localPosition = {0.f, 0.6f, 0.f};
            buildPlaceholderTrack(e, level);
        }
        spec.reset();
        e.endBuild();
    }
};

// --- cars ---

// A car of the garage, drivable, with the level's trigger handler and its stored paint.
Prefab carTemplate(int index) {
    return Prefab{"Car" + std::to_string(index), [index](GameObject& root) {
                      std::string error;
                      if (!buildCar(root, index, CarBuildMode::Driving, &error)) log::error(error);
                      root.add<CarColorChanger_Zell>();
                      root.add<playercontroller>();
                      root.add<CarReset>();
                  }};
}

// --- UI helpers ---

Layout at(Anchor a, float x, float y, float w, float h) {
    // Shortens the many layouts below: an offset from the anchor, then a size. Positive y points
    // up, so items anchored to the top use negative offsets and items anchored to the bottom use
    // positive ones. A stretched item that fills its parent passes four zeros.
    return Layout{a, Vec2(x, y), Vec2(w, h)};
}

// Connects buttons to the controller while the scene is built. It can be a short-lived local
// because bind copies the controller reference into the callbacks, which do not refer back to the
// router.
struct Router {
    Ref<GamePlayController_Zell> controller;
    // A button that passes itself to the level screen's router.
    Button& operator()(GameObject& parent, const std::string& name, const std::string& caption, Layout layout,
                       Color color = theme::kBlue, float fontSize = 30.f) const {
        // Names such as Restart, Home and Revive are used on several panels. The controller is
        // told nothing but the pressed object, so the name given here is part of the agreement
        // with PanelButtonClick.
        Button& b = kit::button(parent, name, caption, layout, color, fontSize);
        bind(b);
        return b;
    }
    void bind(Button& b) const {
        // The callback stores references instead of raw pointers and tests both, since the
        // controller or the button may be gone by the time a tap is handled.
        b.onClick.add([c = controller, self = Ref<GameObject>(b.gameObject())] {
            if (c && self) c->PanelButtonClick(*self);
        });
    }
};

// --- scene parts ---

// The loading overlay's panels: loading, pause and crash darken the screen over a bar; the finish
// panel leaves the screen to the finish camera and celebrates over it. Its confetti falls on
// `confettiCanvas`, beneath the level's panels, so the claim panel that follows is never covered.
void buildLoadingOverlay(GameObject& canvas, GameObject& confettiCanvas, GamePlayController_Zell& c,
                         const Router& router, const std::string& modeTitle) {
    GameObject& loading =
        kit::panel(canvas, "loading", at(Anchor::Stretch, 0, 0, 0, 0), Color::hex(0x0B1426, 0.f), 0.f);
    LoadingScript& script = loading.add<LoadingScript>();
    const char* titles[4] = {"Loading...", "FINISH!", "Paused", "Crashed!"};
    const char* captions[4] = {"", "", "Taking a breather", "Better luck on the next jump"};
    GameObject& confettiLayer = kit::group(confettiCanvas, "Confetti", at(Anchor::Stretch, 0, 0, 0, 0));
    UiConfetti& confetti = confettiLayer.add<UiConfetti>();
    confetti.build();
    for (int i = 0; i < 4; ++i) {
        const bool finish = i == 1;
        GameObject& p = finish
                            ? kit::group(loading, "LoadingPanel1", at(Anchor::Stretch, 0, 0, 0, 0))
                            : kit::panel(loading, "LoadingPanel" + std::to_string(i),
                                         at(Anchor::Stretch, 0, 0, 0, 0), Color::hex(0x0B1426, 0.94f), 0.f);
        Text& title =
            kit::label(p, "LoadingTitle" + std::to_string(i), titles[i],
                       finish ? at(Anchor::Top, 0, -150, 900, 150) : at(Anchor::Center, 0, 90, 900, 110),
                       finish ? 130.f : 84.f, i == 3 ? theme::kRed : theme::kAccent);
        title.bold = true;
        title.outline = true;
        kit::label(p, "LoadingCaption" + std::to_string(i), i == 0 ? modeTitle : captions[i],
                   at(Anchor::Center, 0, 20, 900, 44), 30.f, Color::hex(0xB9CCF2));
        if (finish) {
            PanelPopIn& pop = p.add<PanelPopIn>();
            pop.target = Ref<GameObject>(title.gameObject());
            pop.startScale = 0.3f;
            pop.duration = 0.45f;
            FinishCelebration& celebration = p.add<FinishCelebration>();
            celebration.confetti = Ref<UiConfetti>(confetti);
            for (GameObject* area : {&p, &confettiLayer})
                celebration.clearOfBanners.push_back(Ref<UIRect>(area->get<UIRect>()));
            // Confetti cannons fire round the winning car too.
            Ref<FinishConfetti> cannons(canvas.engine().CreateObject("FinishConfetti").add<FinishConfetti>());
            celebration.started.add([cannons] {
                if (cannons) cannons->burst();
            });
            script.LoadingPanels.push_back(Ref<GameObject>(p));
            script.slider.emplace_back();
            script.ProgressText.emplace_back();
            p.SetActive(false);
            continue;
        }
        Image& bar =
            kit::progressBar(p, "LoadingBar" + std::to_string(i), at(Anchor::Center, 0, -60, 640, 30));
        Text& percent = kit::label(p, "LoadingPercent" + std::to_string(i), "",
                                   at(Anchor::Center, 0, -110, 300, 44), 30.f);
        // Paused or crashed, the level restarts with one tap, without waiting for the panel.
        if (i >= 2) router(p, "Restart", "RETRY", at(Anchor::Center, 0, -200, 300, 84), theme::kGreen);
        p.SetActive(false);
        script.LoadingPanels.push_back(Ref<GameObject>(p));
        script.slider.push_back(Ref<Image>(bar));
        script.ProgressText.push_back(Ref<Text>(percent));
    }
    loading.SetActive(false);
    c.loading = Ref<GameObject>(loading);
}

void buildUpperBar(GameObject& canvas, GamePlayController_Zell& c) {
    // Shows the stars, score and coins above the dialogs. It starts hidden, and levelModal keeps
    // room for it at the top of the screen.
    GameObject& bar = kit::panel(canvas, "upperBar", at(Anchor::Top, 0, -40, 600, 64), theme::kPanel, 32.f);
    // Makes one icon with its number and returns the number's label for the controller. The
    // columns are 190 apart (40, 230, 420), and the number sits 110 to the right of its icon's
    // position.
    auto total = [&](const char* name, const char* icon, float x, Color tint) {
        kit::image(bar, std::string(name) + "Icon", at(Anchor::Left, x, 0, 40, 40), tint, icon);
        return &kit::label(bar, name, "0", at(Anchor::Left, x + 110, 0, 160, 50), 32.f, theme::kText,
                           TextAlign::Left);
    };
    c.StarText = Ref<Text>(total("StarText", "star", 40, theme::kAccent));
    c.totalScorShow = Ref<Text>(total("totalScorShow", "trophy", 230, theme::kGreen));
    c.totalCoinsShow = Ref<Text>(total("totalCoinsShow", "coin", 420, theme::kAccent));
    bar.SetActive(false);
    c.upperBar = Ref<GameObject>(bar);
}

void buildHud(GameObject& canvas, GamePlayController_Zell& c, const Router& router) {
    // The name Hud is used for lookups by buildPanels and buildLevelScene, which fetch the
    // LevelHud component from this object. Renaming it means changing those lookups as well.
    GameObject& hud = kit::group(canvas, "Hud", at(Anchor::Stretch, 0, 0, 0, 0));
    GameObject& info =
        kit::panel(hud, "LevelInfo", at(Anchor::TopLeft, 170, -58, 300, 92), theme::kPanel, 20.f);
    Text& level =
        kit::label(info, "levelNumber", "Level : 1", at(Anchor::Top, 0, -26, 280, 40), 32.f, theme::kAccent);
    level.bold = true;
    Text& time = kit::label(info, "TimeText", "0 : 00", at(Anchor::Bottom, 0, 24, 280, 40), 34.f);
    time.bold = true;
    // The text is split between two owners: the controller holds the level number, while LevelHud
    // holds the time and speed labels.
    c.levelNumber = Ref<Text>(level);

    auto [speedoSlot, speed] = kit::speedometer(hud);
    LevelHud& readout = hud.add<LevelHud>();
    readout.timeLabel = Ref<Text>(time);
    readout.speedLabel = Ref<Text>(speed);

    Button& pause =
        kit::iconButton(hud, "Paus", "pause", at(Anchor::TopRight, -60, -58, 86, 86), theme::kPanelLight);
    router.bind(pause);
    readout.pauseButton = Ref<Button>(pause);

    // The steering choices: each shown button is a mode the player can switch to.
    Button& tilt =
        kit::iconButton(hud, "Tilday", "tilt", at(Anchor::TopRight, -170, -58, 86, 86), theme::kPanelLight);
    Button& wheel = kit::iconButton(hud, "Steering", "steering", at(Anchor::TopRight, -280, -58, 86, 86),
                                    theme::kPanelLight);
    // This button has the same place as the tilt button, 170 from the right edge, so the two must
    // not be visible together. It starts hidden, and the controller holds all three steering
    // buttons to swap them.
    Button& buttons =
        kit::iconButton(hud, "LRbtn", "arrows", at(Anchor::TopRight, -170, -58, 86, 86), theme::kPanelLight);
    for (Button* b : {&tilt, &wheel, &buttons}) router.bind(*b);
    tilt.asksForMotionSensor = true;
    buttons.gameObject().SetActive(false);
    c.tildaybtn = Ref<GameObject>(tilt.gameObject());
    c.steeringbtn = Ref<GameObject>(wheel.gameObject());
    c.LRbtn = Ref<GameObject>(buttons.gameObject());

    // Starts empty. buildCameras finds this label by its name and gives it to the intro, which
    // counts down in it.
    Text& countdown =
        kit::label(hud, "Countdown", "", at(Anchor::Center, 0, 120, 400, 200), 150.f, theme::kAccent);
    countdown.bold = true;
    countdown.outline = true;
    // The driving controls and the nitro button belong in this list too, but they are not
    // available here; buildLevelScene adds them once both are built.
    for (GameObject* o : {&info, &speedoSlot, &pause.gameObject(), &tilt.gameObject(), &wheel.gameObject(),
                          &buttons.gameObject()})
        readout.hideAtFinish.push_back(Ref<GameObject>(o));
}

// The stand-in on-screen pedals and arrows, feeding the driving controls component.
// The platform's on-screen controls: pedals, left/right buttons, the dragged wheel and the tilt
// throttle, showing what the steering mode needs.
GameObject& buildDrivingControls(Engine& e) {
    // The caller keeps the returned object: the nitro button is built with it, and LevelHud hides
    // it at the finish.
    return buildDrivingControlsCanvas(e, 1);
}

// A dialog of the level screen: its card sits between the totals bar (shown with the pause, fail
// and claim panels) and the banner strip.
GameObject& levelModal(GameObject& canvas, const std::string& name, Vec2 cardSize, const std::string& title) {
    // Returns the shade and not the card, so switching the result off hides the whole dialog.
    // Content has to be added to kit::modalCard of the result.
    GameObject& shade = kit::modal(canvas, name, cardSize, title);
    constexpr float kUpperBar = 104.f;  // the totals bar's depth from the top, with a margin
    // Centres the card in the space that is left between the two strips by moving it half the
    // difference of their heights. If the banner strip were 60 high, the shift would be (60 - 104)
    // / 2 = -22, so the card would move down by 22.
    if (auto* r = kit::modalCard(shade).get<UIRect>())
        r->offset.y = (kit::bannerStrip().y - kUpperBar) * 0.5f;
    return shade;
}

// The claim panel: the time, three stars that pop in one by one, the reward and score counting up,
// and the claim buttons; it sits between the totals bar and the banner strip. The tutorial's two
// hints of this panel are part of it, beside the buttons they point at.
void buildClaimPanel(GameObject& canvas, GamePlayController_Zell& c, const Router& router) {
    GameObject& shade = levelModal(canvas, "completePanel", Vec2(760, 490), "LEVEL COMPLETE");
    GameObject& body = kit::modalCard(shade);
    c.completePanel = Ref<GameObject>(shade);
    kit::image(body, "timeIcon", at(Anchor::Top, -78, -106, 34, 34), Color::hex(0xB9CCF2), "clock");
    c.timetext = Ref<Text>(kit::label(body, "timetext", "0 : 00", at(Anchor::Top, 30, -106, 180, 46), 38.f));
    for (int i = 0; i < 3; ++i) {
        Layout place = at(Anchor::Top, (i - 1) * 130.f, -196 + (i == 1 ? 16.f : 0.f), 112, 112);
        kit::image(body, "StarSlot" + std::to_string(i), place, Color::hex(0x0B1426, 0.6f), "star");
        Image& s = kit::image(body, "Star" + std::to_string(i + 1), place, theme::kAccent, "star");
        PanelPopIn& pop = s.gameObject().add<PanelPopIn>();
        pop.startScale = 0.2f;
        pop.duration = 0.4f;
        s.gameObject().SetActive(false);
        c.starsprite.push_back(Ref<GameObject>(s.gameObject()));
    }
    kit::label(body, "CoinsCaption", "REWARD", at(Anchor::Center, -170, -18, 220, 30), 24.f,
               Color::hex(0xB9CCF2));
    kit::label(body, "ScoreCaption", "SCORE", at(Anchor::Center, 170, -18, 220, 30), 24.f,
               Color::hex(0xB9CCF2));
    kit::image(body, "coinsIcon", at(Anchor::Center, -250, -58, 40, 40), theme::kAccent, "coin");
    Text& coinsText =
        kit::label(body, "coinsText", "0", at(Anchor::Center, -150, -58, 170, 52), 46.f, theme::kAccent);
    coinsText.bold = true;
    coinsText.gameObject().add<UiPunchOnChange>();
    kit::image(body, "scoreIcon", at(Anchor::Center, 90, -58, 38, 38), theme::kGreen, "trophy");
    Text& scoreText =
        kit::label(body, "scoreText", "0", at(Anchor::Center, 190, -58, 170, 52), 46.f, theme::kGreen);
    scoreText.bold = true;
    scoreText.gameObject().add<UiPunchOnChange>();
    c.coinsText = Ref<Text>(coinsText);
    c.scoreText = Ref<Text>(scoreText);

    GameObject& claimButtons = kit::group(body, "hideClaimButton", at(Anchor::Bottom, 0, 74, 700, 100));
    router(claimButtons, "Claim", "", at(Anchor::Left, 170, 0, 300, 96), theme::kGreen);
    router(claimButtons, "Claim*2", "", at(Anchor::Right, -170, 0, 300, 96), theme::kAccent);
    GameObject* claim = claimButtons.findChild("Claim");
    GameObject* claimDouble = claimButtons.findChild("Claim*2");
    kit::label(*claim, "ClaimCaption", "CLAIM", at(Anchor::Top, 0, -26, 280, 36), 28.f).bold = true;
    kit::label(*claimDouble, "ClaimDoubleCaption", "CLAIM x2", at(Anchor::Top, 20, -26, 240, 36), 28.f).bold =
        true;
    kit::image(*claimDouble, "ClaimDoubleIcon", at(Anchor::TopLeft, 50, -26, 34, 34), theme::kTextDark,
               "video");
    c.cliamText.push_back(
        Ref<Text>(kit::label(*claim, "cliamText0", "0", at(Anchor::Bottom, 0, 26, 280, 40), 34.f)));
    c.cliamText.push_back(Ref<Text>(kit::label(*claimDouble, "cliamText1", "0",
                                               at(Anchor::Bottom, 0, 26, 280, 40), 34.f, theme::kTextDark)));
    c.hideClaimButton = Ref<GameObject>(claimButtons);

    GameObject& after = kit::group(body, "onClaimActiveButtons", at(Anchor::Bottom, 0, 74, 700, 100));
    router(after, "Home", "HOME", at(Anchor::Left, 120, 0, 200, 90), theme::kPanelLight);
    router(after, "Restart", "RETRY", at(Anchor::Center, 0, 0, 200, 90), theme::kPanelLight);
    router(after, "Next", "NEXT", at(Anchor::Right, -120, 0, 200, 90), theme::kGreen);
    after.SetActive(false);
    c.onClaimActiveButtons = Ref<GameObject>(after);
}

void buildPanels(GameObject& canvas, GamePlayController_Zell& c, const Router& router) {
    GameObject& video = levelModal(canvas, "watchvideopanel", Vec2(640, 360), "DOUBLE IT?");
    kit::label(kit::modalCard(video), "watchvideoText", "Watch a short video to double your reward.",
               at(Anchor::Center, 0, 10, 560, 80), 30.f);
    router(kit::modalCard(video), "Claimyes", "WATCH", at(Anchor::Bottom, 130, 70, 220, 84), theme::kGreen);
    Button& close = router(kit::modalCard(video), "Claimno", "NO THANKS",
                           at(Anchor::Bottom, -130, 70, 220, 84), theme::kPanelLight, 26.f);
    close.onClick.add([panel = Ref<GameObject>(video)] {
        if (panel) panel->SetActive(false);
    });
    c.watchvideopanel = Ref<GameObject>(video);

    // A fingertip's row for each of the four, the title above them.
    GameObject& pause = levelModal(canvas, "pausPanel", Vec2(560, 500), "PAUSED");
    Button& resume =
        router(kit::modalCard(pause), "Resume", "RESUME", at(Anchor::Center, 0, 105, 360, 84), theme::kGreen);
    if (GameObject* hud = canvas.engine().FindIncludingInactive("Hud"))
        if (auto* readout = hud->get<LevelHud>()) readout->resumeButton = Ref<Button>(resume);
    router(kit::modalCard(pause), "ResetCar", "RESET CAR", at(Anchor::Center, 0, 5, 360, 72), theme::kBlue);
    router(kit::modalCard(pause), "Restart", "RESTART", at(Anchor::Center, 0, -95, 360, 72),
           theme::kPanelLight);
    router(kit::modalCard(pause), "Home", "HOME", at(Anchor::Center, 0, -195, 360, 72), theme::kPanelLight);
    c.pausPanel = Ref<GameObject>(pause);

    GameObject& fail = levelModal(canvas, "failPanel", Vec2(560, 500), "CRASHED!");
    kit::label(kit::modalCard(fail), "failText", "The track won this round.",
               at(Anchor::Center, 0, 110, 500, 44), 30.f);
    router(kit::modalCard(fail), "Revive", "REVIVE  (video)", at(Anchor::Center, 0, 25, 380, 90),
           theme::kGreen);
    router(kit::modalCard(fail), "Restart", "TRY AGAIN", at(Anchor::Center, 0, -75, 380, 80), theme::kBlue);
    router(kit::modalCard(fail), "Home", "HOME", at(Anchor::Center, 0, -170, 380, 72), theme::kPanelLight);
    c.failPanel = Ref<GameObject>(fail);

    GameObject& revive = levelModal(canvas, "RevivePanel", Vec2(560, 360), "REVIVE?");
    router(kit::modalCard(revive), "Revive", "REVIVE", at(Anchor::Center, 0, -40, 320, 90), theme::kGreen);
    c.RevivePanel = Ref<GameObject>(revive);

    GameObject& like = levelModal(canvas, "likePanel", Vec2(620, 360), "ENJOYING IT?");
    kit::label(kit::modalCard(like), "likeText", "Do you like Stuntline?", at(Anchor::Center, 0, 20, 560, 44),
               32.f);
    router(kit::modalCard(like), "LikeYes", "YES!", at(Anchor::Bottom, 130, 70, 220, 84), theme::kGreen);
    router(kit::modalCard(like), "LikeNo", "NOT YET", at(Anchor::Bottom, -130, 70, 220, 84),
           theme::kPanelLight);
    c.likePanel = Ref<GameObject>(like);

    GameObject& rate = levelModal(canvas, "rateusPanel", Vec2(620, 360), "RATE US");
    kit::label(kit::modalCard(rate), "rateText", "Tell the world with five stars!",
               at(Anchor::Center, 0, 20, 560, 44), 32.f);
    router(kit::modalCard(rate), "Yes", "RATE", at(Anchor::Bottom, 130, 70, 220, 84), theme::kAccent);
    router(kit::modalCard(rate), "No", "LATER", at(Anchor::Bottom, -130, 70, 220, 84), theme::kPanelLight);
    c.rateusPanel = Ref<GameObject>(rate);

    GameObject& civic = levelModal(canvas, "CivicUnlockPanel", Vec2(660, 380), "NEW CAR!");
    kit::label(kit::modalCard(civic), "civicText", "You can afford a faster car. Visit the garage?",
               at(Anchor::Center, 0, 20, 600, 80), 30.f);
    router(kit::modalCard(civic), "CivicYes", "GARAGE", at(Anchor::Bottom, 130, 70, 220, 84), theme::kGreen);
    router(kit::modalCard(civic), "CivicNo", "LATER", at(Anchor::Bottom, -130, 70, 220, 84),
           theme::kPanelLight);
    c.CivicUnlockPanel = Ref<GameObject>(civic);
}

// The level's hints: the pedal and nitro hints beside their buttons, the claim and next hints
// beside the claim panel's buttons (they belong to the panel, so it does not hide them).
void buildTutorialHints(GameObject& canvas, GamePlayController_Zell& c) {
    using kit::HintArrow;
    // Adds a hint and appends its root to the controller's list. The position in that list comes
    // from the order of the calls, so they must stay in the order of the numbers in the names, 0
    // to 3.
    auto add = [&c](GameObject& parent, const char* name, const char* text, Layout where, HintArrow arrow,
                    GameObject* pointsAt = nullptr) {
        c.tutStates.push_back(
            Ref<GameObject>(*kit::tutorialHint(parent, name, text, where, arrow, false, pointsAt).root));
    };
    Engine& e = canvas.engine();
    // The controls and the nitro button are looked up by name and so must exist by now. If one is
    // not found, the hint receives null, the same as the default for a hint without a target.
    add(canvas, "tutState0", "Press the pedal to drive", at(Anchor::BottomRight, -160, 290, 280, 80),
        HintArrow::Down, e.FindIncludingInactive("DrivingControls"));
    add(canvas, "tutState1", "Press NITRO!", at(Anchor::BottomRight, -420, 330, 240, 70), HintArrow::Right,
        e.FindIncludingInactive("NOS"));
    // Dereferences the claim panel that buildClaimPanel stored in the controller.
    GameObject& card = kit::modalCard(*c.completePanel);
    // A negative offset from the card's bottom left corner puts the hint outside the card with its
    // arrow pointing inwards. Its height of 74 matches the row of claim buttons. The next hint
    // mirrors this on the right, beside the Next button.
    add(card, "tutState2", "Collect your reward", at(Anchor::BottomLeft, -125, 74, 220, 90),
        HintArrow::Right);
    add(card, "tutState3", "Tap Next", at(Anchor::BottomRight, 125, 74, 200, 80), HintArrow::Left);
}

void buildCameras(Engine& e, GamePlayController_Zell& c, GameObject& overlayCanvas) {
    // Three cameras share the scene, and a higher depth draws over a lower one: the finish camera
    // has 1 and the intro 2. The chase and finish cameras start switched off, which leaves the
    // intro as the first view.
    GameObject& chase = e.CreateObject("drivingCamera");
    chase.add<Camera>();
    chase.add<VehicleCamera>();
    chase.SetActive(false);
    c.drivingCamera = Ref<GameObject>(chase);

    GameObject& finish = e.CreateObject("FinishCamera");
    finish.add<Camera>().depth = 1;
    // The sweep gets the chase camera as its starting point, so the finish shot can begin from the
    // view the player already has.
    finish.add<FinishCameraSweep>().from = Ref<GameObject>(chase);
    finish.SetActive(false);
    c.FinishCamera = Ref<GameObject>(finish);

    // The intro circles the start while the countdown runs, then hands over to the chase camera.
    GameObject& intro = e.CreateObject("SceneCameraRotator");
    // The lens is a child of the rotating object, so turning the parent carries it round a circle
    // of radius 12 at height 5. Tilted down by 16 degrees, it drops about 3.4 over those 12 m and
    // looks at a point roughly 1.6 above the centre.
    GameObject& lens = e.CreateObject("IntroCamera", &intro);
    lens.transform().localPosition = {0.f, 5.f, 12.f};
    lens.transform().localRotation = eulerDegrees(-16.f, 0.f, 0.f);
    lens.add<Camera>().depth = 2;
    GameObject& fadeCanvas = kit::canvas(e, "IntroCanvas", 6);
    // Making the fade canvas a child of the intro means that it disappears together with the intro
    // object.
    fadeCanvas.setParent(&intro, false);
    Image& flash =
        kit::image(fadeCanvas, "IntroFade", at(Anchor::Stretch, 0, 0, 0, 0), Color{1.f, 1.f, 1.f, 1.f});
    SceneCameraRotator_Zell& rotator = intro.add<SceneCameraRotator_Zell>();
    // A restart has seen the intro: it counts down from 1 instead of 3.
    rotator.timer = GamePlayController_Zell::quickRestart ? 1.f : 3.f;
    // The flag is static and so survives from the previous scene. It has to be cleared after the
    // timer has read it; otherwise later levels would get the short countdown too.
    GamePlayController_Zell::quickRestart = false;
    rotator._sprite = Ref<GameObject>(flash.gameObject());
    rotator.vehicle_camera = Ref<GameObject>(chase);
    if (GameObject* countdown = overlayCanvas.findChild("Countdown"))
        rotator.countdownText = Ref<Text>(countdown->get<Text>());
}

// The music's volume follows the menu's music slider ("Music"); a run that opens a level directly
// has none yet and hears the default.
float musicVolume(Engine& e) {
    PrefsStore& prefs = e.prefs();
    return prefs.HasKey(pref_keys::kMusic) ? prefs.GetFloat(pref_keys::kMusic) : 0.5f;
}

void buildSounds(Engine& e, GamePlayController_Zell& c, const std::string& musicClip) {
    c.gameObject().add<AudioSource>();
    c.completesound = "finish";
    c.onClaimSound = "star";
    c.scoreCountSound = "coin tick";
    GameObject& click = e.CreateObject("soundPlay");
    click.add<AudioSource>("click");
    click.setTag("UiClick");
    c.soundPlay = Ref<GameObject>(click);
    GameObject& music = e.CreateObject("bg");
    AudioSource& track = music.add<AudioSource>(musicClip, true);
    track.playOnAwake = true;
    track.volume = musicVolume(e);
    music.add<MusicFade>();
    c.bg = Ref<GameObject>(music);
}

void buildWorld(Engine& e) {
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().localRotation = eulerDegrees(-50.f, 30.f, 0.f);
    sun.add<Light>();
    // The sky lighting needs a reference to the sun, so the light is created first.
    e.CreateObject("SkyLighting").add<SkyLighting>().sun = Ref<GameObject>(sun);
}

}  // namespace

void buildLevelScene(Engine& e, const LevelSceneMode& mode) {
    addServiceObjects(e);
    // The upgrade defaults must exist before the level start reads them, also on a run that opens
    // this scene directly; the setter's own start then finds them in place.
    e.CreateObject("UpgardePrefrenceSetter").add<UpgardePrefrenceSetter_Zell>().UpgradCarPrefrenceSetting();
    buildWorld(e);

    GameObject& root = e.CreateObject("GamePlayController");
    GamePlayController_Zell& c = root.add<GamePlayController_Zell>();
    Router router{Ref<GamePlayController_Zell>(c)};
    c.storePage = "https://play.google.com/store/apps/details?id=com.stuntline.game";
    c.skyboxes = {"day", "sunset", "dusk", "night", "dawn"};
    for (int i = 0; i < carCount(); ++i) c.vehicals.push_back(carTemplate(i));

    GameObject& levels = e.CreateObject("Levels");
    const int levelTotal = mode.track ? 1 : levelCount(mode.trackFolder);
    for (int i = 0; i < levelTotal; ++i) {
        GameObject& level = e.CreateObject("Level" + std::to_string(i + 1), &levels);
        level.SetActive(false);
        LevelSlot& slot = level.add<LevelSlot>();
        if (mode.track) {
            slot.spec = *mode.track;
            slot.startPiece = mode.startPiece;
        } else {
            slot.read(mode, i);
        }
        c.levels.push_back(Ref<GameObject>(level));
    }
    buildSounds(e, c, mode.music);
    e.CreateObject("StuntEnabler").add<StuntEnabler>();

    GameObject& controls = buildDrivingControls(e);
    GameObject& ui = kit::canvas(e, "LevelCanvas", 2);
    buildHud(ui, c, router);
    buildCameras(e, c, ui);
    buildNitroButton(controls, ui, *c.drivingCamera);
    if (auto* hud = ui.findChild("Hud")->get<LevelHud>()) {
        hud->hideAtFinish.push_back(Ref<GameObject>(controls));
        if (GameObject* nos = ui.findChild("NOS")) hud->hideAtFinish.push_back(Ref<GameObject>(*nos));
    }
    GameObject& panels = kit::canvas(e, "PanelCanvas", 3);
    buildClaimPanel(panels, c, router);
    buildPanels(panels, c, router);
    buildUpperBar(kit::canvas(e, "UpperBarCanvas", 4), c);
    GameObject& hints = kit::canvas(e, "TutorialCanvas", 5);
    buildTutorialHints(hints, c);
    kit::screenFade(e, 6);
    GameObject& overlay = kit::canvas(e, "LoadingCanvas", 7);
    buildLoadingOverlay(overlay, ui, c, router, mode.title);
    e.CreateObject("GhostRun").add<GhostRun>();
}

}  // namespace sl
