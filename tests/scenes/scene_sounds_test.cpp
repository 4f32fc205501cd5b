#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "support/test_game.h"

namespace sl {
namespace {

// The looping sources that are playing: the screen's music (and, in a level, the car's engine).
std::vector<std::string> playingLoops(Engine& e) {
    std::vector<std::string> clips;
    // This search passes over inactive objects. A source counts when it loops, is playing and is
    // enabled, so one-shot effects are left out.
    for (AudioSource* s : e.FindObjectsOfType<AudioSource>())
        if (s->loop && s->isPlaying() && s->isActiveAndEnabled()) clips.push_back(s->clip);
    return clips;
}

TEST(SceneSounds, EveryScreenHasItsMusicAndEverySourceAKnownClip) {
    struct Case {
        const char* scene;
        const char* music;
    };
    const Case cases[] = {{scene_names::kMain, "menu_music"},
                          {scene_names::kLevels, "music"},
                          {scene_names::kStuntLevels, "stunt_music"},
                          {scene_names::kFreeMode, "level_music"}};
    ClipLibrary clips;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        test::Game g(c.scene);
        g.run(1.0);
        std::vector<std::string> loops = playingLoops(g.e());
        // Looks for the music among the loops instead of comparing the whole list, because a level
        // also has the engine loop.
        EXPECT_NE(std::find(loops.begin(), loops.end(), c.music), loops.end());
        // The true argument includes inactive objects, so a misspelt clip on a hidden panel is
        // found too. A source with no clip set is accepted.
        for (AudioSource* s : g.e().FindObjectsOfType<AudioSource>(true)) {
            if (!s->clip.empty()) {
                EXPECT_NE(clips.find(s->clip), nullptr) << s->clip;
            }
        }
    }
}

bool isMusic(const std::string& clip) {
    return clip == "menu_music" || clip == "music" || clip == "stunt_music" || clip == "level_music";
}

// The musics the mixer's output carries: each music source recorded on its own for half a second
// (everything else muted), with its level in dBFS; a music below -60 dBFS is not heard.
std::map<std::string, float> heardMusics(Engine& e, const ClipLibrary& clips) {
    std::vector<AudioSource*> sources = e.FindObjectsOfType<AudioSource>();
    std::map<std::string, float> heard;
    for (AudioSource* music : sources) {
        if (!isMusic(music->clip) || !music->isPlaying()) continue;
        std::vector<bool> muted;
        for (AudioSource* s : sources) {
            muted.push_back(s->mute);
            s->mute = s != music;
        }
        Mixer mixer(clips, 44100);
        std::vector<float> buffer(735 * 2);
        double sum = 0.0;
        for (int frame = 0; frame < 30; ++frame) {
            mixer.sync(e);
            mixer.mix(buffer.data(), 735, e.audio().paused, 1.f);
            for (float v : buffer) sum += static_cast<double>(v) * v;
        }
        for (size_t i = 0; i < sources.size(); ++i) sources[i]->mute = muted[i];
        float rms = static_cast<float>(std::sqrt(sum / (30.0 * buffer.size())));
        float db = 20.f * std::log10(std::max(rms, 1e-6f));
        if (db > -60.f) heard[music->clip] = db;
    }
    return heard;
}

// Walked through the screens as a player would, each screen is heard with one music: the menus'
// plays on through mode and level selection and gives way to a level's or free roam's own.
TEST(SceneSounds, OneMusicIsHeardOnEveryScreen) {
    struct Step {
        const char* scene;
        const char* music;
    };
    const Step walk[] = {
        {scene_names::kMain, "menu_music"},           {scene_names::kModeSelection, "menu_music"},
        {scene_names::kLevelSelection, "menu_music"}, {scene_names::kLevels, "music"},
        {scene_names::kLevelSelection, "menu_music"}, {scene_names::kStuntLevels, "stunt_music"},
        {scene_names::kFreeMode, "level_music"},      {scene_names::kMain, "menu_music"}};
    ClipLibrary clips;
    test::Game g(scene_names::kMain);
    for (const Step& step : walk) {
        SCOPED_TRACE(step.scene);
        g.e().scenes().LoadScene(step.scene);
        g.run(1.5);
        std::map<std::string, float> heard = heardMusics(g.e(), clips);
        ASSERT_EQ(heard.size(), 1u) << (heard.empty() ? "silence" : heard.begin()->first + " and more");
        EXPECT_EQ(heard.begin()->first, step.music);
    }
}

TEST(SceneSounds, EveryButtonClicksUnlessTheSoundIsOff) {
    test::Game g(scene_names::kMain);
    g.run(1.0);
    GameObject* speaker = g.e().FindWithTag("UiClick");
    ASSERT_NE(speaker, nullptr);
    AudioSource& click = *speaker->get<AudioSource>();
    // Compared as a difference, so plays from before the press do not matter.
    unsigned before = click.playCount();
    ASSERT_TRUE(g.click("FreeCoins"));  // a button the menu itself plays no sound for
    EXPECT_EQ(click.playCount(), before + 1);
    g.prefs().SetFloat("Sound", 0.f);
    ASSERT_TRUE(g.click("Back"));
    // The button still works with the sound off, but the count stays where the first press left
    // it.
    EXPECT_EQ(click.playCount(), before + 1);
}

}  // namespace
}  // namespace sl
