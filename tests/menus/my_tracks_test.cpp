// My tracks as a player uses it: cards of the kept tracks, renamed with the on-screen keys, copied,
// deleted; a kept track played from its card records its best time, stars and ghost for its
// version, and a test drive records nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "menus/my_tracks_controller.h"
#include "platform/ui/text.h"
#include "support/test_game.h"
#include "world/track_edit.h"
#include "world/track_json.h"
#include "world/track_library.h"

namespace sl::test {
namespace {

struct Tracks {
    TempDir data;
    std::unique_ptr<Game> game;
    std::vector<std::string> ids;
    explicit Tracks(int count, bool checked = false) {
        TrackLibrary library(data.str(), nullptr);
        for (int i = 0; i < count; ++i) {
            TrackSpec t = TrackEdit::starterTrack();
            t.name = "Track " + std::to_string(i + 1);
            t.pieces[0].length += static_cast<float>(i) * 5.f;
            if (checked) t.par = {28.f, 35.f};
            ids.push_back(library.add(t));
        }
        game = std::make_unique<Game>("MyTracks", data.str());
        game->run(0.1);
    }
    TrackLibrary library() { return TrackLibrary(data.str(), game->e().saveWriter()); }
    bool click(const std::string& name) { return game->click(name); }
    void press(std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_TRUE(click(name)) << name;
    }
    std::string text(const std::string& name) {
        GameObject* o = game->e().FindIncludingInactive(name);
        return o && o->get<Text>() ? o->get<Text>()->text : "<none>";
    }
    bool active(const std::string& name) { return game->e().Find(name) != nullptr; }
    std::string scene() { return game->e().scenes().activeSceneName(); }
};

TEST(MyTracks, ListsTheNewestFirstAndRenamesCopiesAndDeletes) {
    Tracks t(2);
    EXPECT_EQ(t.text("TrackName1"), "Track 2");
    EXPECT_EQ(t.text("TrackName2"), "Track 1");
    EXPECT_TRUE(t.active("TrackSelected1"));
    EXPECT_FALSE(t.active("EmptyNote"));
    t.press({"TrackCard2", "RenameTrack"});
    EXPECT_EQ(t.text("RenameField"), "Track 1_");
    // The first key replaces the name; words start in capitals.
    t.press(
        {"Key_L", "Key_O", "Key_O", "Key_P", "KeySpace", "Key_Z", "Key_X", "KeyBack", "Key_9", "RenameOk"});
    EXPECT_FALSE(t.active("RenamePanel"));
    EXPECT_EQ(t.text("TrackName2"), "Loop Z9");
    EXPECT_EQ(t.library().find(t.ids[0])->track.name, "Loop Z9");
    t.press({"CopyTrack"});
    t.game->run(0.1);
    EXPECT_EQ(t.text("TrackName1"), "Loop Z9 copy");
    EXPECT_TRUE(t.active("TrackSelected1")) << "the copy is selected";
    t.press({"DeleteTrack"});
    EXPECT_TRUE(t.active("DeletePanel"));
    EXPECT_EQ(t.text("DeleteText"), "Delete \"Loop Z9 copy\" for good?");
    t.press({"DeleteYes"});
    t.game->run(0.1);
    EXPECT_EQ(t.library().list().size(), 2u);
    t.press({"TrackCard1", "DeleteTrack", "DeleteNo"});
    EXPECT_EQ(t.library().list().size(), 2u);
}

TEST(MyTracks, WithoutTracksItSaysHowToMakeOne) {
    Tracks t(0);
    EXPECT_TRUE(t.active("EmptyNote"));
    EXPECT_FALSE(t.click("PlayTrack"));
    t.press({"NewTrack"});
    t.game->run(0.1);
    EXPECT_EQ(t.scene(), "TrackEditor");
    EXPECT_EQ(t.library().list().size(), 1u);
}

TEST(MyTracks, APlayFromItsCardKeepsTheBestTimeStarsAndGhostOfThatVersion) {
    Tracks t(1, true);
    t.press({"PlayTrack"});
    t.game->run(0.1);
    ASSERT_EQ(t.scene(), "PlayTrack");
    EXPECT_EQ(t.text("CoinsCaption"), "BEST");
    const int earnBefore = t.game->prefs().GetInt("earn");
    t.game->e().input().setAutopilot(true);
    for (int i = 0; i < 60 * 60 && !t.active("completePanel"); ++i) t.game->run(1.0 / 60.0);
    ASSERT_TRUE(t.active("completePanel"));
    t.game->run(3.0);
    std::optional<OwnTrack> kept = t.library().find(t.ids[0]);
    ASSERT_TRUE(kept && kept->record());
    EXPECT_GT(kept->record()->time, 10.f);
    EXPECT_EQ(kept->record()->stars, kept->track.par.stars(kept->record()->time));
    EXPECT_EQ(t.game->prefs().GetInt("earn"), earnBefore) << "an own track pays no coins";
    EXPECT_FALSE(t.game->prefs().HasKey("BestTime0")) << "nor is it level 1's record";
    EXPECT_TRUE(std::filesystem::exists(t.library().ghostPath(trackVersion(kept->track))));
    t.press({"Next"});
    t.game->run(0.1);
    ASSERT_EQ(t.scene(), "MyTracks");
    EXPECT_NE(t.text("TrackBest1"), "-");
}

TEST(MyTracks, ATestDriveRecordsNothing) {
    Tracks t(1, true);
    t.press({"EditTrack"});
    t.game->run(0.1);
    t.press({"TestDrive"});
    t.game->run(0.1);
    t.game->e().input().setAutopilot(true);
    for (int i = 0; i < 60 * 60 && !t.active("completePanel"); ++i) t.game->run(1.0 / 60.0);
    ASSERT_TRUE(t.active("completePanel"));
    t.game->run(3.0);
    std::optional<OwnTrack> kept = t.library().find(t.ids[0]);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->record());
    EXPECT_FALSE(std::filesystem::exists(t.library().ghostPath(trackVersion(kept->track))));
}

}  // namespace
}  // namespace sl::test
