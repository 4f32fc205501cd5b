#pragma once
// Draws a UI batch over the frame in one call: one atlas texture, one vertex stream.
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

    // Needs a current GL context; false with a message when the shaders do not build.
    bool init(const UiAtlas& atlas, std::string& error);
    // `pictures` is the model picture sheet (0: none).
    void draw(const UiBatch& batch, int width, int height, unsigned pictures = 0);

private:
    unsigned program_ = 0, texture_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int screenLoc_ = -1;
    size_t vboBytes_ = 0, iboBytes_ = 0;
};

}  // namespace sl
