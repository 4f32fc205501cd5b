/*
 * Starts screens one at a time and inspects their audio sources, first for the right looping music
 * and for clip names the library knows, then for the click that buttons share. Sounds are judged
 * by the state and play count of the sources, so nothing has to be heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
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
