#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

enum class TextAlign { Left, Center, Right };

// A text label.
class Text final : public Component {
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 28.f) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    float fontSize = 28.f;  // reference pixels
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool outline = false;  // dark outline for text over the 3D view
};

}  // namespace sl
