#include "platform/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kTau = 6.28318530718f;

// Where the ray from the centre at `angle` (clockwise from up) leaves the rect.
Vec2 edgePoint(Vec2 c, Vec2 half, float angle) {
    Vec2 d{std::sin(angle), std::cos(angle)};
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

void rectFan(Vec2 min, Vec2 max, std::vector<Vec2>& out) {
    out.insert(out.end(), {min, {max.x, min.y}, max, {min.x, max.y}});
}

}  // namespace

std::vector<Vec2> fillPolygon(const ScreenRect& rect, FillMethod method, float fraction) {
    std::vector<Vec2> fan;
    fillPolygon(rect, method, fraction, fan);
    return fan;
}

void fillPolygon(const ScreenRect& rect, FillMethod method, float fraction, std::vector<Vec2>& out) {
    out.clear();
    float f = std::clamp(fraction, 0.f, 1.f);
    if (method == FillMethod::None) f = 1.f;
    if (f <= 0.f || rect.size().x <= 0.f || rect.size().y <= 0.f) return;
    switch (method) {
        case FillMethod::None:
            return rectFan(rect.min, rect.max, out);
        case FillMethod::Horizontal:
            return rectFan(rect.min, {rect.min.x + rect.size().x * f, rect.max.y}, out);
        case FillMethod::Vertical:
            return rectFan(rect.min, {rect.max.x, rect.min.y + rect.size().y * f}, out);
        case FillMethod::Radial360:
            break;
    }
    Vec2 c = rect.center(), half = rect.size() * 0.5f;
    float end = f * kTau;
    float corner = std::atan2(half.x, half.y);
    const float corners[] = {corner, kTau * 0.5f - corner, kTau * 0.5f + corner, kTau - corner};
    out.push_back(c);
    out.push_back(edgePoint(c, half, 0.f));
    for (float a : corners)
        if (a < end) out.push_back(edgePoint(c, half, a));
    out.push_back(edgePoint(c, half, end));
}

}  // namespace sl
