#pragma once
// Paint colours: each car's colour is kept as a hex text under "CarColor"+car. The garage model
// carries a ColorPickerTester (the picker paints its sections live) and a hexColorGetter_Zell (it
// applies the stored colour when the model appears); level and free-roam cars carry a
// CarColorChanger_Zell.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/render_components.h"
#include "platform/ui/color_hex.h"
#include "platform/ui/color_picker.h"

namespace sl {

// One paint section: renderers and, for each, the index of the material that takes the paint.
struct Array2D {
    std::vector<Ref<MeshRenderer>> pickerRenderer;
    std::vector<int> _materialNumbers;
};

class ColorPickerTester : public Component {
public:
    std::vector<Array2D> colorSections;
    std::vector<Ref<MeshRenderer>> currentRenderes;
    std::vector<int> currentMatNumber;
    Ref<ColorPicker> picker;

    // Binds to the shown car's picker and starts on section 0 (after the stored colour is applied).
    void Start() override;
    // Section buttons of the upgrade view choose which section the picker paints.
    void ColorSectionNumber(int num);
    void paintCurrentSection();
};

class hexColorGetter_Zell : public Component {
public:
    static constexpr const char* hexRegex = "^#?(?:[0-9a-fA-F]{3,4}){1,2}$";
    bool displayAlpha = false;

    // Stores the authored paint when the car has no colour yet, then applies the stored one.
    void Start() override;
    std::string ColorToHex(Color32 color) const;
    // False (with all channels 0) when `text` is not a colour hex text.
    static bool HexToColor(const std::string& text, Color32& color);
};

class CarColorChanger_Zell : public Component {
public:
    // Paints the selected car ("vehical") in its stored colour each time the object is enabled; on
    // a car's root object it paints the car's body.
    void OnEnable() override;
};

// The hex field's store step: after the picker's field shows the new colour, keep it under the
// garage's shown car.
void addPaintStoreStep(ColorPicker& picker);

}  // namespace sl
