#include "platform/render/sky_looks.h"

namespace sl {

SkyLook skyLook(const std::string& name) {
    if (name == "sunset")
        return {Color::hex(0x3C5DA8), Color::hex(0xFF9A5A), Color::hex(0x5B4A52), Color::hex(0xFFD08A), 0.05f, 0.6f, 8};
    if (name == "dusk")
        return {Color::hex(0x1F2457), Color::hex(0xB06AB3), Color::hex(0x2E2A40), Color::hex(0xFFC6E0), 0.035f, 0.45f, 3};
    if (name == "night")
        return {Color::hex(0x050A1E), Color::hex(0x1C2D5A), Color::hex(0x0A0F1C), Color::hex(0xE8F0FF), 0.025f, 0.2f, 35};
    if (name == "clear")
        return {Color::hex(0x1E7BFF), Color::hex(0xBDE6FF), Color::hex(0x6F8F6A), Color::hex(0xFFFDE8), 0.03f, 0.35f, 55};
    return {Color::hex(0x3A8DFF), Color::hex(0xCDEBFF), Color::hex(0x7DA36B), Color::hex(0xFFF6D8), 0.03f, 0.35f, 40};
}

}  // namespace sl
