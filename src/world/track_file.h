#pragma once
// A level's track as data: pieces laid end to end, and items placed along them by piece index and
// offset. Read from assets/levels/<mode>/levelNN.json; see assets/levels/README.md for the format.
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

enum class PieceType { Straight, Curve, Banked, RampUp, RampDown, Gap, Bridge, Slope, Wall };

struct TrackPiece {
    PieceType type = PieceType::Straight;
    float length = 30.f;
    float turn = 0.f;   // degrees, positive left
    float rise = 0.f;   // metres (ramps, slopes); a gap's `rise` is its landing height change
    float bank = 0.f;   // degrees (banked curves; the sign follows the turn)
    float width = 0.f;  // 0: the track's width (bridges default narrower)
    float speed = 0.f;  // km/h hint for the autopilot; 0: derived from the shape
};

enum class ItemKind {
    Checkpoint,
    Nos,
    SpeedStart,
    SpeedEnd,
    GameOver,
    Enabler,
    Hurdle,
    Spinner,
    Tree,
    Rock,
    Light,
    Cone,
    Flag,
    Sign,
    Cloud,
    Arrow,
    Pine,
    Cactus,
    Balloon
};

struct TrackItem {
    ItemKind kind = ItemKind::Cone;
    int piece = 0;
    float offset = 0.f;  // metres along the piece
    float side = 0.f;    // metres to the right of the centre line
    Vec3 size{0.f};      // zones and obstacles; 0: a default for the kind
    float speed = 0.f;   // spinners and hurdles: degrees per frame for the game's movers
};

enum class TrackEnvironment { Ground, Sky };

// What stands along both edges of a ground road, every so many metres.
enum class Roadside { None, Posts, Poles };

// What surrounds a track: the props scattered round it (a kind listed twice comes twice as often),
// how many, the low mounds of the ground (dunes, drifts) and what lines the road. A file's
// "scenery" sets any of them; its theme gives the rest (themeScenery()).
struct TrackScenery {
    std::vector<ItemKind> props;
    int count = 0;
    int mounds = 0;
    Roadside roadside = Roadside::None;
};

// The finish times a player's own track grades by: three stars at most `threeStars` seconds, two at
// most `twoStars`, one for any other finish. Set by the autopilot's run that clears the track for
// sharing; 0 while the track has not been driven.
struct ParTimes {
    float threeStars = 0.f;
    float twoStars = 0.f;
    bool known() const { return threeStars > 0.f; }
    // 1..3 stars for a finish in `seconds` (0 while the par is not known).
    int stars(float seconds) const;
};

// What a track file may hold at most: more is an error, so a hostile file or share code costs
// bounded time and memory.
struct TrackLimits {
    static constexpr int kPieces = 200;
    static constexpr int kItems = 400;
    static constexpr float kTotalLength = 20000.f;  // metres of pieces end to end
    static constexpr float kRise = 60.f;            // metres up or down a piece
    static constexpr float kSpeed = 250.f;          // km/h of a speed hint
    static constexpr float kPlace = 2000.f;         // metres of an item's offset or side
    static constexpr float kSize = 500.f;           // metres of a zone's side
    static constexpr float kSpin = 100.f;           // degrees per frame of a mover
    static constexpr float kHeight = 1000.f;        // metres of the start above (or below) zero
    static constexpr size_t kNameBytes = 60;
};

struct TrackSpec {
    std::string name;
    TrackEnvironment environment = TrackEnvironment::Ground;
    float width = 10.f;
    float startHeight = 0.f;
    std::string theme;  // colour set: "meadow", "desert", "snow", "sunset", "night", ...
    TrackScenery scenery;
    ParTimes par;
    std::vector<TrackPiece> pieces;
    std::vector<TrackItem> items;
};

// Reads a track file; false with `error` naming the file (as `shownName`) and the field.
bool readTrackFile(const std::string& path, const std::string& shownName, TrackSpec& out, std::string& error);
// The same from JSON text (tests).
bool parseTrack(const std::string& text, const std::string& shownName, TrackSpec& out, std::string& error);

// The scenery of a theme in an environment, for what a file's "scenery" leaves out.
TrackScenery themeScenery(const std::string& theme, TrackEnvironment environment);

const char* pieceTypeName(PieceType t);
const char* itemKindName(ItemKind k);
// Every piece type and item kind in the order of the format, and the themes.
const std::vector<PieceType>& allPieceTypes();
const std::vector<ItemKind>& allItemKinds();
const std::vector<std::string>& trackThemes();

}  // namespace sl
