#include "app/setup_render.h"

namespace sl {

void installRender(Engine&, const AppOptions&) {}
void addRenderCommands(ScriptDriver&) {}

}  // namespace sl
