// The editor's model: each change is one step to undo, props follow their pieces, the limits hold,
// the par times go with the version they were driven on, and the scenery with the theme.
#include "world/track_edit.h"

#include <gtest/gtest.h>

#include "world/track_json.h"

namespace sl {
namespace {

std::vector<PieceType> types(const TrackEdit& edit) {
    std::vector<PieceType> out;
    for (const TrackPiece& p : edit.track().pieces) out.push_back(p.type);
    return out;
}

TEST(TrackEdit, InsertRemoveAndChangeAreStepsToUndoAndRedo) {
    TrackEdit edit;
    const std::string start = trackJson(edit.track());
    edit.select(0);
    ASSERT_TRUE(edit.insertJump());
    EXPECT_EQ(edit.selected(), 1);
    ASSERT_TRUE(edit.adjust(PieceParam::Rise, 2));  // the kicker: 2.5 m -> 3.5 m
    EXPECT_EQ(edit.track().pieces[1].rise, 3.5f);
    edit.select(4);  // the curve
    ASSERT_TRUE(edit.removeSelected());
    EXPECT_EQ(edit.selected(), 3);
    EXPECT_EQ(types(edit), (std::vector<PieceType>{PieceType::Straight, PieceType::RampUp, PieceType::Gap,
                                                   PieceType::RampDown, PieceType::Straight}));
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(edit.selected(), 4);
    EXPECT_EQ(edit.track().pieces[4].type, PieceType::Curve);
    ASSERT_TRUE(edit.undo());
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(trackJson(edit.track()), start);
    EXPECT_FALSE(edit.undo());
    ASSERT_TRUE(edit.redo());
    ASSERT_TRUE(edit.redo());
    EXPECT_EQ(edit.track().pieces[1].rise, 3.5f);
    // A new change forgets what could be redone.
    ASSERT_TRUE(edit.insert(PieceType::Wall));
    EXPECT_FALSE(edit.canRedo());
}

TEST(TrackEdit, APieceAddedWhileAJumpIsSelectedGoesAfterItsLanding) {
    for (int selectedPart : {1, 2, 3}) {  // the kicker, the gap, the landing
        TrackEdit edit;
        edit.select(0);
        ASSERT_TRUE(edit.insertJump());
        edit.select(selectedPart);
        ASSERT_TRUE(edit.insert(PieceType::Straight));
        EXPECT_EQ(edit.selected(), 4) << selectedPart;
        const std::vector<PieceType> all = types(edit);
        const std::vector<PieceType> jump(all.begin() + 1, all.begin() + 5);
        EXPECT_EQ(jump, (std::vector<PieceType>{PieceType::RampUp, PieceType::Gap, PieceType::RampDown,
                                                PieceType::Straight}))
            << selectedPart;
    }
}

TEST(TrackEdit, PropsMoveWithTheirPieceAndGoWithIt) {
    TrackEdit edit;
    edit.select(2);
    ASSERT_TRUE(edit.addItem(ItemKind::Tree));
    ASSERT_TRUE(edit.addItem(ItemKind::Tree));
    ASSERT_TRUE(edit.addItem(ItemKind::Nos));
    const auto& items = edit.track().items;
    ASSERT_EQ(items.size(), 3u);
    // Spread along the piece and to both sides of it.
    EXPECT_EQ(items[0].offset, 30.f);
    EXPECT_EQ(items[1].offset, 15.f);
    EXPECT_EQ(items[0].side, 0.f);
    EXPECT_LT(items[1].side, 0.f);
    EXPECT_EQ(items[2].side, 0.f);  // a pickup stays on the road
    edit.select(0);
    ASSERT_TRUE(edit.insert(PieceType::Straight));
    for (const TrackItem& item : edit.track().items) EXPECT_EQ(item.piece, 3);
    edit.select(3);
    ASSERT_TRUE(edit.removeItem());
    EXPECT_EQ(edit.track().items.size(), 2u);
    EXPECT_EQ(edit.track().items.back().kind, ItemKind::Tree);
    ASSERT_TRUE(edit.removeSelected());
    EXPECT_TRUE(edit.track().items.empty());
}

TEST(TrackEdit, ChangesOutsideTheLimitsAreNotMade) {
    TrackEdit edit;
    edit.select(1);                                  // a curve of 60 degrees
    EXPECT_FALSE(edit.adjust(PieceParam::Rise, 1));  // a flat curve has no rise
    ASSERT_TRUE(edit.adjust(PieceParam::Turn, -4));
    EXPECT_EQ(edit.track().pieces[1].turn, -15.f);  // a curve steps past straight ahead
    for (int i = 0; i < 60; ++i) edit.adjust(PieceParam::Length, 1);
    EXPECT_EQ(edit.track().pieces[1].length, paramRange(PieceType::Curve, PieceParam::Length).high);
    EXPECT_FALSE(edit.adjust(PieceParam::Length, 1));
    ASSERT_TRUE(edit.adjust(PieceParam::Width, 1));
    EXPECT_EQ(edit.track().pieces[1].width, 11.5f);
    ASSERT_TRUE(edit.adjust(PieceParam::Width, -1));
    EXPECT_EQ(edit.track().pieces[1].width, 0.f);  // back at the track's own width
    EXPECT_FALSE(edit.setTheme("medow"));
    TrackEdit one(
        TrackSpec{"one", TrackEnvironment::Ground, 10.f, 0.f, "meadow", {}, {}, {TrackPiece{}}, {}});
    EXPECT_FALSE(one.removeSelected());
    while (one.insert(PieceType::Straight)) {
    }
    EXPECT_EQ(static_cast<int>(one.track().pieces.size()), TrackEdit::kMaxPieces);
}

TEST(TrackEdit, ParTimesBelongToTheVersionTheAutopilotDrove) {
    TrackEdit edit;
    edit.setPar({30.f, 37.5f});
    ASSERT_TRUE(edit.setTheme("desert"));
    EXPECT_FALSE(edit.track().par.known());
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(edit.track().par.threeStars, 30.f);
    ASSERT_TRUE(edit.setEnvironment(TrackEnvironment::Sky));
    EXPECT_EQ(edit.track().theme, "sky");
    EXPECT_EQ(edit.track().startHeight, 80.f);
}

// What the editor shows and plays has the scenery its file reads back with: the theme's.
TEST(TrackEdit, TheSceneryFollowsTheTheme) {
    TrackEdit edit;
    auto sceneryAsRead = [&edit] {
        TrackSpec read;
        std::string error;
        EXPECT_TRUE(parseTrack(trackJson(edit.track()), "track", read, error)) << error;
        return read.scenery;
    };
    for (const char* theme : {"meadow", "desert", "snow", "night"}) {
        edit.setTheme(theme);
        const TrackScenery& s = edit.track().scenery;
        EXPECT_EQ(s.props, sceneryAsRead().props) << theme;
        EXPECT_EQ(s.count, sceneryAsRead().count) << theme;
        EXPECT_EQ(s.roadside, sceneryAsRead().roadside) << theme;
    }
    ASSERT_TRUE(edit.setEnvironment(TrackEnvironment::Sky));
    EXPECT_EQ(edit.track().scenery.props, themeScenery("night", TrackEnvironment::Sky).props);
    EXPECT_EQ(edit.track().scenery.mounds, 0);
}

TEST(TrackEdit, SaysWhyATrackCannotBeDriven) {
    TrackEdit edit;
    EXPECT_FALSE(edit.problem());
    edit.select(0);
    ASSERT_TRUE(edit.setType(PieceType::Gap));
    ASSERT_TRUE(edit.problem());
    EXPECT_NE(edit.problem()->find("starts over a gap"), std::string::npos);
}

}  // namespace
}  // namespace sl
