#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <vector>

namespace sl {
namespace {

// A raise calls the handlers the event had when it started, all of them, whatever they do to the
// list meanwhile; the next raise sees the changes. Both below and above the handlers held on the stack.
TEST(Event, ARaiseCallsTheHandlersItStartedWith) {
    for (int count : {3, 12}) {
        SCOPED_TRACE(count);
        Event<int> e;
        std::vector<int> calls;
        e.add([&](int v) {
            calls.push_back(v);
            e.clear();
            e.add([&](int w) { calls.push_back(-w); });
        });
        for (int i = 1; i < count; ++i) e.add([&, i](int v) { calls.push_back(v * 100 + i); });
        e.raise(7);
        ASSERT_EQ(calls.size(), static_cast<size_t>(count));
        EXPECT_EQ(calls.front(), 7);
        EXPECT_EQ(calls.back(), 700 + count - 1);
        calls.clear();
        e.raise(8);
        EXPECT_EQ(calls, std::vector<int>{-8});
    }
}

// Removing takes out that handler only; one removed while the event is being raised still runs in
// that raise, as every handler the raise started with does.
TEST(Event, RemoveTakesOutOneHandler) {
    Event<> e;
    std::vector<int> calls;
    size_t second = 0;
    e.add([&] {
        calls.push_back(1);
        e.remove(second);
    });
    second = e.add([&] { calls.push_back(2); });
    e.add([&] { calls.push_back(3); });
    e.raise();
    e.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
    e.remove(12345);  // an id it never gave out changes nothing
    EXPECT_FALSE(e.empty());
}

}  // namespace
}  // namespace sl
