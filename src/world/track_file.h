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

struct TrackSpec {
    std::string name;
    TrackEnvironment environment = TrackEnvironment::Ground;
    float width = 10.f;
    float startHeight = 0.f;
    std::string theme;  // colour set: "meadow", "desert", "snow", "sunset", "night", ...
    TrackScenery scenery;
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

}  // namespace sl
