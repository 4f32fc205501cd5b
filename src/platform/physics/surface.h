#pragma once

namespace sl {

// What a collider is made of: the wheels raise dust, smoke or spray by it.
enum class Surface { Road, Grass, Dirt, Sand, Water };

}  // namespace sl
