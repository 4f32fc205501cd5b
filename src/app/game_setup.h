#pragma once
// Puts a game together on an engine: the platform systems for the mode (headless or windowed) and
// every scene of the game. Tests use the same set-up as the binary.
#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/engine/engine_host.h"

namespace sl {

class ScriptDriver;

std::unique_ptr<EngineHost> createGameEngine(const AppOptions& options);
// Builds the first scene: `--scene` or the start-up scene. False when the name is unknown.
bool startGame(EngineHost& engine, const std::string& sceneName);
// The first scene of `options`: the track of --open-track or --track-link on its level screen, else
// as above. False when the scene is unknown or --open-track's code is refused.
bool startGame(EngineHost& engine, const AppOptions& options);
// Adds the commands of the platform layers (screenshots, cars, ads, ...) to a script driver.
void addPlatformCommands(ScriptDriver& driver);
// The driver of `--script` with every command, or nothing without a script. An unreadable script
// is reported on stderr and sets `failed`.
std::unique_ptr<ScriptDriver> loadScript(Engine& engine, const AppOptions& options, bool& failed);

}  // namespace sl
