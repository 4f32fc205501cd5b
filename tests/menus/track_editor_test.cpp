// The track editor as a player uses it: a track built with its buttons, driven and back where it
// was, cleared by the autopilot (or told where it fails), shared as a code, kept in My tracks; and
// every control a named button a thumb can hit on a phone.
#include <gtest/gtest.h>

#include <cmath>

#include "core/across_scenes.h"
#include "menus/track_editor_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/screen_layout.h"
#include "support/test_game.h"
#include "world/share_code.h"
#include "world/track_builder.h"
#include "world/track_json.h"
#include "world/track_library.h"

namespace sl::test {
namespace {

struct Editor {
    TempDir data;
    Game game{"TrackEditor", data.str()};
    Editor() { game.run(0.1); }
    TrackEditorController& c() { return *game.e().FindObjectOfType<TrackEditorController>(); }
    const TrackSpec& track() { return c().edit().track(); }
    void press(std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_TRUE(game.click(name)) << name;
    }
    std::string text(const std::string& name) {
        GameObject* o = game.e().FindIncludingInactive(name);
        return o && o->get<Text>() ? o->get<Text>()->text : "<none>";
    }
    bool active(const std::string& name) { return game.e().Find(name) != nullptr; }
    // Runs until `name` shows, at most `seconds`; false when it never did.
    bool runUntil(const std::string& name, double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            if (active(name)) return true;
            game.run(1.0 / 60.0);
        }
        return active(name);
    }
    std::string scene() { return game.e().scenes().activeSceneName(); }
};

TEST(TrackEditor, ATrackBuiltWithTheButtonsIsTestDrivenAndTheEditorComesBackWhereItWas) {
    Editor ed;
    ed.press({"PieceNext", "AddJump", "RiseMore", "TabProps", "PropCone", "TabPieces"});
    ASSERT_EQ(ed.track().pieces.size(), 6u);
    EXPECT_EQ(ed.text("PieceType"), "RAMP UP");
    EXPECT_EQ(ed.text("RiseValue"), "3 m");
    const std::string built = trackJson(ed.track());
    ed.press({"TestDrive"});
    ed.game.run(0.1);
    ASSERT_EQ(ed.scene(), "PlayTrack");
    EXPECT_EQ(ed.text("levelNumber"), "My Track");
    ed.game.e().input().setAutopilot(true);
    ASSERT_TRUE(ed.runUntil("completePanel", 60.0)) << "the autopilot did not finish the test drive";
    ed.game.e().input().setAutopilot(false);
    EXPECT_EQ(ed.text("NextText"), "EDIT");
    ed.press({"Next"});
    ed.game.run(0.1);
    ASSERT_EQ(ed.scene(), "TrackEditor");
    EXPECT_EQ(trackJson(ed.track()), built);
    EXPECT_EQ(ed.c().edit().selected(), 2);
    EXPECT_EQ(ed.text("PieceType"), "RAMP UP");
    EXPECT_TRUE(ed.c().edit().canUndo());
    EXPECT_TRUE(ed.active("PropsPage") == false && ed.active("PiecesPage"));
    // From the selected piece the car starts there, and one tap brings the editor back.
    ed.press({"PieceNext", "PieceNext", "TestFromHere"});
    ed.game.run(0.1);
    ASSERT_EQ(ed.scene(), "PlayTrack");
    GameObject* spawn = ed.game.e().Find("SpawnPoint");
    ASSERT_TRUE(spawn);
    EXPECT_GT(glm::length(spawn->transform().position()), 120.f) << "the start of piece 5, past the jump";
    ed.press({"EditorReturn"});
    ed.game.run(0.1);
    EXPECT_EQ(ed.scene(), "TrackEditor");
    EXPECT_EQ(ed.c().edit().selected(), 4);
}

TEST(TrackEditor, TheAutopilotsCheckRunsOverFramesAndSetsTheParTimes) {
    Editor ed;
    ed.press({"CheckTrack"});
    const long long started = ed.game.e().time().frameCount;
    ASSERT_TRUE(ed.active("CheckPanel"));
    ed.game.run(1.0 / 60.0);
    EXPECT_TRUE(ed.active("CheckCancel")) << "a check takes more than a frame: the screen goes on";
    ASSERT_TRUE(ed.runUntil("CheckOk", 10.0));
    EXPECT_GT(ed.game.e().time().frameCount - started, 10);
    ASSERT_TRUE(ed.track().par.known());
    EXPECT_GT(ed.track().par.twoStars, ed.track().par.threeStars);
    EXPECT_NE(ed.text("CheckText").find("The autopilot finished in"), std::string::npos);
    EXPECT_EQ(ed.text("CheckTrackText").rfind("CLEARED", 0), 0u);
    // An edit is another version: its par is not known until it is checked again.
    ed.press({"CheckOk", "LengthMore"});
    EXPECT_FALSE(ed.track().par.known());
    EXPECT_EQ(ed.text("CheckTrackText"), "CHECK TRACK");
}

TEST(TrackEditor, ATrackTheAutopilotCannotFinishSaysWhereAndShowsThePlace) {
    Editor ed;
    ed.press({"PieceNext", "AddJump", "PieceNext"});  // the gap
    for (int i = 0; i < 20; ++i) ed.press({"LengthMore"});
    ASSERT_EQ(ed.text("PieceType"), "GAP");
    ed.press({"PieceNext", "ShareTrack"});  // sharing checks first
    ASSERT_TRUE(ed.runUntil("CheckOk", 20.0));
    ASSERT_TRUE(ed.c().lastVerdict());
    EXPECT_FALSE(ed.c().lastVerdict()->finished);
    EXPECT_EQ(ed.c().edit().selected(), 3);
    EXPECT_EQ(ed.text("CheckText"), "The autopilot went off the track at piece 4 (GAP)");
    EXPECT_EQ(ed.text("EditorMessage"), ed.text("CheckText"));
    EXPECT_TRUE(ed.active("CheckFailMarker"));
    ed.press({"CheckOk"});
    EXPECT_FALSE(ed.active("SharePanel"));
    EXPECT_FALSE(ed.track().par.known());
    EXPECT_TRUE(ed.game.e().device().copiedText().empty());
}

TEST(TrackEditor, SharingCopiesACodeThatReadsBackAsTheTrack) {
    Editor ed;
    ed.press({"PieceNext", "AddCurveRight", "TabWorld", "ThemeSnow", "ShareTrack"});
    ASSERT_TRUE(ed.runUntil("SharePanel", 10.0));
    const std::string code = ed.game.e().device().copiedText();
    TrackSpec back;
    std::string error;
    ASSERT_TRUE(readShareCode(code, back, error)) << error;
    EXPECT_EQ(trackJson(back), trackJson(ed.track()));
    EXPECT_EQ(back.theme, "snow");
    EXPECT_TRUE(back.par.known());
    EXPECT_NE(ed.text("ShareStatus").find("clipboard"), std::string::npos);
    EXPECT_EQ(ed.game.e().trace().count("CopyText"), 1);
    ed.press({"ShareCopy", "ShareClose"});
    EXPECT_EQ(ed.game.e().trace().count("CopyText"), 2);
    EXPECT_FALSE(ed.active("SharePanel"));
}

TEST(TrackEditor, EditsAreKeptInMyTracksAndStartANewRecord) {
    TempDir data;
    std::string id;
    {
        TrackLibrary library(data.str(), nullptr);
        id = library.add(TrackEdit::starterTrack());
        library.recordFinish(id, 30.f, 3);
    }
    Game game("MyTracks", data.str());
    game.run(0.1);
    ASSERT_TRUE(game.click("EditTrack"));
    game.run(0.1);
    ASSERT_TRUE(game.click("LengthMore"));
    game.run(2.0);  // a pause after a change: it is kept
    TrackLibrary library(data.str(), game.e().saveWriter());
    std::optional<OwnTrack> kept = library.find(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->track.pieces[0].length, 85.f);
    EXPECT_FALSE(kept->record()) << "the record was of the version before the edit";
    EXPECT_EQ(kept->best.time, 30.f);
}

TEST(TrackEditor, TheKeysUndoRedoDeleteAndStepThroughThePieces) {
    Editor ed;
    Input& in = ed.game.e().input();
    // A key goes down within the frame the editor reads it.
    auto tap = [&](Key k) {
        in.beginFrame();
        in.setKey(k, true);
        ed.c().Update();
        in.setKey(k, false);
    };
    tap(Key::E);
    EXPECT_EQ(ed.c().edit().selected(), 1);
    tap(Key::Delete);
    EXPECT_EQ(ed.track().pieces.size(), 2u);
    tap(Key::Z);
    EXPECT_EQ(ed.track().pieces.size(), 3u);
    tap(Key::Y);
    EXPECT_EQ(ed.track().pieces.size(), 2u);
    tap(Key::Q);
    EXPECT_EQ(ed.c().edit().selected(), 0);
}

TEST(TrackEditor, AFingerTurnsTheViewAndATapSelectsThePieceUnderIt) {
    Editor ed;
    ed.game.run(1.0);
    TrackEditorView& view = *ed.c().view;
    Input& in = ed.game.e().input();
    auto finger = [&](TouchPhase phase, Vec2 at, Vec2 delta) {
        in.setTouches({Touch{1, phase, at, delta}});
        ed.game.run(1.0 / 60.0);
    };
    // A drag over the track turns the view round it.
    const float yaw = view.pose.yaw;
    finger(TouchPhase::Began, {400.f, 400.f}, {0.f, 0.f});
    for (int i = 1; i <= 10; ++i) finger(TouchPhase::Moved, {400.f + 10.f * i, 400.f}, {10.f, 0.f});
    finger(TouchPhase::Ended, {500.f, 400.f}, {0.f, 0.f});
    in.setTouches({});
    ed.game.run(1.0 / 60.0);
    EXPECT_NEAR(view.pose.yaw, std::fmod(yaw - 30.f + 360.f, 360.f), 0.01f);
    EXPECT_EQ(ed.c().edit().selected(), 0) << "a drag is no tap";
    // A tap where the last piece is drawn selects it; a drag that starts on a button leaves the view.
    Vec2 at;
    ASSERT_TRUE(view.project(layTrack(ed.track()).back().frameAt(0.5f).position, at));
    finger(TouchPhase::Began, at, {0.f, 0.f});
    finger(TouchPhase::Ended, at, {0.f, 0.f});
    in.setTouches({});
    ed.game.run(1.0 / 60.0);
    EXPECT_EQ(ed.c().edit().selected(), 2);
    const float turned = view.pose.yaw, pitch = view.pose.pitch;
    ScreenLayout layout(ed.game.e(), {1280.f, 720.f});
    const Vec2 onButton = (layout.of("AddGap").min + layout.of("AddGap").max) * 0.5f;
    finger(TouchPhase::Began, onButton, {0.f, 0.f});
    for (int i = 1; i <= 5; ++i) finger(TouchPhase::Moved, onButton + Vec2(0.f, 10.f * i), {0.f, 10.f});
    finger(TouchPhase::Ended, onButton + Vec2(0.f, 50.f), {0.f, 0.f});
    EXPECT_EQ(view.pose.yaw, turned);
    EXPECT_EQ(view.pose.pitch, pitch);
    EXPECT_EQ(ed.track().pieces.size(), 3u) << "a press dragged off its button is no press";
}

// Every pressable control of the editor and of My tracks with its panels is on the screen, clear of
// the others, and at least 88 reference pixels each way: 44 CSS pixels on a 640x360 phone.
void expectThumbSizedButtons(Game& game, const std::string& where, const char* panel = nullptr) {
    GameObject* root = panel ? game.e().Find(panel) : nullptr;
    auto within = [root](const GameObject* o) {
        for (; root && o; o = o->parent())
            if (o == root) return true;
        return !root;
    };
    std::vector<Vec2> screens = phoneScreens();
    screens.push_back({640.f, 360.f});
    screens.push_back({915.f, 412.f});
    for (Vec2 screen : screens) {
        ScreenLayout layout(game.e(), screen);
        std::vector<const UiNode*> buttons;
        for (const UiNode& n : layout.nodes) {
            const Button* b = n.object->get<Button>();
            if (!b || !n.object->activeInHierarchy() || !within(n.object)) continue;
            // Buttons scrolled out of a palette's view are reached by dragging it.
            if (n.clipped && !inside(n.rect, n.clip)) continue;
            EXPECT_GE(n.rect.size().x / n.scale, 87.9f)
                << where << " " << n.object->name() << " at " << screen.x;
            EXPECT_GE(n.rect.size().y / n.scale, 87.9f)
                << where << " " << n.object->name() << " at " << screen.x;
            EXPECT_TRUE(inside(n.rect, ScreenRect{Vec2(0.f), screen})) << where << " " << n.object->name();
            for (const UiNode* other : buttons)
                EXPECT_FALSE(overlaps(n.rect, other->rect)) << where << " " << n.object->name() << " and "
                                                            << other->object->name() << " at " << screen.x;
            buttons.push_back(&n);
        }
        EXPECT_GE(buttons.size(), panel ? 1u : 8u) << where;
    }
}

TEST(TrackEditor, EveryControlIsANamedButtonAThumbCanHitOnAPhone) {
    Editor ed;
    for (const char* tab : {"TabPieces", "TabProps", "TabWorld"}) {
        ed.press({tab});
        expectThumbSizedButtons(ed.game, tab);
    }
    // A panel covers the screen: its own buttons are the ones to hit.
    ed.press({"CheckTrack"});
    ASSERT_TRUE(ed.runUntil("CheckOk", 10.0));
    expectThumbSizedButtons(ed.game, "the check", "CheckPanel");
    ed.press({"CheckOk", "ShareTrack"});
    ASSERT_TRUE(ed.runUntil("SharePanel", 1.0));
    expectThumbSizedButtons(ed.game, "sharing", "SharePanel");
}

}  // namespace
}  // namespace sl::test
