#pragma once
// Helpers for the menu tests: the main menu (or another menu scene) opened on a given store.
#include <functional>
#include <string>

#include "menus/main_menu_controller.h"
#include "support/test_game.h"

namespace sl::test {

// The game started on the main menu, with `setUp` run on the store before the scene opens.
struct MainMenu {
    Game game;
    explicit MainMenu(const std::function<void(PrefsStore&)>& setUp = {}) : game(startOn("Main", setUp)) {}
    // Another menu scene, opened the same way.
    static MainMenu on(const std::string& scene, const std::function<void(PrefsStore&)>& setUp = {}) {
        return MainMenu(startOn(scene, setUp));
    }
    MainMenuController_Zell& menu() { return *MainMenuController_Zell::instance; }
    PrefsStore& prefs() { return game.prefs(); }
    Engine& e() { return game.e(); }
    bool active(const std::string& name) { return game.e().Find(name) != nullptr; }
    bool click(const std::string& name) { return game.click(name); }
    void run(double s) { game.run(s); }
    std::string text(const std::string& name);
    int traced(const std::string& event) { return game.e().trace().count(event); }

private:
    explicit MainMenu(Game g) : game(std::move(g)) {}
    static Game startOn(const std::string& scene, const std::function<void(PrefsStore&)>& setUp);
};

}  // namespace sl::test
