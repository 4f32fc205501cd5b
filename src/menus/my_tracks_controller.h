#pragma once
// My tracks ("MyTracks"): the player's own tracks as cards with a picture, the best time of the
// track as it is now and its stars. A tap on a card selects it; the selected track can be played,
// edited, renamed (with the on-screen keys), copied and deleted, and a new one begun.
#include <array>
#include <string>
#include <vector>

#include "menus/name_entry.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

class MyTracksController : public Component {
public:
    // Said in a notice when the screen next opens (a track link that could not be opened).
    static RunValue<std::string> notice;
    // The track selected when the screen was left, selected again when it comes back.
    static RunValue<std::string> selectedId;

    struct Card {
        std::string id;
        Ref<GameObject> selectedFrame;
        Ref<Text> name;
    };
    // --- set up by the scene, in the order of the list ---
    std::vector<Card> cards;
    std::vector<Ref<Button>> actions;  // play, edit, rename, copy, delete: pressable with a selection
    Ref<GameObject> emptyNote;
    Ref<GameObject> noticePanel, renamePanel, deletePanel;
    Ref<Text> noticeText, deleteText;
    Ref<NameEntry> nameEntry;

    void Awake() override;
    void OnDestroy() override;

    void select(size_t index);
    void play();
    void edit();
    void newTrack();
    void rename();
    void copy();
    void askDelete();
    void confirmDelete();
    void back();
    void closeNotice();
    // The selected card, or nothing.
    const Card* selected() const;

private:
    void renamed(const std::string& name);
    void reopen();
    size_t selected_ = 0;
    size_t doneHandler_ = 0, droppedHandler_ = 0;
};

}  // namespace sl
