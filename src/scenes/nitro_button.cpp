#include "scenes/nitro_button.h"

#include "gameplay/nitro_booster.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/vehicle_controller.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {
kit::Layout at(Anchor a, float x, float y, float w, float h) {
    return kit::Layout{a, Vec2(x, y), Vec2(w, h)};
}
namespace theme = kit::theme;
}  // namespace

void buildNitroButton(GameObject& controlsCanvas, GameObject& uiCanvas, GameObject& chaseCamera) {
    GameObject& nos = kit::panel(uiCanvas, "NOS", at(Anchor::BottomRight, -160, 330, 130, 130),
                                 Color::hex(0x0B1426, 0.8f), 65.f);
    Image& bg = kit::image(nos, "fillBg", at(Anchor::Center, 0, 0, 124, 124), Color::hex(0x40C4FF, 0.35f));
    bg.cornerRadius = 62.f;
    bg.gameObject().SetActive(false);
    Image& gauge = kit::image(nos, "fillNos", at(Anchor::Center, 0, 0, 124, 124), Color::hex(0x40C4FF, 0.8f));
    gauge.cornerRadius = 62.f;
    gauge.fillMethod = FillMethod::Radial360;
    kit::image(nos, "NOSIcon", at(Anchor::Center, 0, 8, 64, 64), theme::kText, "nitro");
    Text& caption = kit::label(nos, "NOSText", "NITRO", at(Anchor::Bottom, 0, 22, 120, 30), 24.f);
    caption.bold = true;
    nos.add<AudioSource>("nitro", true).volume = 0.5f;  // the burn under the engine
    Button& button = nos.add<Button>();
    Booster_Zell& booster = nos.add<Booster_Zell>();
    booster.racer = Ref<GameObject>(controlsCanvas);
    booster.fillNos = Ref<Image>(gauge);
    booster.fillBg = Ref<Image>(bg);
    booster.vehicleCamera = Ref<VehicleCamera>(chaseCamera.get<VehicleCamera>());
    Ref<Booster_Zell> ref(booster);
    button.onPress.add([ref] {
        if (ref) ref->PointerDown();
    });
    button.onRelease.add([ref] {
        if (ref) ref->PointerUp();
    });
}

}  // namespace sl
