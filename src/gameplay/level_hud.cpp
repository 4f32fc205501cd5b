#include "gameplay/level_hud.h"

#include <cmath>
#include <string>

#include "core/prefs_keys.h"
#include "gameplay/game_play_controller.h"
#include "gameplay/game_time_text.h"
#include "platform/physics/vehicle_controller.h"
#include "upgrades/speed_readout.h"

namespace sl {

void LevelHud::Start() {
    const PrefsStore& prefs = engine().prefs();
    readoutScale_ = speedReadoutScale(prefs, prefs.GetInt(pref_keys::kVehical));
}

void LevelHud::Update() {
    if (engine().input().GetKeyDown(Key::Escape)) {
        if (resumeButton && resumeButton->pressable())
            resumeButton->click();
        else if (pauseButton && pauseButton->pressable())
            pauseButton->click();
    }
    GamePlayController_Zell* level = GamePlayController_Zell::instance.get();
    if (!level) return;
    if (level->isWin)
        for (auto& o : hideAtFinish)
            if (o && o->activeSelf()) o->SetActive(false);
    if (timeLabel) timeLabel->text = minutesSecondsText(level->timer);
    if (speedLabel && level->car)
        if (auto* vc = level->car->getInChildren<VehicleController>(true))
            speedLabel->text =
                std::to_string(static_cast<int>(std::lround(std::fabs(vc->speedKmh()) * readoutScale_))) +
                " km/h";
}

}  // namespace sl
