#include "platform/ui/modal_panel.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {

struct Screen {
    EngineHost e;
    GameObject& ui = kit::canvas(e, "Canvas");
    GameObject& dialog = kit::modal(ui, "Dialog", Vec2(400.f, 300.f), "DIALOG");
    GameObject& target = kit::group(ui, "Target", {});

    // An element that gives way, under `parent`, with its content.
    GameObject& hint(GameObject& parent, const std::string& name, bool pointing = false) {
        // The component sits on the root and switches a child, so hiding the content doesn't
        // deactivate the object that has to bring it back.
        GameObject& root = kit::group(parent, name, {});
        GameObject& content = kit::group(root, name + "Content", {});
        GivesWayToModals& g = root.add<GivesWayToModals>();
        g.content = Ref<GameObject>(content);
        if (pointing) g.pointsAt = Ref<GameObject>(target);
        return content;
    }
    void frame() { e.Frame(1.0 / 60.0); }
};

TEST(GivesWayToModals, HidesItsContentWhileAnotherDialogIsOpenAndComesBackAfter) {
    Screen s;
    GameObject& over = s.hint(s.ui, "Hint");
    GameObject& inside = s.hint(kit::modalCard(s.dialog), "Inner");
    s.frame();
    EXPECT_TRUE(over.activeSelf());
    s.dialog.SetActive(true);
    s.frame();
    EXPECT_FALSE(over.activeSelf());
    // Asks for the state including all parents, which also shows that the open dialog really
    // displays its content.
    EXPECT_TRUE(inside.activeInHierarchy());  // the dialog holds it: it is part of the dialog
    s.dialog.SetActive(false);
    s.frame();
    EXPECT_TRUE(over.activeSelf());
}

TEST(GivesWayToModals, WaitsWhileWhatItPointsAtIsOffTheScreen) {
    Screen s;
    GameObject& hint = s.hint(s.ui, "Hint", true);
    s.frame();
    EXPECT_TRUE(hint.activeSelf());
    s.target.SetActive(false);
    s.frame();
    EXPECT_FALSE(hint.activeSelf());
    s.target.SetActive(true);
    s.frame();
    EXPECT_TRUE(hint.activeSelf());
}

}  // namespace
}  // namespace sl
