// The world round the race: each level's sky, light and fog come from its theme, the finish
// rains confetti round the car, and free roam lights itself by the sky it draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/finish_confetti.h"
#include "gameplay/level_screen_fixture.h"
#include "platform/render/render_components.h"
#include "platform/render/sky_looks.h"
#include "world/track_path.h"

namespace sl {
namespace {

using test::LevelScreen;

// The level's theme picks the skies the controller draws from, and the light follows the sky.
void expectThemedSky(Engine& e, GameObject& level) {
    const auto* track = level.get<TrackPathHolder>();
    ASSERT_TRUE(track);
    const std::vector<std::string> skies = themeSkies(track->theme);
    const RenderSettings& rs = e.renderSettings();
    EXPECT_NE(std::find(skies.begin(), skies.end() - 1, rs.skybox), skies.end() - 1)
        << track->theme << " drew " << rs.skybox;
    const SkyLook look = skyLook(rs.skybox);
    EXPECT_EQ(rs.ambient, look.ambient);
    EXPECT_EQ(rs.fogColor, look.fog);
    EXPECT_EQ(rs.fogEnd, look.fogEnd);
    GameObject* sun = e.Find("Sun");
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->get<Light>()->color, look.sunLight);
    // The light comes down from the sun's height in the sky.
    EXPECT_NEAR(-sun->transform().forward().y, std::sin(glm::radians(look.sunElevation)), 1e-3f);
}

TEST(LevelWorld, EachLevelsSkyLightAndFogComeFromItsTheme) {
    struct Case {
        const char* scene;
        const char* key;
        int level;
        const char* theme;
    };
    for (Case c :
         {Case{"LevelsScene", "SelectedLevel", 0, "meadow"},
          Case{"LevelsScene", "SelectedLevel", 1, "desert"}, Case{"LevelsScene", "SelectedLevel", 3, "snow"},
          Case{"LevelsScene", "SelectedLevel", 9, "night"},
          Case{"ImpossibleStunts", "SelectedLevel1", 0, "sky"}}) {
        LevelScreen s(c.scene, [&](PrefsStore& p) { p.SetInt(c.key, c.level); });
        s.run(0.1);
        GameObject& level = *s.c->levels.at(static_cast<size_t>(c.level));
        EXPECT_EQ(level.get<TrackPathHolder>()->theme, c.theme);
        expectThemedSky(s.e(), level);
    }
}

TEST(LevelWorld, TheFinishFiresConfettiRoundTheCar) {
    LevelScreen s;
    s.run(3.5);
    FinishConfetti* cannons = s.e().FindObjectOfType<FinishConfetti>();
    ASSERT_TRUE(cannons);
    EXPECT_EQ(cannons->paper(), nullptr);  // nothing until a level is won
    s.car().OnTriggerEnter(s.zone("Finish"));
    s.run(1.0);
    ASSERT_TRUE(cannons->paper());
    EXPECT_EQ(cannons->paper()->emitted(), 320u);
    // Thrown from either side of the car (standing at the start: nobody drove it).
    const Vec3 car = s.c->car->transform().position();
    const auto& ring = cannons->paper()->ring();
    for (size_t i = 0; i < ring.size(); i += 37) EXPECT_LT(glm::length(ring[i].spawn.position - car), 4.f);
}

TEST(LevelWorld, FreeRoamLightsItselfByTheSkyItDraws) {
    test::Game g("FreeMode");
    g.run(0.1);
    const std::string sky = g.e().renderSettings().skybox;
    EXPECT_TRUE(sky == "meadow" || sky == "meadow_morning" || sky == "sunset_hills") << sky;
    EXPECT_EQ(g.e().renderSettings().fogColor, skyLook(sky).fog);
}

}  // namespace
}  // namespace sl
