#pragma once
#include "platform/engine/engine.h"

namespace sl {

// Every scene holds one object of each shared service (ad manager, reward dispatcher, game-services
// manager), so any scene can be the first; later copies remove themselves. The deployment
// configuration is set here.
void addServiceObjects(Engine& engine);

}  // namespace sl
