#include "world/track_edit.h"

#include <algorithm>
#include <cmath>

#include "world/track_json.h"

namespace sl {
namespace {

constexpr float kBridgeWidth = 4.6f;

// Where the n-th prop of a piece goes, as a share of its length: halves, then quarters, eighths.
float spreadAlong(int n) {
    int level = 1, first = 0;
    while (n >= first + level) {
        first += level;
        level *= 2;
    }
    return (2.f * static_cast<float>(n - first) + 1.f) / (2.f * static_cast<float>(level));
}

bool onTheRoad(ItemKind kind) {
    switch (kind) {
        case ItemKind::Checkpoint:
        case ItemKind::Nos:
        case ItemKind::SpeedStart:
        case ItemKind::SpeedEnd:
        case ItemKind::GameOver:
        case ItemKind::Enabler:
        case ItemKind::Hurdle:
        case ItemKind::Arrow:
            return true;
        default:
            return false;
    }
}

TrackPiece defaultPiece(PieceType type, int turnSign) {
    TrackPiece p;
    p.type = type;
    float sign = turnSign < 0 ? -1.f : 1.f;
    switch (type) {
        case PieceType::Straight:
            p.length = 60.f;
            break;
        case PieceType::Curve:
            p.length = 50.f;
            p.turn = 60.f * sign;
            break;
        case PieceType::Banked:
            p.length = 60.f;
            p.turn = 90.f * sign;
            break;
        case PieceType::RampUp:
            p.length = 16.f;
            p.rise = 2.5f;
            break;
        case PieceType::Gap:
            p.length = 12.f;
            break;
        case PieceType::RampDown:
            p.length = 18.f;
            p.rise = -2.5f;
            break;
        case PieceType::Bridge:
            p.length = 40.f;
            break;
        case PieceType::Slope:
            p.length = 50.f;
            p.rise = 6.f;
            break;
        case PieceType::Wall:
            p.length = 50.f;
            break;
    }
    return p;
}

float defaultWidth(const TrackSpec& track, PieceType type) {
    return type == PieceType::Bridge ? std::min(kBridgeWidth, track.width) : track.width;
}

}  // namespace

ParamRange paramRange(PieceType type, PieceParam param) {
    switch (param) {
        case PieceParam::Length:
            return {5.f, 300.f, 5.f};
        case PieceParam::Turn:
            return type == PieceType::Slope ? ParamRange{-90.f, 90.f, 15.f} : ParamRange{-180.f, 180.f, 15.f};
        case PieceParam::Rise:
            if (type == PieceType::RampUp) return {0.5f, 8.f, 0.5f};
            if (type == PieceType::RampDown) return {-8.f, -0.5f, 0.5f};
            return {-12.f, 12.f, 0.5f};
        case PieceParam::Width:
            return {3.f, 30.f, 0.5f};
    }
    return {0.f, 0.f, 0.f};
}

bool pieceHasParam(PieceType type, PieceParam param) {
    switch (param) {
        case PieceParam::Length:
            return true;
        case PieceParam::Turn:
            return type == PieceType::Curve || type == PieceType::Banked || type == PieceType::Slope;
        case PieceParam::Rise:
            return type == PieceType::RampUp || type == PieceType::RampDown || type == PieceType::Gap ||
                   type == PieceType::Slope;
        case PieceParam::Width:
            return type != PieceType::Gap;
    }
    return false;
}

float pieceParam(const TrackSpec& track, const TrackPiece& piece, PieceParam param) {
    switch (param) {
        case PieceParam::Length:
            return piece.length;
        case PieceParam::Turn:
            return piece.turn;
        case PieceParam::Rise:
            if (piece.rise == 0.f && piece.type == PieceType::RampUp) return 3.f;
            if (piece.rise == 0.f && piece.type == PieceType::RampDown) return -3.f;
            return piece.rise;
        case PieceParam::Width:
            return piece.width > 0.f ? piece.width : defaultWidth(track, piece.type);
    }
    return 0.f;
}

TrackSpec TrackEdit::starterTrack() {
    TrackSpec t;
    t.name = "My Track";
    t.theme = "meadow";
    t.scenery = themeScenery(t.theme, t.environment);
    t.width = 11.f;
    t.pieces = {defaultPiece(PieceType::Straight, 1), defaultPiece(PieceType::Curve, 1),
                defaultPiece(PieceType::Straight, 1)};
    t.pieces[0].length = 80.f;
    return t;
}

TrackEdit::TrackEdit(TrackSpec track) : track_(std::move(track)) {}

void TrackEdit::select(int piece) {
    selected_ = std::clamp(piece, 0, static_cast<int>(track_.pieces.size()) - 1);
}

bool TrackEdit::commit(TrackSpec next, int selected) {
    if (static_cast<int>(next.pieces.size()) > kMaxPieces || static_cast<int>(next.items.size()) > kMaxItems)
        return false;
    TrackSpec read;
    std::string error;
    if (!parseTrack(trackJson(next), "track", read, error)) return false;
    if (trackVersion(next) == trackVersion(track_)) return false;
    next.par = {};
    // A player's track has its theme's scenery, as its file (which does not state one) reads back.
    next.scenery = themeScenery(next.theme, next.environment);
    undo_.push_back({std::move(track_), selected_});
    if (undo_.size() > kHistory) undo_.erase(undo_.begin());
    redo_.clear();
    track_ = std::move(next);
    select(selected);
    ++revision_;
    return true;
}

namespace {

// The piece a new one goes after when `selected` is: past the gap and the landing of a jump whose
// kicker or gap is selected, since a piece in between would break the jump.
int pieceToInsertAfter(const TrackSpec& track, int selected) {
    auto typeAt = [&](int i) {
        return i < static_cast<int>(track.pieces.size()) ? track.pieces[static_cast<size_t>(i)].type
                                                         : PieceType::Straight;
    };
    int after = selected;
    if (typeAt(after) == PieceType::RampUp && typeAt(after + 1) == PieceType::Gap) ++after;
    if (typeAt(after) == PieceType::Gap && typeAt(after + 1) == PieceType::RampDown) ++after;
    return after;
}

}  // namespace

bool TrackEdit::insert(PieceType type, int turnSign) {
    TrackSpec next = track_;
    const int after = pieceToInsertAfter(track_, selected_);
    next.pieces.insert(next.pieces.begin() + after + 1, defaultPiece(type, turnSign));
    for (TrackItem& item : next.items)
        if (item.piece > after) ++item.piece;
    return commit(std::move(next), after + 1);
}

bool TrackEdit::insertJump() {
    TrackSpec next = track_;
    auto at = next.pieces.begin() + selected_ + 1;
    next.pieces.insert(at, {defaultPiece(PieceType::RampUp, 1), defaultPiece(PieceType::Gap, 1),
                            defaultPiece(PieceType::RampDown, 1)});
    for (TrackItem& item : next.items)
        if (item.piece > selected_) item.piece += 3;
    return commit(std::move(next), selected_ + 1);
}

bool TrackEdit::removeSelected() {
    if (track_.pieces.size() < 2) return false;
    TrackSpec next = track_;
    next.pieces.erase(next.pieces.begin() + selected_);
    std::vector<TrackItem> kept;
    for (TrackItem item : next.items) {
        if (item.piece == selected_) continue;
        if (item.piece > selected_) --item.piece;
        kept.push_back(item);
    }
    next.items = std::move(kept);
    return commit(std::move(next), std::max(0, selected_ - 1));
}

bool TrackEdit::setType(PieceType type) {
    if (piece().type == type) return false;
    TrackSpec next = track_;
    TrackPiece& p = next.pieces[static_cast<size_t>(selected_)];
    TrackPiece shaped = defaultPiece(type, p.turn < 0.f ? -1 : 1);
    shaped.length = p.length;
    shaped.width = type == PieceType::Gap ? 0.f : p.width;
    p = shaped;
    return commit(std::move(next), selected_);
}

bool TrackEdit::adjust(PieceParam param, int steps) {
    const TrackPiece& p = piece();
    if (!pieceHasParam(p.type, param) || steps == 0) return false;
    ParamRange range = paramRange(p.type, param);
    float now = pieceParam(track_, p, param);
    float value = std::clamp(now + range.step * static_cast<float>(steps), range.low, range.high);
    value = std::round(value / range.step) * range.step;
    TrackSpec next = track_;
    TrackPiece& q = next.pieces[static_cast<size_t>(selected_)];
    switch (param) {
        case PieceParam::Length:
            q.length = value;
            break;
        case PieceParam::Turn:
            // A curve always turns: a step through straight ahead goes on to the other side.
            if (value == 0.f && q.type != PieceType::Slope) value = steps > 0 ? range.step : -range.step;
            q.turn = value;
            break;
        case PieceParam::Rise:
            q.rise = value;
            break;
        case PieceParam::Width:
            q.width = value == defaultWidth(track_, q.type) ? 0.f : value;
            break;
    }
    return commit(std::move(next), selected_);
}

int TrackEdit::itemsOn(int piece) const {
    return static_cast<int>(std::count_if(track_.items.begin(), track_.items.end(),
                                          [piece](const TrackItem& i) { return i.piece == piece; }));
}

bool TrackEdit::addItem(ItemKind kind) {
    TrackSpec next = track_;
    const TrackPiece& p = piece();
    int n = itemsOn(selected_);
    TrackItem item;
    item.kind = kind;
    item.piece = selected_;
    item.offset = std::round(p.length * spreadAlong(n) * 10.f) / 10.f;
    // Props beside the road take turns on its right (the builder's side) and its left.
    if (!onTheRoad(kind) && n % 2 == 1) item.side = -(pieceParam(track_, p, PieceParam::Width) * 0.5f + 3.f);
    next.items.push_back(item);
    return commit(std::move(next), selected_);
}

bool TrackEdit::removeItem() {
    for (size_t i = track_.items.size(); i-- > 0;) {
        if (track_.items[i].piece != selected_) continue;
        TrackSpec next = track_;
        next.items.erase(next.items.begin() + static_cast<long>(i));
        return commit(std::move(next), selected_);
    }
    return false;
}

bool TrackEdit::setEnvironment(TrackEnvironment environment) {
    if (track_.environment == environment) return false;
    TrackSpec next = track_;
    const bool sky = environment == TrackEnvironment::Sky;
    next.environment = environment;
    next.startHeight = sky ? 80.f : 0.f;
    // The themes that belong to one world follow it there.
    if (sky && next.theme == "meadow") next.theme = "sky";
    if (!sky && next.theme == "sky") next.theme = "meadow";
    return commit(std::move(next), selected_);
}

bool TrackEdit::setTheme(const std::string& theme) {
    TrackSpec next = track_;
    next.theme = theme;
    return commit(std::move(next), selected_);
}

bool TrackEdit::adjustTrackWidth(int steps) {
    TrackSpec next = track_;
    next.width = std::clamp(track_.width + static_cast<float>(steps), 5.f, 30.f);
    return commit(std::move(next), selected_);
}

void TrackEdit::rename(const std::string& name) {
    track_.name = name;
    ++revision_;
}

void TrackEdit::setPar(ParTimes par) {
    track_.par = par;
    ++revision_;
}

bool TrackEdit::undo() {
    if (undo_.empty()) return false;
    redo_.push_back({std::move(track_), selected_});
    track_ = std::move(undo_.back().track);
    selected_ = undo_.back().selected;
    undo_.pop_back();
    ++revision_;
    return true;
}

bool TrackEdit::redo() {
    if (redo_.empty()) return false;
    undo_.push_back({std::move(track_), selected_});
    track_ = std::move(redo_.back().track);
    selected_ = redo_.back().selected;
    redo_.pop_back();
    ++revision_;
    return true;
}

std::optional<std::string> TrackEdit::problem() const {
    TrackSpec read;
    std::string error;
    if (!parseTrack(trackJson(track_), "track", read, error)) return error;
    if (track_.pieces.front().type == PieceType::Gap)
        return std::string("the track starts over a gap: begin it on a road");
    return std::nullopt;
}

}  // namespace sl
