#pragma once
// The level award and score tables of both racing modes, by level index. The tables are tuned for
// levels 0..19; a mode with more levels pays its later ones like level 19.
namespace sl::level_awards {

inline constexpr int kTableLevels = 20;

// Time grade of a finish: 3 for 10 s up to 50 s, 2 up to 90 s, 1 from 90 s on, 0 below 10 s.
int grade(float seconds);
// Coins for a finish of `level` at `grade` (level 0 pays 1000 at any grade). The index is clamped
// to the table.
int award(int level, int grade);
// Per-frame step of the award counter.
int countStep(int level);
// Score of a finish with `stars` stars: 20 x stars x (level + 1).
int score(int level, int stars);
// Horizontal position of the level list that shows `level`'s neighbourhood.
float listPosition(int level);

}  // namespace sl::level_awards
