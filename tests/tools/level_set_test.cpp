// The 40 shipped levels as a set: each one drives to the finish in a three-star time, keeps the rules
// a player relies on (speed zones, checkpoints, nitro) and cannot be rushed under the no-grade 10 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "world/level_drive.h"
#include "world/track_builder.h"
#include "world/track_file.h"

namespace sl {
namespace {

constexpr int kLevelsPerMode = 20;

struct LevelId {
    const char* mode;
    int index;
};

std::vector<LevelId> allLevels() {
    std::vector<LevelId> out;
    for (const char* mode : {"ground", "sky"})
        for (int i = 0; i < kLevelsPerMode; ++i) out.push_back({mode, i});
    return out;
}

void PrintTo(const LevelId& id, std::ostream* os) {
    *os << id.mode << " level " << id.index + 1;
}

std::string levelName(const testing::TestParamInfo<LevelId>& info) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", info.param.mode, info.param.index + 1);
    return name;
}

// Where an item sits along the track, comparable in driving order.
std::pair<int, float> placeOf(const TrackItem& item) {
    return {item.piece, item.offset};
}

bool isObstacle(ItemKind k) {
    return k == ItemKind::Hurdle || k == ItemKind::Spinner;
}
bool isJump(PieceType t) {
    return t == PieceType::Gap || t == PieceType::RampUp;
}

class EveryLevel : public testing::TestWithParam<LevelId> {
protected:
    void SetUp() override {
        file = levelFilePath(GetParam().mode, GetParam().index);
        std::string error;
        ASSERT_TRUE(readTrackFile(file, trackDisplayName(file), spec, error)) << error;
    }
    std::string file;
    TrackSpec spec;
};

TEST_P(EveryLevel, DrivesToTheFinishInAThreeStarTime) {
    LevelDriveResult r = LevelDrive(file, LevelDriveOptions{}).run();
    ASSERT_TRUE(r.finished) << file << ": " << r.failure;
    EXPECT_GE(r.time, 25.f) << file;
    EXPECT_LE(r.time, 48.f) << file;
}

TEST_P(EveryLevel, BelongsToItsModeAndHasAName) {
    bool sky = std::string(GetParam().mode) == "sky";
    EXPECT_EQ(spec.environment, sky ? TrackEnvironment::Sky : TrackEnvironment::Ground) << file;
    EXPECT_FALSE(spec.name.empty()) << file;
}

// The exit of a speed zone caps the car at 40 km/h for the rest of the level, so from a zone's
// start to the finish there must be no jump and no obstacle, and the zone must have its exit.
TEST_P(EveryLevel, SpeedZoneRunsClearToItsEndNearTheFinish) {
    std::vector<TrackItem> starts, ends;
    for (const TrackItem& item : spec.items) {
        if (item.kind == ItemKind::SpeedStart) starts.push_back(item);
        if (item.kind == ItemKind::SpeedEnd) ends.push_back(item);
    }
    ASSERT_EQ(starts.size(), ends.size()) << file;
    for (const TrackItem& start : starts) {
        EXPECT_TRUE(std::any_of(ends.begin(), ends.end(),
                                [&](const TrackItem& e) { return placeOf(e) > placeOf(start); }))
            << file << ": a speed zone starting on piece " << start.piece << " has no end after it";
        for (size_t p = static_cast<size_t>(start.piece); p < spec.pieces.size(); ++p)
            EXPECT_FALSE(isJump(spec.pieces[p].type))
                << file << ": jump on piece " << p << " after a speed zone";
        for (const TrackItem& item : spec.items)
            EXPECT_FALSE(isObstacle(item.kind) && placeOf(item) > placeOf(start))
                << file << ": obstacle on piece " << item.piece << " after a speed zone";
    }
}

// A revive after a missed jump puts the car back after the jump before it, never further back.
TEST_P(EveryLevel, CheckpointBetweenEveryTwoJumpsAndANitroPickup) {
    std::vector<int> gaps;
    for (size_t p = 0; p < spec.pieces.size(); ++p)
        if (spec.pieces[p].type == PieceType::Gap) gaps.push_back(static_cast<int>(p));
    for (size_t g = 1; g < gaps.size(); ++g) {
        bool between = std::any_of(spec.items.begin(), spec.items.end(), [&](const TrackItem& item) {
            return item.kind == ItemKind::Checkpoint && item.piece > gaps[g - 1] && item.piece < gaps[g];
        });
        EXPECT_TRUE(between) << file << ": no checkpoint between the gaps on pieces " << gaps[g - 1]
                             << " and " << gaps[g];
    }
    EXPECT_TRUE(std::any_of(spec.items.begin(), spec.items.end(), [](const TrackItem& item) {
        return item.kind == ItemKind::Nos;
    })) << file;
}

// The fastest car (250 km/h under nitro), pulling a generous 9 m/s² from the standstill at the
// start, covers under 430 m in 10 s: a longer road cannot be finished in the time that earns nothing.
TEST_P(EveryLevel, IsTooLongToFinishUnderTenSeconds) {
    float length = 0.f;
    for (const TrackPiece& p : spec.pieces) length += p.length;
    float vMax = 250.f / 3.6f, accel = 9.f, window = 10.f;
    float rising = vMax / accel;
    float reach = 0.5f * accel * rising * rising + vMax * (window - rising);
    EXPECT_GT(length, reach + 50.f) << file;
}

INSTANTIATE_TEST_SUITE_P(LevelSet, EveryLevel, testing::ValuesIn(allLevels()), levelName);

TEST(LevelSet, EveryLevelHasItsOwnName) {
    std::set<std::string> names;
    for (const LevelId& id : allLevels()) {
        TrackSpec spec;
        std::string error, file = levelFilePath(id.mode, id.index);
        ASSERT_TRUE(readTrackFile(file, trackDisplayName(file), spec, error)) << error;
        EXPECT_TRUE(names.insert(spec.name).second) << file << " repeats the name \"" << spec.name << "\"";
    }
}

}  // namespace
}  // namespace sl
