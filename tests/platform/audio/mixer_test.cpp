#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine_host.h"

namespace sl {
namespace {

constexpr int kRate = 44100;

float peak(const std::vector<float>& buffer) {
    float m = 0.f;
    for (float v : buffer) m = std::max(m, std::fabs(v));
    return m;
}

struct Stage {
    ClipLibrary clips;
    EngineHost e;
    Mixer mixer{clips, kRate};
    AudioSource* source = nullptr;

    explicit Stage(const std::string& clip, bool loop = false) {
        source = &e.CreateObject("Speaker").add<AudioSource>(clip, loop);
    }
    // Mixes `seconds` of sound in frame-sized pieces and returns the loudest sample.
    float play(double seconds, bool paused = false) {
        std::vector<float> buffer(735 * 2);
        float loudest = 0.f;
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            mixer.sync(e);
            mixer.mix(buffer.data(), 735, paused, 1.f);
            loudest = std::max(loudest, peak(buffer));
        }
        return loudest;
    }
};

TEST(Mixer, EveryGeneratedClipHasSound) {
    ClipLibrary clips;
    for (const std::string& name : ClipLibrary::names()) {
        const AudioClip* c = clips.find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(peak(c->floats()), 0.3f) << name;
        EXPECT_LE(peak(c->floats()), 1.f) << name;
    }
    EXPECT_EQ(clips.find("no such clip"), nullptr);
}

TEST(Mixer, LoopsComeRoundWithoutAClick) {
    ClipLibrary clips;
    for (const char* name :
         {"engine", "engine_high", "skid", "nitro", "menu_music", "music", "stunt_music", "level_music"}) {
        const std::vector<float> s = clips.find(name)->floats();
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The seam is a step like any other: no larger than the clip's ordinary larger steps.
        EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 99 / 100]) << name;
    }
}

TEST(Mixer, AVolumeChangeGlidesInsteadOfStepping) {
    Stage s("engine", true);
    s.source->Play();
    s.play(0.1);
    s.source->volume = 0.f;
    std::vector<float> block(735 * 2);
    s.mixer.sync(s.e);
    s.mixer.mix(block.data(), 735, false, 1.f);
    float start = 0.f, end = 0.f;
    for (int i = 0; i < 40; ++i) start = std::max(start, std::fabs(block[static_cast<size_t>(i) * 2]));
    for (int i = 695; i < 735; ++i) end = std::max(end, std::fabs(block[static_cast<size_t>(i) * 2]));
    EXPECT_GT(start, 0.05f);  // still sounding right after the change
    EXPECT_LT(end, 0.01f);    // faded out by the end of the stretch
}

TEST(Mixer, SourcesAreHeardOnlyWhenPlayingUnmutedAndUnpaused) {
    struct Case {
        const char* name;
        bool play, mute, paused;
        bool heard;
    };
    const Case cases[] = {
        {"playing", true, false, false, true},
        {"never played", false, false, false, false},
        {"muted", true, true, false, false},
        {"global pause", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s("coin");
        s.source->mute = c.mute;
        if (c.play) s.source->Play();
        EXPECT_EQ(s.play(0.2, c.paused) > 0.05f, c.heard);
    }
}

TEST(Mixer, AClipEndsUnlessItLoopsAndPauseHoldsItsPlace) {
    Stage once("click");
    once.source->Play();
    once.play(0.5);
    EXPECT_FALSE(once.source->isPlaying());

    Stage loop("engine", true);
    loop.source->Play();
    loop.play(2.5);  // longer than the one-second clip
    EXPECT_TRUE(loop.source->isPlaying());

    // Paused for longer than the clip lasts, the clip is still there to finish afterwards.
    Stage held("click");
    held.source->Play();
    held.play(0.5, true);
    EXPECT_TRUE(held.source->isPlaying());
    EXPECT_GT(held.play(0.2), 0.05f);
    EXPECT_FALSE(held.source->isPlaying());
}

TEST(Mixer, OneShotsPlayOnceAndLeaveTheSourceAlone) {
    Stage s("");
    s.source->PlayOneShot("star");
    EXPECT_GT(s.play(0.1), 0.05f);
    EXPECT_TRUE(s.source->pendingOneShots().empty());
    EXPECT_FALSE(s.source->isPlaying());
    const AudioClip& star = *s.clips.find("star");
    s.play(static_cast<double>(star.samples.size()) / star.sampleRate);  // the rest of the clip and more
    EXPECT_LT(s.play(0.2), 1e-4f);
}

// A silent source may change the clip it names; when it plays, it plays the one it names then.
TEST(Mixer, ASourcePlaysTheClipItNamesWhenItPlays) {
    Stage s("click");
    s.source->Play();
    s.play(0.2);  // played to its end
    s.source->clip = "star";
    s.play(0.1);
    s.source->Play();
    s.play(0.3);  // a click would be over by now
    EXPECT_TRUE(s.source->isPlaying());
    EXPECT_GT(s.play(0.1), 0.05f);
}

TEST(ClipLibrary, LongClipsMadeInTheBackgroundAreTheSameClipsAndAVoiceWaitsForThem) {
    ClipLibrary background(ClipLibrary::Making::LongOnesInBackground);
    ClipLibrary onDemand;
    // Asked for at once, a long clip is waited for; it is the clip the library would make on demand.
    const AudioClip* music = background.find("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->samples, onDemand.find("music")->samples);
    EXPECT_EQ(background.findIfReady("music"), music);
    // Short sounds never wait for the background.
    EXPECT_NE(background.findIfReady("ui click"), nullptr);

    // A voice whose clip is still being made starts once it is ready.
    EngineHost e;
    ClipLibrary clips(ClipLibrary::Making::LongOnesInBackground);
    Mixer mixer(clips, kRate);
    AudioSource& source = e.CreateObject("Speaker").add<AudioSource>("level_music", true);
    source.Play();
    std::vector<float> buffer(735 * 2);
    float loudest = 0.f;
    for (int frame = 0; frame < 5000 && loudest == 0.f; ++frame) {
        mixer.sync(e);
        mixer.mix(buffer.data(), 735, false, 1.f);
        loudest = peak(buffer);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(loudest, 0.f);
    // A library going away while its background is at work waits for it and is gone.
    ClipLibrary leaving(ClipLibrary::Making::LongOnesInBackground);
}

TEST(ClipLibrary, TheBackgroundMakesTheClipsAskedForFirstAndTheLoopsOnlyOnceLetGo) {
    ClipLibrary clips(ClipLibrary::Making::LongOnesInBackground);
    clips.prepare("stunt_music");
    EXPECT_EQ(clips.findIfReady("engine"), nullptr);  // asked for, after the stunt track
    ASSERT_NE(clips.find("engine"), nullptr);
    // Nobody asked for the others and the game has not let the rest go: nothing else was made.
    EXPECT_EQ(clips.madeInOrder(), (std::vector<std::string>{"stunt_music", "engine"}));
    clips.prepare("level_music");
    clips.makeTheRest();
    ASSERT_NE(clips.find("engine_high"), nullptr);
    ASSERT_NE(clips.find("level_music"), nullptr);
    // The tracks nobody asked for are not made ahead; asked for later, they are made then.
    EXPECT_EQ(clips.madeInOrder(),
              (std::vector<std::string>{"stunt_music", "engine", "level_music", "engine_high"}));
    ASSERT_NE(clips.find("menu_music"), nullptr);
    EXPECT_EQ(clips.madeInOrder().back(), "menu_music");
}

// A scene's own long clips are made as soon as it is built, before its first frame; the car's loops
// only once a frame is out, and no music it does not play. Without an audio device, as on a machine
// with no sound.
TEST(AudioSystem, AScenesOwnClipsAreMadeFirstAndTheRestAfterItsFirstFrame) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        EngineHost e;
        AudioSystem& audio = e.addSystem(AudioSystem::open(true));
        e.scenes().Register("Stunts", [](Engine& en) {
            en.CreateObject("bg").add<AudioSource>("stunt_music", true).playOnAwake = true;
            en.CreateObject("Car").add<AudioSource>("engine_high", true);
        });
        e.StartWith(0);
        ASSERT_NE(audio.clips().find("engine_high"), nullptr);
        EXPECT_EQ(audio.clips().madeInOrder(), (std::vector<std::string>{"stunt_music", "engine_high"}));
        e.Frame(1.0 / 60.0);
        ASSERT_NE(audio.clips().find("engine"), nullptr);
        EXPECT_EQ(audio.clips().madeInOrder(),
                  (std::vector<std::string>{"stunt_music", "engine_high", "engine"}));  // each made once
    }
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSystem, NoAudioDeviceMeansSilenceNotFailure) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        EngineHost e;
        auto audio = AudioSystem::open();
        ASSERT_NE(audio, nullptr);
        EXPECT_FALSE(audio->hasDevice());
        e.addSystem(std::move(audio));
        AudioSource& s = e.CreateObject("Speaker").add<AudioSource>("finish");
        s.Play();
        for (int i = 0; i < 180; ++i) e.Frame(1.0 / 60.0);
        // The clip ran its course in silence, as it would have aloud.
        EXPECT_FALSE(s.isPlaying());
    }
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace sl
