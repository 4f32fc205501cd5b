#include "platform/ui/ui_batch.h"

#include <algorithm>
#include <cmath>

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
constexpr float kLineSpacing = 1.08f;

Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color mixed(Color c, Color to, float t) {
    return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a + (to.a - c.a) * t};
}

// How a button's own background reads in its current state.
Color buttonLook(Color c, const Button& b) {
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
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (const Button* b = p->get<Button>()) return !b->interactable;
    return false;
}

std::vector<Vec2> clipPolygon(std::vector<Vec2> poly, const ScreenRect& clip) {
    auto clipAxis = [&](int axis, float bound, bool keepAbove) {
        std::vector<Vec2> out;
        size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % n];
            bool ina = keepAbove ? a[axis] >= bound : a[axis] <= bound;
            bool inb = keepAbove ? b[axis] >= bound : b[axis] <= bound;
            if (ina) out.push_back(a);
            if (ina != inb) {
                float t = (bound - a[axis]) / (b[axis] - a[axis]);
                out.push_back(a + (b - a) * t);
            }
        }
        poly = std::move(out);
    };
    clipAxis(0, clip.min.x, true);
    if (!poly.empty()) clipAxis(0, clip.max.x, false);
    if (!poly.empty()) clipAxis(1, clip.min.y, true);
    if (!poly.empty()) clipAxis(1, clip.max.y, false);
    return poly;
}

}  // namespace

uint32_t packColor(const Color& c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return q(c.r) | (q(c.g) << 8) | (q(c.b) << 16) | (q(c.a) << 24);
}

void UiBatchBuilder::build(const std::vector<UiNode>& nodes, const Button* focused, UiBatch& out) {
    out.clear();
    out_ = &out;
    for (const UiNode& node : nodes) {
        if (node.clipped && (node.clip.size().x <= 0.f || node.clip.size().y <= 0.f)) continue;
        GameObject& o = *node.object;
        if (o.get<Image>()) addImage(node, focused);
        if (o.get<Slider>()) addSlider(node);
        if (const Text* t = o.get<Text>(); t && t->enabled() && !t->text.empty()) addText(node, *t);
    }
    out_ = nullptr;
}

void UiBatchBuilder::emit(const UiNode& node, std::vector<Vec2> polygon, const ScreenRect& rect, float radius,
                          uint32_t color, UiShade shade, Vec2 uv0, Vec2 uv1) {
    if (node.clipped) polygon = clipPolygon(std::move(polygon), node.clip);
    if (polygon.size() < 3) return;
    Vec2 center = rect.center(), half = rect.size() * 0.5f, size = glm::max(rect.size(), Vec2(1e-6f));
    if (shade != UiShade::Shape) half = Vec2(1e6f), radius = 0.f;
    radius = std::min(radius, std::min(half.x, half.y));
    auto base = static_cast<uint32_t>(out_->vertices.size());
    for (Vec2 p : polygon) {
        Vec2 t = (p - rect.min) / size;
        Vec2 uv = uv0 + (uv1 - uv0) * t;
        out_->vertices.push_back({p, uv, color, p - center, half, radius, static_cast<float>(shade)});
    }
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
        out_->indices.insert(out_->indices.end(), {base, base + i, base + i + 1});
}

void UiBatchBuilder::emitRect(const UiNode& node, const ScreenRect& rect, float radius, uint32_t color) {
    // Software rasterisers pay for every per-pixel test, so only the corners of a rounded rect take
    // the distance test; the cross between them is drawn flat.
    radius = std::min(radius, std::min(rect.size().x, rect.size().y) * 0.5f);
    const Vec2 uv = atlas_.solidUV();
    auto piece = [&](Vec2 a, Vec2 b, UiShade shade) {
        if (b.x - a.x <= 0.f || b.y - a.y <= 0.f) return;
        std::vector<Vec2> quad{a, {b.x, a.y}, b, {a.x, b.y}};
        emit(node, std::move(quad), rect, radius, color, shade, uv, uv);
    };
    if (radius < 0.5f) {
        piece(rect.min, rect.max, UiShade::Flat);
        return;
    }
    const Vec2 lo = rect.min, hi = rect.max, in0 = lo + Vec2(radius), in1 = hi - Vec2(radius);
    piece({in0.x, lo.y}, {in1.x, hi.y}, UiShade::Flat);
    piece({lo.x, in0.y}, {in0.x, in1.y}, UiShade::Flat);
    piece({in1.x, in0.y}, {hi.x, in1.y}, UiShade::Flat);
    piece(lo, in0, UiShade::Shape);
    piece({in1.x, lo.y}, {hi.x, in0.y}, UiShade::Shape);
    piece({lo.x, in1.y}, {in0.x, hi.y}, UiShade::Shape);
    piece(in1, hi, UiShade::Shape);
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
        emitRect(node, ring, radius + grow, packColor(kFocusRing));
    }
    if (color.a <= 0.f) return;

    ScreenRect rect = node.rect;
    if (const ModelPicture* picture = node.object->get<ModelPicture>();
        picture && picture->ready && picture->enabled()) {
        // The picture keeps its shape, as large as the rect allows.
        Vec2 size = rect.size();
        Vec2 fit = size.x / size.y > picture->aspect ? Vec2(size.y * picture->aspect, size.y)
                                                     : Vec2(size.x, size.x / picture->aspect);
        ScreenRect r = ScreenRect::centered(rect.center(), fit);
        emit(node, {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, r, 0.f, packColor(color),
             UiShade::Picture, picture->uv0, picture->uv1);
        return;
    }
    UiShade shade = UiShade::Shape;
    Vec2 uv0 = atlas_.solidUV(), uv1 = atlas_.solidUV();
    if (!img.sprite.empty()) {
        if (!atlas_.icon(img.sprite, uv0, uv1)) return;
        float side = std::min(rect.size().x, rect.size().y);
        rect = ScreenRect::centered(rect.center(), Vec2(side));
        shade = UiShade::Coverage;
    }
    uint32_t packed = packColor(color);
    if (shade == UiShade::Shape && (img.fillMethod == FillMethod::None || img.fillAmount() >= 1.f)) {
        emitRect(node, rect, radius, packed);
        return;
    }
    std::vector<Vec2> fan = fillPolygon(rect, img.fillMethod, img.fillAmount());
    if (fan.empty()) return;
    if (img.fillMethod == FillMethod::Radial360) {
        for (size_t i = 1; i + 1 < fan.size(); ++i)
            emit(node, {fan[0], fan[i], fan[i + 1]}, rect, radius, packed, shade, uv0, uv1);
    } else {
        emit(node, std::move(fan), rect, radius, packed, shade, uv0, uv1);
    }
}

void UiBatchBuilder::addSlider(const UiNode& node) {
    const Slider& s = *node.object->get<Slider>();
    if (!s.enabled()) return;
    const ScreenRect& r = node.rect;
    float range = s.maxValue - s.minValue;
    float t = range > 0.f ? (s.value() - s.minValue) / range : 0.f;
    float h = r.size().y, trackH = h * 0.4f;
    float cy = r.center().y;
    ScreenRect track{{r.min.x, cy - trackH * 0.5f}, {r.max.x, cy + trackH * 0.5f}};
    emitRect(node, track, trackH * 0.5f, packColor(kSliderTrack));
    float x = r.min.x + r.size().x * t;
    ScreenRect fill{track.min, {x, track.max.y}};
    if (fill.size().x > 0.f) emitRect(node, fill, trackH * 0.5f, packColor(kSliderFill));
    ScreenRect handle = ScreenRect::centered({x, cy}, Vec2(h));
    emitRect(node, handle, h * 0.5f, packColor(kSliderHandle));
}

std::vector<TextLine> UiBatchBuilder::wrap(const std::string& text, bool bold, float px,
                                           float maxWidth) const {
    std::vector<TextLine> lines(1);
    std::string word;
    float wordWidth = 0.f;
    float space = atlas_.advance(bold, ' ', px);
    auto flushWord = [&] {
        if (word.empty()) return;
        TextLine& line = lines.back();
        if (!line.text.empty() && line.width + space + wordWidth > maxWidth) lines.push_back({});
        TextLine& target = lines.back();
        if (!target.text.empty()) {
            target.text += ' ';
            target.width += space;
        }
        target.text += word;
        target.width += wordWidth;
        word.clear();
        wordWidth = 0.f;
    };
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            flushWord();
            lines.push_back({});
        } else if (cp == ' ') {
            flushWord();
        } else {
            word.append(text, start, i - start);
            wordWidth += atlas_.advance(bold, cp, px);
        }
    }
    flushWord();
    return lines;
}

void UiBatchBuilder::addText(const UiNode& node, const Text& text) {
    Color color = text.color;
    if (insideDisabledButton(*node.object)) color.a *= 0.6f;
    if (color.a <= 0.f) return;
    const Vec2 box = node.rect.size();
    // Shrink text that would spill out of its rect rather than cut it off.
    float px = text.fontSize * node.scale;
    for (int i = 0; i < 12; ++i) {
        auto lines = wrap(text.text, text.bold, px, box.x);
        float widest = 0.f;
        for (auto& l : lines) widest = std::max(widest, l.width);
        float height = lines.size() * px * kLineSpacing;
        if (widest <= box.x + 0.5f && height <= box.y * 1.15f) break;
        px *= 0.9f;
    }
    if (text.outline) {
        float o = std::max(1.f, px * 0.045f);
        uint32_t dark = packColor({0.05f, 0.07f, 0.12f, color.a * 0.85f});
        const Vec2 dirs[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                             {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (Vec2 d : dirs) addTextRun(node, text, px, d * o + Vec2(0.f, -o * 0.6f), dark);
    }
    addTextRun(node, text, px, Vec2(0.f), packColor(color));
}

void UiBatchBuilder::addTextRun(const UiNode& node, const Text& text, float px, Vec2 offset, uint32_t color) {
    const ScreenRect& r = node.rect;
    auto lines = wrap(text.text, text.bold, px, r.size().x);
    float ascent = atlas_.ascent(text.bold, px), descent = atlas_.descent(text.bold, px);
    float lineHeight = px * kLineSpacing;
    float block = (lines.size() - 1) * lineHeight + (ascent - descent);
    float top = r.center().y + block * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        float x = r.min.x;
        if (text.align == TextAlign::Center) x = r.center().x - line.width * 0.5f;
        if (text.align == TextAlign::Right) x = r.max.x - line.width;
        Vec2 pen{std::round(x) + offset.x, std::round(top - ascent - i * lineHeight) + offset.y};
        for (size_t k = 0; k < line.text.size();) {
            uint32_t cp = nextCodepoint(line.text, k);
            AtlasQuad q;
            if (atlas_.glyph(text.bold, cp, px, q)) {
                ScreenRect g{pen + q.p0, pen + q.p1};
                std::vector<Vec2> quad{g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
                emit(node, std::move(quad), g, 0.f, color, UiShade::Coverage, q.uv0, q.uv1);
            }
            pen.x += atlas_.advance(text.bold, cp, px);
        }
    }
}

}  // namespace sl
