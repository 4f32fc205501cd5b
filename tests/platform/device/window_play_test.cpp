#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/test_game.h"

namespace sl {
namespace {

// Level 1 driven in a real (offscreen) window through its intro, hints and HUD changes: the window
// reads the laid-out UI every frame, so an element destroyed in one frame must never be read in the
// next (a sanitizer build turns such a read into a failure).
TEST(WindowPlay, ALevelDrivenInAWindowRunsThrough) {
    test::TempDir dir;
    std::string script = dir.str() + "/drive.script";
    std::ofstream(script) << "hold throttle 12\nexpect scene LevelsScene\n";
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                      std::string(STUNTLINE_BINARY) + " --data-dir " + dir.str() +
                      "/data --scene LevelsScene --window-size 320x180 --script " + script + " > " +
                      dir.str() + "/out.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
}  // namespace sl
