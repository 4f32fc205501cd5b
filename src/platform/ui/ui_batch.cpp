#include "platform/ui/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/fill_geometry.h"
#include "platform/ui/image.h"
#include "platform/ui/model_picture.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sl {
namespace {

const Color kFocusRing = Color::hex(0xFFE066);
const Color kSliderTrack = Color::hex(0x0B1426, 0.85f);
const Color kSliderFill = Color::hex(0xFFB627);
const Color kSliderHandle = Color::hex(0xFFFFFF);
// Line height as a multiple of the font size; the fit test in `addText` and the placing in
// `addTextRun` must use the same value.
constexpr float kLineSpacing = 1.08f;

Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color mixed(Color c, Color to, float t) {
    return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a + (to.a - c.a) * t};
}

// How a button's own background reads in its current state.
Color buttonLook(Color c, const Button& b) {
    // Disabled wins over pressed, and pressed over hovered. An orange (1, 0.5, 0) has a grey of
    // 0.5 and becomes (0.65, 0.5, 0.35) at three quarters of its alpha.
    if (!b.interactable) {
        float grey = (c.r + c.g + c.b) / 3.f;
        c = mixed(c, {grey, grey, grey, c.a}, 0.7f);
        c.a *= 0.75f;
        return c;
    }
    if (b.pressed()) return scaled(c, 0.78f);
    if (b.hovered) return mixed(c, {1, 1, 1, c.a}, 0.15f);
    return c;
}

// A button's disabled look also dims what it holds (captions, icons).
bool insideDisabledButton(const GameObject& o) {
    // The search starts at the parent, so a button on the object itself does not count, and it
    // stops at the nearest button: one further up has no say.
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (const Button* b = p->get<Button>()) return !b->interactable;
    return false;
}

// Cutting a convex polygon by one line adds at most one point, so the four sides of a rect add at
// most four. Inputs are therefore limited to 12 points.
constexpr size_t kMaxClipped = 16;

// Reads the alpha byte as `packColor` lays it out. An alpha just under 1 that rounds to 255 counts
// as opaque too.
bool opaque(uint32_t color) {
    return (color >> 24) == 255u;
}

// Rects that do not overlap give a max below the min, which `empty` recognises, so callers test
// the result before drawing it.
ScreenRect meet(const ScreenRect& a, const ScreenRect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}
bool empty(const ScreenRect& r) {
    return r.max.x <= r.min.x || r.max.y <= r.min.y;
}

// An unclipped node gets a rect far larger than any screen, so the emitters need no separate path
// for it.
ScreenRect clipOf(const UiNode& node) {
    return node.clipped ? node.clip : ScreenRect{Vec2(-1e9f), Vec2(1e9f)};
}

// Cuts a convex polygon (at most kMaxClipped - 4 points) to a rect; returns the points left in `out`.
size_t clipToRect(const Vec2* in, size_t n, const ScreenRect& clip, Vec2* out) {
    Vec2 a[kMaxClipped], b[kMaxClipped];
    std::copy(in, in + n, a);
    Vec2* src = a;
    Vec2* dst = b;
    // One pass keeps the side of a line at `bound` and writes into the other buffer; the swap
    // makes that the next pass's input. Points keep their order, so the winding survives.
    auto clipAxis = [&](int axis, float bound, bool keepAbove) {
        size_t m = 0;
        for (size_t i = 0; i < n; ++i) {
            Vec2 p = src[i], q = src[(i + 1) % n];
            bool inp = keepAbove ? p[axis] >= bound : p[axis] <= bound;
            bool inq = keepAbove ? q[axis] >= bound : q[axis] <= bound;
            if (inp) dst[m++] = p;
            // The edge crosses the line, so its two ends differ on this axis and the divisor is
            // not zero. From 10 to 30 with the bound at 15 the new point lies a quarter of the way
            // along.
            if (inp != inq) dst[m++] = p + (q - p) * ((bound - p[axis]) / (q[axis] - p[axis]));
        }
        n = m;
        std::swap(src, dst);
    };
    clipAxis(0, clip.min.x, true);
    if (n) clipAxis(0, clip.max.x, false);
    if (n) clipAxis(1, clip.min.y, true);
    if (n) clipAxis(1, clip.max.y, false);
    std::copy(src, src + n, out);
    return n;
}

// Four independent multiply lanes over 8-byte words: a fingerprint at a few bytes a cycle.
struct Hasher {
    uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                        0x27D4EB2F165667C5ull};
    static uint64_t mix(uint64_t h, uint64_t v) {
        return (h ^ v) * 0xFF51AFD7ED558CCDull + 0x9E3779B97F4A7C15ull;
    }
    void bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 32 <= n; i += 32) {
            uint64_t v[4];
            std::memcpy(v, p + i, 32);
            for (int k = 0; k < 4; ++k) lane[k] = mix(lane[k], v[k]);
        }
        // At most 31 bytes are left, so this takes at most four steps and `k` stays within the
        // lanes. A short last word is padded with zeros.
        for (int k = 0; i < n; i += 8, ++k) {
            uint64_t v = 0;
            std::memcpy(&v, p + i, std::min<size_t>(8, n - i));
            lane[k] = mix(lane[k], v);
        }
        // The length tells apart inputs that the zero padding would make equal, such as three
        // bytes and the same three followed by a zero.
        lane[0] = mix(lane[0], n);
    }
    uint64_t value() const {
        uint64_t h = lane[0];
        // Folds the lanes in one after another; the shifts bring high bits down, where a
        // multiplication alone would not carry them.
        for (int k = 1; k < 4; ++k) h = mix(h ^ (h >> 29), lane[k]);
        return h ^ (h >> 32);
    }
};

}  // namespace

// Red goes in the lowest byte and alpha in the highest, which `opaque` depends on. Channels are
// clamped and rounded: 0.5 becomes 128, and 1.2 becomes 255.
uint32_t packColor(const Color& c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return q(c.r) | (q(c.g) << 8) | (q(c.b) << 16) | (q(c.a) << 24);
}

void UiBatchBuilder::build(const std::vector<UiNode>& nodes, const Button* focused, UiBatch& out) {
    out.clear();
    out_ = &out;
    for (const UiNode& node : nodes) {
        // A node scrolled wholly out of its clip is dropped before any geometry or text layout is
        // made for it.
        if (node.clipped && (node.clip.size().x <= 0.f || node.clip.size().y <= 0.f)) continue;
        GameObject& o = *node.object;
        if (o.get<Image>()) addImage(node, focused);
        if (o.get<Slider>()) addSlider(node);
        if (const Text* t = o.get<Text>(); t && t->enabled() && !t->text.empty()) addText(node, *t);
    }
    finish();
    out_ = nullptr;
}

void UiBatchBuilder::finish() {
    Hasher h;
    h.bytes(out_->vertices.data(), out_->vertices.size() * sizeof(UiVertex));
    h.bytes(out_->indices.data(), out_->indices.size() * sizeof(uint32_t));
    for (const UiRun& r : out_->runs) {
        // The index count starts at bit 33, the first index fills bits 1 to 32 and the blend flag
        // is bit 0. The fields cannot overlap, and counts below 2^31 fit whole.
        const uint64_t packed =
            (uint64_t{r.indexCount} << 33) | (uint64_t{r.firstIndex} << 1) | (r.blended ? 1u : 0u);
        h.bytes(&packed, sizeof(packed));
    }
    out_->fingerprint = h.value();
}

// Must be called before the indices are appended, since a new run starts at the current index
// count; the caller then adds its own count to the last run. Two opaque quads and a blended one
// give runs of 12 and 6 indices.
void UiBatchBuilder::beginTriangles(bool blended, bool picture) {
    auto& runs = out_->runs;
    if (runs.empty() || runs.back().blended != blended || runs.back().picture != picture)
        runs.push_back({static_cast<uint32_t>(out_->indices.size()), 0, blended, picture});
}

void UiBatchBuilder::emitQuad(const ScreenRect& r, const UvMap& uv, uint32_t color, bool blended,
                              bool picture) {
    beginTriangles(blended, picture);
    const size_t v = out_->vertices.size(), i = out_->indices.size();
    const auto base = static_cast<uint32_t>(v);
    out_->vertices.resize(v + 4);
    out_->indices.resize(i + 6);
    UiVertex* vert = out_->vertices.data() + v;
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (int k = 0; k < 4; ++k) vert[k] = {corners[k], uv(corners[k]), color};
    uint32_t* idx = out_->indices.data() + i;
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(quad, quad + 6, idx);
    out_->runs.back().indexCount += 6;
}

void UiBatchBuilder::emitPolygon(const Vec2* points, size_t count, const ScreenRect& clip, const UvMap& uv,
                                 uint32_t color, bool blended) {
    if (empty(clip)) return;
    // The pieces have three points, so the recursion goes one level deep.
    if (count > kMaxClipped - 4) {
        // Larger than the clipper holds: as a fan of triangles.
        for (size_t i = 1; i + 1 < count; ++i) {
            const Vec2 tri[3] = {points[0], points[i], points[i + 1]};
            emitPolygon(tri, 3, clip, uv, color, blended);
        }
        return;
    }
    Vec2 kept[kMaxClipped];
    size_t n = clipToRect(points, count, clip, kept);
    if (n < 3) return;
    beginTriangles(blended);
    auto base = static_cast<uint32_t>(out_->vertices.size());
    for (size_t i = 0; i < n; ++i) out_->vertices.push_back({kept[i], uv(kept[i]), color});
    for (uint32_t i = 1; i + 1 < n; ++i)
        out_->indices.insert(out_->indices.end(), {base, base + i, base + i + 1});
    // A triangle that clipping leaves with five points becomes three triangles, or 9 indices.
    out_->runs.back().indexCount += static_cast<uint32_t>(3 * (n - 2));
}

template <class F>
void UiBatchBuilder::forEachPiece(const ScreenRect& rect, float radius, F&& f) const {
    // Cuts a rounded rect into up to three solid pieces and four corners that meet without
    // overlapping, so a translucent colour is not blended twice. The radius is held to half the
    // shorter side: a 100 x 40 rect asking for 30 gets 20, its side pieces have no height and are
    // skipped, and a 60 x 40 middle and four 20 x 20 corners remain.
    radius = std::min(radius, std::min(rect.size().x, rect.size().y) * 0.5f);
    // With a scale of zero every point reads the same fully covered texel.
    const UvMap solid{atlas_.solidUV(), Vec2(0.f), Vec2(0.f)};
    if (radius < 0.5f) {
        f(rect, solid, true);
        return;
    }
    const float xs[4] = {rect.min.x, rect.min.x + radius, rect.max.x - radius, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + radius, rect.max.y - radius, rect.max.y};
    // The solid cross first: it is the part that can go without blending.
    const ScreenRect cross[3] = {
        {{xs[1], ys[0]}, {xs[2], ys[3]}}, {{xs[0], ys[1]}, {xs[1], ys[2]}}, {{xs[2], ys[1]}, {xs[3], ys[2]}}};
    for (const ScreenRect& c : cross)
        if (!empty(c)) f(c, solid, true);
    const AtlasCorner corner = atlas_.corner(radius);
    // Texels per pixel for this corner. A radius of 20 needs 40 texels, gets the baked disc of 46
    // and is sampled at 2.3, so the disc's edge lands on the wanted radius.
    const float k = corner.radius / radius;
    for (int i : {0, 2})
        for (int j : {0, 2}) {
            Vec2 centre{i == 0 ? xs[1] : xs[2], j == 0 ? ys[1] : ys[2]};
            // The atlas holds one quarter disc growing along +u and +v; the sign mirrors it so
            // that all four corners sample it from their centre outwards.
            Vec2 outward{i == 0 ? -1.f : 1.f, j == 0 ? -1.f : 1.f};
            f(ScreenRect{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}},
              UvMap{corner.origin, centre, outward * k * corner.texel}, false);
        }
}

void UiBatchBuilder::emitRoundedRect(const UiNode& node, const ScreenRect& rect, float radius,
                                     uint32_t color) {
    const ScreenRect clip = clipOf(node);
    forEachPiece(rect, radius, [&](const ScreenRect& cell, const UvMap& uv, bool solid) {
        ScreenRect r = meet(cell, clip);
        // Corners have soft edges and must blend even in an opaque colour; only the solid pieces
        // of an opaque colour may skip it.
        if (!empty(r)) emitQuad(r, uv, color, !(solid && opaque(color)));
    });
}

void UiBatchBuilder::emitRoundedPolygon(const UiNode& node, const Vec2* points, size_t count,
                                        const ScreenRect& rect, float radius, uint32_t color) {
    const ScreenRect clip = clipOf(node);
    forEachPiece(rect, radius, [&](const ScreenRect& cell, const UvMap& uv, bool solid) {
        // The polygon must be convex, as it is clipped against the pieces one at a time.
        emitPolygon(points, count, meet(cell, clip), uv, color, !(solid && opaque(color)));
    });
}

void UiBatchBuilder::emitMapped(const UiNode& node, const Vec2* points, size_t count, const ScreenRect& rect,
                                Vec2 uv0, Vec2 uv1, uint32_t color) {
    // The coordinates span the whole rect, not the polygon, so a partial fill reveals part of the
    // sprite instead of squeezing it. The tiny lower bound keeps an empty rect from dividing by
    // zero.
    const UvMap uv{uv0, rect.min, (uv1 - uv0) / glm::max(rect.size(), Vec2(1e-6f))};
    emitPolygon(points, count, clipOf(node), uv, color, true);
}

void UiBatchBuilder::addImage(const UiNode& node, const Button* focused) {
    const Image& img = *node.object->get<Image>();
    if (!img.enabled()) return;
    Color color = img.color;
    const Button* button = node.object->get<Button>();
    if (button && button->enabled())
        color = buttonLook(color, *button);
    else if (insideDisabledButton(*node.object))
        color.a *= 0.6f;
    float radius = img.cornerRadius * node.scale;

    if (button && button == focused) {
        float grow = 5.f * node.scale;
        ScreenRect ring{node.rect.min - Vec2(grow), node.rect.max + Vec2(grow)};
        emitRoundedRect(node, ring, radius + grow, packColor(kFocusRing));
    }
    if (color.a <= 0.f) return;

    ScreenRect rect = node.rect;
    const uint32_t packed = packColor(color);
    if (const ModelPicture* picture = node.object->get<ModelPicture>();
        picture && picture->ready && picture->enabled()) {
        // The picture keeps its shape, as large as the rect allows.
        Vec2 size = rect.size();
        Vec2 fit = size.x / size.y > picture->aspect ? Vec2(size.y * picture->aspect, size.y)
                                                     : Vec2(size.x, size.x / picture->aspect);
        ScreenRect r = ScreenRect::centered(rect.center(), fit);
        ScreenRect kept = meet(r, clipOf(node));
        if (!empty(kept))
            emitQuad(
                kept,
                UvMap{picture->uv0, r.min, (picture->uv1 - picture->uv0) / glm::max(r.size(), Vec2(1e-6f))},
                packed, true, true);
        return;
    }
    const bool radial = img.fillMethod == FillMethod::Radial360;
    if (!img.sprite.empty()) {
        Vec2 uv0, uv1;
        if (!atlas_.icon(img.sprite, uv0, uv1)) return;
        float side = std::min(rect.size().x, rect.size().y);
        rect = ScreenRect::centered(rect.center(), Vec2(side));
        fillPolygon(rect, img.fillMethod, img.fillAmount(), fan_);
        if (fan_.empty()) return;
        if (!radial) return emitMapped(node, fan_.data(), fan_.size(), rect, uv0, uv1, packed);
        for (size_t i = 1; i + 1 < fan_.size(); ++i) {
            const Vec2 tri[3] = {fan_[0], fan_[i], fan_[i + 1]};
            emitMapped(node, tri, 3, rect, uv0, uv1, packed);
        }
        return;
    }
    if (img.fillMethod == FillMethod::None || img.fillAmount() >= 1.f)
        return emitRoundedRect(node, rect, radius, packed);
    fillPolygon(rect, img.fillMethod, img.fillAmount(), fan_);
    if (fan_.empty()) return;
    if (!radial) return emitRoundedPolygon(node, fan_.data(), fan_.size(), rect, radius, packed);
    // A sweep past half the circle is not convex: its triangles go one by one.
    for (size_t i = 1; i + 1 < fan_.size(); ++i) {
        const Vec2 tri[3] = {fan_[0], fan_[i], fan_[i + 1]};
        emitRoundedPolygon(node, tri, 3, rect, radius, packed);
    }
}

void UiBatchBuilder::addSlider(const UiNode& node) {
    const Slider& s = *node.object->get<Slider>();
    if (!s.enabled()) return;
    const ScreenRect& r = node.rect;
    float range = s.maxValue - s.minValue;
    // An empty or reversed range puts the handle at the left end instead of dividing by zero.
    float t = range > 0.f ? (s.value() - s.minValue) / range : 0.f;
    float h = r.size().y, trackH = h * 0.4f;
    float cy = r.center().y;
    ScreenRect track{{r.min.x, cy - trackH * 0.5f}, {r.max.x, cy + trackH * 0.5f}};
    emitRoundedRect(node, track, trackH * 0.5f, packColor(kSliderTrack));
    float x = r.min.x + r.size().x * t;
    ScreenRect fill{track.min, {x, track.max.y}};
    if (fill.size().x > 0.f) emitRoundedRect(node, fill, trackH * 0.5f, packColor(kSliderFill));
    // The handle is as wide as the slider is high, and its radius makes it a circle. Centred on
    // the value, it reaches half its width past the rect at either end.
    ScreenRect handle = ScreenRect::centered({x, cy}, Vec2(h));
    emitRoundedRect(node, handle, h * 0.5f, packColor(kSliderHandle));
}

// Greedy wrapping: words are byte ranges into the text, and lines are ranges into the word list.
// With a limit of 100, a space of 5 and words of 40, 50 and 30, the first two share a line of 95
// and the third starts another. There is at least one line, even for empty text.
void UiBatchBuilder::layout(const std::string& text, bool bold, float px, float maxWidth, Layout& out) const {
    out.words.clear();
    out.lines.assign(1, Line{});
    const float space = atlas_.advance(bold, ' ', px);
    Word word;
    bool inWord = false;
    auto flushWord = [&] {
        if (!inWord) return;
        inWord = false;
        // A word wider than the limit stays whole on its own line, because a line without words is
        // not broken; `addText` shrinks the font for such cases.
        if (out.lines.back().wordCount > 0 && out.lines.back().width + space + word.width > maxWidth)
            out.lines.push_back({static_cast<uint32_t>(out.words.size()), 0, 0.f});
        Line& line = out.lines.back();
        if (line.wordCount > 0) line.width += space;
        line.width += word.width;
        ++line.wordCount;
        out.words.push_back(word);
    };
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n' || cp == ' ') {
            // The pending word must be stored before a newline opens a line, as the new line's
            // first word is taken from the list's size. Repeated spaces collapse, while repeated
            // newlines leave empty lines.
            flushWord();
            if (cp == '\n') out.lines.push_back({static_cast<uint32_t>(out.words.size()), 0, 0.f});
            continue;
        }
        if (!inWord) word = {static_cast<uint32_t>(start), 0, 0.f};
        inWord = true;
        word.end = static_cast<uint32_t>(i);
        word.width += atlas_.advance(bold, cp, px);
    }
    flushWord();
}

std::vector<TextLine> UiBatchBuilder::wrap(const std::string& text, bool bold, float px,
                                           float maxWidth) const {
    // Uses its own layout, so calling it does not disturb the one held for drawing.
    Layout l;
    layout(text, bold, px, maxWidth, l);
    std::vector<TextLine> lines;
    for (const Line& line : l.lines) {
        TextLine t;
        t.width = line.width;
        for (uint32_t w = line.firstWord; w < line.firstWord + line.wordCount; ++w) {
            if (!t.text.empty()) t.text += ' ';
            t.text.append(text, l.words[w].begin, l.words[w].end - l.words[w].begin);
        }
        lines.push_back(std::move(t));
    }
    return lines;
}

UiBatchBuilder::FittedText UiBatchBuilder::fit(const UiNode& node, const Text& text) {
    const Vec2 box = node.rect.size();
    // Shrink text that would spill out of its rect rather than cut it off.
    FittedText f{text.fontSize * node.scale, false};
    for (int i = 0; i < 12 && !f.fits; ++i) {
        layout(text.text, text.bold, f.px, box.x, layout_);
        float widest = 0.f;
        for (const Line& l : layout_.lines) widest = std::max(widest, l.width);
        float height = static_cast<float>(layout_.lines.size()) * f.px * kLineSpacing;
        f.fits = widest <= box.x + 0.5f && height <= box.y * 1.15f;
        if (!f.fits) f.px *= 0.9f;
    }
    if (!f.fits) layout(text.text, text.bold, f.px, box.x, layout_);
    return f;
}

void UiBatchBuilder::addText(const UiNode& node, const Text& text) {
    Color color = text.color;
    if (insideDisabledButton(*node.object)) color.a *= 0.6f;
    if (color.a <= 0.f) return;
    const float px = fit(node, text).px;
    if (text.outline) {
        float o = std::max(1.f, px * 0.045f);
        uint32_t dark = packColor({0.05f, 0.07f, 0.12f, color.a * 0.85f});
        const Vec2 dirs[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                             {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (Vec2 d : dirs) addTextRun(node, text, px, d * o + Vec2(0.f, -o * 0.6f), dark);
    }
    addTextRun(node, text, px, Vec2(0.f), packColor(color));
}

// Draws what `layout_` holds, so it must have been laid out from this same text and size.
void UiBatchBuilder::addTextRun(const UiNode& node, const Text& text, float px, Vec2 offset, uint32_t color) {
    const ScreenRect& r = node.rect;
    const ScreenRect clip = clipOf(node);
    const auto& lines = layout_.lines;
    float ascent = atlas_.ascent(text.bold, px), descent = atlas_.descent(text.bold, px);
    float space = atlas_.advance(text.bold, ' ', px);
    float lineHeight = px * kLineSpacing;
    // Measured from the first line's ascent to the last line's descent, which is negative. At 50
    // pixels with 38 and -12, two lines make 104: the baselines fall 14 above and 40 below the
    // centre.
    float block = static_cast<float>(lines.size() - 1) * lineHeight + (ascent - descent);
    float top = r.center().y + block * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = r.min.x;
        if (text.align == TextAlign::Center) x = r.center().x - line.width * 0.5f;
        if (text.align == TextAlign::Right) x = r.max.x - line.width;
        // The line's start is rounded to whole pixels before the offset is added, so the outline
        // copies keep their fractional distance from the text.
        Vec2 pen{std::round(x) + offset.x,
                 std::round(top - ascent - static_cast<float>(i) * lineHeight) + offset.y};
        for (uint32_t w = line.firstWord; w < line.firstWord + line.wordCount; ++w) {
            if (w > line.firstWord) pen.x += space;
            const Word& word = layout_.words[w];
            for (size_t k = word.begin; k < word.end;) {
                uint32_t cp = nextCodepoint(text.text, k);
                AtlasQuad q;
                if (atlas_.glyph(text.bold, cp, px, q)) {
                    ScreenRect g{pen + q.p0, pen + q.p1};
                    ScreenRect kept = meet(g, clip);
                    if (!empty(kept))
                        emitQuad(kept, UvMap{q.uv0, g.min, (q.uv1 - q.uv0) / glm::max(g.size(), Vec2(1e-6f))},
                                 color, true);
                }
                // Moves on for blank and clipped glyphs too, using the same advances as `layout`,
                // so the drawn line is as wide as the one measured.
                pen.x += atlas_.advance(text.bold, cp, px);
            }
        }
    }
}

}  // namespace sl
