#include "world/track_file.h"

#include <cmath>

#include "world/json_fields.h"

namespace sl {
namespace {

struct PieceName {
    PieceType type;
    const char* name;
};
constexpr PieceName kPieces[] = {
    {PieceType::Straight, "straight"}, {PieceType::Curve, "curve"},       {PieceType::Banked, "banked"},
    {PieceType::RampUp, "rampUp"},     {PieceType::RampDown, "rampDown"}, {PieceType::Gap, "gap"},
    {PieceType::Bridge, "bridge"},     {PieceType::Slope, "slope"},       {PieceType::Wall, "wall"}};

struct ItemName {
    ItemKind kind;
    const char* name;
};
constexpr ItemName kItems[] = {{ItemKind::Checkpoint, "checkpoint"},
                               {ItemKind::Nos, "nos"},
                               {ItemKind::SpeedStart, "speedStart"},
                               {ItemKind::SpeedEnd, "speedEnd"},
                               {ItemKind::GameOver, "gameover"},
                               {ItemKind::Enabler, "enabler"},
                               {ItemKind::Hurdle, "hurdle"},
                               {ItemKind::Spinner, "spinner"},
                               {ItemKind::Tree, "tree"},
                               {ItemKind::Rock, "rock"},
                               {ItemKind::Light, "light"},
                               {ItemKind::Cone, "cone"},
                               {ItemKind::Flag, "flag"},
                               {ItemKind::Sign, "sign"},
                               {ItemKind::Cloud, "cloud"},
                               {ItemKind::Arrow, "arrow"},
                               {ItemKind::Pine, "pine"},
                               {ItemKind::Cactus, "cactus"},
                               {ItemKind::Balloon, "balloon"}};

// The props a track's surroundings may be scattered with: those standing on the ground, and those
// floating (the only ones round a track in the sky).
constexpr ItemKind kGroundProps[] = {ItemKind::Tree, ItemKind::Pine, ItemKind::Cactus, ItemKind::Rock};
constexpr ItemKind kFloatingProps[] = {ItemKind::Cloud, ItemKind::Balloon};

struct RoadsideName {
    Roadside roadside;
    const char* name;
};
constexpr RoadsideName kRoadsides[] = {
    {Roadside::None, "none"}, {Roadside::Posts, "posts"}, {Roadside::Poles, "poles"}};

// The colour sets the track builder knows.
constexpr const char* kThemes[] = {"meadow", "desert", "snow", "sunset", "night", "sky"};

// A number of a piece or an item outside `-limit..limit` (or `0..limit`) is an error at that field.
void within(JsonFields& f, const std::string& at, const char* key, float value, float limit, bool signedValue,
            const char* unit) {
    if (!f.ok() || (std::abs(value) <= limit && (signedValue || value >= 0.f))) return;
    std::string bound = std::to_string(static_cast<int>(limit));
    f.fail(JsonFields::join(at, key),
           "expected " + (signedValue ? "-" + bound + " to " : "0 to ") + bound + " " + unit);
}

bool isTrackTheme(const std::string& theme) {
    for (const char* t : kThemes)
        if (theme == t) return true;
    return false;
}

std::string themeChoices() {
    std::string out;
    for (const char* t : kThemes) out += (out.empty() ? "" : ", ") + std::string(t);
    return out;
}

std::string choices(bool pieces) {
    std::string out;
    if (pieces)
        for (auto& p : kPieces) out += (out.empty() ? "" : ", ") + std::string(p.name);
    else
        for (auto& i : kItems) out += (out.empty() ? "" : ", ") + std::string(i.name);
    return out;
}

void readPiece(JsonFields& f, const nlohmann::json& j, const std::string& at, TrackPiece& p) {
    if (!j.is_object()) {
        f.fail(at, "expected an object");
        return;
    }
    if (!f.onlyKnown(j, at, {"type", "length", "turn", "rise", "bank", "width", "speed"})) return;
    std::string type = f.requiredText(j, at, "type");
    if (!f.ok()) return;
    bool found = false;
    for (auto& n : kPieces)
        if (type == n.name) {
            p.type = n.type;
            found = true;
        }
    if (!found) {
        f.fail(JsonFields::join(at, "type"), "unknown piece \"" + type + "\" (one of " + choices(true) + ")");
        return;
    }
    p.length = f.requiredNumber(j, at, "length");
    if (f.ok() && !(p.length > 0.5f && p.length < 2000.f))
        f.fail(JsonFields::join(at, "length"), "expected 0.5 to 2000 metres");
    p.turn = f.number(j, at, "turn", 0.f);
    p.rise = f.number(j, at, "rise", 0.f);
    p.bank = f.number(j, at, "bank", 0.f);
    p.width = f.number(j, at, "width", 0.f);
    p.speed = f.number(j, at, "speed", 0.f);
    bool turns = p.type == PieceType::Curve || p.type == PieceType::Banked;
    if (f.ok() && turns && p.turn == 0.f)
        f.fail(JsonFields::join(at, "turn"), "a curve needs a turn in degrees");
    if (f.ok() && std::abs(p.turn) > 360.f)
        f.fail(JsonFields::join(at, "turn"), "expected -360 to 360 degrees");
    if (f.ok() && std::abs(p.bank) >= 75.f)
        f.fail(JsonFields::join(at, "bank"), "expected less than 75 degrees");
    if (f.ok() && p.width < 0.f) f.fail(JsonFields::join(at, "width"), "expected a positive width");
    within(f, at, "width", p.width, 40.f, false, "metres");
    within(f, at, "rise", p.rise, TrackLimits::kRise, true, "metres");
    within(f, at, "speed", p.speed, TrackLimits::kSpeed, false, "km/h");
}

void readItem(JsonFields& f, const nlohmann::json& j, const std::string& at, size_t pieceCount,
              TrackItem& item) {
    if (!j.is_object()) {
        f.fail(at, "expected an object");
        return;
    }
    if (!f.onlyKnown(j, at, {"kind", "piece", "offset", "side", "size", "speed"})) return;
    std::string kind = f.requiredText(j, at, "kind");
    if (!f.ok()) return;
    bool found = false;
    for (auto& n : kItems)
        if (kind == n.name) {
            item.kind = n.kind;
            found = true;
        }
    if (!found) {
        f.fail(JsonFields::join(at, "kind"), "unknown item \"" + kind + "\" (one of " + choices(false) + ")");
        return;
    }
    item.piece = f.integer(j, at, "piece", 0);
    if (f.ok() && (item.piece < 0 || item.piece >= static_cast<int>(pieceCount)))
        f.fail(JsonFields::join(at, "piece"), "there is no piece " + std::to_string(item.piece) +
                                                  " (the track has " + std::to_string(pieceCount) + ")");
    item.offset = f.number(j, at, "offset", 0.f);
    item.side = f.number(j, at, "side", 0.f);
    item.size = f.vec3(j, at, "size", Vec3(0.f));
    item.speed = f.number(j, at, "speed", 0.f);
    within(f, at, "offset", item.offset, TrackLimits::kPlace, true, "metres");
    within(f, at, "side", item.side, TrackLimits::kPlace, true, "metres");
    for (float side : {item.size.x, item.size.y, item.size.z})
        within(f, at, "size", side, TrackLimits::kSize, false, "metres");
    within(f, at, "speed", item.speed, TrackLimits::kSpin, true, "degrees per frame");
}

void readPar(JsonFields& f, const nlohmann::json& root, ParTimes& par) {
    auto it = root.find("par");
    if (it == root.end()) return;
    bool pair = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number();
    if (pair) {
        par.threeStars = (*it)[0].get<float>();
        par.twoStars = (*it)[1].get<float>();
    }
    if (!pair || !(par.threeStars > 0.f && par.threeStars <= par.twoStars && par.twoStars < 3600.f))
        f.fail("par", "expected [three-star seconds, two-star seconds], rising, under an hour");
}

template <class T, size_t N>
bool listed(const T (&list)[N], ItemKind kind) {
    for (const T& k : list)
        if (k == kind) return true;
    return false;
}

std::string propChoices(bool sky) {
    std::string out;
    auto add = [&out](ItemKind k) { out += (out.empty() ? "" : ", ") + std::string(itemKindName(k)); };
    if (!sky)
        for (ItemKind k : kGroundProps) add(k);
    for (ItemKind k : kFloatingProps) add(k);
    return out;
}

void readSceneryProps(JsonFields& f, const nlohmann::json& props, bool sky, TrackScenery& out) {
    out.props.clear();
    for (size_t i = 0; i < props.size() && f.ok(); ++i) {
        const std::string at = JsonFields::index("scenery.props", i);
        if (!props[i].is_string()) {
            f.fail(at, "expected the name of a prop");
            return;
        }
        const std::string name = props[i].get<std::string>();
        bool found = false;
        for (auto& n : kItems)
            if (name == n.name &&
                (listed(kFloatingProps, n.kind) || (!sky && listed(kGroundProps, n.kind)))) {
                out.props.push_back(n.kind);
                found = true;
            }
        if (!found) f.fail(at, "\"" + name + "\" cannot be scattered here (one of " + propChoices(sky) + ")");
    }
}

// "scenery": what surrounds the track, each part falling back on the theme's.
void readScenery(JsonFields& f, const nlohmann::json& root, TrackSpec& out) {
    const bool sky = out.environment == TrackEnvironment::Sky;
    out.scenery = themeScenery(out.theme, out.environment);
    if (!root.contains("scenery")) return;
    const nlohmann::json& j = root["scenery"];
    if (!j.is_object()) {
        f.fail("scenery", "expected an object");
        return;
    }
    if (!f.onlyKnown(j, "scenery", {"props", "count", "mounds", "roadside"})) return;
    if (j.contains("props")) readSceneryProps(f, f.array(j, "scenery", "props", true), sky, out.scenery);
    TrackScenery& s = out.scenery;
    s.count = f.integer(j, "scenery", "count", s.count);
    if (f.ok() && (s.count < 0 || s.count > 300)) f.fail("scenery.count", "expected 0 to 300");
    if (f.ok() && s.count > 0 && s.props.empty()) f.fail("scenery.props", "a count needs props to scatter");
    s.mounds = f.integer(j, "scenery", "mounds", s.mounds);
    if (f.ok() && (s.mounds < 0 || s.mounds > 40)) f.fail("scenery.mounds", "expected 0 to 40");
    if (f.ok() && sky && s.mounds > 0) f.fail("scenery.mounds", "only on the ground");
    const std::string side = f.text(j, "scenery", "roadside", "");
    if (!f.ok() || side.empty()) return;
    bool found = false;
    for (auto& n : kRoadsides)
        if (side == n.name) {
            s.roadside = n.roadside;
            found = true;
        }
    if (!found) f.fail("scenery.roadside", "expected \"none\", \"posts\" or \"poles\"");
    if (f.ok() && sky && s.roadside != Roadside::None) f.fail("scenery.roadside", "only on the ground");
}

bool parseJson(JsonFields& f, const nlohmann::json& root, TrackSpec& out) {
    f.onlyKnown(
        root, "",
        {"name", "environment", "theme", "width", "startHeight", "scenery", "par", "pieces", "items"});
    out.name = f.text(root, "", "name", "");
    if (f.ok() && out.name.size() > TrackLimits::kNameBytes)
        f.fail("name", "expected at most " + std::to_string(TrackLimits::kNameBytes) + " bytes");
    std::string env = f.text(root, "", "environment", "ground");
    if (env == "ground")
        out.environment = TrackEnvironment::Ground;
    else if (env == "sky")
        out.environment = TrackEnvironment::Sky;
    else
        f.fail("environment", "expected \"ground\" or \"sky\"");
    out.width = f.number(root, "", "width", 10.f);
    if (f.ok() && !(out.width >= 3.f && out.width <= 40.f)) f.fail("width", "expected 3 to 40 metres");
    out.startHeight =
        f.number(root, "", "startHeight", out.environment == TrackEnvironment::Sky ? 80.f : 0.f);
    within(f, "", "startHeight", out.startHeight, TrackLimits::kHeight, true, "metres");
    out.theme = f.text(root, "", "theme", "meadow");
    if (f.ok() && !isTrackTheme(out.theme))
        f.fail("theme", "unknown theme \"" + out.theme + "\" (one of " + themeChoices() + ")");
    if (f.ok()) readScenery(f, root, out);
    readPar(f, root, out.par);
    const auto& pieces = f.array(root, "", "pieces", true);
    if (pieces.size() > static_cast<size_t>(TrackLimits::kPieces))
        f.fail("pieces", "expected at most " + std::to_string(TrackLimits::kPieces) + " pieces");
    float total = 0.f;
    for (size_t i = 0; i < pieces.size() && f.ok(); ++i) {
        TrackPiece p;
        readPiece(f, pieces[i], JsonFields::index("pieces", i), p);
        out.pieces.push_back(p);
        total += p.length;
    }
    if (f.ok() && out.pieces.empty()) f.fail("pieces", "a track needs at least one piece");
    if (f.ok() && total > TrackLimits::kTotalLength)
        f.fail("pieces", "the track is " + std::to_string(static_cast<int>(total)) +
                             " metres long (at most " +
                             std::to_string(static_cast<int>(TrackLimits::kTotalLength)) + ")");
    const auto& items = f.array(root, "", "items", false);
    if (items.size() > static_cast<size_t>(TrackLimits::kItems))
        f.fail("items", "expected at most " + std::to_string(TrackLimits::kItems) + " items");
    for (size_t i = 0; i < items.size() && f.ok(); ++i) {
        TrackItem item;
        readItem(f, items[i], JsonFields::index("items", i), out.pieces.size(), item);
        out.items.push_back(item);
    }
    return f.ok();
}

}  // namespace

bool parseTrack(const std::string& text, const std::string& shownName, TrackSpec& out, std::string& error) {
    JsonFields f(shownName);
    nlohmann::json root;
    if (f.parse(text, root)) parseJson(f, root, out);
    error = f.error();
    return f.ok();
}

bool readTrackFile(const std::string& path, const std::string& shownName, TrackSpec& out,
                   std::string& error) {
    JsonFields f(shownName);
    nlohmann::json root;
    if (f.load(path, root)) parseJson(f, root, out);
    error = f.error();
    return f.ok();
}

TrackScenery themeScenery(const std::string& theme, TrackEnvironment environment) {
    using K = ItemKind;
    if (environment == TrackEnvironment::Sky)
        return {{K::Cloud, K::Cloud, K::Cloud, K::Balloon}, 30, 0, Roadside::None};
    if (theme == "desert") return {{K::Cactus, K::Cactus, K::Rock}, 80, 24, Roadside::None};
    if (theme == "snow") return {{K::Pine, K::Pine, K::Rock}, 90, 10, Roadside::Poles};
    if (theme == "night") return {{K::Tree, K::Tree, K::Rock}, 70, 0, Roadside::Posts};
    return {{K::Tree, K::Tree, K::Rock}, 90, 0, Roadside::None};
}

const char* pieceTypeName(PieceType t) {
    for (auto& n : kPieces)
        if (n.type == t) return n.name;
    return "";
}

const char* itemKindName(ItemKind k) {
    for (auto& n : kItems)
        if (n.kind == k) return n.name;
    return "";
}

const std::vector<PieceType>& allPieceTypes() {
    static const std::vector<PieceType> types = [] {
        std::vector<PieceType> out;
        for (auto& n : kPieces) out.push_back(n.type);
        return out;
    }();
    return types;
}

const std::vector<ItemKind>& allItemKinds() {
    static const std::vector<ItemKind> kinds = [] {
        std::vector<ItemKind> out;
        for (auto& n : kItems) out.push_back(n.kind);
        return out;
    }();
    return kinds;
}

const std::vector<std::string>& trackThemes() {
    static const std::vector<std::string> themes(std::begin(kThemes), std::end(kThemes));
    return themes;
}

int ParTimes::stars(float seconds) const {
    if (!known()) return 0;
    return seconds <= threeStars ? 3 : seconds <= twoStars ? 2 : 1;
}

}  // namespace sl
