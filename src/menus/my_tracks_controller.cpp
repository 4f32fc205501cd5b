#include "menus/my_tracks_controller.h"

#include "core/across_scenes.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "menus/track_editor_controller.h"
#include "services/service_calls.h"
#include "world/track_library.h"

namespace sl {

RunValue<std::string> MyTracksController::notice{std::string()};
RunValue<std::string> MyTracksController::selectedId{std::string()};

namespace {

TrackLibrary library() {
    return TrackLibrary(engine().config().dataDir, engine().saveWriter());
}

}  // namespace

void MyTracksController::Awake() {
    if (engine().prefs().GetInt(pref_keys::kADD) == 1) ads::screenWithoutBanners();
    setShown(renamePanel, false);
    setShown(deletePanel, false);
    for (const Ref<Button>& b : actions)
        if (b) b->interactable = !cards.empty();
    size_t wanted = 0;
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].id == selectedId.get()) wanted = i;
    select(wanted);
    std::string said = notice.get();
    const bool told = !said.empty();
    if (told && said[0] >= 'a' && said[0] <= 'z') said[0] = static_cast<char>(said[0] - 'a' + 'A');
    if (noticeText) noticeText->text = said;
    setShown(noticePanel, told);
    // The note of an empty list would show through the notice's card.
    setShown(emptyNote, cards.empty() && !told);
    notice = std::string();
    if (nameEntry) {
        doneHandler_ = nameEntry->done.add([this](const std::string& name) { renamed(name); });
        droppedHandler_ = nameEntry->dropped.add([this] { setShown(renamePanel, false); });
    }
}

void MyTracksController::OnDestroy() {
    if (!nameEntry) return;
    nameEntry->done.remove(doneHandler_);
    nameEntry->dropped.remove(droppedHandler_);
}

const MyTracksController::Card* MyTracksController::selected() const {
    return selected_ < cards.size() ? &cards[selected_] : nullptr;
}

void MyTracksController::select(size_t index) {
    if (index >= cards.size()) return;
    selected_ = index;
    selectedId = cards[index].id;
    for (size_t i = 0; i < cards.size(); ++i) setShown(cards[i].selectedFrame, i == index);
}

void MyTracksController::play() {
    const Card* card = selected();
    if (!card) return;
    auto own = library().find(card->id);
    if (!own) return reopen();
    AcrossScenes::ownTrack = OwnTrackPlay{own->track, own->id, 0, false};
    engine().scenes().LoadScene(scene_names::kPlayTrack);
}

void MyTracksController::edit() {
    if (const Card* card = selected()) TrackEditorController::openTrack(card->id);
}

void MyTracksController::newTrack() {
    TrackEditorController::openTrack({});
}

void MyTracksController::rename() {
    const Card* card = selected();
    if (!card || !nameEntry) return;
    nameEntry->begin(card->name ? card->name->text : std::string());
    setShown(renamePanel, true);
}

void MyTracksController::renamed(const std::string& name) {
    setShown(renamePanel, false);
    const Card* card = selected();
    if (!card || !library().rename(card->id, name)) return;
    if (card->name) card->name->text = name;
    // The editor's session of this track takes the new name too.
    auto& open = TrackEditorController::session.get();
    if (open && open->libraryId == card->id) open->edit->rename(name);
}

void MyTracksController::copy() {
    const Card* card = selected();
    if (!card) return;
    std::string twin = library().copy(card->id);
    if (!twin.empty()) selectedId = twin;
    reopen();
}

void MyTracksController::askDelete() {
    const Card* card = selected();
    if (!card) return;
    if (deleteText)
        deleteText->text = "Delete \"" + (card->name ? card->name->text : card->id) + "\" for good?";
    setShown(deletePanel, true);
}

void MyTracksController::confirmDelete() {
    setShown(deletePanel, false);
    const Card* card = selected();
    if (!card) return;
    library().remove(card->id);
    auto& open = TrackEditorController::session.get();
    if (open && open->libraryId == card->id) TrackEditorController::session = std::nullopt;
    selectedId = selected_ + 1 < cards.size() ? cards[selected_ + 1].id
                 : selected_ > 0              ? cards[selected_ - 1].id
                                              : "";
    reopen();
}

void MyTracksController::back() {
    destroyMenuMusic();
    engine().scenes().LoadScene(scene_names::kMain);
}

void MyTracksController::closeNotice() {
    setShown(noticePanel, false);
    setShown(emptyNote, cards.empty());
}

// The list is laid out with the screen: a copy or a delete opens it again.
void MyTracksController::reopen() {
    engine().scenes().LoadScene(scene_names::kMyTracks);
}

}  // namespace sl
