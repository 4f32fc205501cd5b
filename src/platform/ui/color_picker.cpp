#include "platform/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/color_hex.h"
#include "platform/ui/image.h"
#include "platform/ui/pick_area.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sl {
namespace {

bool isHexChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '#';
}

GameObject& cell(GameObject& parent, const std::string& name, Anchor anchor, Vec2 offset, Vec2 size) {
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.add<UIRect>(anchor, offset, size);
    return o;
}

}  // namespace

Vec3 rgbToHsv(Color c) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    float delta = maxC - minC;
    float h = 0.f;
    if (delta > 0.f) {
        if (maxC == c.r)
            h = std::fmod((c.g - c.b) / delta, 6.f);
        else if (maxC == c.g)
            h = (c.b - c.r) / delta + 2.f;
        else
            h = (c.r - c.g) / delta + 4.f;
        h /= 6.f;
        if (h < 0.f) h += 1.f;
    }
    float s = maxC > 0.f ? delta / maxC : 0.f;
    return {h, s, maxC};
}

Color hsvToRgb(float hue, float saturation, float value, float alpha) {
    float h = (hue - std::floor(hue)) * 6.f;
    float c = value * saturation;
    float x = c * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
    float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

void ColorPicker::setColor(Color c) {
    Vec3 hsv = rgbToHsv(c);
    if (hsv.y == 0.f || hsv.z == 0.f) hsv.x = hsv_.x;  // a grey keeps the hue the player chose
    apply(c, hsv);
}

void ColorPicker::setHSV(float hue, float saturation, float value) {
    Vec3 hsv{std::clamp(hue, 0.f, 1.f), std::clamp(saturation, 0.f, 1.f), std::clamp(value, 0.f, 1.f)};
    apply(hsvToRgb(hsv.x, hsv.y, hsv.z, color_.a), hsv);
}

void ColorPicker::apply(Color c, Vec3 hsv) {
    bool changed = !(c == color_);
    color_ = c;
    hsv_ = hsv;
    if (!editing_) hexText_ = formatColorHex(toColor32(color_), displayAlpha);
    refreshCells();
    if (changed) onValueChanged.raise(color_);
}

void ColorPicker::beginHexEdit() {
    editing_ = true;
    hexText_ = "#";
    refreshCells();
}

void ColorPicker::endHexEdit() {
    editing_ = false;
    hexText_ = formatColorHex(toColor32(color_), displayAlpha);
    refreshCells();
}

bool ColorPicker::submitHex(const std::string& text) {
    auto parsed = parseColorHex(text);
    editing_ = false;
    if (parsed) setColor(toColor(*parsed));
    endHexEdit();  // an invalid text gives way to the current colour's
    return parsed.has_value();
}

void ColorPicker::Update() {
    if (!editing_) return;
    Input& in = engine().input();
    for (char c : in.typedText())
        if (isHexChar(c) && hexText_.size() < 9) hexText_ += c;
    if (in.GetKeyDown(Key::Backspace) && !hexText_.empty()) hexText_.pop_back();
    if (in.GetKeyDown(Key::Escape))
        endHexEdit();
    else if (in.GetKeyDown(Key::Enter))
        submitHex(hexText_);
    else
        refreshCells();
}

void ColorPicker::buildCells() {
    GameObject& root = gameObject();
    const UIRect* own = root.get<UIRect>();
    const Vec2 size = own ? own->size : Vec2(420.f, 300.f);
    // The grid as tall as the widget; the hue bar beside it; the swatch over the hex field on the
    // right, in what is left.
    const float gridSide = size.y - 16.f;
    const float cellSize = gridSide / kGridCells;
    // Gaps wide enough that the grid, the bar and the field each keep a fingertip's width of press.
    const float hueWidth = 56.f, hueGap = 30.f, columnGap = 44.f;
    const float column = std::max(80.f, size.x - gridSide - hueWidth - hueGap - columnGap - 20.f);
    GameObject& grid =
        cell(root, "SVArea", Anchor::Left, {gridSide * 0.5f + 10.f, 0.f}, {gridSide, gridSide});
    // A finger picks anywhere on the grid and slides to another cell; each cell is a button for
    // keyboard and gamepad focus.
    grid.add<PickArea>().onPick.add([this](Vec2 at) {
        int col = std::min(kGridCells - 1, static_cast<int>(at.x * kGridCells));
        int row = std::min(kGridCells - 1, static_cast<int>(at.y * kGridCells));
        setHSV(hsv_.x, col / float(kGridCells - 1), 1.f - row / float(kGridCells - 1));
    });
    for (int row = 0; row < kGridCells; ++row)
        for (int col = 0; col < kGridCells; ++col) {
            float s = col / float(kGridCells - 1);
            float v = 1.f - row / float(kGridCells - 1);
            GameObject& c =
                cell(grid, "SV" + std::to_string(row) + "_" + std::to_string(col), Anchor::TopLeft,
                     {cellSize * (col + 0.5f), -cellSize * (row + 0.5f)}, {cellSize - 2.f, cellSize - 2.f});
            gridCells_.push_back(&c.add<Image>());
            c.add<Button>().onClick.add([this, s, v] { setHSV(hsv_.x, s, v); });
        }
    const float hueHeight = gridSide / kHueCells;
    auto chooseHue = [this](float h) { setHSV(h, std::max(hsv_.y, 0.6f), std::max(hsv_.z, 0.6f)); };
    GameObject& bar = cell(root, "HueBar", Anchor::Left, {10.f + gridSide + hueGap + hueWidth * 0.5f, 0.f},
                           {hueWidth, gridSide});
    bar.add<PickArea>().onPick.add([chooseHue](Vec2 at) {
        int i = std::min(kHueCells - 1, static_cast<int>(at.y * kHueCells));
        chooseHue(i / float(kHueCells));
    });
    for (int i = 0; i < kHueCells; ++i) {
        float h = i / float(kHueCells);
        GameObject& c = cell(bar, "Hue" + std::to_string(i), Anchor::Top, {0.f, -hueHeight * (i + 0.5f)},
                             {hueWidth - 2.f, hueHeight - 2.f});
        Image& img = c.add<Image>(hsvToRgb(h, 1.f, 1.f));
        hueCells_.push_back(&img);
        c.add<Button>().onClick.add([chooseHue, h] { chooseHue(h); });
    }
    const float swatchSide = std::min(column, gridSide - 100.f);
    GameObject& swatch = cell(root, "CurrentColor", Anchor::TopRight,
                              {-10.f - column * 0.5f, -8.f - swatchSide * 0.5f}, {swatchSide, swatchSide});
    swatch_ = &swatch.add<Image>(color_);
    swatch_->cornerRadius = 12.f;
    GameObject& field =
        cell(root, "HexField", Anchor::BottomRight, {-10.f - column * 0.5f, 8.f + 36.f}, {column, 72.f});
    field.add<Image>(Color::hex(0x0B1426, 0.95f)).cornerRadius = 8.f;
    field.add<Button>().onClick.add([this] { beginHexEdit(); });
    GameObject& text = cell(field, "HexText", Anchor::Stretch, {0.f, 0.f}, {6.f, 4.f});
    hexLabel_ = &text.add<Text>(hexText_, 28.f);
    refreshCells();
}

void ColorPicker::refreshCells() {
    for (size_t i = 0; i < gridCells_.size(); ++i) {
        int row = static_cast<int>(i) / kGridCells, col = static_cast<int>(i) % kGridCells;
        gridCells_[i]->color =
            hsvToRgb(hsv_.x, col / float(kGridCells - 1), 1.f - row / float(kGridCells - 1));
    }
    for (size_t i = 0; i < hueCells_.size(); ++i) {
        float h = i / float(kHueCells);
        bool current = std::fabs(h - hsv_.x) < 0.5f / kHueCells;
        hueCells_[i]->cornerRadius = current ? 10.f : 0.f;
    }
    if (swatch_) swatch_->color = color_;
    if (hexLabel_) hexLabel_->text = editing_ ? hexText_ + "_" : hexText_;
}

}  // namespace sl
