#include "scenes/game_scenes.h"
#include "scenes/service_objects.h"

namespace sl {

void buildLevelSelectionScene(Engine& e) { addServiceObjects(e); }

}  // namespace sl
