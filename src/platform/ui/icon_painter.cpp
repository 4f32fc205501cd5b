#include "platform/ui/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/math.h"

namespace sl {
namespace {

// Signed distances in icon units: the icon spans -1..1 on both axes, y up. Negative is inside.
using Shape = std::function<float(Vec2)>;

float circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
float box(Vec2 p, Vec2 c, Vec2 half, float r = 0.f) {
    Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - r;
}
float cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    Vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    Vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    Vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.f, 1.f);
    Vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.f, 1.f);
    Vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.f, 1.f);
    float s = cross2(e0, e2) < 0.f ? -1.f : 1.f;
    Vec2 d = glm::min(
        glm::min(Vec2(glm::dot(pq0, pq0), s * cross2(v0, e0)), Vec2(glm::dot(pq1, pq1), s * cross2(v1, e1))),
        Vec2(glm::dot(pq2, pq2), s * cross2(v2, e2)));
    return -std::sqrt(d.x) * (d.y < 0.f ? -1.f : 1.f);
}
float star(Vec2 p, float r, float inner) {
    // Five points: the distance to the polygon through outer and inner vertices.
    float best = 1e9f;
    bool inside = false;
    Vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        float a = 3.14159265f * 0.5f + i * 3.14159265f / 5.f;
        float rr = i % 2 ? inner : r;
        pts[i] = Vec2(std::cos(a), std::sin(a)) * rr;
    }
    for (int i = 0, j = 9; i < 10; j = i++) {
        best = std::min(best, segment(p, pts[j], pts[i], 0.f));
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}
float ring(float d, float thickness) {
    return std::fabs(d) - thickness;
}
float unite(float a, float b) {
    return std::min(a, b);
}
float cut(float a, float b) {
    return std::max(a, -b);
}
Vec2 rotate(Vec2 p, float degrees) {
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float arrow(Vec2 p, float dir) {
    p.x *= dir;
    return unite(triangle(p, {-0.85f, 0.f}, {-0.05f, 0.7f}, {-0.05f, -0.7f}),
                 box(p, {0.35f, 0.f}, {0.5f, 0.22f}, 0.08f));
}

float clock(Vec2 p) {
    float face = ring(circle(p, {0, 0}, 0.78f), 0.12f);
    float hands = unite(segment(p, {0, 0}, {0.f, 0.5f}, 0.1f), segment(p, {0, 0}, {0.38f, -0.1f}, 0.1f));
    return unite(face, hands);
}

float gear(Vec2 p) {
    float d = circle(p, {0, 0}, 0.62f);
    for (int i = 0; i < 8; ++i) d = unite(d, box(rotate(p, i * 45.f), {0.f, 0.72f}, {0.16f, 0.2f}, 0.05f));
    return cut(d, circle(p, {0, 0}, 0.26f));
}

float car(Vec2 p) {
    float body = box(p, {0.f, -0.15f}, {0.92f, 0.25f}, 0.14f);
    float cabin = unite(box(p, {-0.05f, 0.22f}, {0.45f, 0.22f}, 0.12f),
                        triangle(p, {0.35f, 0.42f}, {0.35f, 0.05f}, {0.72f, 0.05f}));
    float shape = unite(body, cabin);
    shape = cut(shape, box(p, {-0.22f, 0.24f}, {0.18f, 0.12f}, 0.04f));
    shape = cut(shape, triangle(p, {0.05f, 0.36f}, {0.05f, 0.12f}, {0.42f, 0.12f}));
    for (float x : {-0.52f, 0.52f}) {
        shape = cut(shape, circle(p, {x, -0.42f}, 0.3f));
        shape = unite(shape, circle(p, {x, -0.42f}, 0.22f));
    }
    return shape;
}

float trophy(Vec2 p) {
    float cup = unite(box(p, {0.f, 0.55f}, {0.5f, 0.25f}),
                      cut(circle(p, {0.f, 0.3f}, 0.5f), box(p, {0, 0.8f}, {1, 0.5f})));
    float handles =
        unite(ring(circle(p, {-0.5f, 0.45f}, 0.22f), 0.07f), ring(circle(p, {0.5f, 0.45f}, 0.22f), 0.07f));
    float stem = box(p, {0.f, -0.35f}, {0.1f, 0.25f});
    float base = box(p, {0.f, -0.72f}, {0.45f, 0.12f}, 0.04f);
    return unite(unite(cup, handles), unite(stem, base));
}

// A nitro bottle with a bolt cut out of it.
float nitro(Vec2 p) {
    float bottle = unite(box(p, {0.f, -0.17f}, {0.4f, 0.62f}, 0.3f), box(p, {0.f, 0.55f}, {0.14f, 0.12f}));
    bottle = unite(bottle, box(p, {0.f, 0.78f}, {0.32f, 0.08f}, 0.04f));
    float bolt = unite(triangle(p, {0.12f, 0.36f}, {-0.2f, -0.1f}, {0.06f, -0.1f}),
                       triangle(p, {-0.06f, 0.02f}, {0.2f, 0.02f}, {-0.12f, -0.56f}));
    return cut(bottle, bolt);
}

// A car leaping nose up off a ramp, the arc of its jump dotted behind it.
float stunt(Vec2 p) {
    float ramp = triangle(p, {-0.98f, -0.92f}, {-0.08f, -0.92f}, {-0.08f, -0.4f});
    constexpr float kScale = 0.68f;
    float jumper = car(rotate((p - Vec2(0.34f, 0.36f)) / kScale, 24.f)) * kScale;
    float arc = unite(circle(p, {0.03f, -0.27f}, 0.08f), circle(p, {0.13f, -0.1f}, 0.08f));
    return unite(unite(ramp, jumper), arc);
}

// A drilled brake disc with its calliper over the rim.
float brake(Vec2 p) {
    float disc = cut(circle(p, {-0.1f, -0.1f}, 0.8f), circle(p, {-0.1f, -0.1f}, 0.22f));
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.f * static_cast<float>(i) + 15.f);
        disc = cut(disc, circle(p, Vec2(-0.1f, -0.1f) + 0.5f * Vec2(std::cos(a), std::sin(a)), 0.07f));
    }
    Vec2 q = rotate(p - Vec2(0.44f, 0.44f), 45.f);
    float calliper = box(q, {0.f, 0.f}, {0.2f, 0.4f}, 0.12f);
    return unite(cut(disc, calliper - 0.08f), calliper);
}

float home(Vec2 p) {
    float roof = triangle(p, {-0.9f, 0.05f}, {0.9f, 0.05f}, {0.f, 0.85f});
    float house = box(p, {0.f, -0.38f}, {0.6f, 0.45f});
    return cut(unite(roof, house), box(p, {0.f, -0.5f}, {0.17f, 0.33f}));
}

float restart(Vec2 p) {
    float arc = ring(circle(p, {0, 0}, 0.6f), 0.13f);
    arc = cut(arc, triangle(p, {0.f, 0.f}, {0.2f, 1.2f}, {1.2f, 1.2f}));
    return unite(arc, triangle(p, {0.05f, 0.98f}, {0.05f, 0.3f}, {0.55f, 0.64f}));
}

float video(Vec2 p) {
    return unite(box(p, {-0.2f, 0.f}, {0.6f, 0.45f}, 0.12f),
                 triangle(p, {0.35f, 0.f}, {0.95f, 0.45f}, {0.95f, -0.45f}));
}

float cart(Vec2 p) {
    float basket = box(p, {-0.05f, 0.12f}, {0.6f, 0.37f}, 0.06f);
    basket = cut(basket, box(p, {-0.05f, 0.15f}, {0.5f, 0.26f}));
    basket = unite(basket, box(p, {0.1f, 0.15f}, {0.04f, 0.3f}));
    float handle = segment(p, {-0.62f, 0.48f}, {-0.95f, 0.7f}, 0.07f);
    float wheels = unite(circle(p, {-0.4f, -0.55f}, 0.14f), circle(p, {0.4f, -0.55f}, 0.14f));
    return unite(unite(basket, handle), wheels);
}

float steering(Vec2 p) {
    float wheel = ring(circle(p, {0, 0}, 0.78f), 0.12f);
    float hub = circle(p, {0, 0}, 0.2f);
    float spokes =
        unite(segment(p, {-0.7f, 0.05f}, {0.7f, 0.05f}, 0.09f), segment(p, {0, 0}, {0.f, -0.7f}, 0.09f));
    return unite(unite(wheel, hub), spokes);
}

float tilt(Vec2 p) {
    Vec2 q = rotate(p, 20.f);
    float phone = ring(box(q, {0, 0}, {0.33f, 0.62f}, 0.1f), 0.06f);
    phone = unite(phone, circle(q, {0.f, -0.48f}, 0.06f));
    float arcs = unite(cut(ring(circle(p, {0, 0}, 0.88f), 0.05f), box(p, {0, 0}, {0.6f, 2.f})), 1e9f);
    arcs = cut(arcs, box(p, {0, 0}, {2.f, 0.45f}));
    return unite(phone, arcs);
}

float arrows(Vec2 p) {
    float left = triangle(p, {-0.95f, 0.f}, {-0.25f, 0.6f}, {-0.25f, -0.6f});
    float right = triangle(p, {0.95f, 0.f}, {0.25f, -0.6f}, {0.25f, 0.6f});
    return unite(left, right);
}

float coin(Vec2 p) {
    float d = cut(circle(p, {0, 0}, 0.92f), ring(circle(p, {0, 0}, 0.7f), 0.05f));
    return cut(d, box(p, {0, 0}, {0.1f, 0.38f}, 0.05f));
}

float lock(Vec2 p) {
    float body = box(p, {0.f, -0.3f}, {0.62f, 0.5f}, 0.12f);
    float shackle = cut(ring(circle(p, {0.f, 0.25f}, 0.4f), 0.11f), box(p, {0.f, -0.3f}, {1.f, 0.5f}));
    float arms = unite(box(p, {-0.4f, 0.2f}, {0.11f, 0.1f}), box(p, {0.4f, 0.2f}, {0.11f, 0.1f}));
    return cut(unite(body, unite(shackle, arms)),
               unite(circle(p, {0, -0.22f}, 0.12f), box(p, {0, -0.42f}, {0.05f, 0.15f})));
}

// The pictures of the cross-promoted titles, cycled on the main menu's promotion buttons.
float wheelRing(Vec2 p, Vec2 c, float r) {
    return ring(circle(p, c, r), 0.07f);
}

float promoBike(Vec2 p) {
    float wheels = unite(wheelRing(p, {-0.55f, -0.35f}, 0.32f), wheelRing(p, {0.55f, -0.35f}, 0.32f));
    float frame = unite(segment(p, {-0.55f, -0.35f}, {-0.1f, 0.15f}, 0.07f),
                        segment(p, {-0.1f, 0.15f}, {0.4f, 0.15f}, 0.07f));
    frame = unite(frame, segment(p, {0.4f, 0.15f}, {0.55f, -0.35f}, 0.07f));
    frame = unite(frame, segment(p, {-0.1f, 0.15f}, {0.05f, -0.35f}, 0.07f));
    float bars = unite(segment(p, {0.4f, 0.15f}, {0.3f, 0.5f}, 0.07f),
                       segment(p, {0.2f, 0.52f}, {0.45f, 0.52f}, 0.07f));
    float seat = box(p, {-0.15f, 0.28f}, {0.18f, 0.06f}, 0.04f);
    return unite(unite(wheels, frame), unite(bars, seat));
}

float promoTruck(Vec2 p) {
    float cargo = box(p, {-0.3f, 0.12f}, {0.58f, 0.38f}, 0.05f);
    float cab = box(p, {0.6f, -0.02f}, {0.28f, 0.24f}, 0.08f);
    cab = cut(cab, box(p, {0.66f, 0.07f}, {0.12f, 0.08f}, 0.02f));
    float chassis = box(p, {0.f, -0.3f}, {0.9f, 0.07f});
    float wheels = unite(circle(p, {-0.55f, -0.45f}, 0.18f), circle(p, {0.55f, -0.45f}, 0.18f));
    return unite(unite(cargo, cab), unite(chassis, wheels));
}

float promoParking(Vec2 p) {
    float frame = ring(box(p, {0, 0}, {0.8f, 0.8f}, 0.2f), 0.08f);
    float stem = box(p, {-0.2f, -0.05f}, {0.1f, 0.52f});
    float bowl = cut(ring(circle(p, {0.05f, 0.2f}, 0.24f), 0.1f), box(p, {-0.3f, 0.2f}, {0.25f, 0.5f}));
    bowl = unite(bowl, unite(box(p, {-0.1f, 0.44f}, {0.15f, 0.1f}), box(p, {-0.1f, -0.04f}, {0.15f, 0.1f})));
    return unite(frame, unite(stem, bowl));
}

float promoMountain(Vec2 p) {
    float peaks = unite(triangle(p, {-0.95f, -0.6f}, {-0.2f, 0.55f}, {0.45f, -0.6f}),
                        triangle(p, {-0.05f, -0.6f}, {0.45f, 0.2f}, {0.95f, -0.6f}));
    float snow = triangle(p, {-0.38f, 0.27f}, {-0.2f, 0.55f}, {-0.02f, 0.27f});
    float sun = circle(p, {0.55f, 0.6f}, 0.2f);
    return unite(cut(peaks, snow), sun);
}

float promoPlane(Vec2 p) {
    float body = segment(p, {-0.85f, 0.f}, {0.75f, 0.f}, 0.13f);
    float wings = triangle(p, {-0.15f, 0.f}, {0.2f, 0.f}, {-0.25f, 0.8f});
    wings = unite(wings, triangle(p, {-0.15f, 0.f}, {0.2f, 0.f}, {-0.25f, -0.8f}));
    float tail = unite(triangle(p, {-0.85f, 0.f}, {-0.6f, 0.f}, {-0.85f, 0.4f}),
                       triangle(p, {-0.85f, 0.f}, {-0.6f, 0.f}, {-0.85f, -0.4f}));
    return unite(unite(body, wings), tail);
}

float promoBoat(Vec2 p) {
    float hull = unite(box(p, {0.f, -0.45f}, {0.55f, 0.15f}),
                       unite(triangle(p, {-0.9f, -0.3f}, {-0.55f, -0.3f}, {-0.55f, -0.6f}),
                             triangle(p, {0.9f, -0.3f}, {0.55f, -0.3f}, {0.55f, -0.6f})));
    float mast = box(p, {0.f, 0.2f}, {0.04f, 0.55f});
    float sails = unite(triangle(p, {-0.07f, 0.72f}, {-0.07f, -0.2f}, {-0.7f, -0.2f}),
                        triangle(p, {0.07f, 0.55f}, {0.07f, -0.2f}, {0.5f, -0.2f}));
    return unite(hull, unite(mast, sails));
}

float promoHelicopter(Vec2 p) {
    float cabin = cut(circle(p, {0.2f, -0.05f}, 0.38f), box(p, {0.38f, 0.05f}, {0.14f, 0.12f}, 0.04f));
    float tail =
        unite(segment(p, {-0.1f, 0.f}, {-0.85f, 0.1f}, 0.07f), box(p, {-0.85f, 0.2f}, {0.05f, 0.16f}));
    float rotor =
        unite(segment(p, {-0.6f, 0.55f}, {0.9f, 0.55f}, 0.05f), box(p, {0.15f, 0.42f}, {0.05f, 0.12f}));
    float skids = unite(segment(p, {-0.15f, -0.62f}, {0.6f, -0.62f}, 0.05f),
                        unite(segment(p, {0.05f, -0.62f}, {0.05f, -0.4f}, 0.04f),
                              segment(p, {0.4f, -0.62f}, {0.4f, -0.4f}, 0.04f)));
    return unite(unite(cabin, tail), unite(rotor, skids));
}

float promoTrain(Vec2 p) {
    float body = box(p, {0.f, 0.f}, {0.62f, 0.5f}, 0.2f);
    body = cut(body, box(p, {0.f, 0.22f}, {0.45f, 0.16f}, 0.05f));
    body = cut(body, unite(circle(p, {-0.3f, -0.2f}, 0.09f), circle(p, {0.3f, -0.2f}, 0.09f)));
    float rails = unite(segment(p, {-0.45f, -0.58f}, {-0.7f, -0.9f}, 0.07f),
                        segment(p, {0.45f, -0.58f}, {0.7f, -0.9f}, 0.07f));
    return unite(body, rails);
}

float promoRocket(Vec2 p) {
    Vec2 q = rotate(p, -35.f);
    float body = box(q, {0.f, -0.05f}, {0.22f, 0.45f}, 0.1f);
    float nose = triangle(q, {-0.22f, 0.38f}, {0.22f, 0.38f}, {0.f, 0.85f});
    float fins = unite(triangle(q, {-0.22f, -0.1f}, {-0.22f, -0.5f}, {-0.48f, -0.55f}),
                       triangle(q, {0.22f, -0.1f}, {0.22f, -0.5f}, {0.48f, -0.55f}));
    float flame = triangle(q, {-0.14f, -0.55f}, {0.14f, -0.55f}, {0.f, -0.95f});
    return cut(unite(unite(body, nose), unite(fins, flame)), circle(q, {0.f, 0.12f}, 0.1f));
}

float promoBus(Vec2 p) {
    float body = box(p, {0.f, 0.05f}, {0.92f, 0.42f}, 0.12f);
    for (float x : {-0.6f, -0.2f, 0.2f}) body = cut(body, box(p, {x, 0.2f}, {0.15f, 0.13f}, 0.03f));
    body = cut(body, box(p, {0.66f, 0.08f}, {0.14f, 0.26f}, 0.03f));
    for (float x : {-0.5f, 0.5f}) {
        body = cut(body, circle(p, {x, -0.38f}, 0.24f));
        body = unite(body, circle(p, {x, -0.38f}, 0.17f));
    }
    return body;
}

float promoFlag(Vec2 p) {
    float pole = box(p, {-0.7f, -0.05f}, {0.05f, 0.85f});
    float flag = box(p, {0.02f, 0.38f}, {0.68f, 0.4f});
    // A chequered cloth: every other square cut out.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if ((r + c) % 2)
                flag = cut(flag, box(p, {-0.52f + 0.27f * c, 0.65f - 0.27f * r}, {0.135f, 0.135f}));
    return unite(pole, flag);
}

const std::vector<std::pair<std::string, Shape>>& shapes() {
    static const std::vector<std::pair<std::string, Shape>> list = {
        {"star", [](Vec2 p) { return star(p + Vec2(0, 0.06f), 0.98f, 0.42f); }},
        {"lock", lock},
        {"coin", coin},
        {"trophy", trophy},
        {"gear", gear},
        {"arrow_left", [](Vec2 p) { return arrow(p, 1.f); }},
        {"arrow_right", [](Vec2 p) { return arrow(p, -1.f); }},
        {"pause",
         [](Vec2 p) {
             return unite(box(p, {-0.35f, 0}, {0.18f, 0.7f}, 0.07f),
                          box(p, {0.35f, 0}, {0.18f, 0.7f}, 0.07f));
         }},
        {"play",
         [](Vec2 p) {
             return triangle(p, {-0.55f, 0.75f}, {-0.55f, -0.75f}, {0.8f, 0.f});
         }},
        {"nitro", nitro},
        {"car", car},
        {"check",
         [](Vec2 p) {
             return unite(segment(p, {-0.7f, 0.05f}, {-0.2f, -0.5f}, 0.14f),
                          segment(p, {-0.2f, -0.5f}, {0.75f, 0.6f}, 0.14f));
         }},
        {"close",
         [](Vec2 p) {
             return unite(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                          segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
         }},
        {"home", home},
        {"restart", restart},
        {"video", video},
        {"cart", cart},
        {"steering", steering},
        {"tilt", tilt},
        {"arrows", arrows},
        {"brake", brake},
        {"stunt", stunt},
        {"arrow_down",
         [](Vec2 p) {
             return arrow({p.y, p.x}, 1.f);
         }},
        {"arrow_up",
         [](Vec2 p) {
             return arrow({-p.y, p.x}, 1.f);
         }},
        {"clock", clock},
        {"promo_bike", promoBike},
        {"promo_truck", promoTruck},
        {"promo_parking", promoParking},
        {"promo_mountain", promoMountain},
        {"promo_plane", promoPlane},
        {"promo_boat", promoBoat},
        {"promo_helicopter", promoHelicopter},
        {"promo_train", promoTrain},
        {"promo_rocket", promoRocket},
        {"promo_bus", promoBus},
        {"promo_flag", promoFlag},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& iconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& s : shapes()) n.push_back(s.first);
        return n;
    }();
    return names;
}

bool paintIcon(const std::string& name, uint8_t* pixels, int size, int stride) {
    auto it = std::find_if(shapes().begin(), shapes().end(), [&](auto& s) { return s.first == name; });
    if (it == shapes().end()) return false;
    const float unitsPerPixel = 2.f / static_cast<float>(size);
    auto distance = [&](float px, float py) {
        // Row 0 is the top of the icon.
        Vec2 p{px * unitsPerPixel - 1.f, 1.f - py * unitsPerPixel};
        return it->second(p * 1.06f) / unitsPerPixel;
    };
    // Blocks wholly inside or outside the shape are filled from one sample at their centre; the
    // distances are bounds, so a block farther from the edge than its half diagonal is safe.
    constexpr int kBlock = 8;
    const float halfDiagonal = kBlock * 0.75f + 1.f;
    for (int by = 0; by < size; by += kBlock) {
        for (int bx = 0; bx < size; bx += kBlock) {
            int ex = std::min(bx + kBlock, size), ey = std::min(by + kBlock, size);
            float d = distance((bx + ex) * 0.5f, (by + ey) * 0.5f);
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    float coverage = std::fabs(d) > halfDiagonal
                                         ? (d < 0.f ? 1.f : 0.f)
                                         : std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.f, 1.f);
                    pixels[y * stride + x] = static_cast<uint8_t>(coverage * 255.f + 0.5f);
                }
            }
        }
    }
    return true;
}

}  // namespace sl
