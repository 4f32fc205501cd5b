// The level screen of a player's own track: the racing modes' level screen with the one track, its
// finish graded by the track's par times, and the way back to the editor or My tracks.
#include "core/across_scenes.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/level_hud.h"
#include "gameplay/own_track_run.h"
#include "scenes/game_scenes.h"
#include "scenes/level_scene_kit.h"
#include "scenes/menu_kit.h"
#include "world/track_edit.h"

namespace sl {
namespace {

namespace theme = kit::theme;

void setCaption(Engine& e, const std::string& button, const std::string& caption) {
    for (const auto& o : e.objects())
        if (o->alive() && o->name() == button)
            if (GameObject* text = o->findChild(button + "Text"))
                if (auto* t = text->get<Text>()) t->text = caption;
}

void setText(Engine& e, const std::string& name, const std::string& text) {
    if (GameObject* o = e.FindIncludingInactive(name))
        if (auto* t = o->get<Text>()) t->text = text;
}

void setSprite(Engine& e, const std::string& name, const std::string& sprite) {
    if (GameObject* o = e.FindIncludingInactive(name))
        if (auto* image = o->get<Image>()) image->sprite = sprite;
}

// The claim panel shows the best time and the three-star par where the levels show the reward and
// the score; the buttons say where they go.
void relabel(Engine& e, const OwnTrackPlay& play) {
    setText(e, "completePanelTitle", "TRACK COMPLETE");
    setText(e, "CoinsCaption", "BEST");
    setText(e, "ScoreCaption", "3-STAR PAR");
    setSprite(e, "coinsIcon", "clock");
    setSprite(e, "scoreIcon", "star");
    setCaption(e, "Next", play.testDrive ? "EDIT" : "TRACKS");
    if (!play.testDrive) return;
    // After a test drive there are two ways on: again, or back to the editor.
    setCaption(e, "Home", "EDIT");
    GameObject* after = e.FindIncludingInactive("onClaimActiveButtons");
    GameObject* home = after ? after->findChild("Home") : nullptr;
    GameObject* again = after ? after->findChild("Restart") : nullptr;
    if (!home || !again) return;
    home->SetActive(false);
    if (auto* from = home->get<UIRect>(), *to = again->get<UIRect>(); from && to) {
        to->anchor = from->anchor;
        to->offset = from->offset;
    }
}

// One tap from the test drive back to the editor, beside the level's name.
void addEditorReturn(Engine& e, OwnTrackRun& run) {
    GameObject* hud = e.FindIncludingInactive("Hud");
    if (!hud) return;
    Button& back =
        kit::button(*hud, "EditorReturn", "EDIT", {Anchor::TopLeft, Vec2(400.f, -58.f), Vec2(130.f, 88.f)},
                    theme::kAccent, 30.f);
    Ref<OwnTrackRun> owner(run);
    menu_kit::onClick(back, [owner] {
        if (owner) owner->leave();
    });
    // At the finish it steps off with the rest of the HUD: the claim panel's EDIT takes over.
    if (auto* readout = hud->get<LevelHud>())
        readout->hideAtFinish.push_back(Ref<GameObject>(back.gameObject()));
}

}  // namespace

void buildPlayTrackScene(Engine& e) {
    // A run that opens this screen by its name plays a new track.
    std::optional<OwnTrackPlay>& requested = AcrossScenes::ownTrack.get();
    if (!requested) requested = OwnTrackPlay{TrackEdit::starterTrack(), {}, 0, false};
    const OwnTrackPlay play = *requested;
    const bool sky = play.track.environment == TrackEnvironment::Sky;
    LevelSceneMode mode{sky ? "sky" : "ground", play.track.name, sky ? "stunt_music" : "music", &play.track,
                        play.startPiece};
    buildLevelScene(e, mode);
    auto* level = e.FindObjectOfType<GamePlayController_Zell>(true);
    OwnTrackRun& run = level->gameObject().add<OwnTrackRun>();
    run.play = play;
    level->ownTrack = Ref<OwnTrackRun>(run);
    relabel(e, play);
    if (play.testDrive) addEditorReturn(e, run);
}

}  // namespace sl
