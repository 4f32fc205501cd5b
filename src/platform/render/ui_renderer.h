#pragma once
// Draws a UI batch over the frame: one atlas texture, one vertex stream, and a trivial shader (the
// vertex colour times one atlas texel). The batch's runs switch blending off for the solid opaque
// parts and back on for the rest, in draw order.
#include <cstdint>
#include <string>

#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_batch.h"

namespace sl {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL context; false with a message when the shaders do not build. The atlas's
    // pixels may be released once this returns.
    bool init(const UiAtlas& atlas, std::string& error);
    void draw(const UiBatch& batch, int width, int height);

private:
    unsigned program_ = 0, texture_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int screenLoc_ = -1;
    size_t vboBytes_ = 0, iboBytes_ = 0;
    uint64_t uploaded_ = 0;  // fingerprint of the batch in the buffers
};

}  // namespace sl
