#pragma once
// One coverage texture (8 bits a pixel) holding the icons, rounded corners at a ladder of radii and the
// glyphs of the two UI fonts at a few pixel sizes, built once at start. The drawing code picks the
// nearest baked size and scales. The texture is 2048 wide and as tall as its contents need; once the
// renderer holds its copy, the pixels here can be let go (the metrics stay).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

// A baked quarter disc for cutting a rounded corner: coverage of the disc of `radius` texels whose
// centre is at `origin`, growing along +u and +v (one texel is `texel` in texture coordinates). Discs
// are baked at two texels a pixel of their nominal radius, their edge ramp two texels wide.
struct AtlasCorner {
    Vec2 origin{0.f}, texel{0.f};
    float radius = 0.f;
};

struct AtlasQuad {
    Vec2 p0{0.f}, p1{0.f};    // screen offsets from the pen position, y up (p0 bottom-left)
    Vec2 uv0{0.f}, uv1{0.f};  // texture coordinates of p0 and p1
};

class UiAtlas {
public:
    static constexpr int kWidth = 2048;

    UiAtlas();
    ~UiAtlas();
    // Paints the icons and loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from the first folder that has
    // them (the build's assets, the assets beside the executable, the system's fonts). Without the
    // fonts, text is simply not drawn; the reason is in `error()`.
    void build();
    bool hasFonts() const { return fontsLoaded_; }
    const std::string& error() const { return error_; }

    int width() const { return kWidth; }
    int height() const { return height_; }
    // Row-major, width() by height(); empty after releasePixels().
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Frees the pixels once the texture has been made from them.
    void releasePixels();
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
    // The smallest baked corner for at least `radius` pixels (the largest for bigger ones), so its
    // edge is never sharper than the ladder's step and stays about a pixel soft.
    AtlasCorner corner(float radius) const;

private:
    struct Face;
    struct Baked;
    const Baked& bakedFor(bool bold, float px) const;
    bool loadFaces();
    bool pack(bool withFonts);
    void paintCorner(int x, int y, int radius);

    std::vector<uint8_t> pixels_;
    int height_ = 0;
    // Icon rects in texels (left, top, right, bottom), made texture coordinates once the height is known.
    std::unordered_map<std::string, Vec4> iconTexels_;
    std::unordered_map<std::string, std::pair<Vec2, Vec2>> icons_;
    std::vector<std::pair<int, Vec2>> corners_;  // baked radius, texel position of the disc's centre
    std::unique_ptr<Face> faces_[2];
    std::vector<std::unique_ptr<Baked>> baked_[2];
    bool fontsLoaded_ = false;
    std::string error_;
    Vec2 solidUV_{0.f};
};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes read as '?'.
uint32_t nextCodepoint(const std::string& text, size_t& i);

}  // namespace sl
