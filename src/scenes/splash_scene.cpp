#include "menus/splash_script.h"
#include "platform/audio/audio_source.h"
#include "scenes/game_scenes.h"
#include "scenes/service_objects.h"
#include "scenes/ui_kit.h"

namespace sl {

void buildSplashScene(Engine& e) {
    addServiceObjects(e);
    GameObject& ui = kit::canvas(e, "SplashCanvas");
    kit::panel(ui, "Background", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, Color::hex(0x12203D), 0.f);
    kit::image(ui, "Logo", {Anchor::Center, Vec2(0.f, 150.f), Vec2(180.f, 110.f)}, kit::theme::kAccent,
               "car");
    Text& title = kit::label(ui, "Title", "STUNTLINE", {Anchor::Center, Vec2(0.f, 30.f), Vec2(900.f, 120.f)},
                             96.f, kit::theme::kText);
    title.bold = true;
    title.outline = true;
    kit::label(ui, "Tagline", "Ramps. Loops. Gravity is optional.",
               {Anchor::Center, Vec2(0.f, -45.f), Vec2(900.f, 50.f)}, 30.f, Color::hex(0xB9CCF2));
    Image& bar = kit::progressBar(ui, "slider", {Anchor::Bottom, Vec2(0.f, 130.f), Vec2(760.f, 34.f)});
    Text& percent =
        kit::label(ui, "ProgressText", "0%", {Anchor::Bottom, Vec2(0.f, 80.f), Vec2(300.f, 50.f)}, 32.f);
    percent.bold = true;
    kit::label(ui, "LoadingCaption", "Loading", {Anchor::Bottom, Vec2(0.f, 180.f), Vec2(400.f, 40.f)}, 26.f,
               Color::hex(0xB9CCF2));

    GameObject& jingle = e.CreateObject("intro");
    AudioSource& intro = jingle.add<AudioSource>("intro");
    intro.playOnAwake = true;
    intro.volume = 0.7f;

    GameObject& controller = e.CreateObject("SplashScript");
    SplashScript& splash = controller.add<SplashScript>();
    splash.slider = bar;
    splash.ProgressText = percent;
}

}  // namespace sl
