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

}  // namespace
}  // namespace sl
