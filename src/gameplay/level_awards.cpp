#include "gameplay/level_awards.h"

#include <algorithm>

namespace sl::level_awards {
namespace {

struct Row {
    int base;          // B, multiplied by the grade in integers
    float multiplier;  // M, applied in single precision
    int step;
    float position;
};

// Levels 1..14 as tuned; 15..19 continue with B = 125 x (L + 1) and a gently falling M. Level 14
// pays from half of level 13's base.
constexpr Row kRows[kTableLevels] = {
    {0, 0.f, 10, 0.f},          {250, 1.6f, 10, -178.f},    {375, 1.4f, 18, -450.f},
    {500, 1.1f, 20, -945.f},    {625, 1.f, 25, -1546.f},    {750, 0.9f, 30, -2204.f},
    {875, 0.8f, 35, -2795.f},   {1000, 0.8f, 40, -3344.f},  {1125, 0.8f, 45, -3645.f},
    {1250, 0.8f, 50, -4283.f},  {1375, 0.75f, 50, -4725.f}, {1500, 0.7f, 50, -5147.f},
    {1625, 0.68f, 50, -5769.f}, {1750, 0.67f, 50, -6287.f}, {875, 0.66f, 50, -6287.f},
    {2000, 0.65f, 50, -6737.f}, {2125, 0.64f, 50, -7187.f}, {2250, 0.63f, 50, -7637.f},
    {2375, 0.62f, 50, -8087.f}, {2500, 0.61f, 50, -8537.f},
};

const Row& row(int level) {
    return kRows[std::clamp(level, 0, kTableLevels - 1)];
}

}  // namespace

int grade(float seconds) {
    if (seconds >= 90.f) return 1;
    if (seconds >= 50.f) return 2;
    if (seconds >= 10.f) return 3;
    return 0;
}

int award(int level, int grade) {
    if (std::clamp(level, 0, kTableLevels - 1) == 0) return 1000;
    const Row& r = row(level);
    float product = static_cast<float>(r.base * grade) * r.multiplier;  // rounded to float, as tuned
    return static_cast<int>(product);
}

int countStep(int level) {
    return row(level).step;
}

int score(int level, int stars) {
    return stars * 100 * (std::clamp(level, 0, kTableLevels - 1) + 1) / 5;
}

float listPosition(int level) {
    return row(level).position;
}

}  // namespace sl::level_awards
