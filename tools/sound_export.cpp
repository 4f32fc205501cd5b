#include "tools/sound_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "core/across_scenes.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "world/car_builder.h"
#include "world/level_drive.h"
#include "world/track_builder.h"

namespace sl {
namespace {

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate, int channels) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        f.write(reinterpret_cast<const char*>(&v), 2);
    }
    return static_cast<bool>(f);
}

float decibels(float v) {
    return 20.f * std::log10(std::max(v, 1e-6f));
}

void report(std::FILE* out, const std::string& name, const std::vector<float>& s, int rate, bool loop) {
    float peak = 0.f;
    double sum = 0.0;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
    }
    float rms = static_cast<float>(std::sqrt(sum / std::max<size_t>(s.size(), 1)));
    std::fprintf(out, "%-12s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS", name.c_str(),
                 static_cast<float>(s.size()) / static_cast<float>(rate), decibels(peak), decibels(rms));
    if (loop && s.size() > 2) {
        // The step from the last sample to the first, against the clip's own larger steps: a
        // click stands out above the 99th percentile.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100),
                         steps.end());
        std::fprintf(out, "  loop seam %.4f (99th percentile step %.4f)", std::fabs(s.front() - s.back()),
                     steps[steps.size() * 99 / 100]);
    }
    std::fprintf(out, "\n");
}

// The mixer's output for 25 s of the autopilot driving level 1 under the race music.
std::vector<float> recordDrive(const ClipLibrary& clips) {
    constexpr int kRate = 44100, kFrame = 735;
    LevelDrive drive(levelFilePath("ground", 0), LevelDriveOptions{});
    std::vector<float> all;
    if (!drive.error.empty()) return all;
    AudioSource& music = drive.engine->CreateObject("bg").add<AudioSource>("music", true);
    music.volume = 0.6f;
    music.Play();
    Mixer mixer(clips, kRate);
    std::vector<float> buffer(kFrame * 2);
    for (int frame = 0; frame < 25 * 60 && drive.step(); ++frame) {
        mixer.sync(*drive.engine);
        mixer.mix(buffer.data(), kFrame, false, 1.f);
        all.insert(all.end(), buffer.begin(), buffer.end());
    }
    return all;
}

// A player's walk through the screens: the main menu, mode and level selection, level 1, and back
// to the level list.
struct WalkedScreen {
    const char* scene;
    double seconds;
};
const WalkedScreen kWalk[] = {{scene_names::kMain, 3.0},
                              {scene_names::kModeSelection, 2.0},
                              {scene_names::kLevelSelection, 2.0},
                              {scene_names::kLevels, 6.0},
                              {scene_names::kLevelSelection, 3.0}};

// The mixer's output over the walk (menus.wav), and per screen, once it has settled, the loudness of
// the whole mix and of the menus' music alone in it (one music at a time: silent under a level's).
std::vector<float> recordWalk(std::FILE* out, const ClipLibrary& clips) {
    constexpr int kRate = 44100, kFrame = 735;
    AppOptions options;
    options.headless = true;
    options.seed = 1;
    std::unique_ptr<EngineHost> engine = createGameEngine(options);
    std::vector<float> all;
    if (!startGame(*engine, scene_names::kMain)) return all;
    Mixer mixer(clips, kRate), menuMusicOnly(clips, kRate);
    std::vector<float> buffer(kFrame * 2), menu(kFrame * 2);
    for (const WalkedScreen& screen : kWalk) {
        if (engine->scenes().activeSceneName() != screen.scene) engine->scenes().LoadScene(screen.scene);
        double sum = 0.0, menuSum = 0.0;
        const int frames = static_cast<int>(screen.seconds * 60.0);
        for (int frame = 0; frame < frames; ++frame) {
            engine->Frame(1.0 / 60.0);
            mixer.sync(*engine);
            mixer.mix(buffer.data(), kFrame, engine->audio().paused, 1.f);
            // The same moment with every source but the menus' music muted.
            std::vector<std::pair<AudioSource*, bool>> muted;
            for (AudioSource* s : engine->FindObjectsOfType<AudioSource>()) {
                muted.emplace_back(s, s->mute);
                s->mute =
                    s->mute || !AcrossScenes::menuMusic || &s->gameObject() != AcrossScenes::menuMusic.get();
            }
            menuMusicOnly.sync(*engine);
            menuMusicOnly.mix(menu.data(), kFrame, engine->audio().paused, 1.f);
            for (auto [s, wasMuted] : muted) s->mute = wasMuted;
            // The screen as it settles: past its first second, when the fades are over.
            for (size_t i = 0; frame >= 60 && i < buffer.size(); ++i) {
                sum += static_cast<double>(buffer[i]) * buffer[i];
                menuSum += static_cast<double>(menu[i]) * menu[i];
            }
            all.insert(all.end(), buffer.begin(), buffer.end());
        }
        const double samples = static_cast<double>(frames - 60) * kFrame * 2;
        std::fprintf(out, "walk %-19s %4.1f s  rms %6.1f dBFS, of it the menu music %6.1f dBFS\n",
                     screen.scene, screen.seconds, decibels(static_cast<float>(std::sqrt(sum / samples))),
                     decibels(static_cast<float>(std::sqrt(menuSum / samples))));
    }
    return all;
}

}  // namespace

int writeSounds(std::FILE* out, const std::string& dir) {
    ClipLibrary clips;
    const std::vector<std::string> loops = {"engine",     "engine_high", "skid",        "nitro",
                                            "menu_music", "music",       "stunt_music", "level_music"};
    bool ok = true;
    for (const std::string& name : ClipLibrary::names()) {
        if (name == "click" || name == "coin") continue;  // other names of "ui click" and "coin tick"
        const AudioClip* clip = clips.find(name);
        std::string file = name;
        std::replace(file.begin(), file.end(), ' ', '_');
        const std::vector<float> samples = clip->floats();
        ok = writeWav(dir + "/" + file + ".wav", samples, clip->sampleRate, 1) && ok;
        report(out, name, samples, clip->sampleRate,
               std::find(loops.begin(), loops.end(), name) != loops.end());
    }
    std::vector<float> drive = recordDrive(clips);
    ok = writeWav(dir + "/drive.wav", drive, 44100, 2) && ok;
    std::vector<float> left;
    for (size_t i = 0; i < drive.size(); i += 2) left.push_back(drive[i]);
    report(out, "drive", left, 44100, false);
    ok = writeWav(dir + "/menus.wav", recordWalk(out, clips), 44100, 2) && ok;
    if (!ok) std::fprintf(stderr, "stuntline: could not write the sounds to %s\n", dir.c_str());
    return ok ? 0 : 1;
}

}  // namespace sl
