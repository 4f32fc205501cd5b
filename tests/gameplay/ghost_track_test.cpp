/*
 * Tests the recorded track of a car's run: how closely it keeps the poses added to it, how small
 * and repeatable its encoded bytes are, how it plays back between samples, and which damaged
 * inputs it refuses. A made-up drive of 300 poses feeds the recording and damage tests. Poses go
 * in through add(), out to bytes through encode() and back through decode(), which gives no track
 * and a reason when it fails.
 */
#include "gameplay/ghost_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sl {
namespace {

// A car's run: a curving climb with a roll, and a revive that jumps it 400 m.
std::vector<GhostPose> run() {
    std::vector<GhostPose> poses;
    for (int i = 0; i < 300; ++i) {
        float t = static_cast<float>(i) / GhostTrack::kSampleRate;
        Vec3 at(30.f * std::sin(t * 0.4f), 2.f * t, -25.f * t);
        // Shifts every later pose too, so the only large step is the one from sample 199 to sample
        // 200.
        if (i >= 200) at += Vec3(400.f, 0.f, 0.f);
        Quat turn = glm::angleAxis(t * 0.4f, kUp) * glm::angleAxis(std::sin(t) * 0.3f, kForward);
        poses.push_back({at, glm::normalize(turn)});
    }
    return poses;
}

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// factor of two. The absolute value is needed because q and -q are the same rotation, and the
// limit of 1 keeps a rounding error from turning acos into NaN.
float degreesBetween(Quat a, Quat b) {
    return glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(glm::dot(a, b)))));
}

TEST(GhostTrack, AFewBytesASampleAndBackAsRecorded) {
    GhostTrack track;
    track.carIndex = 7;
    track.finishTime = 42.5f;
    std::vector<GhostPose> poses = run();
    for (const GhostPose& p : poses) track.add(p);
    // add() may round a pose slightly, so this comparison has tolerances. After decoding,
    // positions are compared exactly with the stored samples, so the file itself must not lose
    // anything more.
    for (size_t i = 0; i < poses.size(); ++i) {
        EXPECT_LT(glm::length(track.samples()[i].position - poses[i].position), 0.001f) << i;
        EXPECT_LT(degreesBetween(track.samples()[i].rotation, poses[i].rotation), 0.3f) << i;
    }
    // The limit below comes to 64 + 3000 + 12 = 3076 bytes for 300 samples, where seven plain
    // floats a pose would need 8400.
    std::string bytes = track.encode();
    // Ten bytes a sample (one thirtieth of a second), a whole position for the jump.
    EXPECT_LT(bytes.size(), 64u + 10u * poses.size() + 12u);
    std::string error;
    std::optional<GhostTrack> back = GhostTrack::decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->carIndex, 7);
    EXPECT_FLOAT_EQ(back->finishTime, 42.5f);
    ASSERT_EQ(back->size(), track.size());
    for (size_t i = 0; i < track.size(); ++i) {
        EXPECT_EQ(back->samples()[i].position, track.samples()[i].position) << i;
        EXPECT_LT(degreesBetween(back->samples()[i].rotation, track.samples()[i].rotation), 1e-3f) << i;
    }
    // Encoding the decoded track gives the same bytes, so loading and saving again does not let a
    // track drift.
    EXPECT_EQ(back->encode(), bytes);
}

TEST(GhostTrack, PlaybackGlidesBetweenSamplesAndHoldsTheEnds) {
    GhostTrack track;
    track.add({Vec3(0.f), Quat(1, 0, 0, 0)});
    track.add({Vec3(3.f, 0.f, 0.f), Quat(1, 0, 0, 0)});
    float step = 1.f / GhostTrack::kSampleRate;
    // Half a step lies midway between x = 0 and x = 3, so 1.5 is expected. Times before the first
    // or after the last sample give that end's pose.
    EXPECT_NEAR(track.at(step * 0.5f).position.x, 1.5f, 1e-3f);
    EXPECT_EQ(track.at(-1.f).position, Vec3(0.f));
    EXPECT_NEAR(track.at(10.f).position.x, 3.f, 1e-3f);
}

TEST(GhostTrack, DamagedFilesAreRefusedWithTheReason) {
    GhostTrack track;
    track.finishTime = 30.f;
    for (const GhostPose& p : run()) track.add(p);
    const std::string good = track.encode();
    auto flipped = [&](size_t at) {
        std::string b = good;
        // Changes exactly one bit of the chosen byte.
        b[at] = static_cast<char>(b[at] ^ 0x40);
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The shortened file still has its start and fails on the checksum, while a wrong start must
    // be reported as such and not as a checksum error.
    const Case cases[] = {
        {"empty", "", "too short"},
        {"cut short", good.substr(0, good.size() / 2), "checksum"},
        {"another file", "PNG" + good.substr(3), "magic"},
        {"a flipped bit", flipped(good.size() / 2), "checksum"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GhostTrack::decode(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace sl
