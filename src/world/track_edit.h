#pragma once
// A track being edited: the track, its selected piece, and the history to undo and redo. Every
// change goes through here as one step of the history; a change that would leave a track the level
// reader refuses (or the editor's own limits) is not made. Changing what is driven forgets the par
// times, since they belong to the version the autopilot drove.
#include <optional>
#include <string>
#include <vector>

#include "world/track_file.h"

namespace sl {

// The editor's limits and steps for a piece's numbers.
enum class PieceParam { Length, Turn, Rise, Width };

struct ParamRange {
    float low, high, step;
};
// What `param` of a piece of `type` may be in the editor.
ParamRange paramRange(PieceType type, PieceParam param);
// Whether `param` means anything for a piece of `type` (a straight has no turn).
bool pieceHasParam(PieceType type, PieceParam param);
// The value of `param` that is driven: a ramp's default rise, the track's width for a piece without
// its own.
float pieceParam(const TrackSpec& track, const TrackPiece& piece, PieceParam param);

class TrackEdit {
public:
    static constexpr int kMaxPieces = 120;
    static constexpr int kMaxItems = 240;
    static constexpr size_t kHistory = 200;  // steps kept to undo

    // A new track: a start straight, a curve and a run to the finish.
    static TrackSpec starterTrack();
    explicit TrackEdit(TrackSpec track = starterTrack());

    const TrackSpec& track() const { return track_; }
    int selected() const { return selected_; }
    // Selects a piece (clamped to the track); not a step of the history.
    void select(int piece);
    // Counts every change made, undone or redone: a save is due when it moves.
    unsigned long long revision() const { return revision_; }

    // --- changes; each returns false and changes nothing when it cannot be made ---
    // A new piece after the selected one (the default length and shape of its type, a curve turning
    // `turnSign` ±1), which becomes selected; with a jump's kicker or gap selected, after its landing.
    bool insert(PieceType type, int turnSign = 1);
    // A kicker, a gap and a landing after the selected piece; the kicker becomes selected.
    bool insertJump();
    // Removes the selected piece and its items; the track keeps at least one piece.
    bool removeSelected();
    bool setType(PieceType type);
    // Moves `param` of the selected piece by `steps` of its step, within its range.
    bool adjust(PieceParam param, int steps);
    // A prop on the selected piece, spread along it and to its sides.
    bool addItem(ItemKind kind);
    // Removes the last prop placed on the selected piece.
    bool removeItem();
    bool setEnvironment(TrackEnvironment environment);
    bool setTheme(const std::string& theme);
    bool adjustTrackWidth(int steps);
    // Names the track (not a step of the history: the name is not driven).
    void rename(const std::string& name);
    // Sets the par times the autopilot's run measured (not a step of the history: the run belongs
    // to this version).
    void setPar(ParTimes par);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // Why the track cannot be driven as it is, or nothing: the level reader's verdict on it, and the
    // editor's own rules (the start is on a road).
    std::optional<std::string> problem() const;
    // The items of piece `piece`.
    int itemsOn(int piece) const;

private:
    struct Step {
        TrackSpec track;
        int selected;
    };
    bool commit(TrackSpec next, int selected);
    TrackPiece& piece() { return track_.pieces[static_cast<size_t>(selected_)]; }

    TrackSpec track_;
    int selected_ = 0;
    std::vector<Step> undo_, redo_;
    unsigned long long revision_ = 0;
};

}  // namespace sl
