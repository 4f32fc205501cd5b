// My tracks: a card for each of the player's own tracks (a picture of its road from above, its
// name, its best time and stars), the commands for the selected one along the bottom, and the
// panels to rename (with on-screen keys) and to delete.
#include <functional>

#include "core/best_time_text.h"
#include "menus/my_tracks_controller.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "platform/ui/model_picture.h"
#include "platform/ui/scroll_strip.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_kit.h"
#include "scenes/service_objects.h"
#include "world/track_builder.h"
#include "world/track_library.h"

namespace sl {
namespace {

using kit::Layout;
namespace theme = kit::theme;

constexpr float kKey = 88.f;
constexpr float kCardWidth = 300.f, kCardGap = 24.f;
const Color kCaption = Color::hex(0xB9CCF2);
const Color kStarOn = Color::hex(0xFFE066);
const Color kStarOff = Color::hex(0x0B1426, 0.45f);

Button& action(GameObject& parent, const std::string& name, const std::string& caption, Layout layout,
               Color color, float fontSize, std::function<void()> call) {
    Button& b = kit::button(parent, name, caption, layout, color, fontSize);
    menu_kit::onClick(b, std::move(call));
    return b;
}

// The track's road as a model for its picture: the pieces in a pale grey, the start green and the
// finish white.
GameObject& trackModel(Engine& e, const TrackSpec& track, const std::string& name) {
    GameObject& model = e.CreateObject(name);
    Material road;
    road.color = Color::hex(0xD5DCE8);
    std::vector<LaidRoad> laid = layTrack(track);
    for (const LaidRoad& piece : laid) {
        if (piece.gap) continue;
        RoadShape shape = piece.shape;
        shape.thickness = 0.5f;
        GameObject& o = e.CreateObject("Road", &model);
        o.add<MeshRenderer>(roadMesh(shape), road);
        o.transform().setPositionAndRotation(piece.start, glm::angleAxis(glm::radians(piece.heading), kUp));
    }
    auto marker = [&](const char* what, Vec3 at, float heading, Color color) {
        Material m;
        m.color = color;
        GameObject& o = e.CreateObject(what, &model);
        o.add<MeshRenderer>(boxMesh({track.width + 4.f, 1.5f, 4.f}), m);
        o.transform().setPositionAndRotation(at + Vec3(0.f, 0.5f, 0.f),
                                             glm::angleAxis(glm::radians(heading), kUp));
    };
    if (!laid.empty()) {
        marker("Start", laid.front().start, laid.front().heading, theme::kGreen);
        marker("Finish", laid.back().end, laid.back().endHeading, theme::kText);
    }
    model.SetActive(false);
    return model;
}

void buildCard(Engine& e, GameObject& strip, MyTracksController& c, const OwnTrack& own, size_t index) {
    const std::string n = std::to_string(index + 1);
    const float x = kCardWidth * 0.5f + 16.f + static_cast<float>(index) * (kCardWidth + kCardGap);
    GameObject& frame =
        kit::panel(strip, "TrackSelected" + n, {Anchor::Left, Vec2(x, 0.f), Vec2(kCardWidth + 16.f, 356.f)},
                   theme::kAccent, 26.f);
    Button& card = action(strip, "TrackCard" + n, "", {Anchor::Left, Vec2(x, 0.f), Vec2(kCardWidth, 340.f)},
                          theme::kPanelLight, 24.f, [&c, index] { c.select(index); });
    GameObject& backdrop =
        kit::panel(card.gameObject(), "TrackPictureBack" + n,
                   {Anchor::Top, Vec2(0.f, -98.f), Vec2(276.f, 172.f)}, Color::hex(0x0B1426, 0.85f), 14.f);
    Image& picture =
        kit::image(backdrop, "TrackPicture" + n, {Anchor::Stretch, Vec2(0.f), Vec2(8.f)}, theme::kText);
    ModelPicture& drawn = picture.gameObject().add<ModelPicture>();
    drawn.model = Ref<GameObject>(trackModel(e, own.track, "TrackModel" + n));
    drawn.yaw = 0.f;
    drawn.pitch = 62.f;
    Text& name = kit::label(card.gameObject(), "TrackName" + n, own.track.name,
                            {Anchor::Top, Vec2(0.f, -210.f), Vec2(280.f, 36.f)}, 26.f);
    name.bold = true;
    const std::optional<TrackRecord> record = own.record();
    for (int k = 0; k < 3; ++k) {
        Layout at{Anchor::Bottom, Vec2(-80.f + 36.f * static_cast<float>(k), 66.f), Vec2(30.f, 30.f)};
        const bool earned = record && k < record->stars;
        kit::image(card.gameObject(), "TrackStar" + n + "_" + std::to_string(k), at,
                   earned ? kStarOn : kStarOff, "star");
    }
    kit::image(card.gameObject(), "TrackBestIcon" + n, {Anchor::Bottom, Vec2(40.f, 66.f), Vec2(22.f, 22.f)},
               kCaption, "clock");
    kit::label(card.gameObject(), "TrackBest" + n, record ? bestTimeText(record->time) : "-",
               {Anchor::Bottom, Vec2(98.f, 66.f), Vec2(90.f, 30.f)}, 22.f, theme::kText, TextAlign::Left);
    kit::label(card.gameObject(), "TrackState" + n,
               own.track.par.known() ? "CLEARED TO SHARE" : "NOT CHECKED YET",
               {Anchor::Bottom, Vec2(0.f, 28.f), Vec2(280.f, 26.f)}, 22.f,
               own.track.par.known() ? theme::kGreen : kCaption);
    c.cards.push_back({own.id, Ref<GameObject>(frame), Ref<Text>(name)});
}

void buildList(Engine& e, GameObject& ui, MyTracksController& c, const std::vector<OwnTrack>& tracks) {
    GameObject& view = kit::group(ui, "TrackList", {Anchor::Center, Vec2(0.f, 26.f), Vec2(1240.f, 372.f)});
    ScrollStrip& strip = view.add<ScrollStrip>();
    strip.viewWidth = 1240.f;
    strip.contentWidth = 32.f + static_cast<float>(tracks.size()) * (kCardWidth + kCardGap);
    for (size_t i = 0; i < tracks.size(); ++i) buildCard(e, view, c, tracks[i], i);
    c.emptyNote =
        Ref<GameObject>(kit::label(ui, "EmptyNote", "No tracks yet: tap NEW TRACK to build one",
                                   {Anchor::Center, Vec2(0.f, 26.f), Vec2(900.f, 50.f)}, 32.f, kCaption)
                            .gameObject());
}

void buildActions(GameObject& ui, MyTracksController& c) {
    struct Entry {
        const char* name;
        const char* caption;
        float width;
        Color color;
        std::function<void()> call;
    };
    const std::vector<Entry> entries = {
        {"PlayTrack", "PLAY", 220.f, theme::kGreen, [&c] { c.play(); }},
        {"EditTrack", "EDIT", 180.f, theme::kAccent, [&c] { c.edit(); }},
        {"RenameTrack", "RENAME", 180.f, theme::kPanelLight, [&c] { c.rename(); }},
        {"CopyTrack", "COPY", 160.f, theme::kPanelLight, [&c] { c.copy(); }},
        {"DeleteTrack", "DELETE", 170.f, theme::kRed, [&c] { c.askDelete(); }},
    };
    float total = -16.f;
    for (const Entry& entry : entries) total += entry.width + 16.f;
    float x = -total * 0.5f;
    for (const Entry& entry : entries) {
        Layout at{Anchor::Bottom, Vec2(x + entry.width * 0.5f, 66.f), Vec2(entry.width, 96.f)};
        c.actions.push_back(
            Ref<Button>(action(ui, entry.name, entry.caption, at, entry.color, 32.f, entry.call)));
        x += entry.width + 16.f;
    }
}

// The on-screen keys: digits, letters in three rows, then space, rub-out, and the two ways out.
void buildRenamePanel(GameObject& panels, MyTracksController& c) {
    GameObject& shade = kit::modal(panels, "RenamePanel", Vec2(1180.f, 640.f), "RENAME TRACK");
    GameObject& card = kit::modalCard(shade);
    // As tall as a screen allows: no banner shows here to make room for.
    if (auto* r = card.get<UIRect>()) r->offset.y = 0.f;
    NameEntry& entry = shade.add<NameEntry>();
    GameObject& field = kit::panel(card, "RenameBox", {Anchor::Top, Vec2(0.f, -120.f), Vec2(700.f, 64.f)},
                                   Color::hex(0x0B1426, 0.8f), 14.f);
    entry.field =
        Ref<Text>(kit::label(field, "RenameField", "", {Anchor::Stretch, Vec2(0.f), Vec2(20.f, 4.f)}, 34.f));
    const char* rows[4] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    Ref<NameEntry> typing(entry);
    for (int r = 0; r < 4; ++r) {
        const std::string keys = rows[r];
        const float y = -206.f - 92.f * static_cast<float>(r);
        const float left = -(static_cast<float>(keys.size()) * 108.f - 8.f) * 0.5f + 50.f;
        for (size_t k = 0; k < keys.size(); ++k) {
            const char ch = keys[k];
            action(card, std::string("Key_") + ch, std::string(1, ch),
                   {Anchor::Top, Vec2(left + 108.f * static_cast<float>(k), y), Vec2(100.f, kKey)},
                   theme::kPanelLight, 32.f, [typing, ch] {
                       if (typing) typing->key(ch);
                   });
        }
    }
    const float y = -206.f - 92.f * 4.f;
    action(card, "KeySpace", "SPACE", {Anchor::Top, Vec2(-330.f, y), Vec2(300.f, kKey)}, theme::kPanelLight,
           28.f, [typing] {
               if (typing) typing->key(' ');
           });
    action(card, "KeyBack", "DEL", {Anchor::Top, Vec2(-60.f, y), Vec2(200.f, kKey)}, theme::kPanelLight, 28.f,
           [typing] {
               if (typing) typing->erase();
           });
    action(card, "RenameCancel", "CANCEL", {Anchor::Top, Vec2(190.f, y), Vec2(260.f, kKey)},
           theme::kPanelLight, 28.f, [typing] {
               if (typing) typing->drop();
           });
    action(card, "RenameOk", "OK", {Anchor::Top, Vec2(440.f, y), Vec2(200.f, kKey)}, theme::kGreen, 32.f,
           [typing] {
               if (typing) typing->finish();
           });
    c.renamePanel = Ref<GameObject>(shade);
    c.nameEntry = typing;
}

void buildDeletePanel(GameObject& panels, MyTracksController& c) {
    GameObject& shade = kit::modal(panels, "DeletePanel", Vec2(760.f, 360.f), "DELETE TRACK");
    GameObject& card = kit::modalCard(shade);
    c.deleteText = Ref<Text>(
        kit::label(card, "DeleteText", "", {Anchor::Center, Vec2(0.f, 20.f), Vec2(720.f, 40.f)}, 28.f));
    action(card, "DeleteYes", "DELETE", {Anchor::Bottom, Vec2(130.f, 64.f), Vec2(230.f, kKey)}, theme::kRed,
           28.f, [&c] { c.confirmDelete(); });
    action(card, "DeleteNo", "KEEP", {Anchor::Bottom, Vec2(-130.f, 64.f), Vec2(230.f, kKey)},
           theme::kPanelLight, 28.f, [panel = Ref<GameObject>(shade)] {
               if (panel) panel->SetActive(false);
           });
    c.deletePanel = Ref<GameObject>(shade);
}

void buildNoticePanel(GameObject& panels, MyTracksController& c) {
    GameObject& shade =
        kit::modal(panels, "MyTracksNotice", Vec2(1000.f, 340.f), "THIS LINK CANNOT BE OPENED");
    GameObject& card = kit::modalCard(shade);
    c.noticeText = Ref<Text>(
        kit::label(card, "NoticeText", "", {Anchor::Center, Vec2(0.f, 16.f), Vec2(960.f, 40.f)}, 22.f));
    action(card, "NoticeOk", "OK", {Anchor::Bottom, Vec2(0.f, 64.f), Vec2(220.f, kKey)}, theme::kGreen, 30.f,
           [&c] { c.closeNotice(); });
    c.noticePanel = Ref<GameObject>(shade);
}

}  // namespace

void buildMyTracksScene(Engine& e) {
    addServiceObjects(e);
    e.renderSettings().skybox = "day";
    GameObject& root = e.CreateObject("MyTracksController");
    MyTracksController& c = root.add<MyTracksController>();
    TrackLibrary library(e.config().dataDir, e.saveWriter());
    library.pruneGhosts();
    const std::vector<OwnTrack> tracks = library.list();

    GameObject& ui = kit::canvas(e, "MyTracksCanvas");
    kit::panel(ui, "Background", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, Color::hex(0x12203D), 0.f);
    Text& title = kit::label(ui, "MyTracksTitle", "MY TRACKS",
                             {Anchor::Top, Vec2(0.f, -56.f), Vec2(600.f, 70.f)}, 52.f);
    title.bold = true;
    title.outline = true;
    Button& back =
        kit::iconButton(ui, "MyTracksBack", "arrow_left", {Anchor::TopLeft, Vec2(56.f, -56.f), Vec2(kKey)});
    menu_kit::onClick(back, [&c] { c.back(); });
    action(ui, "NewTrack", "NEW TRACK", {Anchor::TopRight, Vec2(-150.f, -56.f), Vec2(250.f, kKey)},
           theme::kAccent, 30.f, [&c] { c.newTrack(); });
    buildList(e, ui, c, tracks);
    buildActions(ui, c);
    GameObject& panels = kit::canvas(e, "MyTracksPanels", 5);
    buildRenamePanel(panels, c);
    buildDeletePanel(panels, c);
    buildNoticePanel(panels, c);
}

}  // namespace sl
