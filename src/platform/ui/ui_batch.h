#pragma once
// The UI of a frame as one list of triangles over the UI atlas, built without touching the driver:
// rounded panels (their corners are cut by a distance test in the shader), filled images, icons,
// sliders and text, with the hover, press, disabled and keyboard-focus looks of buttons.
#include <cstdint>
#include <vector>

#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_tree.h"

namespace sl {

class Button;
class Text;

enum class UiShade : uint8_t {
    Shape = 0,     // a rounded rect: colour, cut by the distance to the rect with its radius
    Coverage = 1,  // colour times the atlas coverage (glyphs, icons)
    Flat = 2,      // plain colour: the straight parts of panels, which need no per-pixel test
    Picture = 3,   // colour times the picture sheet (model pictures, premultiplied)
};

struct UiVertex {
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 uv;
    uint32_t color;  // RGBA8, R in the lowest byte
    Vec2 local;      // position relative to the rect's centre
    Vec2 half;       // half the rect's size
    float radius;
    float shade;  // a UiShade value
};

struct UiBatch {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// A laid-out line of text, for measuring and tests.
struct TextLine {
    std::string text;
    float width = 0.f;
};

class UiBatchBuilder {
public:
    explicit UiBatchBuilder(const UiAtlas& atlas) : atlas_(atlas) {}
    // `focused` is the button the keyboard or gamepad has selected, if any.
    void build(const std::vector<UiNode>& nodes, const Button* focused, UiBatch& out);
    // Breaks `text` into lines no wider than `maxWidth` pixels (at spaces, and at every newline).
    std::vector<TextLine> wrap(const std::string& text, bool bold, float px, float maxWidth) const;

private:
    void addImage(const UiNode& node, const Button* focused);
    void addSlider(const UiNode& node);
    void addText(const UiNode& node, const Text& text);
    void addTextRun(const UiNode& node, const Text& text, float px, Vec2 offset, uint32_t color);
    // Emits a convex polygon of a shape or atlas rect, cut to the node's clip rect.
    void emit(const UiNode& node, std::vector<Vec2> polygon, const ScreenRect& rect, float radius,
              uint32_t color, UiShade shade, Vec2 uv0, Vec2 uv1);
    void emitRect(const UiNode& node, const ScreenRect& rect, float radius, uint32_t color);

    const UiAtlas& atlas_;
    UiBatch* out_ = nullptr;
};

uint32_t packColor(const Color& c);

}  // namespace sl
