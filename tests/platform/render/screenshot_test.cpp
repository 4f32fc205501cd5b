#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "support/test_game.h"

namespace sl {
namespace {

// Runs the game in an offscreen window with a script; returns the exit status. The GL driver keeps
// a few allocations of its own until the process ends, which a leak-checking build would report
// as the game's, so leak reports are off for the child.
int runWindowed(const std::string& args, const std::string& script, const test::TempDir& dir) {
    std::string scriptPath = dir.str() + "/shot.script";
    std::ofstream(scriptPath) << script;
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                      std::string(STUNTLINE_BINARY) + " --data-dir " + dir.str() + "/data " + args +
                      " --script " + scriptPath + " > " + dir.str() + "/out.txt 2>&1";
    return std::system(cmd.c_str());
}

TEST(Screenshot, TheStartUpScreenIsWrittenAtTheWindowSize) {
    struct Case {
        const char* size;
        int w, h;
    };
    for (const Case& c : {Case{"1280x720", 1280, 720}, Case{"1024x768", 1024, 768}}) {
        SCOPED_TRACE(c.size);
        test::TempDir dir;
        std::string png = dir.str() + "/splash.png";
        ASSERT_EQ(
            runWindowed(std::string("--window-size ") + c.size, "wait 1\nscreenshot " + png + "\n", dir), 0);
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        std::set<uint32_t> colours;
        for (int i = 0; i < w * h; i += 97) {
            uint32_t rgba;
            std::memcpy(&rgba, pixels + i * 4, 4);
            colours.insert(rgba);
        }
        stbi_image_free(pixels);
        // Title, bar, text and background: far more than a flat fill.
        EXPECT_GT(colours.size(), 20u);
    }
}

// Levels and free roam draw textured and plain parts, shadowed and not, opaque and see-through:
// every shader variant they ask for builds, and the picture is the game's, not a clear colour.
TEST(Screenshot, DrivingScenesDrawWithoutShaderErrors) {
    for (const char* scene : {"LevelsScene", "FreeMode"}) {
        SCOPED_TRACE(scene);
        test::TempDir dir;
        std::string png = dir.str() + "/scene.png";
        ASSERT_EQ(runWindowed(std::string("--scene ") + scene,
                              "wait 3\nautopilot on\nwait 2\nscreenshot " + png + "\n", dir),
                  0);
        std::ifstream out(dir.str() + "/out.txt");
        std::string log((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
        EXPECT_EQ(log.find("shader"), std::string::npos) << log;
        EXPECT_EQ(log.find("link"), std::string::npos) << log;
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr);
        std::set<uint32_t> colours;
        for (int i = 0; i < w * h; i += 97) {
            uint32_t rgba;
            std::memcpy(&rgba, pixels + i * 4, 4);
            colours.insert(rgba);
        }
        stbi_image_free(pixels);
        EXPECT_GT(colours.size(), 200u);
    }
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

Picture load(const std::string& png) {
    Picture p;
    int n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &p.w, &p.h, &n, 4);
    if (pixels) p.rgba.assign(pixels, pixels + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(pixels);
    return p;
}

// Share of the pixels that differ by more than a rounding in any channel.
double differingShare(const Picture& a, const Picture& b) {
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 6) {
                ++differ;
                break;
            }
    return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

// A lost GL context takes every GL object with it: after the renderer makes them again, the same
// moment of the game looks as it does in a run that never lost them — the level with its textures,
// shadows, particles and text, and the car selector with its car pictures.
TEST(Screenshot, AfterALostContextTheSameMomentLooksTheSame) {
    struct Case {
        const char* scene;
        const char* before;
    };
    for (const Case& c : {Case{"LevelsScene", "wait 2\nautopilot on\nwait 1\n"},
                          Case{"Main", "pref set TutStates int 16\nwait 1\nclick Play\nwait 1\n"}}) {
        SCOPED_TRACE(c.scene);
        Picture shots[2];
        for (int lose = 0; lose < 2; ++lose) {
            test::TempDir dir;
            const std::string png = dir.str() + "/shot.png";
            const std::string loss = lose ? "gpu lost\nwait 0.5\ngpu restored\n" : "wait 0.5\n";
            ASSERT_EQ(runWindowed(std::string("--window-size 640x360 --scene ") + c.scene,
                                  c.before + loss + "wait 0.5\nscreenshot " + png + "\n", dir),
                      0);
            shots[lose] = load(png);
            ASSERT_EQ(shots[lose].rgba.size(), 640u * 360u * 4u);
        }
        EXPECT_LT(differingShare(shots[0], shots[1]), 0.005);
    }
}

TEST(Screenshot, AnUnwritableFileFailsTheScript) {
    test::TempDir dir;
    EXPECT_NE(runWindowed("", "screenshot " + dir.str() + "/no/such/folder/x.png\n", dir), 0);
}

}  // namespace
}  // namespace sl
