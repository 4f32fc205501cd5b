#include "menus/level_selection.h"

namespace sl {

RunValue<int> levelselection_Zell::selectedLevel{0};

}  // namespace sl
