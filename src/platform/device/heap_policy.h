#pragma once
// How the process's heap treats large blocks. The game makes its big buffers once (sounds while they
// are synthesised, textures and meshes while a scene loads) and frees most of them soon after; a
// heap that keeps such blocks for later holds megabytes the game never asks for again.

namespace sl {

// Large blocks from now on come from the system and go back to it when freed. Call first thing.
void returnLargeBlocksToTheSystem();

}  // namespace sl
