#pragma once
// One coverage texture (8 bits a pixel) holding the icons and the glyphs of the two UI fonts at a
// few pixel sizes, built once at start. The drawing code picks the nearest baked size and scales.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

struct AtlasQuad {
    Vec2 p0{0.f}, p1{0.f};    // screen offsets from the pen position, y up (p0 bottom-left)
    Vec2 uv0{0.f}, uv1{0.f};  // texture coordinates of p0 and p1
};

class UiAtlas {
public:
    static constexpr int kSize = 2048;

    UiAtlas();
    ~UiAtlas();
    // Paints the icons and loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from the first folder that has
    // them (the build's assets, the assets beside the executable, the system's fonts). Without the
    // fonts, text is simply not drawn; the reason is in `error()`.
    void build();
    bool hasFonts() const { return fontsLoaded_; }
    const std::string& error() const { return error_; }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The texture rect of an icon; false for an unknown name.
    bool icon(const std::string& name, Vec2& uv0, Vec2& uv1) const;

    // Font metrics at `px` pixels (the em height).
    float ascent(bool bold, float px) const;
    float descent(bool bold, float px) const;  // negative
    float advance(bool bold, uint32_t codepoint, float px) const;
    // The quad of one glyph at the pen; false for blank glyphs.
    bool glyph(bool bold, uint32_t codepoint, float px, AtlasQuad& quad) const;
    // Where the atlas has a fully covered texel (a solid fill that shares the texture).
    Vec2 solidUV() const { return solidUV_; }

private:
    struct Face;
    struct Baked;
    const Baked& bakedFor(bool bold, float px) const;
    void paintIcons();
    bool loadFonts();

    std::vector<uint8_t> pixels_;
    std::unordered_map<std::string, std::pair<Vec2, Vec2>> icons_;
    std::unique_ptr<Face> faces_[2];
    std::vector<std::unique_ptr<Baked>> baked_[2];
    bool fontsLoaded_ = false;
    std::string error_;
    Vec2 solidUV_{0.f};
    int fontTop_ = 0;
};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes read as '?'.
uint32_t nextCodepoint(const std::string& text, size_t& i);

}  // namespace sl
