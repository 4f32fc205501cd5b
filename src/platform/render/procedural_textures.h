#pragma once
// Textures generated at start, by the names materials use: "checker", "stripes", "grass", "water",
// "sand", "snow", "asphalt", "road" (asphalt with its lines, see kRoadAsphalt), and mapped once
// rather than tiled "spotlight" (a soft pool of light) and "glow" (a round light fading to black).
// Pixels are RGBA8, rows from the top; they tile. Colours are near white so the material's main
// colour tints them.
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

struct TextureImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// "road" spans a road's width once across and a stretch of its dashed centre line along. Its
// asphalt is this bright and its paint white: a material in the asphalt's colour divided by this
// shows that colour with near-white lines.
inline constexpr float kRoadAsphalt = 0.3f;

// The brightness of "spotlight" round its pool: a surface beside it in its colour times this meets
// it without a seam.
inline constexpr float kSpotlightEdge = 0.4f;

// The size the scene renderer makes its textures at.
inline constexpr int kSceneTextureSize = 256;

// False for an unknown name. A texture made ahead of this name and size is handed over instead of
// painted again (once: a second call paints it).
bool generateTexture(const std::string& name, int size, TextureImage& out);
// Paints every texture at `size` and keeps them for generateTexture: for a worker thread at start,
// so that the first scene's first frames do not paint them (a few milliseconds each).
void makeTexturesAhead(int size);
// Lets go of the textures made ahead that nothing has taken (a quarter of a megabyte each at 256):
// once the first scene has drawn what it shows, the rest would only wait for a scene to come.
void forgetTexturesMadeAhead();
const std::vector<std::string>& textureNames();
// Whether the texture repeats over a surface; one that does not (a pool of light) is mapped once and
// its border stretches beyond.
bool textureTiles(const std::string& name);
// The smaller levels of a texture, each half the one above (down to 1x1), every texel the mean of the
// 2x2 above it: what the driver's mipmap generation makes, without what it costs the first time on a
// software renderer (it compiles its blit shaders: a hundred milliseconds). Level 1 first.
std::vector<TextureImage> mipLevels(const TextureImage& base);

}  // namespace sl
