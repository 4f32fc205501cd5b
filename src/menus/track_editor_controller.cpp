#include "menus/track_editor_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/across_scenes.h"
#include "core/best_time_text.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "platform/render/sky_looks.h"
#include "platform/ui/ui_system.h"
#include "services/service_calls.h"
#include "world/share_code.h"
#include "world/track_builder.h"
#include "world/track_library.h"

namespace sl {

RunValue<std::optional<TrackEditorSession>> TrackEditorController::session{std::nullopt};

namespace {

std::string numberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, std::abs(value - std::round(value)) < 0.05f ? "%.0f" : "%.1f",
                  static_cast<double>(value));
    return text;
}

// A piece's number as the inspector shows it: metres, and a turn's degrees with its side (the
// fonts draw plain letters at every size, so no degree sign).
std::string paramText(PieceParam param, float value) {
    if (param != PieceParam::Turn) return numberText(value) + " m";
    if (value == 0.f) return "0";
    return numberText(std::abs(value)) + (value > 0.f ? " LEFT" : " RIGHT");
}

TrackLibrary library() {
    return TrackLibrary(engine().config().dataDir, engine().saveWriter());
}

void write(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void setPressable(const Ref<Button>& b, bool pressable) {
    if (b) b->interactable = pressable;
}

// What the player reads for a piece type.
const char* pieceCaption(PieceType type) {
    switch (type) {
        case PieceType::Straight:
            return "STRAIGHT";
        case PieceType::Curve:
            return "CURVE";
        case PieceType::Banked:
            return "BANKED CURVE";
        case PieceType::RampUp:
            return "RAMP UP";
        case PieceType::RampDown:
            return "LANDING";
        case PieceType::Gap:
            return "GAP";
        case PieceType::Bridge:
            return "BRIDGE";
        case PieceType::Slope:
            return "HILL";
        case PieceType::Wall:
            return "WALLS";
    }
    return "";
}

TrackEditorSession sessionFor(std::string id, TrackSpec track) {
    TrackEditorSession s;
    s.edit = std::make_shared<TrackEdit>(std::move(track));
    s.libraryId = std::move(id);
    return s;
}

// A thin glowing band over a laid piece (a box across a gap).
MeshPtr bandOver(const LaidRoad& road) {
    if (road.gap) {
        float length = glm::length(road.end - road.start);
        return boxMesh({road.shape.width + 1.f, 0.2f, length}, Vec3(0.f, 0.f, -length * 0.5f));
    }
    RoadShape band = road.shape;
    band.width += 1.2f;
    band.thickness = 0.06f;
    band.curbHeight = 0.f;
    return roadMesh(band);
}

}  // namespace

void TrackEditorController::openFromMenu() {
    if (!session.get()) {
        std::vector<OwnTrack> kept = library().list();
        if (!kept.empty()) session = sessionFor(kept.front().id, kept.front().track);
    }
    if (!session.get()) openTrack({});
    sl::engine().scenes().LoadScene(scene_names::kTrackEditor);
}

void TrackEditorController::openTrack(const std::string& id) {
    TrackLibrary kept = library();
    std::optional<OwnTrack> own = id.empty() ? std::nullopt : kept.find(id);
    if (own) {
        session = sessionFor(own->id, own->track);
    } else {
        TrackSpec fresh = TrackEdit::starterTrack();
        fresh.name = "Track " + std::to_string(kept.list().size() + 1);
        session = sessionFor(kept.add(fresh), fresh);
    }
    sl::engine().scenes().LoadScene(scene_names::kTrackEditor);
}

TrackEditorSession& TrackEditorController::state() {
    std::optional<TrackEditorSession>& s = session.get();
    if (!s) s = sessionFor(library().add(TrackEdit::starterTrack()), TrackEdit::starterTrack());
    return *s;
}

void TrackEditorController::Awake() {
    if (engine().prefs().GetInt(pref_keys::kADD) == 1) ads::screenWithoutBanners();
    TrackEditorSession& s = state();
    savedRevision_ = s.edit->revision();
    if (view) {
        view->pose = s.view;
        view->target = s.view.focus;
        tapHandler_ = view->tapped.add([this](Vec2 at) { tapAt(at); });
    }
    setShown(checkPanel, false);
    setShown(sharePanel, false);
    setShown(failMarker, false);
    showTab(s.tab);
    rebuild();
    refresh();
    if (!s.framed) frameWholeTrack();
}

// A track opened anew is seen whole, from above and behind its start.
void TrackEditorController::frameWholeTrack() {
    if (!view || laid_.empty()) return;
    Vec3 lo(1e9f), hi(-1e9f);
    for (const LaidRoad& road : laid_)
        for (float t : {0.f, 0.5f, 1.f}) {
            lo = glm::min(lo, road.frameAt(t).position);
            hi = glm::max(hi, road.frameAt(t).position);
        }
    view->lookAt((lo + hi) * 0.5f);
    view->pose.distance = std::clamp(glm::length(hi - lo) * 1.25f + 40.f, TrackEditorView::kNearest,
                                     TrackEditorView::kFarthest);
    view->pose.pitch = 55.f;
    state().framed = true;
}

void TrackEditorController::OnDestroy() {
    if (view) view->tapped.remove(tapHandler_);
    saveNow();
}

void TrackEditorController::Update() {
    const float dt = engine().time().unscaledDeltaTime;
    if (check_) {
        bool decided = check_->advance();
        if (checkBar) checkBar->setFillAmount(check_->progress());
        write(checkText, "The autopilot is driving... " +
                             std::to_string(static_cast<int>(check_->progress() * 100.f)) + "%");
        if (decided) showVerdict(check_->verdict());
    }
    // A change is kept once the player pauses a moment: a run of taps is one save.
    sinceChange_ += dt;
    if (edit().revision() != savedRevision_ && sinceChange_ > 1.f) saveNow();
    if (edit().revision() != drawnRevision_) {
        rebuild();
        refresh();
    }
    const Input& in = engine().input();
    if (!check_ && !(sharePanel && sharePanel->activeSelf())) {
        if (in.GetKeyDown(Key::Z)) undo();
        if (in.GetKeyDown(Key::Y)) redo();
        if (in.GetKeyDown(Key::Delete) || in.GetKeyDown(Key::Backspace)) removePiece();
        if (in.GetKeyDown(Key::Q)) selectBy(-1);
        if (in.GetKeyDown(Key::E)) selectBy(+1);
    }
}

// --- the track on screen ---

void TrackEditorController::rebuild() {
    Engine& e = engine();
    const TrackSpec& track = edit().track();
    if (trackRoot_) e.Destroy(*trackRoot_);
    GameObject& root = e.CreateObject("EditorTrack");
    buildTrackFromSpec(root, track, {});
    trackRoot_ = Ref<GameObject>(root);
    laid_ = layTrack(track);
    drawnRevision_ = edit().revision();
    if (track.theme != drawnTheme_) {
        drawnTheme_ = track.theme;
        e.renderSettings().skybox = themeSkies(track.theme).front();
    }
    refreshHighlight(state().framed);
}

void TrackEditorController::refreshHighlight(bool follow) {
    Engine& e = engine();
    if (highlight_) e.Destroy(*highlight_);
    if (laid_.empty()) return;
    const LaidRoad& road = laid_[static_cast<size_t>(edit().selected())];
    GameObject& band = e.CreateObject("SelectedPiece");
    Material glow;
    glow.color = Color::hex(0xFFB627, 0.4f);
    glow.emission = 0.8f;
    auto& r = band.add<MeshRenderer>(bandOver(road), glow);
    r.castShadows = false;
    band.transform().setPositionAndRotation(road.start + Vec3(0.f, 0.12f, 0.f),
                                            glm::angleAxis(glm::radians(road.heading), kUp));
    highlight_ = Ref<GameObject>(band);
    if (view && follow) view->target = road.frameAt(0.5f).position;
}

void TrackEditorController::refresh() {
    const TrackSpec& track = edit().track();
    const int selected = edit().selected();
    const TrackPiece& piece = track.pieces[static_cast<size_t>(selected)];
    write(trackName, track.name);
    write(pieceNumber,
          "PIECE " + std::to_string(selected + 1) + " OF " + std::to_string(track.pieces.size()));
    write(pieceType, pieceCaption(piece.type));
    for (int i = 0; i < 4; ++i) {
        auto param = static_cast<PieceParam>(i);
        const bool has = pieceHasParam(piece.type, param);
        write(paramValues[static_cast<size_t>(i)],
              has ? paramText(param, pieceParam(track, piece, param)) : "-");
        setPressable(lessButtons[static_cast<size_t>(i)], has);
        setPressable(moreButtons[static_cast<size_t>(i)], has);
    }
    setPressable(undoButton, edit().canUndo());
    setPressable(redoButton, edit().canRedo());
    setPressable(deleteButton, track.pieces.size() > 1);
    const int props = edit().itemsOn(selected);
    setPressable(removePropButton, props > 0);
    write(propCount, std::to_string(props) + (props == 1 ? " PROP ON THIS PIECE" : " PROPS ON THIS PIECE"));
    write(widthText, numberText(track.width) + " m");
    const std::string world = track.environment == TrackEnvironment::Sky ? "sky" : "ground";
    for (auto& [choice, look] : choices)
        if (look)
            look->color =
                choice == world || choice == track.theme ? Color::hex(0xFFB627) : Color::hex(0x2F4C7F, 0.95f);
    write(statusText,
          track.par.known() ? "CLEARED: 3 STARS IN " + bestTimeText(track.par.threeStars) : "CHECK TRACK");
}

// --- changes ---

void TrackEditorController::changed(bool madeChange) {
    if (!madeChange) return;
    sinceChange_ = 0.f;
    verdict_.reset();
    write(messageText, "");
    setShown(failMarker, false);
    rebuild();
    refresh();
}

void TrackEditorController::insert(PieceType type, int turnSign) {
    changed(edit().insert(type, turnSign));
}
void TrackEditorController::insertJump() {
    changed(edit().insertJump());
}
void TrackEditorController::removePiece() {
    changed(edit().removeSelected());
}
void TrackEditorController::nextType() {
    const std::vector<PieceType>& types = allPieceTypes();
    auto at = std::find(types.begin(), types.end(),
                        edit().track().pieces[static_cast<size_t>(edit().selected())].type);
    size_t next = (static_cast<size_t>(at - types.begin()) + 1) % types.size();
    changed(edit().setType(types[next]));
}
void TrackEditorController::adjust(PieceParam param, int steps) {
    changed(edit().adjust(param, steps));
}
void TrackEditorController::addItem(ItemKind kind) {
    changed(edit().addItem(kind));
}
void TrackEditorController::removeItem() {
    changed(edit().removeItem());
}
void TrackEditorController::setEnvironment(TrackEnvironment environment) {
    changed(edit().setEnvironment(environment));
}
void TrackEditorController::setTheme(const std::string& theme) {
    changed(edit().setTheme(theme));
}
void TrackEditorController::adjustTrackWidth(int steps) {
    changed(edit().adjustTrackWidth(steps));
}
void TrackEditorController::undo() {
    changed(edit().undo());
}
void TrackEditorController::redo() {
    changed(edit().redo());
}

void TrackEditorController::selectBy(int step) {
    edit().select(edit().selected() + step);
    refreshHighlight();
    refresh();
}

void TrackEditorController::tapAt(Vec2 screen) {
    if (!view || laid_.empty()) return;
    // Within an eighth of the screen's height of the tap.
    const float reach = uiScreenSize(engine()).y * 0.125f;
    int best = -1;
    float bestD = reach;
    for (size_t i = 0; i < laid_.size(); ++i) {
        for (float t : {0.15f, 0.5f, 0.85f}) {
            Vec2 at;
            if (!view->project(laid_[i].frameAt(t).position, at)) continue;
            float d = glm::length(at - screen);
            if (d < bestD) {
                bestD = d;
                best = static_cast<int>(i);
            }
        }
    }
    if (best < 0) return;
    edit().select(best);
    refreshHighlight();
    refresh();
}

void TrackEditorController::showTab(int tab) {
    state().tab = std::clamp(tab, 0, static_cast<int>(tabPages.size()) - 1);
    for (size_t i = 0; i < tabPages.size(); ++i) setShown(tabPages[i], static_cast<int>(i) == state().tab);
    for (size_t i = 0; i < tabMarks.size(); ++i)
        if (tabMarks[i]) tabMarks[i]->color.a = static_cast<int>(i) == state().tab ? 1.f : 0.f;
}

// --- keeping, driving, checking, sharing ---

void TrackEditorController::saveNow() {
    TrackEditorSession& s = state();
    if (s.edit->revision() == savedRevision_) return;
    TrackLibrary kept = library();
    OwnTrack own;
    own.id = s.libraryId;
    own.track = s.edit->track();
    if (auto before = kept.find(s.libraryId)) own.best = before->best;
    if (own.id.empty()) own.id = s.libraryId = kept.add(own.track);
    kept.save(own);
    savedRevision_ = s.edit->revision();
}

void TrackEditorController::leaveTo(const char* scene) {
    if (view) state().view = view->pose;
    saveNow();
    engine().scenes().LoadScene(scene);
}

void TrackEditorController::testDrive(bool fromSelected) {
    if (auto problem = edit().problem()) {
        write(messageText, *problem);
        return;
    }
    TrackEditorSession& s = state();
    AcrossScenes::ownTrack =
        OwnTrackPlay{s.edit->track(), s.libraryId, fromSelected ? s.edit->selected() : 0, true};
    leaveTo(scene_names::kPlayTrack);
}

void TrackEditorController::check() {
    if (auto problem = edit().problem()) {
        write(messageText, *problem);
        state().shareAfterCheck = false;
        return;
    }
    verdict_.reset();
    setShown(failMarker, false);
    check_ = std::make_unique<TrackCheckRun>(edit().track());
    if (checkBar) checkBar->setFillAmount(0.f);
    write(checkText, "The autopilot is driving...");
    write(checkPar, "");
    setShown(checkPanel, true);
    setShown(checkCancel, true);
    setShown(checkOk, false);
}

void TrackEditorController::cancelCheck() {
    check_.reset();
    state().shareAfterCheck = false;
    setShown(checkPanel, false);
}

void TrackEditorController::showVerdict(const TrackVerdict& verdict) {
    check_.reset();
    verdict_ = verdict;
    setShown(checkCancel, false);
    setShown(checkOk, true);
    if (verdict.finished) {
        edit().setPar(verdict.par);
        write(checkText, verdict.message);
        write(checkPar, "Three stars at " + bestTimeText(verdict.par.threeStars) + ", two at " +
                            bestTimeText(verdict.par.twoStars));
        if (state().shareAfterCheck) {
            state().shareAfterCheck = false;
            setShown(checkPanel, false);
            openShare();
        }
        return;
    }
    state().shareAfterCheck = false;
    const std::string where =
        "The autopilot " + verdict.what + " at piece " + std::to_string(verdict.piece + 1) + " (" +
        pieceCaption(edit().track().pieces[static_cast<size_t>(verdict.piece)].type) + ")";
    write(checkText, where);
    write(checkPar, "Change the track there and check it again");
    write(messageText, where);
    // The place it failed: the piece selected, the view on it, a beacon where the car ended.
    edit().select(verdict.piece);
    refreshHighlight();
    refresh();
    if (view) view->lookAt(verdict.place);
    if (failMarker) {
        failMarker->transform().setPosition(verdict.place);
        failMarker->SetActive(true);
    }
}

void TrackEditorController::closeCheck() {
    setShown(checkPanel, false);
}

void TrackEditorController::share() {
    if (!edit().track().par.known()) {
        state().shareAfterCheck = true;
        check();
        return;
    }
    openShare();
}

void TrackEditorController::openShare() {
    saveNow();
    const std::string code = shareCode(edit().track());
    write(shareCodeText, code.size() > 44 ? code.substr(0, 40) + "..." : code);
    setShown(sharePanel, true);
    copyShare();
}

void TrackEditorController::copyShare() {
    Engine& e = engine();
    const std::string page = e.device().pageAddress();
    if (page.empty()) {
        copyCode();
        return;
    }
    e.device().copyText(page + "#track=" + sl::shareCode(edit().track()));
    write(shareStatus, "The link is on the clipboard: send it to a friend");
}

void TrackEditorController::copyCode() {
    const std::string code = sl::shareCode(edit().track());
    engine().device().copyText(code);
    write(shareStatus, "The code (" + std::to_string(code.size()) + " characters) is on the clipboard");
}

void TrackEditorController::closeShare() {
    setShown(sharePanel, false);
}

void TrackEditorController::back() {
    destroyMenuMusic();
    leaveTo(scene_names::kMain);
}

void TrackEditorController::myTracks() {
    leaveTo(scene_names::kMyTracks);
}

}  // namespace sl
