#include "tools/render_bench.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/game_setup.h"
#include "platform/engine/engine_host.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_batch.h"
#include "platform/ui/ui_system.h"
#include "scenes/ui_kit.h"
#include "tools/frame_bench.h"

namespace sl {
namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

Material paint(unsigned hex, const std::string& texture = {}, Vec2 scale = Vec2(1.f)) {
    Material m;
    m.color = Color::hex(hex);
    m.texture = texture;
    m.textureScale = scale;
    return m;
}

void addRenderer(Engine& e, const std::string& name, MeshPtr mesh, std::vector<Material> materials,
                 Vec3 position, float yaw = 0.f) {
    GameObject& o = e.CreateObject(name);
    o.transform().localPosition = position;
    o.transform().localRotation = eulerDegrees(0.f, yaw, 0.f);
    auto& r = o.add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials = std::move(materials);
}

void buildLevelUi(Engine& e) {
    GameObject& ui = kit::canvas(e, "LevelCanvas");
    kit::iconButton(ui, "Paus", "pause", {Anchor::TopLeft, {70.f, -70.f}, {90.f, 90.f}});
    kit::label(ui, "TimeText", "00:42", {Anchor::Top, {0.f, -60.f}, {300.f, 70.f}}, 52.f).outline = true;
    kit::label(ui, "CoinsText", "1250", {Anchor::TopRight, {-140.f, -60.f}, {200.f, 60.f}}, 40.f).outline =
        true;
    kit::image(ui, "CoinIcon", {Anchor::TopRight, {-260.f, -60.f}, {56.f, 56.f}}, kit::theme::kAccent,
               "coin");
    kit::iconButton(ui, "Left", "arrow_left", {Anchor::BottomLeft, {110.f, 110.f}, {150.f, 150.f}});
    kit::iconButton(ui, "Right", "arrow_right", {Anchor::BottomLeft, {290.f, 110.f}, {150.f, 150.f}});
    kit::button(ui, "accelarator", "GO", {Anchor::BottomRight, {-110.f, 110.f}, {150.f, 150.f}},
                kit::theme::kGreen);
    kit::button(ui, "Brake", "STOP", {Anchor::BottomRight, {-290.f, 110.f}, {150.f, 150.f}}, kit::theme::kRed,
                26.f);
    Button& nos = kit::iconButton(ui, "NOS", "nitro", {Anchor::BottomRight, {-200.f, 290.f}, {120.f, 120.f}},
                                  kit::theme::kBlue);
    Image& fill = kit::image(nos.gameObject(), "fillNos", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)},
                             Color::hex(0xFFB627, 0.6f));
    fill.cornerRadius = 60.f;
    fill.fillMethod = FillMethod::Radial360;
    fill.setFillAmount(0.7f);
}

}  // namespace

void buildReferenceScene(Engine& e) {
    const Material asphalt = paint(0x5A6070, "asphalt", {0.2f, 0.2f});
    const Material sides = paint(0xE0D6C8);
    const Material curbs = paint(0xFFFFFF, "stripes", {0.25f, 1.f});
    // The track: a winding chain of road pieces with ramps.
    RoadFrame at;
    Quat heading{1.f, 0.f, 0.f, 0.f};
    for (int i = 0; i < 24; ++i) {
        RoadShape s;
        s.length = 24.f;
        s.turnDegrees = (i % 6 < 3) ? 25.f : -25.f;
        s.rise = (i % 4 == 1) ? 3.f : (i % 4 == 3 ? -3.f : 0.f);
        s.bankDegrees = s.turnDegrees * 0.3f;
        s.curbHeight = 0.25f;
        MeshPtr mesh = roadMesh(s);
        GameObject& o = e.CreateObject("Road" + std::to_string(i));
        o.transform().localPosition = at.position;
        o.transform().localRotation = heading;
        auto& r = o.add<MeshRenderer>();
        r.mesh = mesh;
        r.materials = {asphalt, sides, curbs};
        RoadFrame end = roadFrameAt(s, 1.f);
        at.position = at.position + heading * end.position;
        heading = heading * eulerDegrees(0.f, end.heading, 0.f);
    }
    addRenderer(e, "Ground", boxMesh({800.f, 1.f, 800.f}), {paint(0x8FD66B, "grass", {0.05f, 0.05f})},
                {0.f, -1.5f, 0.f});
    // The ground only receives shadows; as a caster it would fill the whole shadow map.
    e.Find("Ground")->get<MeshRenderer>()->castShadows = false;
    addRenderer(e, "Lake", boxMesh({120.f, 0.2f, 90.f}), {paint(0x4FB3FF, "water", {0.04f, 0.04f})},
                {-80.f, -0.9f, 40.f});
    for (int i = 0; i < 120; ++i) {
        float a = static_cast<float>(i) * 0.7f, r = 30.f + static_cast<float>((i * 37) % 140);
        Vec3 p{std::cos(a) * r, -1.f, std::sin(a) * r - 60.f};
        if (i % 3 == 0)
            addRenderer(e, "Rock", rockMesh(2.f + (i % 4), i), {paint(0xA89F94)}, p);
        else
            addRenderer(e, "Tree", treeMesh(6.f + (i % 5), i), {paint(0x8B5A2B), paint(0x3DBB5A)}, p,
                        a * 57.f);
    }
    for (int i = 0; i < 6; ++i)
        addRenderer(e, "Ramp", wedgeMesh({8.f, 2.5f, 10.f}), {paint(0xFFB627, "checker", {0.25f, 0.25f})},
                    {static_cast<float>(i) * 30.f - 60.f, -1.f, -40.f - i * 15.f});
    // The car: a bright body on four wheels.
    MeshBuilder car;
    car.beginSubmesh();
    car.addBox({2.f, 0.6f, 4.2f}, {0.f, 0.7f, 0.f});
    car.addBox({1.7f, 0.55f, 2.f}, {0.f, 1.25f, 0.3f});
    car.beginSubmesh();
    for (float x : {-1.f, 1.f})
        for (float z : {-1.4f, 1.4f})
            car.addCylinder(0.42f, 0.35f, 16,
                            glm::translate(Mat4(1.f), Vec3(x, 0.42f, z)) *
                                glm::rotate(Mat4(1.f), glm::radians(90.f), Vec3(0, 0, 1)));
    addRenderer(e, "Car", car.build(), {paint(0xFF3B3B), paint(0x222428)}, {0.f, 0.f, -8.f});

    GameObject& sun = e.CreateObject("Sun");
    sun.transform().localRotation = eulerDegrees(-50.f, -30.f, 0.f);
    sun.add<Light>();
    GameObject& cam = e.CreateObject("Main Camera");
    cam.transform().localPosition = {0.f, 4.5f, 2.f};
    cam.transform().localRotation = eulerDegrees(-14.f, 0.f, 0.f);
    cam.add<Camera>();
    buildLevelUi(e);
}

namespace {

// Seconds since this process started, from the kernel's record (10 ms steps).
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat"), up("/proc/uptime");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string f;
    for (int i = 3; i <= 22 && fields >> f; ++i) {
    }
    double uptime = 0;
    up >> uptime;
    return uptime - std::stod(f) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int runStartupBench(const AppOptions& options) {
    const double beforeSetUp = secondsSinceProcessStart() * 1000.0;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    auto t0 = Clock::now();
    auto engine = createGameEngine(options);
    const double setUp = since(t0);
    RenderSystem* render = engine->system<RenderSystem>();
    if (!render) return 2;
    auto t1 = Clock::now();
    if (!startGame(*engine, options.scene)) return 2;
    const double scene = since(t1);
    auto t2 = Clock::now();
    int frames = 0;
    while (render->framesDrawn() == 0) {
        engine->Frame(1.0 / 60.0);
        ++frames;
    }
    const double firstFrame = since(t2);
    const RenderTimings& r = render->timings();
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    const double cpuMs = (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000.0 +
                         (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1000.0;
    std::printf("process start to first rendered frame: %.0f ms\n", secondsSinceProcessStart() * 1000.0);
    // Where it went (the process's start from the kernel's record, in 10 ms steps; the rest exact).
    std::printf(
        "  before the set-up %.0f ms, engine and window %.1f ms, scene %.1f ms, first frame %.1f ms "
        "(%d engine frame%s; drawing: scene %.1f, UI %.1f, present %.1f); CPU of all threads %.0f ms\n",
        beforeSetUp, setUp, scene, firstFrame, frames, frames == 1 ? "" : "s", r.sceneMs, r.uiMs, r.presentMs,
        cpuMs);
    return 0;
}

}  // namespace

int runRenderBench(const std::string& name, const AppOptions& options) {
    if (name == "startup") return runStartupBench(options);
    if (name == "frames") return runFrameBench(options);
    if (name == "idle") return runIdleBench(options);
    if (name != "render") {
        std::fprintf(
            stderr,
            "stuntline: there is no benchmark \"%s\" (try --bench render, frames, idle, startup or feel)\n",
            name.c_str());
        return 2;
    }
    auto engine = createGameEngine(options);
    RenderSystem* render = engine->system<RenderSystem>();
    if (!render) {
        std::fprintf(stderr,
                     "stuntline: the render benchmark needs a window (SDL_VIDEODRIVER=offscreen works)\n");
        return 2;
    }
    EngineHost& e = *engine;
    e.scenes().Register("RenderBench", [](Engine& en) { buildReferenceScene(en); });
    e.StartWith(*e.scenes().indexOf("RenderBench"));
    GameObject* car = e.Find("Car");
    GameObject* cam = e.Find("Main Camera");
    auto step = [&](int i) {
        // Orbit a little so culling and shadows change from frame to frame.
        float t = static_cast<float>(i) * 0.01f;
        car->transform().localPosition = {std::sin(t) * 3.f, 0.f, -8.f};
        cam->transform().localRotation = eulerDegrees(-14.f, std::sin(t * 0.7f) * 20.f, 0.f);
        e.Frame(1.0 / 60.0);
    };
    if (const char* q = std::getenv("STUNTLINE_QUALITY")) e.renderSettings().qualityLevel = std::atoi(q);
    for (int i = 0; i < 60; ++i) step(i);
    if (!options.screenshot.empty()) {
        render->requestScreenshot(options.screenshot);
        step(60);
    }
    std::vector<double> frames, scene, ui, present;
    for (int i = 0; i < 600; ++i) {
        auto t0 = Clock::now();
        step(i);
        render->waitForDriver();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        scene.push_back(render->timings().sceneMs);
        ui.push_back(render->timings().uiMs);
        present.push_back(render->timings().presentMs);
    }
    // The CPU side alone: the draw list and the UI batch, no driver calls.
    UiBatchBuilder builder(render->atlas());
    std::vector<DrawItem> items, casters;
    std::vector<UiNode> nodes;
    UiBatch batch;
    std::vector<double> cpu;
    const Camera* camera = activeCameras(e).front();
    DrawStats ds;
    for (int i = 0; i < 500; ++i) {
        auto t0 = Clock::now();
        CameraView view = viewOf(*camera, 1280.f / 720.f);
        Mat4 light = shadowMatrix(sunOf(e), view.focus, 40.f);
        ds = buildDrawList(e, view, items, &light, &casters);
        collectUi(e, {1280.f, 720.f}, nodes);
        builder.build(nodes, nullptr, batch);
        cpu.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    double median = percentile(frames, 0.5), p99 = percentile(frames, 0.99);
    std::printf("render bench %dx%d quality %d\n", options.windowWidth, options.windowHeight,
                e.renderSettings().qualityLevel);
    std::printf("  visible triangles %zu (culled objects %zu, draw items %zu), UI vertices %zu\n",
                ds.triangles, ds.culled, ds.items, batch.vertices.size());
    std::printf("  frame median %.2f ms (%.0f fps), p99 %.2f ms\n", median, 1000.0 / median, p99);
    std::printf("  of which (medians) 3D submit %.2f ms, UI %.2f ms, present %.2f ms\n",
                percentile(scene, 0.5), percentile(ui, 0.5), percentile(present, 0.5));
    std::printf("  draw list + UI batch on the CPU: median %.3f ms, p99 %.3f ms\n", percentile(cpu, 0.5),
                percentile(cpu, 0.99));
    return 0;
}

}  // namespace sl
