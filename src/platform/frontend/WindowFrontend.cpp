#include "platform/frontend/WindowFrontend.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;

ImU32 ToImGui(const Color& color) { return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a}); }

}  // namespace

struct WindowFrontend::Impl {
    World& world;
    EventSystem& events;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Uint64 lastFrame = 0;
    // UI pixels to window pixels: a uniform scale and an offset that centres the UI screen.
    float scale = 1;
    Vector2 offset{0, 0};
    bool pointerDown = false;

    Impl(World& w, EventSystem& e) : world(w), events(e) {}

    void UpdateLayout() {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        const Vector2 screen = UiScreen::Size();
        scale = std::min(static_cast<float>(width) / screen.x, static_cast<float>(height) / screen.y);
        offset = {(static_cast<float>(width) - screen.x * scale) * 0.5f,
                  (static_cast<float>(height) - screen.y * scale) * 0.5f};
    }

    // A window point (top-left origin) as UI screen pixels (bottom-left origin).
    Vector2 ToScreen(int x, int y) const {
        const Vector2 screen = UiScreen::Size();
        return {(static_cast<float>(x) - offset.x) / scale, screen.y - (static_cast<float>(y) - offset.y) / scale};
    }

    // A UI rectangle as its window corners (top-left, bottom-right).
    std::pair<ImVec2, ImVec2> ToWindow(const Rect& rect) const {
        const Vector2 screen = UiScreen::Size();
        const ImVec2 topLeft{offset.x + rect.position.x * scale,
                             offset.y + (screen.y - rect.position.y - rect.size.y) * scale};
        return {topLeft, {topLeft.x + rect.size.x * scale, topLeft.y + rect.size.y * scale}};
    }

    void DrawGraphic(ImDrawList& draw, const Graphic& graphic) const {
        const RectTransform* rectTransform = graphic.GetRectTransform();
        if (rectTransform == nullptr) {
            return;
        }
        auto [min, max] = ToWindow(rectTransform->WorldRect());
        if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
            max.x = min.x + (max.x - min.x) * image->FillAmount();
            draw.AddRectFilled(min, max, ToImGui(image->GetColor()));
        } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
            const float size = static_cast<float>(text->FontSize()) * scale;
            const char* label = text->GetText().c_str();
            const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, label);
            const ImVec2 at{(min.x + max.x - extent.x) * 0.5f, (min.y + max.y - extent.y) * 0.5f};
            draw.AddText(ImGui::GetFont(), size, at, ToImGui(text->GetColor()), label);
        }
    }

    void DrawCanvases(ImDrawList& draw) const {
        std::vector<Canvas*> canvases;
        for (const auto& scene : world.Scenes()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                scene->Root(i).VisitTree([&](GameObject& object) {
                    if (object.IsAlive() && object.ActiveInHierarchy()) {
                        for (Canvas* canvas : object.GetComponents<Canvas>()) {
                            canvases.push_back(canvas);
                        }
                    }
                });
            }
        }
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
        for (Canvas* canvas : canvases) {
            // Each graphic is drawn by its nearest canvas, in tree order.
            canvas->GetGameObject().VisitTree([&](GameObject& object) {
                if (!object.ActiveInHierarchy() || object.GetComponentInParent<Canvas>() != canvas) {
                    return;
                }
                for (const Graphic* graphic : object.GetComponents<Graphic>()) {
                    if (graphic->IsActiveAndEnabled()) {
                        DrawGraphic(draw, *graphic);
                    }
                }
            });
        }
    }
};

WindowFrontend::WindowFrontend(World& world, EventSystem& events) : _impl(std::make_unique<Impl>(world, events)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw FrontendError(std::string("no display to open a window on: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    _impl->window = SDL_CreateWindow("Iron Route", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowWidth,
                                     WindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (_impl->window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw FrontendError(std::string("cannot open the game window: ") + SDL_GetError());
    }
    _impl->context = SDL_GL_CreateContext(_impl->window);
    if (_impl->context == nullptr) {
        SDL_DestroyWindow(_impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw FrontendError(std::string("cannot create an OpenGL 3.2 context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(_impl->window, _impl->context);
    SDL_GL_SetSwapInterval(0);  // PaceFrame keeps the frame rate
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(_impl->window, _impl->context);
    ImGui_ImplOpenGL3_Init("#version 150");
    _impl->lastFrame = SDL_GetPerformanceCounter();
    world.AddSystem(*this);
}

WindowFrontend::~WindowFrontend() {
    _impl->world.RemoveSystem(*this);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(_impl->context);
    SDL_DestroyWindow(_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowFrontend::PumpEvents() {
    _impl->UpdateLayout();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    _impl->pointerDown = true;
                    _impl->events.PointerDown(0, _impl->ToScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_impl->pointerDown) {
                    _impl->events.PointerMove(0, _impl->ToScreen(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && _impl->pointerDown) {
                    _impl->pointerDown = false;
                    _impl->events.PointerUp(0, _impl->ToScreen(event.button.x, event.button.y));
                }
                break;
            default: break;
        }
    }
    return true;
}

float WindowFrontend::PaceFrame() {
    const int target = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = frequency / static_cast<Uint64>(target);
    Uint64 now = SDL_GetPerformanceCounter();
    if (now - _impl->lastFrame < frameTicks) {
        SDL_Delay(static_cast<Uint32>((frameTicks - (now - _impl->lastFrame)) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    const float seconds = static_cast<float>(now - _impl->lastFrame) / static_cast<float>(frequency);
    _impl->lastFrame = now;
    return seconds;
}

void WindowFrontend::Render() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _impl->DrawCanvases(*ImGui::GetBackgroundDrawList());
    ImGui::Render();
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_impl->window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.08f, 0.09f, 0.10f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(_impl->window);
}

}  // namespace platform
