#include "support/test_game.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <random>

#include "platform/ui/button.h"

namespace sl::test {

TempDir::TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() /
           ("stuntline-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

Game::Game(const std::string& startScene, const std::string& dataDir, unsigned seed) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = seed;
    engine = createGameEngine(options);
    startGame(*engine, startScene);
}

bool Game::click(const std::string& name) {
    for (auto& o : engine->objects()) {
        if (!o->alive() || !o->activeInHierarchy() || o->name() != name) continue;
        if (Button* b = o->get<Button>(); b && b->pressable()) {
            b->click();
            // Leaves at once, so the loop never continues over a list the click may have changed.
            return true;
        }
    }
    return false;
}

BinaryRun runGameBinary(const std::string& arguments) {
    TempDir data;
    std::string command =
        std::string(STUNTLINE_BINARY) + " --headless --data-dir " + data.str() + " " + arguments + " 2>&1";
    BinaryRun r;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
        int status = pclose(p);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

}  // namespace sl::test
