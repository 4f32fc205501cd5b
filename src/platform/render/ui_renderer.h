#pragma once
// Draws a UI batch over the frame: one vertex stream and a trivial shader, the vertex colour times
// one atlas texel's coverage (or, for model pictures, one texel of the picture sheet: a variant of
// its own). The batch's runs switch blending off for the solid opaque parts and back on for the
// rest, and the texture between the atlas and the picture sheet, in draw order.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_batch.h"

namespace sl {
namespace gl {
class ShaderVariants;
}

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL context; false with a message when the shaders do not build. The atlas's
    // pixels may be released once this returns.
    bool init(const UiAtlas& atlas, std::string& error);
    // `pictures` is the model picture sheet (0: none).
    void draw(const UiBatch& batch, int width, int height, unsigned pictures = 0);

private:
    std::unique_ptr<gl::ShaderVariants> shaders_;
    unsigned texture_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t uploaded_ = 0;  // fingerprint of the batch in the buffers
};

}  // namespace sl
