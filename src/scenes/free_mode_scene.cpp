// The free-roam scene "FreeMode": the open map, one car per car index (the selected one is shown by
// the controller), the gift box and its places, the chase camera, the driving controls and the
// free-roam screen.
#include <string>

#include "core/prefs_keys.h"
#include "gameplay/car_reset.h"
#include "gameplay/free_mode_controller.h"
#include "gameplay/free_roam_rescue.h"
#include "gameplay/gift_collector.h"
#include "gameplay/player_controller.h"
#include "gameplay/rotator.h"
#include "gameplay/scroll_texture.h"
#include "menus/paint.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_fade.h"
#include "platform/engine/log.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/render_components.h"
#include "platform/render/sky_lighting.h"
#include "scenes/free_roam_hud.h"
#include "scenes/game_scenes.h"
#include "scenes/nitro_button.h"
#include "scenes/service_objects.h"
#include "scenes/ui_kit.h"
#include "upgrades/upgrade_preference_setter.h"
#include "world/car_builder.h"
#include "world/driving_controls.h"
#include "world/free_roam_gift.h"
#include "world/free_roam_map.h"

namespace sl {
namespace {

// The game's behaviour on the map: the ponds' water flows, and a car that falls in is put back.
MapBehaviour mapBehaviour() {
    MapBehaviour b;
    b.water = [](GameObject& surface) { surface.add<ScrollTexture>().m_YValue = 0.6f; };
    b.pond = [](GameObject& zone, GameObject& rescuePoint) {
        zone.add<FreeRoamRescue>().rescuePoint = Ref<GameObject>(rescuePoint);
    };
    return b;
}

// The gift notes the player's touch and spins.
GiftBehaviour giftBehaviour() {
    GiftBehaviour b;
    b.collect = [](GameObject& gift) { gift.add<GiftCollector_Zell>(); };
    b.spin = [](GameObject& box) {
        Rotator& spin = box.add<Rotator>();
        spin.speed = 1.2f;
    };
    return b;
}

void buildCars(Engine& e, freeModeController_Zell& c, const GameObject& spawn) {
    GameObject& parent = e.CreateObject("vehicals");
    for (int i = 0; i < carCount(); ++i) {
        GameObject& car = e.CreateObject("Car" + std::to_string(i), &parent);
        std::string error;
        if (!buildCar(car, i, CarBuildMode::Driving, &error)) log::error(error);
        car.add<CarColorChanger_Zell>();
        car.add<playercontroller>();
        car.add<CarReset>();
        car.transform().setPositionAndRotation(spawn.transform().position(), spawn.transform().rotation());
        car.SetActive(false);
        c.vehicals.push_back(Ref<GameObject>(car));
    }
}

GameObject& buildChaseCamera(Engine& e) {
    GameObject& chase = e.CreateObject("drivingCamera");
    chase.add<Camera>();
    chase.add<VehicleCamera>();
    return chase;
}

void buildWorld(Engine& e) {
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().localRotation = eulerDegrees(-50.f, 30.f, 0.f);
    sun.add<Light>();
    e.CreateObject("SkyLighting").add<SkyLighting>().sun = Ref<GameObject>(sun);
    GameObject& music = e.CreateObject("bg");
    AudioSource& track = music.add<AudioSource>("level_music", true);
    track.playOnAwake = true;
    // The menu's music slider sets it; a run that opens free roam directly hears the default.
    track.volume = e.prefs().HasKey(pref_keys::kMusic) ? e.prefs().GetFloat(pref_keys::kMusic) : 0.5f;
    music.add<MusicFade>();
}

}  // namespace

void buildFreeModeScene(Engine& e) {
    addServiceObjects(e);
    // The car's upgrade values are read when the scene opens, also on a run that starts here.
    e.CreateObject("UpgardePrefrenceSetter").add<UpgardePrefrenceSetter_Zell>().UpgradCarPrefrenceSetting();
    buildWorld(e);
    MapSpec spec = loadFreeRoamMap();
    BuiltMap map = buildFreeRoamMap(e, spec, mapBehaviour());

    GameObject& root = e.CreateObject("freeModeController");
    freeModeController_Zell& c = root.add<freeModeController_Zell>();
    // The open map's meadow by day, in the morning or at sunset (the night is never drawn).
    c.skyboxes = {"meadow", "meadow_morning", "sunset_hills", "night_city"};
    buildCars(e, c, *map.spawn);
    c.giftPos = map.giftPlaces;
    c.giftBox = giftBoxTemplate(giftBehaviour());
    c.giftApearTime = {20.f, 30.f, 40.f};
    c.coins = {500, 1000, 1500};
    c.stars = {1, 2, 3};
    c.scors = {100, 200, 300};

    GameObject& chase = buildChaseCamera(e);
    GameObject& controls = buildDrivingControlsCanvas(e, 1);
    GameObject& ui = kit::canvas(e, "FreeRoamCanvas", 2);
    buildFreeRoamHud(ui, c);
    buildNitroButton(controls, ui, chase);
    GameObject& panels = kit::canvas(e, "PanelCanvas", 3);
    buildFreeRoamPanels(panels, c);
    kit::screenFade(e, 4);
}

}  // namespace sl
