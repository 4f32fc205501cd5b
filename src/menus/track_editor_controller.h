#pragma once
// The track editor's screen ("TrackEditor"): a palette of pieces to insert after the selected one,
// the selected piece's numbers, props, the world and theme, undo and redo, test drives from the
// start or from the selected piece, the autopilot's check and sharing. The track is drawn again
// after every change and kept in My tracks soon after. The session (the track with its history,
// the selection, the view) lives for the run of the app, so a test drive comes back to the editor
// where it was.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/track_check_run.h"
#include "menus/track_editor_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/road_layout.h"
#include "world/track_edit.h"

namespace sl {

struct TrackEditorSession {
    std::shared_ptr<TrackEdit> edit;
    std::string libraryId;
    EditorViewPose view;
    int tab = 0;
    bool framed = false;  // the view has been fitted to the whole track once
    bool shareAfterCheck = false;
};

class TrackEditorController : public Component {
public:
    static RunValue<std::optional<TrackEditorSession>> session;
    // The main menu's CREATE: the track of this run's session, else the newest kept track, else a
    // new one.
    static void openFromMenu();
    // My tracks' EDIT (a kept track) and NEW (an empty id: a new track).
    static void openTrack(const std::string& id);

    // --- set up by the scene ---
    Ref<TrackEditorView> view;
    Ref<Text> trackName, pieceNumber, pieceType, statusText, messageText, widthText;
    std::array<Ref<Text>, 4> paramValues;  // by PieceParam
    std::array<Ref<Button>, 4> lessButtons, moreButtons;
    Ref<Button> undoButton, redoButton, deleteButton, removePropButton;
    Ref<Text> propCount;
    std::vector<Ref<GameObject>> tabPages;
    // The world's and the themes' buttons by what they choose ("ground", "sky", "meadow", ...): the
    // track's own choices stand out.
    std::vector<std::pair<std::string, Ref<Image>>> choices;
    std::vector<Ref<Image>> tabMarks;
    Ref<GameObject> checkPanel, checkOk, checkCancel;
    Ref<Image> checkBar;
    Ref<Text> checkText, checkPar;
    Ref<GameObject> sharePanel;
    Ref<Text> shareCodeText, shareStatus;
    Ref<GameObject> failMarker;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- what the buttons do ---
    void insert(PieceType type, int turnSign);
    void insertJump();
    void removePiece();
    void nextType();
    void adjust(PieceParam param, int steps);
    void selectBy(int step);
    void addItem(ItemKind kind);
    void removeItem();
    void setEnvironment(TrackEnvironment environment);
    void setTheme(const std::string& theme);
    void adjustTrackWidth(int steps);
    void undo();
    void redo();
    void showTab(int tab);
    // The track on the level screen, from its start or from the selected piece.
    void testDrive(bool fromSelected);
    // The autopilot drives the track; a finish sets the par times.
    void check();
    void cancelCheck();
    void closeCheck();
    // Shares a track the autopilot has finished; checks it first when it has not.
    void share();
    // The link in a browser, else the code.
    void copyShare();
    void copyCode();
    void closeShare();
    void back();
    void myTracks();
    // A tap on the 3D view selects the piece drawn nearest to it.
    void tapAt(Vec2 screen);

    TrackEdit& edit() { return *state().edit; }
    const std::optional<TrackVerdict>& lastVerdict() const { return verdict_; }

private:
    TrackEditorSession& state();
    void changed(bool madeChange);
    void rebuild();
    void refresh();
    // Draws the selected piece's glow; with `follow` the view turns to it.
    void refreshHighlight(bool follow = true);
    void frameWholeTrack();
    void saveNow();
    void leaveTo(const char* scene);
    void showVerdict(const TrackVerdict& verdict);
    void openShare();

    Ref<GameObject> trackRoot_, highlight_;
    std::vector<LaidRoad> laid_;
    unsigned long long drawnRevision_ = ~0ull, savedRevision_ = 0;
    float sinceChange_ = 0.f;
    std::string drawnTheme_;
    std::unique_ptr<TrackCheckRun> check_;
    std::optional<TrackVerdict> verdict_;
    size_t tapHandler_ = 0;
};

}  // namespace sl
