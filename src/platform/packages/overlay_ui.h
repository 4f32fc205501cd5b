#pragma once
// Small builders for the packages' own screens (ad overlays, banners, store sheet, sign-in, dialogs):
// named UI objects under the packages' canvas, so scripts can find and press them.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sl::overlay {

GameObject& box(GameObject& parent, const std::string& name, Anchor anchor, Vec2 offset, Vec2 size,
                Color color);
Text& text(GameObject& parent, const std::string& name, const std::string& caption, Anchor anchor,
           Vec2 offset, Vec2 size, float fontSize, Color color = Color{1, 1, 1, 1});
// A button with a caption; the press runs `onClick`.
Button& button(GameObject& parent, const std::string& name, const std::string& caption, Anchor anchor,
               Vec2 offset, Vec2 size, Color color);

}  // namespace sl::overlay

namespace sl::overlay {

// The packages' canvas: drawn over every scene (sort order 1000) and kept across scene loads.
GameObject& canvas(Engine& engine);

}  // namespace sl::overlay
