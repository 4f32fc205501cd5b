#include "gameplay/own_track_run.h"

#include "core/best_time_text.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/game_time_text.h"
#include "services/service_calls.h"
#include "world/track_json.h"
#include "world/track_library.h"

namespace sl {
namespace {

void write(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

TrackLibrary library() {
    return TrackLibrary(engine().config().dataDir, engine().saveWriter());
}

}  // namespace

void OwnTrackRun::Start() {
    if (auto* level = gameObject().get<GamePlayController_Zell>())
        write(level->levelNumber, play.track.name.empty() ? "My track" : play.track.name);
}

bool OwnTrackRun::records() const {
    return !play.testDrive && play.startPiece == 0 && !play.libraryId.empty() && library().keeps();
}

std::string OwnTrackRun::ghostPath() const {
    return records() ? library().ghostPath(trackVersion(play.track)) : std::string();
}

void OwnTrackRun::finish(GamePlayController_Zell& level) {
    const float time = level.timer;
    write(level.timetext, minutesSecondsText(time));
    setShown(level.completePanel, true);
    setShown(level.loading, false);
    setShown(level.hideClaimButton, false);
    setShown(level.onClaimActiveButtons, true);
    // The finish overlay's large banner gives way to the panel, as on the levels; an own track
    // plays no interstitial.
    if (engine().prefs().GetInt(pref_keys::kADD) == 1) {
        ads::HideBanner02();
        ads::HideAdmobBannerRectangle();
    }
    // A run from the middle of the track is no finish of it: no stars.
    stars = play.startPiece == 0 ? play.track.par.stars(time) : 0;
    if (stars >= 1) level.Invoke(&GamePlayController_Zell::showStarSprite_1, 0.3f);
    if (stars >= 2) level.Invoke(&GamePlayController_Zell::showStarSprite_2, 0.9f);
    if (stars >= 3) level.Invoke(&GamePlayController_Zell::showStarSprite_3, 1.5f);
    float best = time;
    if (records()) {
        TrackLibrary kept = library();
        newRecord = kept.recordFinish(play.libraryId, time, stars);
        if (auto own = kept.find(play.libraryId))
            if (auto record = own->record()) best = record->time;
    }
    write(level.coinsText, play.startPiece == 0 ? bestTimeText(best) : "-");
    write(level.scoreText, play.track.par.known() ? bestTimeText(play.track.par.threeStars) : "-");
}

void OwnTrackRun::leave() {
    Engine& e = engine();
    e.time().timeScale = 1.f;
    e.audio().paused = false;
    e.scenes().LoadScene(play.testDrive ? scene_names::kTrackEditor : scene_names::kMyTracks);
}

}  // namespace sl
