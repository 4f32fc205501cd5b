// How the level screen looks and moves: the finish celebration, the records it keeps for the level
// list, and a layout that keeps the banner strip free and hints beside what they point at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/level_records.h"
#include "gameplay/finish_celebration.h"
#include "gameplay/level_screen_fixture.h"
#include "platform/render/render_components.h"
#include "support/screen_layout.h"

namespace sl {
namespace {

using test::LevelScreen;
using test::ScreenLayout;

TEST(LevelFinishLook, TheScreenIsLeftToTheFinishCameraAndCelebratesBeforeTheClaimPanel) {
    LevelScreen s;
    s.run(3.5);
    int started = 0;
    GameObject* panel = s.e().FindIncludingInactive("LoadingPanel1");
    ASSERT_TRUE(panel);
    panel->get<FinishCelebration>()->started.add([&] { ++started; });
    s.car().OnTriggerEnter(s.zone("Finish"));
    s.run(0.1);
    // The driving controls and readouts step aside at once; the sweep starts.
    for (const char* name : {"LevelInfo", "Speedometer", "Paus", "DrivingControls"})
        EXPECT_FALSE(s.active(name)) << name;
    EXPECT_TRUE(s.active("FinishCamera"));
    s.run(0.5);
    // The finish panel of the loading overlay, with no darkening and no bar, and the confetti.
    EXPECT_TRUE(s.active("loading"));
    EXPECT_TRUE(s.active("LoadingPanel1"));
    EXPECT_FALSE(s.e().FindIncludingInactive("LoadingBar1"));
    EXPECT_TRUE(s.active("Confetti"));
    EXPECT_EQ(started, 1);
    s.run(2.1);
    EXPECT_TRUE(s.active("completePanel"));
    EXPECT_FALSE(s.active("loading"));
    EXPECT_TRUE(s.active("Confetti"));  // it keeps falling beneath the claim panel for a moment
    s.run(4.0);
    EXPECT_FALSE(s.active("Confetti"));
}

// With ads on, the loading overlay shows the medium rectangle in the bottom-left corner and the banner
// at the bottom during the finish: "FINISH!" and the confetti keep to the rest of the screen, and the
// confetti still falling when the claim panel pops in falls beneath it.
TEST(LevelFinishLook, TheCelebrationKeepsClearOfTheBannersAndTheConfettiFallsBeneathTheClaimPanel) {
    LevelScreen s("LevelsScene", [](PrefsStore& p) { p.SetInt("ADD", 1); });
    s.run(3.5);
    s.car().OnTriggerEnter(s.zone("Finish"));
    for (double t : {1.0, 0.8}) {
        s.run(t);
        for (Vec2 screen : test::phoneScreens()) {
            ScreenLayout layout(s.e(), screen);
            std::vector<ScreenRect> ads, pieces;
            for (const UiNode& n : layout.nodes) {
                const std::string& name = n.object->name();
                if (name.rfind("AdBanner(", 0) == 0) ads.push_back(n.rect);
                if (name.rfind("ConfettiPiece", 0) == 0) pieces.push_back(n.rect);
            }
            ASSERT_EQ(ads.size(), 2u) << "the rectangle and the banner, at " << screen.x;
            ASSERT_FALSE(pieces.empty());
            for (const ScreenRect& ad : ads) {
                EXPECT_FALSE(test::overlaps(layout.of("LoadingTitle1"), ad)) << screen.x;
                for (const ScreenRect& piece : pieces) EXPECT_FALSE(test::overlaps(piece, ad)) << screen.x;
            }
        }
    }
    s.run(0.9);
    ASSERT_TRUE(s.active("completePanel"));
    ASSERT_TRUE(s.active("Confetti"));
    ScreenLayout layout(s.e(), {1280.f, 720.f});
    const UiNode* card = layout.node("completePanelCard");
    ASSERT_TRUE(card);
    int falling = 0;
    for (const UiNode& n : layout.nodes)
        if (n.object->name().rfind("ConfettiPiece", 0) == 0) {
            ++falling;
            EXPECT_LT(n.canvas, card->canvas);
        }
    EXPECT_GT(falling, 0);
}

// The two posts of a finish arch (its first submesh), as boxes in the arch's own space.
struct Box {
    // The corners start the wrong way round, so the first point added replaces both of them. A box
    // that never receives a point stays inverted.
    Vec3 lo{1e9f}, hi{-1e9f};
    // On each axis this takes how far p lies outside the box, or 0 if it is within. With lo.x = 1,
    // hi.x = 2 and p.x = 5 the share of x is max(-4, 3) = 3, and a point inside the box gives 0 in
    // total.
    float distanceTo(Vec3 p) const { return glm::length(glm::max(glm::max(lo - p, p - hi), Vec3(0.f))); }
    // Whether the segment a-b passes through the box (slab test).
    bool cuts(Vec3 a, Vec3 b) const {
        // t0 to t1 is the part of the segment still inside all axes checked so far, with 0 at a
        // and 1 at b.
        float t0 = 0.f, t1 = 1.f;
        for (int i = 0; i < 3; ++i) {
            float d = b[i] - a[i];
            // The segment runs parallel to this pair of faces, so dividing by d would be useless.
            // It either misses the box altogether or is not limited by this axis.
            if (std::abs(d) < 1e-6f) {
                if (a[i] < lo[i] || a[i] > hi[i]) return false;
                continue;
            }
            // The parameters at which the segment meets the two faces. From x = 0 to x = 10 with a
            // box from 4 to 6 they are 0.4 and 0.6. When the segment runs the other way they come
            // in reverse order, hence the min and max below.
            float u = (lo[i] - a[i]) / d, v = (hi[i] - a[i]) / d;
            t0 = std::max(t0, std::min(u, v));
            t1 = std::min(t1, std::max(u, v));
        }
        // The segment enters on the last axis to be reached and leaves on the first to be left, so
        // it cuts the box only if entry does not come after exit.
        return t0 <= t1;
    }
};

// Sorts the vertices of the first submesh into two boxes by the sign of x, which relies on the
// arch having its origin between its posts. A mesh without submeshes is taken as one piece
// covering all its indices.
std::vector<Box> archPosts(const GameObject& arch) {
    const Mesh& mesh = *arch.get<MeshRenderer>()->mesh;
    std::vector<Box> posts(2);
    Submesh first =
        mesh.submeshes.empty() ? Submesh{0, static_cast<uint32_t>(mesh.indices.size())} : mesh.submeshes[0];
    // A submesh is a range of the index list, so each position is looked up through its index.
    for (uint32_t i = first.firstIndex; i < first.firstIndex + first.indexCount; ++i) {
        Vec3 p = mesh.positions[mesh.indices[i]];
        Box& b = posts[p.x < 0.f ? 0 : 1];
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return posts;
}

TEST(LevelFinishLook, TheFinishSweepKeepsClearOfTheArchPostsAndKeepsTheCarInSight) {
    for (const char* scene : {"LevelsScene", "ImpossibleStunts"}) {
        SCOPED_TRACE(scene);
        LevelScreen s(scene);
        s.e().input().setAutopilot(true);
        // Gives the autopilot at most 90 seconds of game time and stops at the first frame in
        // which the finish camera is on.
        for (int i = 0; i < 90 * 60 && !s.active("FinishCamera"); ++i) s.run(1.0 / 60.0);
        ASSERT_TRUE(s.active("FinishCamera")) << "the autopilot did not reach the finish";
        GameObject* arch = s.e().Find("FinishArch");
        ASSERT_TRUE(arch);
        std::vector<Box> posts = archPosts(*arch);
        Transform& camera = s.e().Find("FinishCamera")->transform();
        float nearest = 1e9f;
        int hidden = 0;
        // 120 frames at 60 a second follow the sweep for two seconds.
        for (int i = 0; i < 120; ++i) {
            s.run(1.0 / 60.0);
            // The posts are boxes aligned to the arch's own axes, so camera and car are brought
            // into that space before distances and cuts are measured.
            Vec3 eye = arch->transform().inverseTransformPoint(camera.position());
            // Aims 0.6 above the car's position, so the line of sight goes to the body and not to
            // its base.
            Vec3 car =
                arch->transform().inverseTransformPoint(s.c->car->transform().position() + Vec3(0, 0.6f, 0));
            for (const Box& post : posts) {
                nearest = std::min(nearest, post.distanceTo(eye));
                if (post.cuts(eye, car)) ++hidden;
            }
        }
        EXPECT_GT(nearest, 2.f) << "the camera grazes a post of the finish arch";
        EXPECT_EQ(hidden, 0) << "frames in which a post hides the car";
        // Once the sweep has ended the car is a little right of the middle, in front of the camera:
        // the bottom-left corner belongs to the loading overlay's rectangle.
        Vec3 seen = camera.inverseTransformPoint(s.c->car->transform().position());
        // The camera looks along its negative z axis, so a point in front has a negative z.
        // Dividing x by -z gives the tangent of the sideways angle, and 0.1 to 0.4 means about 6
        // to 22 degrees to the right.
        EXPECT_LT(seen.z, 0.f);
        EXPECT_GT(seen.x / -seen.z, 0.1f);
        EXPECT_LT(seen.x / -seen.z, 0.4f);
    }
}

TEST(LevelFinishLook, TheSpeedStepsAsideWhileAPanelIsOpenOverIt) {
    LevelScreen s;
    s.run(3.5);
    EXPECT_TRUE(s.active("SpeedometerPanel"));
    ASSERT_TRUE(s.click("Paus"));
    // The pause panel opens three seconds after the click, and the speed readout has to be gone by
    // then.
    s.run(3.3);
    ASSERT_TRUE(s.active("pausPanel"));
    EXPECT_FALSE(s.active("SpeedometerPanel"));
    ASSERT_TRUE(s.click("Resume"));
    s.run(0.1);
    EXPECT_TRUE(s.active("SpeedometerPanel"));
}

TEST(LevelRecords, TheCompletionStepKeepsTheBestResultOfTheLevelForTheList) {
    // Stores an earlier result of 2 stars in 60 s for level index 4. A finish in 40 s falls in the
    // 10 to 50 s band, worth 3 stars, so it beats the old record in both stars and time.
    LevelScreen first("LevelsScene", [](PrefsStore& p) {
        p.SetInt("SelectedLevel", 4);
        p.SetInt("BestStars4", 2);
        p.SetFloat("BestTime4", 60.f);
    });
    first.finishAndClaim(40.f);
    EXPECT_EQ(first.prefs().GetInt("BestStars4"), 3);
    EXPECT_FLOAT_EQ(first.prefs().GetFloat("BestTime4"), 40.f);

    LevelScreen stunt("ImpossibleStunts", [](PrefsStore& p) { p.SetInt("SelectedLevel1", 2); });
    // 70 s lies in the 50 to 90 s band and so earns 2 stars.
    stunt.finishIn(70.f);
    EXPECT_FALSE(levelRecord(stunt.prefs(), true, 2).finished());  // not before the claim
    stunt.click("Claim");
    stunt.run(1.1);
    EXPECT_EQ(stunt.prefs().GetInt("BestStarsStunt2"), 2);
    EXPECT_FLOAT_EQ(stunt.prefs().GetFloat("BestTimeStunt2"), 70.f);
    // Stunt levels keep their records under keys of their own, so the level with the same index in
    // the other mode must stay untouched.
    EXPECT_FALSE(stunt.prefs().HasKey("BestTime2"));
}

TEST(LevelLayout, TheBannerStripStaysFreeAndHintsSitBesideWhatTheyPointAt) {
    LevelScreen s;
    s.run(3.5);
    // Everything that can show while driving, and the claim panel with its hints.
    for (const char* name : {"NOS", "tutState0", "tutState1"})
        s.e().FindIncludingInactive(name)->SetActive(true);
    // Gives the objects just switched on a few frames before their rectangles are measured.
    s.run(0.1);
    const char* kept[] = {"LevelInfo",        "Speedometer", "Paus",          "Tilday",
                          "Steering",         "LeftButton",  "RightButton",   "BrakePedal",
                          "AcceleratorPedal", "NOS",         "tutState0Card", "tutState1Card"};
    const std::pair<const char*, const char*> beside[] = {{"tutState0Card", "AcceleratorPedal"},
                                                          {"tutState1Card", "NOS"}};
    for (Vec2 screen : test::phoneScreens()) {
        // The layout is worked out anew for each phone size from the same running scene, so
        // nothing has to be reloaded between sizes.
        ScreenLayout layout(s.e(), screen);
        for (const char* name : kept) {
            auto r = layout.rect(name);
            ASSERT_TRUE(r) << name;
            EXPECT_FALSE(test::overlaps(*r, layout.bannerStrip())) << name << " at " << screen.x;
            EXPECT_TRUE(test::inside(*r, {Vec2(0.f), screen})) << name << " at " << screen.x;
        }
        // A hint must not cover the control it explains, or the player could not see what to
        // press.
        for (auto [hint, target] : beside)
            EXPECT_FALSE(test::overlaps(layout.of(hint), layout.of(target))) << hint << " at " << screen.x;
    }

    // The pause and fail panels keep clear of the totals bar they show with, and of the banner.
    for (const char* panel : {"pausPanel", "failPanel"}) s.e().FindIncludingInactive(panel)->SetActive(true);
    // The totals bar is switched on by hand because the panels were opened directly here and not
    // by playing up to them.
    s.e().FindIncludingInactive("upperBar")->SetActive(true);
    s.run(0.5);
    for (Vec2 screen : test::phoneScreens()) {
        ScreenLayout layout(s.e(), screen);
        ASSERT_TRUE(layout.rect("upperBar"));
        for (const char* card : {"pausPanelCard", "failPanelCard"}) {
            ASSERT_TRUE(layout.rect(card)) << card;
            EXPECT_FALSE(test::overlaps(layout.of(card), layout.bannerStrip())) << card << " at " << screen.x;
            EXPECT_FALSE(test::overlaps(layout.of(card), layout.of("upperBar")))
                << card << " at " << screen.x;
        }
    }
    // Closes the panels again so that they are not still open over the claim panel, which is
    // measured next.
    for (const char* panel : {"pausPanel", "failPanel", "upperBar"})
        s.e().FindIncludingInactive(panel)->SetActive(false);

    s.finishIn(30.f);
    // Both hints are forced on together although they appear one after the other in play, so one
    // pass can measure them both.
    s.e().FindIncludingInactive("tutState2")->SetActive(true);
    s.e().FindIncludingInactive("tutState3")->SetActive(true);
    s.e().FindIncludingInactive("onClaimActiveButtons")->SetActive(true);
    s.e().FindIncludingInactive("upperBar")->SetActive(true);
    s.run(0.5);
    for (Vec2 screen : test::phoneScreens()) {
        ScreenLayout layout(s.e(), screen);
        auto card = layout.rect("completePanelCard");
        ASSERT_TRUE(card);
        EXPECT_FALSE(test::overlaps(*card, layout.bannerStrip())) << screen.x;
        ASSERT_TRUE(layout.rect("upperBar"));
        EXPECT_FALSE(test::overlaps(*card, layout.of("upperBar"))) << screen.x;
        for (auto [hint, target] :
             {std::pair{"tutState2Card", "Claim"}, std::pair{"tutState3Card", "Next"}}) {
            // The rectangle may be missing, so it is checked before use. A hint that is not shown
            // then fails here with its name.
            auto h = layout.rect(hint);
            ASSERT_TRUE(h) << hint;
            EXPECT_FALSE(test::overlaps(*h, layout.of(target))) << hint << " at " << screen.x;
            // These hints must also stay off the claim card itself, in addition to the button they
            // point at.
            EXPECT_FALSE(test::overlaps(*h, *card)) << hint << " at " << screen.x;
            EXPECT_TRUE(test::inside(*h, {Vec2(0.f), screen})) << hint << " at " << screen.x;
        }
    }
}

}  // namespace
}  // namespace sl
