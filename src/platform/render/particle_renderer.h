#pragma once
// Draws the live particles of every emitter of the scene (particles.h): each frame the live ones are
// copied, look by look, into one vertex buffer, four vertices a particle, and each look is one draw
// of two triangles a particle. (Not an instanced draw: a software rasteriser runs its whole vertex
// pipeline, and allocates its output, once for every instance.) Marks go right
// after the opaque parts, the rest after the transparent ones, with the camera, fog and light of
// the pass block the scene renderer bound (scene_shaders.h). Nothing live, nothing drawn.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/particles.h"

namespace sl {

class Engine;
namespace gl {
class ShaderVariants;
}

class ParticleRenderer {
public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Needs a current GL context.
    bool init(std::string& error);
    // Whether any emitter of the scene may still have a live particle (no copying).
    static bool anyAlive(const Engine& engine);
    // Copies this frame's live particles into the vertex buffer; false when there are none. With
    // `everyLook`, a look without any gets one particle of no size (it covers no pixel), so that
    // the draws build each look's shader for the states it is drawn with. `every`: one flying
    // particle in that many is drawn (a lower quality), always the same ones; skid marks all.
    bool gather(const Engine& engine, bool everyLook = false, int every = 1);
    // The draws of the gathered particles; each returns the number of draw calls it made.
    size_t drawMarks();
    size_t drawSprites();
    // How many particles of a look the last gather found.
    size_t gathered(ParticleLook look) const { return counts_[static_cast<size_t>(look)]; }

    // The vertex of one particle.
    struct Instance {
        float place[4];   // where it was thrown from, and its age
        float thrown[4];  // velocity (a mark: the ground's normal), and its life
        float shape[4];   // size at birth and at the end, drag, gravity
        float turn[4];    // axis, spin
        uint8_t color[4];
    };
    // The live particles of `emitter` at game time `now`, as vertices, appended to `out`; one in
    // `every` of them (by its slot in the ring).
    static void liveInstances(const ParticleEmitter& emitter, double now, std::vector<Instance>& out,
                              int every = 1);

private:
    bool draw(ParticleLook look);
    void uploadStaged();
    // The two triangles of every particle up to `particles`, in the element buffer.
    void ensureQuads(size_t particles);

    std::unique_ptr<gl::ShaderVariants> shaders_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, quads_ = 0;
    std::vector<Instance> staged_, vertices_;
    std::array<size_t, kParticleLookCount> starts_{}, counts_{};
};

}  // namespace sl
