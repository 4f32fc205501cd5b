#pragma once
// The UI of a frame as one list of triangles over the UI atlas, built without touching the driver:
// rounded panels, filled images, icons, sliders and text, with the hover, press, disabled and
// keyboard-focus looks of buttons.
//
// Every pixel is its vertex colour times one atlas texel: plain parts sample a solid texel, glyphs and
// icons their coverage, and rounded corners a baked quarter disc (a panel is nine pieces: four corners
// and a solid cross), so the fragment shader is a single lookup with no per-pixel tests. A model
// picture (an image with a ready ModelPicture) samples the picture sheet instead. Pieces that
// are solid and fully opaque are marked so the renderer can draw them without blending; the batch is
// a list of runs in draw order, each blended or not.
//
// Building reuses the batch's and the builder's buffers: once warm, a frame allocates nothing. The
// batch carries a fingerprint of its contents, so an unchanged UI is found with one comparison.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_tree.h"

namespace sl {

class Button;
class Text;

struct UiVertex {
    Vec2 position;   // screen pixels, origin bottom-left
    Vec2 uv;         // the atlas texel whose coverage scales the colour
    uint32_t color;  // RGBA8, R in the lowest byte, straight alpha
};

// Consecutive triangles drawn with the same blending from the same texture.
struct UiRun {
    uint32_t firstIndex = 0, indexCount = 0;
    bool blended = true;
    bool picture = false;  // samples the model picture sheet (premultiplied colour) instead of the atlas
};

struct UiBatch {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiRun> runs;
    uint64_t fingerprint = 0;  // of vertices, indices and runs: equal batches draw equal pictures
    void clear() {
        vertices.clear();
        indices.clear();
        runs.clear();
        fingerprint = 0;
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

    // A text laid out as words (byte ranges of the text) gathered into lines; spaces between words
    // collapse to one.
    struct Word {
        uint32_t begin = 0, end = 0;
        float width = 0.f;
    };
    struct Line {
        uint32_t firstWord = 0, wordCount = 0;
        float width = 0.f;
    };
    struct Layout {
        std::vector<Word> words;
        std::vector<Line> lines;
    };
    void layout(const std::string& text, bool bold, float px, float maxWidth, Layout& out) const;

    // The pixel size a text is drawn at in its node: its own size on the canvas, made smaller where
    // it would spill out of the node's rect; `fits` is false when even the smallest try spills.
    struct FittedText {
        float px = 0.f;
        bool fits = true;
    };
    FittedText fit(const UiNode& node, const Text& text);

private:
    // Texture coordinates as an affine map of screen position: uv = origin + (p - at) * scale.
    struct UvMap {
        Vec2 origin{0.f}, at{0.f}, scale{0.f};
        Vec2 operator()(Vec2 p) const { return origin + (p - at) * scale; }
    };

    void addImage(const UiNode& node, const Button* focused);
    void addSlider(const UiNode& node);
    void addText(const UiNode& node, const Text& text);
    void addTextRun(const UiNode& node, const Text& text, float px, Vec2 offset, uint32_t color);
    // A rounded rect (radius 0: a plain one), cut to the node's clip rect.
    void emitRoundedRect(const UiNode& node, const ScreenRect& rect, float radius, uint32_t color);
    // A convex polygon inside a rounded rect, cut by the rect's corners and the node's clip rect.
    void emitRoundedPolygon(const UiNode& node, const Vec2* points, size_t count, const ScreenRect& rect,
                            float radius, uint32_t color);
    // A convex polygon over atlas coverage mapped linearly from `rect` (uv0 at its min, uv1 at its max).
    void emitMapped(const UiNode& node, const Vec2* points, size_t count, const ScreenRect& rect, Vec2 uv0,
                    Vec2 uv1, uint32_t color);
    // The nine pieces of a rounded rect: (cell, uv map, solid) for each non-empty one, solid ones first.
    template <class F>
    void forEachPiece(const ScreenRect& rect, float radius, F&& f) const;
    void emitPolygon(const Vec2* points, size_t count, const ScreenRect& clip, const UvMap& uv,
                     uint32_t color, bool blended);
    void emitQuad(const ScreenRect& r, const UvMap& uv, uint32_t color, bool blended, bool picture = false);
    void beginTriangles(bool blended, bool picture = false);
    void finish();

    const UiAtlas& atlas_;
    UiBatch* out_ = nullptr;
    Layout layout_;
    std::vector<Vec2> fan_;
};

uint32_t packColor(const Color& c);

}  // namespace sl
