#include "targets/target.h"

namespace sl {

// SDL keeps the screen saver off while the game's window is open, menus included.
void keepScreenAwake(bool) {}

}  // namespace sl
