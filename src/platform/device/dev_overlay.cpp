#include "platform/device/dev_overlay.h"

#include <GLES3/gl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/device/sdl_window.h"
#include "platform/engine/engine_host.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/render_system.h"

namespace sl {
namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The first three times and the two Ms fields hold raw measurements of the current frame. The
// shown fields carry over from frame to frame, because the smoothing builds on their previous
// value.
struct FrameSplit {
    Clock::time_point frameStart, stepStart, lastStepEnd;
    double physicsMs = 0, updateMs = 0;
    double shownPhysics = 0, shownUpdate = 0, shownRender = 0, shownFrame = 0;
};
// Runs before the physics layer: marks the frame's start and each fixed step's start.
class ProbeStart : public EngineSystem {
public:
    // ProbeEnd and the overlay callback point into this member, so this system has to outlive
    // both.
    FrameSplit split;
    void beginFrame(Engine&) override {
        // lastStepEnd starts at the frame's start so that a frame without a fixed step still gets
        // a valid update time, measured from there, with physics at 0.
        split.frameStart = split.lastStepEnd = Clock::now();
        split.physicsMs = 0;
    }
    void fixedStep(Engine&, float) override { split.stepStart = Clock::now(); }
};

// Runs after the physics layer: closes each fixed step and the update phase.
class ProbeEnd : public EngineSystem {
public:
    explicit ProbeEnd(FrameSplit& s) : split_(s) {}
    void fixedStep(Engine&, float) override {
        split_.lastStepEnd = Clock::now();
        // Added up because a frame may hold several fixed steps: two steps of 2 ms show as 4 ms of
        // physics.
        split_.physicsMs += ms(split_.stepStart, split_.lastStepEnd);
    }
    // The update phase is taken as everything between the end of the last fixed step and this
    // call.
    void lateFrame(Engine&) override { split_.updateMs = ms(split_.lastStepEnd, Clock::now()); }

private:
    FrameSplit& split_;
};

// Draws ImGui's lists with our own small GLES 3 program.
class ImGuiDrawer {
public:
    // Needs a current OpenGL context and an existing ImGui context, since it creates GL objects
    // and reads ImGui's font atlas. Returns false if the shaders do not build.
    bool init() {
        std::string error;
        // The vertex shader maps ImGui's coordinates, with the origin at the top left, to clip
        // space, so y is flipped: on a screen 800 wide, x = 400 becomes 0, and y = 0 becomes 1.
        // Attribute locations 0, 1 and 2 must match the pointers set up below.
        program_ = gl::buildProgram("overlay", R"(#version 300 es
layout(location = 0) in vec2 aPos; layout(location = 1) in vec2 aUV; layout(location = 2) in vec4 aColor;
uniform vec2 uScreen; out vec2 vUV; out vec4 vColor;
void main() { vUV = aUV; vColor = aColor; gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0); }
)",
                                    R"(#version 300 es
precision mediump float; uniform sampler2D uTex; in vec2 vUV; in vec4 vColor; out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)",
                                    error);
        if (!program_) return false;
        screen_ = glGetUniformLocation(program_, "uScreen");
        unsigned char* pixels;
        int w, h;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        glGenTextures(1, &font_);
        glBindTexture(GL_TEXTURE_2D, font_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(font_)));
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
        glBindVertexArray(0);
        return true;
    }
    void draw(ImDrawData* data, int fbW, int fbH) {
        if (!data || data->CmdListsCount == 0) return;
        float sx = data->FramebufferScale.x, sy = data->FramebufferScale.y;
        glViewport(0, 0, fbW, fbH);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(program_);
        glUniform2f(screen_, data->DisplaySize.x, data->DisplaySize.y);
        glBindVertexArray(vao_);
        glActiveTexture(GL_TEXTURE0);
        for (int n = 0; n < data->CmdListsCount; ++n) {
            const ImDrawList* list = data->CmdLists[n];
            glBufferData(GL_ARRAY_BUFFER, list->VtxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                         list->VtxBuffer.Data, GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         list->IdxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                         list->IdxBuffer.Data, GL_STREAM_DRAW);
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                ImVec4 c = cmd.ClipRect;
                glScissor(static_cast<int>(c.x * sx), static_cast<int>(fbH - c.w * sy),
                          static_cast<int>((c.z - c.x) * sx), static_cast<int>((c.w - c.y) * sy));
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId)));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    // Lets the GL objects go (the context is lost); init() makes them again.
    void release() {
        glDeleteProgram(program_);
        glDeleteTextures(1, &font_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        program_ = font_ = vao_ = vbo_ = ibo_ = 0;
    }

private:
    GLuint program_ = 0, font_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLint screen_ = -1;
};

bool overlayEvent(const SDL_Event& e) {
    if (!ImGui::GetCurrentContext()) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard && e.key.keysym.scancode != SDL_SCANCODE_F1;
        default:
            return false;
    }
}

void prefsTable(Engine& engine) {
    PrefsStore& prefs = engine.prefs();
    if (!ImGui::BeginTable("prefs", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY, ImVec2(0, 220)))
        return;
    std::vector<std::string> keys;
    for (auto& [key, value] : prefs.entries()) keys.push_back(key);
    for (const std::string& key : keys) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(key.c_str());
        ImGui::TableNextColumn();
        ImGui::PushID(key.c_str());
        ImGui::SetNextItemWidth(-1);
        switch (*prefs.typeOf(key)) {
            case PrefsStore::Type::Int: {
                int v = prefs.GetInt(key);
                ImGui::TextUnformatted("int");
                ImGui::TableNextColumn();
                if (ImGui::InputInt("##v", &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
                    prefs.SetInt(key, v);
                break;
            }
            case PrefsStore::Type::Float: {
                float v = prefs.GetFloat(key);
                ImGui::TextUnformatted("float");
                ImGui::TableNextColumn();
                if (ImGui::InputFloat("##v", &v, 0, 0, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
                    prefs.SetFloat(key, v);
                break;
            }
            case PrefsStore::Type::String: {
                char buf[256];
                std::snprintf(buf, sizeof(buf), "%s", prefs.GetString(key).c_str());
                ImGui::TextUnformatted("string");
                ImGui::TableNextColumn();
                if (ImGui::InputText("##v", buf, sizeof(buf), ImGuiInputTextFlags_EnterReturnsTrue))
                    prefs.SetString(key, buf);
                break;
            }
        }
        ImGui::PopID();
    }
    ImGui::EndTable();
}

}  // namespace

void installFrameProbe(Engine& engine) {
    EngineHost::of(engine).addSystem(std::make_unique<ProbeStart>());
}

void installDevOverlay(Engine& engine, Window& shown, RenderSystem& render) {
    // Every window of the game is an SDL one.
    SdlWindow& window = static_cast<SdlWindow&>(shown);
    ProbeStart* start = engine.system<ProbeStart>();
    if (!start) return;
    EngineHost::of(engine).addSystem(std::make_unique<ProbeEnd>(start->split));
    FrameSplit* split = &start->split;
    SdlWindow* win = &window;
    RenderSystem* rs = &render;
    auto drawer = std::make_shared<ImGuiDrawer>();
    auto ready = std::make_shared<bool>(false);
    render.overlay = [split, win, rs, drawer, ready](Engine& e) {
        if (!*ready) {
            IMGUI_CHECKVERSION();
            ImGui::CreateContext();
            ImGui::GetIO().IniFilename = nullptr;
            ImGui::StyleColorsDark();
            ImGui_ImplSDL2_InitForOpenGL(win->sdlWindow(), nullptr);
            if (!drawer->init()) return;
            win->setEventHook(&overlayEvent);
            *ready = true;
        }
        // Smooth the figures so they can be read.
        const RenderTimings& t = rs->timings();
        auto ease = [](double& shown, double v) { shown += (v - shown) * 0.1; };
        ease(split->shownPhysics, split->physicsMs);
        ease(split->shownUpdate, split->updateMs);
        ease(split->shownRender, t.sceneMs + t.uiMs);
        ease(split->shownFrame, e.time().unscaledDeltaTime * 1000.0);
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(420, 520), ImGuiCond_FirstUseEver);
        ImGui::Begin("Developer (F1)");
        ImGui::Text("frame %.2f ms  update %.2f  physics %.2f  render %.2f", split->shownFrame,
                    split->shownUpdate, split->shownPhysics, split->shownRender);
        const FrameStats& fs = rs->lastStats();
        ImGui::Text("draw calls %zu  triangles %zu  culled %zu", fs.drawCalls, fs.triangles, fs.culled);
        ImGui::Text("scene \"%s\"  objects %zu", e.scenes().activeSceneName().c_str(), e.liveObjectCount());
        ImGui::SliderFloat("time scale", &e.time().timeScale, 0.f, 2.f);
        ImGui::SliderInt("quality", &e.renderSettings().qualityLevel, 1, 5);
        if (ImGui::CollapsingHeader("Prefs", ImGuiTreeNodeFlags_DefaultOpen)) prefsTable(e);
        if (ImGui::CollapsingHeader("Trace", ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::BeginChild("trace", ImVec2(0, 140), true);
            const auto& events = e.trace().events();
            for (size_t i = events.size() > 200 ? events.size() - 200 : 0; i < events.size(); ++i)
                ImGui::TextUnformatted(events[i].c_str());
            ImGui::SetScrollHereY(1.f);
            ImGui::EndChild();
        }
        ImGui::End();
        ImGui::Render();
        drawer->draw(ImGui::GetDrawData(), win->drawableWidth(), win->drawableHeight());
    };
    render.onGpuLoss([drawer] { drawer->release(); },
                     [drawer, ready] {
                         if (*ready) drawer->init();
                     });
    // The overlay follows F1 through the window's toggle.
    struct Follow : EngineSystem {
        SdlWindow* w;
        RenderSystem* r;
        Follow(SdlWindow* w, RenderSystem* r) : w(w), r(r) {}
        void beginFrame(Engine&) override { r->overlayActive = w->overlayRequested(); }
    };
    EngineHost::of(engine).addSystem(std::make_unique<Follow>(win, rs));
}

}  // namespace sl
