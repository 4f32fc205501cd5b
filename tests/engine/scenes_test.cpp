#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"

namespace sl {
namespace {

TEST(Scenes, ALoadReplacesEverythingButSurvivorsAtTheEndOfTheFrame) {
    EngineHost e;
    e.scenes().Register("A", [](Engine& en) {
        en.CreateObject("a-thing");
        en.CreateObject("keeper").DontDestroyOnLoad();
    });
    e.scenes().Register("B", [](Engine& en) { en.CreateObject("b-thing"); });
    e.StartWith(0);
    Ref<GameObject> keeper(e.Find("keeper"));
    e.scenes().LoadScene("B");
    EXPECT_EQ(e.scenes().activeSceneName(), "A");  // not before the frame ends
    EXPECT_NE(e.Find("a-thing"), nullptr);
    e.Frame(1.0 / 60);
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
    EXPECT_EQ(e.Find("a-thing"), nullptr);
    EXPECT_NE(e.Find("b-thing"), nullptr);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(e.trace().contains("LoadScene(B)"));
}

TEST(Scenes, UnknownNamesAndIndicesChangeNothing) {
    EngineHost e;
    e.scenes().Register("A", [](Engine& en) { en.CreateObject("a-thing"); });
    e.StartWith(0);
    e.scenes().LoadScene("Nowhere");
    e.scenes().LoadScene(7);
    e.scenes().LoadScene(-1);
    e.Frame(1.0 / 60);
    EXPECT_EQ(e.scenes().activeSceneName(), "A");
    EXPECT_NE(e.Find("a-thing"), nullptr);
    EXPECT_TRUE(e.trace().events().empty());
}

TEST(Scenes, LoadByIndexAndInTheBackground) {
    EngineHost e;
    e.scenes().Register("A", [](Engine&) {});
    e.scenes().Register("B", [](Engine&) {});
    e.StartWith(0);
    auto op = e.scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    e.Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(e.scenes().activeSceneName(), "B");
}

}  // namespace
}  // namespace sl
