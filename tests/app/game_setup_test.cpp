/*
 * Checks when loading begins before the window exists: not for a headless run, not without worker
 * threads, and otherwise for both the atlas and the textures.
 */
#include <gtest/gtest.h>

#include "app/setup_render.h"

namespace sl {
namespace {

TEST(GameSetup, WorkIsStartedAheadOfTheWindowOnlyForAWindowWhereThreadsAreAllowed) {
    AppOptions options;
    options.headless = true;
    EXPECT_FALSE(startAheadOfTheWindow(options).atlas.valid());
    options.headless = false;
    options.workerThreads = false;  // the browser: everything on its one thread
    EXPECT_FALSE(startAheadOfTheWindow(options).atlas.valid());
    options.workerThreads = true;
    AheadOfTheWindow ahead = startAheadOfTheWindow(options);
    // Stops the test here if either future is empty, since waiting on one is undefined.
    ASSERT_TRUE(ahead.atlas.valid() && ahead.textures.valid());
    ahead.textures.wait();
    std::unique_ptr<UiAtlas> atlas = ahead.atlas.get();
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->hasFonts()) << atlas->error();
}

}  // namespace
}  // namespace sl
