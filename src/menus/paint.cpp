#include "menus/paint.h"

#include "core/prefs_keys.h"
#include "menus/main_menu_controller.h"
#include "world/car_builder.h"

namespace sl {
namespace {

// The paint of this object's renderer; on a car's root without one, its body paint.
Material* paintMaterial(GameObject& o) {
    MeshRenderer* r = o.get<MeshRenderer>();
    if (!r)
        if (CarBody* body = o.get<CarBody>()) r = body->bodyRenderer.get();
    return r ? &r->material(0) : nullptr;
}

}  // namespace

void addPaintStoreStep(ColorPicker& picker) {
    ColorPicker* p = &picker;
    picker.onValueChanged.add([p](Color) {
        if (MainMenuController_Zell* menu = MainMenuController_Zell::instance.get())
            p->engine().prefs().SetString(pref_keys::carColor(menu->count), p->hexText());
    });
}

void ColorPickerTester::Start() {
    MainMenuController_Zell* menu = MainMenuController_Zell::instance.get();
    if (menu && menu->count >= 0 && static_cast<size_t>(menu->count) < menu->colorPickerList.size())
        picker = menu->colorPickerList[static_cast<size_t>(menu->count)];
    ColorSectionNumber(0);
    if (!picker) return;
    if (!currentRenderes.empty() && currentRenderes[0]) {
        size_t m = currentMatNumber.empty() ? 0 : static_cast<size_t>(currentMatNumber[0]);
        // The picker takes over the existing paint before the handler below is added, so this step
        // does not trigger a repaint.
        picker->setColor(currentRenderes[0]->material(m).color);
    }
    // The handler stays with the picker and can outlast this car model; the checked reference then
    // turns it into a no-op.
    Ref<ColorPickerTester> self(this);
    picker->onValueChanged.add([self](Color) {
        if (self) self->paintCurrentSection();
    });
}

// Only redirects later picker changes; nothing is repainted here. An unknown section keeps the
// current one.
void ColorPickerTester::ColorSectionNumber(int num) {
    if (num < 0 || static_cast<size_t>(num) >= colorSections.size()) return;
    currentRenderes = colorSections[static_cast<size_t>(num)].pickerRenderer;
    currentMatNumber = colorSections[static_cast<size_t>(num)]._materialNumbers;
}

void ColorPickerTester::paintCurrentSection() {
    if (!picker) return;
    for (size_t i = 0; i < currentRenderes.size(); ++i) {
        if (!currentRenderes[i]) continue;
        // Renderers without a number use material 0: with three renderers and the numbers {2, 0},
        // the third paints its material 0.
        size_t m = i < currentMatNumber.size() ? static_cast<size_t>(currentMatNumber[i]) : 0;
        currentRenderes[i]->material(m).color = picker->color();
    }
}

void hexColorGetter_Zell::Start() {
    MainMenuController_Zell* menu = MainMenuController_Zell::instance.get();
    Material* material = paintMaterial(gameObject());
    if (!menu || !material) return;
    PrefsStore& prefs = engine().prefs();
    const std::string key = pref_keys::carColor(menu->count);
    if (!prefs.HasKey(key)) prefs.SetString(key, ColorToHex(toColor32(material->color)));
    Color32 stored;
    if (HexToColor(prefs.GetString(key), stored)) material->color = toColor(stored);
}

std::string hexColorGetter_Zell::ColorToHex(Color32 color) const {
    return formatColorHex(color, displayAlpha);
}

bool hexColorGetter_Zell::HexToColor(const std::string& text, Color32& color) {
    auto parsed = parseColorHex(text);
    // `color` is overwritten on failure too, so callers use it only when the result is true.
    color = parsed ? *parsed : Color32{0, 0, 0, 0};
    return parsed.has_value();
}

void CarColorChanger_Zell::OnEnable() {
    Material* material = paintMaterial(gameObject());
    if (!material) return;
    Color32 stored;
    if (hexColorGetter_Zell::HexToColor(
            engine().prefs().GetString(pref_keys::carColor(engine().prefs().GetInt(pref_keys::kVehical))),
            stored))
        material->color = toColor(stored);
}

}  // namespace sl
