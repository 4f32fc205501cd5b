#include "app/setup_packages.h"

namespace sl {

void installPackages(Engine&, const AppOptions&) {}
void addPackagesCommands(ScriptDriver&) {}

}  // namespace sl
