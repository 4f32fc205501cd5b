#include "platform/render/gl/uniform_values.h"

#include <gtest/gtest.h>

namespace sl::gl {
namespace {

// A uniform is sent the first time and whenever its value moves, and skipped while it stays;
// each uniform keeps its own value.
TEST(UniformValues, SendsOnlyWhatChanged) {
    UniformValues values;
    const float a[3] = {1.f, 2.f, 3.f}, b[3] = {1.f, 2.f, 4.f};
    EXPECT_TRUE(values.changed(2, a, 3));
    EXPECT_FALSE(values.changed(2, a, 3));
    EXPECT_TRUE(values.changed(0, a, 3));  // another uniform with the same value
    EXPECT_TRUE(values.changed(2, b, 3));
    EXPECT_FALSE(values.changed(2, b, 3));
    EXPECT_TRUE(values.changed(2, a, 2));  // fewer floats: not the value it holds
}

// Bit for bit: -0 differs from 0 (a shader may tell them apart).
TEST(UniformValues, NegativeZeroIsAChange) {
    UniformValues values;
    const float zero = 0.f, negative = -0.f;
    EXPECT_TRUE(values.changed(0, &zero, 1));
    EXPECT_TRUE(values.changed(0, &negative, 1));
    EXPECT_FALSE(values.changed(0, &negative, 1));
}

// After forget() (the program was built again) every uniform is sent again.
TEST(UniformValues, ForgetSendsEverythingAgain) {
    UniformValues values;
    const float v = 5.f;
    EXPECT_TRUE(values.changed(1, &v, 1));
    values.forget();
    EXPECT_TRUE(values.changed(1, &v, 1));
    EXPECT_FALSE(values.changed(1, &v, 1));
}

}  // namespace
}  // namespace sl::gl
