#include <gtest/gtest.h>

#include "app/setup_render.h"

namespace sl {
namespace {

TEST(GameSetup, TheUiAtlasIsBuiltAheadOnlyForAWindowWhereThreadsAreAllowed) {
    AppOptions options;
    options.headless = true;
    EXPECT_FALSE(buildUiAtlasAhead(options).valid());
    options.headless = false;
    options.workerThreads = false;  // the browser: everything on its one thread
    EXPECT_FALSE(buildUiAtlasAhead(options).valid());
    options.workerThreads = true;
    auto ahead = buildUiAtlasAhead(options);
    ASSERT_TRUE(ahead.valid());
    std::unique_ptr<UiAtlas> atlas = ahead.get();
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->hasFonts()) << atlas->error();
}

}  // namespace
}  // namespace sl
