// The track editor: the track in the middle with a camera that circles it, the bar of commands
// along the top, the selected piece's numbers on the right, and the palettes of pieces, props and
// the world along the bottom. Every control is a button with a name of its own, so a script can
// build a track as a player would.
#include <functional>

#include "core/scene_names.h"
#include "menus/track_editor_controller.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "platform/render/sky_lighting.h"
#include "platform/ui/scroll_strip.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_kit.h"
#include "scenes/service_objects.h"

namespace sl {
namespace {

using kit::Layout;
namespace theme = kit::theme;

constexpr float kKey = 88.f;            // the side of a finger-sized button
constexpr float kPaletteWidth = 880.f;  // the bottom tray, left of the inspector
constexpr float kInspectorWidth = 360.f;
const Color kCaption = Color::hex(0xB9CCF2);

struct Editor {
    Engine& e;
    TrackEditorController& c;
};

Button& action(GameObject& parent, const std::string& name, const std::string& caption, Layout layout,
               Color color, float fontSize, std::function<void()> call) {
    Button& b = kit::button(parent, name, caption, layout, color, fontSize);
    menu_kit::onClick(b, std::move(call));
    return b;
}

Button& iconAction(GameObject& parent, const std::string& name, const std::string& sprite, Layout layout,
                   Color color, std::function<void()> call) {
    Button& b = kit::iconButton(parent, name, sprite, layout, color);
    menu_kit::onClick(b, std::move(call));
    return b;
}

void buildWorld(Editor& ed) {
    Engine& e = ed.e;
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().localRotation = eulerDegrees(-50.f, 30.f, 0.f);
    sun.add<Light>();
    e.CreateObject("SkyLighting").add<SkyLighting>().sun = Ref<GameObject>(sun);

    GameObject& camera = e.CreateObject("EditorCamera");
    Camera& lens = camera.add<Camera>();
    lens.fieldOfView = 50.f;
    lens.farClip = 2500.f;
    ed.c.view = Ref<TrackEditorView>(camera.add<TrackEditorView>());

    // Where the autopilot's check ended a drive it could not finish.
    GameObject& beacon = e.CreateObject("CheckFailMarker");
    Material red;
    red.color = Color::hex(0xFF4D4D, 0.6f);
    red.emission = 1.5f;
    red.unlit = true;
    auto& r = beacon.add<MeshRenderer>(cylinderMesh(1.6f, 40.f, 12), red);
    r.castShadows = false;
    ed.c.failMarker = Ref<GameObject>(beacon);
}

void buildTopBar(Editor& ed, GameObject& ui) {
    TrackEditorController& c = ed.c;
    iconAction(ui, "EditorBack", "arrow_left", {Anchor::TopLeft, Vec2(56.f, -56.f), Vec2(kKey)},
               theme::kPanelLight, [&c] { c.back(); });
    action(ui, "OpenMyTracks", "MY TRACKS", {Anchor::TopLeft, Vec2(212.f, -56.f), Vec2(200.f, kKey)},
           theme::kPanelLight, 26.f, [&c] { c.myTracks(); });
    Button& status =
        action(ui, "CheckTrack", "CHECK TRACK", {Anchor::TopLeft, Vec2(474.f, -56.f), Vec2(300.f, kKey)},
               theme::kBlue, 24.f, [&c] { c.check(); });
    c.statusText = Ref<Text>(status.gameObject().findChild("CheckTrackText")->get<Text>());
    c.undoButton =
        Ref<Button>(action(ui, "Undo", "UNDO", {Anchor::TopRight, Vec2(-526.f, -56.f), Vec2(120.f, kKey)},
                           theme::kPanelLight, 26.f, [&c] { c.undo(); }));
    c.redoButton =
        Ref<Button>(action(ui, "Redo", "REDO", {Anchor::TopRight, Vec2(-394.f, -56.f), Vec2(120.f, kKey)},
                           theme::kPanelLight, 26.f, [&c] { c.redo(); }));
    action(ui, "TestDrive", "DRIVE", {Anchor::TopRight, Vec2(-242.f, -56.f), Vec2(160.f, kKey)},
           theme::kAccent, 30.f, [&c] { c.testDrive(false); });
    action(ui, "ShareTrack", "SHARE", {Anchor::TopRight, Vec2(-80.f, -56.f), Vec2(140.f, kKey)},
           theme::kGreen, 30.f, [&c] { c.share(); });

    Text& name = kit::label(ui, "TrackName", "", {Anchor::TopLeft, Vec2(270.f, -140.f), Vec2(500.f, 40.f)},
                            30.f, theme::kText, TextAlign::Left);
    name.bold = true;
    name.outline = true;
    c.trackName = Ref<Text>(name);
    Text& message =
        kit::label(ui, "EditorMessage", "", {Anchor::TopLeft, Vec2(460.f, -182.f), Vec2(860.f, 36.f)}, 24.f,
                   Color::hex(0xFF8A80), TextAlign::Left);
    message.outline = true;
    message.bold = true;
    c.messageText = Ref<Text>(message);
}

// The selected piece: which it is, its four numbers with a step down and up each, and what can be
// done with it.
void buildInspector(Editor& ed, GameObject& ui) {
    TrackEditorController& c = ed.c;
    GameObject& panel =
        kit::panel(ui, "Inspector", {Anchor::TopRight, Vec2(-200.f, -412.f), Vec2(kInspectorWidth, 600.f)},
                   theme::kPanel, 22.f);
    iconAction(panel, "PiecePrev", "arrow_left", {Anchor::Top, Vec2(-126.f, -52.f), Vec2(kKey)},
               theme::kPanelLight, [&c] { c.selectBy(-1); });
    iconAction(panel, "PieceNext", "arrow_right", {Anchor::Top, Vec2(126.f, -52.f), Vec2(kKey)},
               theme::kPanelLight, [&c] { c.selectBy(+1); });
    c.pieceNumber = Ref<Text>(kit::label(panel, "PieceNumber", "",
                                         {Anchor::Top, Vec2(0.f, -34.f), Vec2(160.f, 28.f)}, 22.f, kCaption));
    Text& type = kit::label(panel, "PieceType", "", {Anchor::Top, Vec2(0.f, -66.f), Vec2(160.f, 30.f)}, 24.f);
    type.bold = true;
    c.pieceType = Ref<Text>(type);

    const char* captions[4] = {"LENGTH", "TURN", "RISE", "WIDTH"};
    const char* names[4] = {"Length", "Turn", "Rise", "Width"};
    for (int i = 0; i < 4; ++i) {
        const float y = -148.f - 96.f * static_cast<float>(i);
        const auto param = static_cast<PieceParam>(i);
        const std::string n = names[i];
        GameObject& box = kit::panel(panel, n + "Box", {Anchor::Top, Vec2(-96.f, y), Vec2(150.f, kKey)},
                                     Color::hex(0x0B1426, 0.6f), 14.f);
        kit::label(box, n + "Caption", captions[i], {Anchor::Top, Vec2(0.f, -16.f), Vec2(140.f, 24.f)}, 22.f,
                   kCaption);
        Text& value =
            kit::label(box, n + "Value", "-", {Anchor::Bottom, Vec2(0.f, 24.f), Vec2(140.f, 40.f)}, 30.f);
        value.bold = true;
        c.paramValues[static_cast<size_t>(i)] = Ref<Text>(value);
        c.lessButtons[static_cast<size_t>(i)] =
            Ref<Button>(action(panel, n + "Less", "-", {Anchor::Top, Vec2(36.f, y), Vec2(kKey)},
                               theme::kPanelLight, 44.f, [&c, param] { c.adjust(param, -1); }));
        c.moreButtons[static_cast<size_t>(i)] =
            Ref<Button>(action(panel, n + "More", "+", {Anchor::Top, Vec2(132.f, y), Vec2(kKey)},
                               theme::kPanelLight, 44.f, [&c, param] { c.adjust(param, +1); }));
    }
    const float y = -148.f - 96.f * 4.f;
    action(panel, "TypeNext", "SHAPE", {Anchor::Top, Vec2(-120.f, y), Vec2(108.f, kKey)}, theme::kBlue, 22.f,
           [&c] { c.nextType(); });
    action(panel, "TestFromHere", "DRIVE HERE", {Anchor::Top, Vec2(4.f, y), Vec2(124.f, kKey)},
           theme::kAccent, 21.f, [&c] { c.testDrive(true); });
    c.deleteButton =
        Ref<Button>(action(panel, "DeletePiece", "DELETE", {Anchor::Top, Vec2(124.f, y), Vec2(100.f, kKey)},
                           theme::kRed, 22.f, [&c] { c.removePiece(); }));
}

// A palette page: a strip of buttons that scrolls sideways when they do not all fit.
GameObject& page(GameObject& tray, const std::string& name, int buttons, float width) {
    GameObject& strip =
        kit::group(tray, name, {Anchor::Bottom, Vec2(0.f, 56.f), Vec2(kPaletteWidth - 20.f, 96.f)});
    ScrollStrip& s = strip.add<ScrollStrip>();
    s.viewWidth = kPaletteWidth - 20.f;
    s.contentWidth = static_cast<float>(buttons) * (width + 10.f);
    return strip;
}

Layout slot(int index, float width) {
    return {Anchor::Left, Vec2(width * 0.5f + static_cast<float>(index) * (width + 10.f), 0.f),
            Vec2(width, kKey)};
}

void buildPiecesPage(Editor& ed, GameObject& tray) {
    TrackEditorController& c = ed.c;
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> call;
    };
    const std::vector<Entry> entries = {
        {"AddStraight", "STRAIGHT", [&c] { c.insert(PieceType::Straight, 1); }},
        {"AddCurveLeft", "CURVE L", [&c] { c.insert(PieceType::Curve, 1); }},
        {"AddCurveRight", "CURVE R", [&c] { c.insert(PieceType::Curve, -1); }},
        {"AddJump", "JUMP", [&c] { c.insertJump(); }},
        {"AddRampUp", "RAMP UP", [&c] { c.insert(PieceType::RampUp, 1); }},
        {"AddGap", "GAP", [&c] { c.insert(PieceType::Gap, 1); }},
        {"AddRampDown", "LANDING", [&c] { c.insert(PieceType::RampDown, 1); }},
        {"AddBankedLeft", "BANKED L", [&c] { c.insert(PieceType::Banked, 1); }},
        {"AddBankedRight", "BANKED R", [&c] { c.insert(PieceType::Banked, -1); }},
        {"AddSlope", "HILL", [&c] { c.insert(PieceType::Slope, 1); }},
        {"AddBridge", "BRIDGE", [&c] { c.insert(PieceType::Bridge, 1); }},
        {"AddWall", "WALLS", [&c] { c.insert(PieceType::Wall, 1); }},
    };
    constexpr float kWidth = 130.f;
    GameObject& strip = page(tray, "PiecesPage", static_cast<int>(entries.size()), kWidth);
    for (size_t i = 0; i < entries.size(); ++i)
        action(strip, entries[i].name, entries[i].caption, slot(static_cast<int>(i), kWidth), theme::kBlue,
               22.f, entries[i].call);
    c.tabPages.push_back(Ref<GameObject>(strip));
}

void buildPropsPage(Editor& ed, GameObject& tray) {
    TrackEditorController& c = ed.c;
    struct Entry {
        ItemKind kind;
        const char* name;
        const char* caption;
    };
    const std::vector<Entry> entries = {
        {ItemKind::Checkpoint, "PropCheckpoint", "CHECKPOINT"},
        {ItemKind::Nos, "PropNos", "NITRO"},
        {ItemKind::Hurdle, "PropHurdle", "HURDLE"},
        {ItemKind::Spinner, "PropSpinner", "SPINNER"},
        {ItemKind::Cone, "PropCone", "CONE"},
        {ItemKind::Arrow, "PropArrow", "ARROW"},
        {ItemKind::Tree, "PropTree", "TREE"},
        {ItemKind::Rock, "PropRock", "ROCK"},
        {ItemKind::Light, "PropLight", "LAMP"},
        {ItemKind::Flag, "PropFlag", "FLAG"},
        {ItemKind::Sign, "PropSign", "SIGN"},
        {ItemKind::Cloud, "PropCloud", "CLOUD"},
    };
    constexpr float kWidth = 156.f;
    GameObject& strip = page(tray, "PropsPage", static_cast<int>(entries.size()) + 1, kWidth);
    c.removePropButton = Ref<Button>(
        action(strip, "RemoveProp", "REMOVE", slot(0, kWidth), theme::kRed, 22.f, [&c] { c.removeItem(); }));
    for (size_t i = 0; i < entries.size(); ++i) {
        ItemKind kind = entries[i].kind;
        action(strip, entries[i].name, entries[i].caption, slot(static_cast<int>(i) + 1, kWidth),
               theme::kBlue, 22.f, [&c, kind] { c.addItem(kind); });
    }
    c.tabPages.push_back(Ref<GameObject>(strip));
}

void buildWorldPage(Editor& ed, GameObject& tray) {
    TrackEditorController& c = ed.c;
    constexpr float kWidth = 120.f;
    const std::vector<std::string>& themes = trackThemes();
    GameObject& strip = page(tray, "WorldPage", 5 + static_cast<int>(themes.size()), kWidth);
    auto choice = [&c](Button& b, const std::string& what) {
        c.choices.emplace_back(what, Ref<Image>(b.gameObject().get<Image>()));
    };
    choice(action(strip, "EnvGround", "GROUND", slot(0, kWidth), theme::kPanelLight, 22.f,
                  [&c] { c.setEnvironment(TrackEnvironment::Ground); }),
           "ground");
    choice(action(strip, "EnvSky", "SKY", slot(1, kWidth), theme::kPanelLight, 22.f,
                  [&c] { c.setEnvironment(TrackEnvironment::Sky); }),
           "sky");
    for (size_t i = 0; i < themes.size(); ++i) {
        std::string name = themes[i], caption = name;
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        for (char& ch : caption) ch = static_cast<char>(ch - 'a' + 'A');
        choice(action(strip, "Theme" + name, caption, slot(2 + static_cast<int>(i), kWidth),
                      theme::kPanelLight, 22.f, [&c, theme = themes[i]] { c.setTheme(theme); }),
               themes[i]);
    }
    const int at = 2 + static_cast<int>(themes.size());
    action(strip, "TrackWidthLess", "-", slot(at, kWidth), theme::kPanelLight, 40.f,
           [&c] { c.adjustTrackWidth(-1); });
    GameObject& box =
        kit::panel(strip, "TrackWidthBox", slot(at + 1, kWidth), Color::hex(0x0B1426, 0.6f), 14.f);
    kit::label(box, "TrackWidthCaption", "ROAD", {Anchor::Top, Vec2(0.f, -16.f), Vec2(100.f, 24.f)}, 22.f,
               kCaption);
    c.widthText = Ref<Text>(
        kit::label(box, "TrackWidthValue", "", {Anchor::Bottom, Vec2(0.f, 24.f), Vec2(86.f, 36.f)}, 24.f));
    action(strip, "TrackWidthMore", "+", slot(at + 2, kWidth), theme::kPanelLight, 40.f,
           [&c] { c.adjustTrackWidth(+1); });
    c.tabPages.push_back(Ref<GameObject>(strip));
}

void buildPalette(Editor& ed, GameObject& ui) {
    TrackEditorController& c = ed.c;
    GameObject& tray =
        kit::panel(ui, "Palette",
                   {Anchor::BottomLeft, Vec2(20.f + kPaletteWidth * 0.5f, 112.f), Vec2(kPaletteWidth, 208.f)},
                   theme::kPanel, 22.f);
    const char* names[3] = {"TabPieces", "TabProps", "TabWorld"};
    const char* captions[3] = {"PIECES", "PROPS", "WORLD"};
    for (int i = 0; i < 3; ++i) {
        Layout at{Anchor::TopLeft, Vec2(88.f + 162.f * static_cast<float>(i), -52.f), Vec2(150.f, kKey)};
        Button& tab =
            action(tray, names[i], captions[i], at, theme::kPanelLight, 24.f, [&c, i] { c.showTab(i); });
        Image& mark = kit::image(tab.gameObject(), std::string(names[i]) + "Mark",
                                 {Anchor::Bottom, Vec2(0.f, 6.f), Vec2(110.f, 6.f)}, theme::kAccent);
        c.tabMarks.push_back(Ref<Image>(mark));
    }
    Text& props =
        kit::label(tray, "PropCount", "", {Anchor::TopRight, Vec2(-180.f, -52.f), Vec2(330.f, 30.f)}, 22.f,
                   kCaption, TextAlign::Right);
    c.propCount = Ref<Text>(props);
    buildPiecesPage(ed, tray);
    buildPropsPage(ed, tray);
    buildWorldPage(ed, tray);
}

// The camera's steps for a mouse without a wheel and for scripts; fingers drag and pinch.
void buildViewButtons(Editor& ed, GameObject& ui) {
    TrackEditorController& c = ed.c;
    const float y = 216.f + 8.f + kKey * 0.5f;
    iconAction(ui, "ViewLeft", "arrow_left", {Anchor::BottomLeft, Vec2(64.f, y), Vec2(kKey)}, theme::kPanel,
               [&c] { c.view->orbit(30.f); });
    iconAction(ui, "ViewRight", "arrow_right", {Anchor::BottomLeft, Vec2(160.f, y), Vec2(kKey)},
               theme::kPanel, [&c] { c.view->orbit(-30.f); });
    action(ui, "ZoomIn", "+", {Anchor::BottomLeft, Vec2(256.f, y), Vec2(kKey)}, theme::kPanel, 44.f,
           [&c] { c.view->zoom(0.75f); });
    action(ui, "ZoomOut", "-", {Anchor::BottomLeft, Vec2(352.f, y), Vec2(kKey)}, theme::kPanel, 44.f,
           [&c] { c.view->zoom(1.33f); });
}

void buildCheckPanel(Editor& ed, GameObject& ui) {
    TrackEditorController& c = ed.c;
    GameObject& shade = kit::modal(ui, "CheckPanel", Vec2(760.f, 400.f), "AUTOPILOT CHECK");
    GameObject& card = kit::modalCard(shade);
    c.checkBar =
        Ref<Image>(kit::progressBar(card, "CheckBar", {Anchor::Center, Vec2(0.f, 50.f), Vec2(600.f, 30.f)}));
    c.checkText = Ref<Text>(
        kit::label(card, "CheckText", "", {Anchor::Center, Vec2(0.f, -10.f), Vec2(720.f, 40.f)}, 28.f));
    c.checkPar = Ref<Text>(kit::label(card, "CheckPar", "",
                                      {Anchor::Center, Vec2(0.f, -56.f), Vec2(720.f, 36.f)}, 24.f, kCaption));
    c.checkCancel = Ref<GameObject>(action(card, "CheckCancel", "STOP",
                                           {Anchor::Bottom, Vec2(0.f, 64.f), Vec2(220.f, kKey)},
                                           theme::kPanelLight, 28.f, [&c] { c.cancelCheck(); })
                                        .gameObject());
    c.checkOk =
        Ref<GameObject>(action(card, "CheckOk", "OK", {Anchor::Bottom, Vec2(0.f, 64.f), Vec2(220.f, kKey)},
                               theme::kGreen, 30.f, [&c] { c.closeCheck(); })
                            .gameObject());
    c.checkPanel = Ref<GameObject>(shade);
}

void buildSharePanel(Editor& ed, GameObject& ui) {
    TrackEditorController& c = ed.c;
    GameObject& shade = kit::modal(ui, "SharePanel", Vec2(760.f, 400.f), "SHARE TRACK");
    GameObject& card = kit::modalCard(shade);
    c.shareStatus = Ref<Text>(
        kit::label(card, "ShareStatus", "", {Anchor::Center, Vec2(0.f, 40.f), Vec2(720.f, 40.f)}, 26.f));
    c.shareCodeText = Ref<Text>(kit::label(
        card, "ShareCodeText", "", {Anchor::Center, Vec2(0.f, -8.f), Vec2(720.f, 34.f)}, 20.f, kCaption));
    // A page shares a link and offers the bare code beside it; elsewhere the code is what is shared.
    const bool page = !ed.e.device().pageAddress().empty();
    const float doneAt = page ? 245.f : 130.f;
    action(card, "ShareCopy", page ? "COPY LINK" : "COPY AGAIN",
           {Anchor::Bottom, Vec2(-doneAt, 64.f), Vec2(220.f, kKey)}, theme::kPanelLight, 24.f,
           [&c] { c.copyShare(); });
    if (page)
        action(card, "ShareCopyCode", "COPY CODE", {Anchor::Bottom, Vec2(0.f, 64.f), Vec2(220.f, kKey)},
               theme::kPanelLight, 24.f, [&c] { c.copyCode(); });
    action(card, "ShareClose", "DONE", {Anchor::Bottom, Vec2(doneAt, 64.f), Vec2(220.f, kKey)}, theme::kGreen,
           28.f, [&c] { c.closeShare(); });
    c.sharePanel = Ref<GameObject>(shade);
}

}  // namespace

void buildTrackEditorScene(Engine& e) {
    addServiceObjects(e);
    GameObject& root = e.CreateObject("TrackEditorController");
    Editor ed{e, root.add<TrackEditorController>()};
    buildWorld(ed);
    GameObject& ui = kit::canvas(e, "EditorCanvas");
    buildTopBar(ed, ui);
    buildInspector(ed, ui);
    buildPalette(ed, ui);
    buildViewButtons(ed, ui);
    GameObject& panels = kit::canvas(e, "EditorPanels", 5);
    buildCheckPanel(ed, panels);
    buildSharePanel(ed, panels);
}

}  // namespace sl
