#include "platform/ui/ui_atlas.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/engine/log.h"
#include "platform/ui/icon_painter.h"

namespace sl {
namespace {

constexpr int kIconSize = 120;
constexpr uint32_t kFirstChar = 32;
constexpr uint32_t kLastChar = 255;  // the browser build ships fonts cut to this range (build-web.sh)
// Baked em sizes; large sizes hold only ASCII to keep the atlas small.
constexpr float kBakedSizes[] = {18.f, 32.f, 56.f, 100.f};
constexpr uint32_t kLastCharLarge = 126;
constexpr int kMaxHeight = 2048;
// Corner radii baked (pixels), about a square root of two apart, each at two texels a pixel: a
// bilinear lookup of a ramp two texels wide stays within a few percent of the exact coverage.
constexpr int kCornerRadii[] = {2, 3, 4, 6, 8, 11, 16, 23, 32, 45, 64, 90, 128};
constexpr int kCornerTexelsPerPixel = 2;

std::string executableDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

struct UiAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float ascentUnits = 0, descentUnits = 0;
};

struct UiAtlas::Baked {
    float px = 0;
    uint32_t last = kLastChar;
    std::vector<stbtt_packedchar> chars;
};

UiAtlas::UiAtlas() = default;
UiAtlas::~UiAtlas() = default;

void UiAtlas::build() {
    // Painted into the tallest texture allowed, then cut to the rows the contents use.
    pixels_.assign(static_cast<size_t>(kWidth) * kMaxHeight, 0);
    fontsLoaded_ = loadFaces();
    fontsLoaded_ = pack(fontsLoaded_) && fontsLoaded_;
    if (!fontsLoaded_) log::error("UI text is off: ", error_);
    pixels_.resize(static_cast<size_t>(kWidth) * height_);
    pixels_.shrink_to_fit();
    const Vec2 size{static_cast<float>(kWidth), static_cast<float>(height_)};
    for (auto& [name, t] : iconTexels_)
        icons_[name] = {Vec2(t.x, t.w) / size, Vec2(t.z, t.y) / size};  // bottom-left, top-right
    solidUV_ /= size;
}

void UiAtlas::releasePixels() {
    pixels_.clear();
    pixels_.shrink_to_fit();
}

void UiAtlas::paintCorner(int x0, int y0, int radius) {
    // Texel k covers mask coordinates k - 1 .. k: a row and column before the quarter disc mirror
    // its first ones, so sampling across the corner's inner edges meets the same coverage as the
    // solid parts next to it; the ones after its edge's ramp are empty.
    const float ramp = kCornerTexelsPerPixel;
    for (int y = 0; y < radius + 3; ++y)
        for (int x = 0; x < radius + 3; ++x) {
            Vec2 m{std::fabs(x - 0.5f), std::fabs(y - 0.5f)};
            float coverage =
                std::clamp(0.5f - (glm::length(m) - static_cast<float>(radius)) / ramp, 0.f, 1.f);
            pixels_[static_cast<size_t>(y0 + y) * kWidth + x0 + x] =
                static_cast<uint8_t>(coverage * 255.f + 0.5f);
        }
}

bool UiAtlas::loadFaces() {
    const char* names[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    const std::string folders[] = {STUNTLINE_ASSET_DIR, executableDir() + "/assets", executableDir(),
                                   "/usr/share/fonts/truetype/dejavu"};
    for (int f = 0; f < 2; ++f) {
        auto face = std::make_unique<Face>();
        bool found = false;
        for (const std::string& folder : folders)
            if (readFile(folder + "/" + names[f], face->data)) {
                found = true;
                break;
            }
        if (!found) {
            error_ = std::string("cannot find the font ") + names[f] + " (looked in " + STUNTLINE_ASSET_DIR +
                     " and beside the executable)";
            return false;
        }
        if (!stbtt_InitFont(&face->info, face->data.data(),
                            stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
            error_ = std::string("the font ") + names[f] + " is damaged";
            return false;
        }
        int ascent, descent, gap;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        face->ascentUnits = static_cast<float>(ascent);
        face->descentUnits = static_cast<float>(descent);
        faces_[f] = std::move(face);
    }
    return true;
}

bool UiAtlas::pack(bool withFonts) {
    // One packer places everything: the icons, a solid block, the corner discs, then the glyphs.
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels_.data(), kWidth, kMaxHeight, kWidth, 1, nullptr)) {
        error_ = "cannot start packing the UI atlas";
        return false;
    }
    int used = 0;
    auto place = [&](std::vector<stbrp_rect>& rects, const char* what) {
        stbtt_PackFontRangesPackRects(&pack, rects.data(), static_cast<int>(rects.size()));
        for (const stbrp_rect& r : rects) {
            if (!r.was_packed) {
                error_ = std::string("the UI atlas is too small for its ") + what;
                return false;
            }
            used = std::max(used, r.y + r.h);
        }
        return true;
    };
    // Icons with a texel of empty border (their shapes keep clear of their edges anyway).
    const std::vector<std::string>& names = iconNames();
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < names.size(); ++i)
        rects.push_back({static_cast<int>(i), kIconSize + 2, kIconSize + 2, 0, 0, 0});
    rects.push_back({-1, 6, 6, 0, 0, 0});  // a small solid block, for plain fills through the same texture
    bool ok = place(rects, "icons");
    for (const stbrp_rect& r : rects) {
        if (!ok) break;
        if (r.id < 0) {
            for (int y = 1; y < 5; ++y)
                for (int x = 1; x < 5; ++x) pixels_[static_cast<size_t>(r.y + y) * kWidth + r.x + x] = 255;
            solidUV_ = {r.x + 3.f, r.y + 3.f};
            continue;
        }
        const std::string& name = names[static_cast<size_t>(r.id)];
        uint8_t* dst = pixels_.data() + static_cast<size_t>(r.y + 1) * kWidth + r.x + 1;
        paintIcon(name, dst, kIconSize, kWidth);
        // Texture rows grow downwards from v = 0; the icon's top row is at r.y + 1.
        iconTexels_[name] = Vec4(r.x + 1, r.y + 1, r.x + 1 + kIconSize, r.y + 1 + kIconSize);
    }
    rects.clear();
    for (int r : kCornerRadii) {
        int texels = r * kCornerTexelsPerPixel;
        rects.push_back({texels, texels + 4, texels + 4, 0, 0, 0});  // the disc, its edges, a gap
    }
    ok = ok && place(rects, "corners");
    for (const stbrp_rect& r : rects) {
        if (!ok) break;
        paintCorner(r.x, r.y, r.id);
        corners_.emplace_back(r.id, Vec2(r.x + 1, r.y + 1));
    }
    for (int f = 0; f < 2 && ok && withFonts; ++f) {
        for (float px : kBakedSizes) {
            auto b = std::make_unique<Baked>();
            b->px = px;
            b->last = px > 40.f ? kLastCharLarge : kLastChar;
            b->chars.resize(b->last - kFirstChar + 1);
            if (!stbtt_PackFontRange(&pack, faces_[f]->data.data(), 0, px, static_cast<int>(kFirstChar),
                                     static_cast<int>(b->chars.size()), b->chars.data())) {
                error_ = "the font atlas is too small";
                ok = false;
                break;
            }
            baked_[f].push_back(std::move(b));
        }
    }
    stbtt_PackEnd(&pack);
    for (auto& list : baked_)
        for (auto& b : list)
            for (auto& c : b->chars) used = std::max(used, c.y1 + 1);
    std::sort(corners_.begin(), corners_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Baked, the glyphs need only the faces' vertical metrics: the font files can go.
    for (auto& face : faces_)
        if (face) {
            face->data.clear();
            face->data.shrink_to_fit();
        }
    height_ = std::min(kMaxHeight, (used + 3) / 4 * 4);
    return ok;
}

AtlasCorner UiAtlas::corner(float radius) const {
    AtlasCorner c;
    if (corners_.empty()) return c;
    const float texels = radius * kCornerTexelsPerPixel;
    auto it = std::find_if(corners_.begin(), corners_.end(), [&](auto& e) { return e.first >= texels; });
    if (it == corners_.end()) --it;
    const Vec2 size{static_cast<float>(kWidth), static_cast<float>(height_)};
    c.origin = it->second / size;
    c.texel = Vec2(1.f) / size;
    c.radius = static_cast<float>(it->first);
    return c;
}

bool UiAtlas::icon(const std::string& name, Vec2& uv0, Vec2& uv1) const {
    auto it = icons_.find(name);
    if (it == icons_.end()) return false;
    uv0 = it->second.first;
    uv1 = it->second.second;
    return true;
}

const UiAtlas::Baked& UiAtlas::bakedFor(bool bold, float px) const {
    const auto& list = baked_[bold ? 1 : 0];
    for (const auto& b : list)
        if (b->px >= px * 0.9f) return *b;
    return *list.back();
}

float UiAtlas::ascent(bool bold, float px) const {
    if (!fontsLoaded_) return px * 0.76f;
    const Face& f = *faces_[bold ? 1 : 0];
    return f.ascentUnits * px / (f.ascentUnits - f.descentUnits);
}

float UiAtlas::descent(bool bold, float px) const {
    if (!fontsLoaded_) return -px * 0.24f;
    const Face& f = *faces_[bold ? 1 : 0];
    return f.descentUnits * px / (f.ascentUnits - f.descentUnits);
}

float UiAtlas::advance(bool bold, uint32_t cp, float px) const {
    if (!fontsLoaded_) return px * 0.55f;
    const Baked& b = bakedFor(bold, px);
    if (cp < kFirstChar || cp > b.last) cp = '?';
    return b.chars[cp - kFirstChar].xadvance * (px / b.px);
}

bool UiAtlas::glyph(bool bold, uint32_t cp, float px, AtlasQuad& q) const {
    if (!fontsLoaded_) return false;
    const Baked& b = bakedFor(bold, px);
    if (cp < kFirstChar || cp > b.last) cp = '?';
    const stbtt_packedchar& c = b.chars[cp - kFirstChar];
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return false;
    float s = px / b.px;
    // stb's offsets point down from the baseline; ours point up.
    q.p0 = {c.xoff * s, -c.yoff2 * s};
    q.p1 = {c.xoff2 * s, -c.yoff * s};
    const float w = static_cast<float>(kWidth), h = static_cast<float>(height_);
    q.uv0 = {static_cast<float>(c.x0) / w, static_cast<float>(c.y1) / h};
    q.uv1 = {static_cast<float>(c.x1) / w, static_cast<float>(c.y0) / h};
    return true;
}

uint32_t nextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return '?';
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            i += static_cast<size_t>(k);
            return '?';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace sl
