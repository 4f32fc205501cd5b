#pragma once
// A colour picker: a current colour (RGBA, 0..1) with a hue/saturation/value view of it, drawn as a
// grid of saturation/value cells, a hue bar, a swatch of the current colour and a hex text field the
// player can type into. A finger picks on the grid and the bar as a whole and slides between their
// cells (pick_area.h). `onValueChanged` is raised only when the colour really changes, after the
// hex field has shown the new colour's text.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace sl {

class Image;
class Text;
class GameObject;

class ColorPicker : public Component {
public:
    static constexpr int kGridCells = 8;  // cells per side of the saturation/value area
    static constexpr int kHueCells = 12;

    Event<Color> onValueChanged;
    // Whether the hex field writes (and shows) the alpha pair.
    bool displayAlpha = false;

    Color color() const { return color_; }
    // Sets the colour; raises onValueChanged when it differs from the current one.
    void setColor(Color c);
    // Hue, saturation and value, each 0..1 (hue survives a grey colour).
    Vec3 hsv() const { return hsv_; }
    void setHSV(float hue, float saturation, float value);

    // The hex field: the colour's text, or what the player is typing.
    const std::string& hexText() const { return hexText_; }
    bool editingHex() const { return editing_; }
    // Starts typing into the hex field (a tap on it); typed hex digits are appended, Backspace
    // removes one, Enter applies a valid text (an invalid one is dropped), Escape cancels.
    void beginHexEdit();
    // Applies `text` as if typed and confirmed; false when it is not a colour hex text.
    bool submitHex(const std::string& text);

    void Update() override;

    // Builds the widget's cells under its own object, filling its UIRect (about 620 x 320: the grid is
    // as tall as the rect).
    void buildCells();

private:
    void apply(Color c, Vec3 hsv);
    void refreshCells();
    void endHexEdit();

    Color color_{1, 1, 1, 1};
    Vec3 hsv_{0.f, 0.f, 1.f};
    std::string hexText_ = "#FFFFFF";
    bool editing_ = false;
    std::vector<Image*> gridCells_;
    std::vector<Image*> hueCells_;
    Image* swatch_ = nullptr;
    Text* hexLabel_ = nullptr;
};

// Conversions between RGB and HSV, all channels 0..1.
Vec3 rgbToHsv(Color c);
Color hsvToRgb(float hue, float saturation, float value, float alpha = 1.f);

}  // namespace sl
