#pragma once
// What a script can name in the running scene, so scripts can be written without reading the
// scene set-up: every active object as an indented tree, each with what it is.
#include <string>

#include "platform/engine/engine.h"

namespace sl {

// `objects`: every active object ("Play  [button]", "_musicSlider  [slider 0.5]",
// "coinsText  [text \"120\"]", "container  [strip -484]"); a button that cannot be pressed now says
// so. `buttons`: only the pressable buttons, one name a line. Both start with "scene NAME".
enum class ObjectListKind { Objects, Buttons };
std::string listSceneObjects(Engine& engine, ObjectListKind kind);

}  // namespace sl
