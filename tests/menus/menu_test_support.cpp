/*
 * Starts a game on a prepared store and reads its labels by object name.
 */
#include "menus/menu_test_support.h"

#include "platform/ui/text.h"

namespace sl::test {

// Hidden labels are read too, and a missing one gives a placeholder with its name, so a failed
// comparison tells which it was.
std::string MainMenu::text(const std::string& name) {
    GameObject* o = game.e().FindIncludingInactive(name);
    Text* t = o ? o->get<Text>() : nullptr;
    return t ? t->text : "<no label " + name + ">";
}

Game MainMenu::startOn(const std::string& scene, const std::function<void(PrefsStore&)>& setUp) {
    Game g("Splash");
    if (setUp) setUp(g.prefs());
    g.e().scenes().LoadScene(scene);
    g.run(2.0 / 60.0);
    return g;
}

}  // namespace sl::test
