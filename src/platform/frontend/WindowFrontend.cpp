/*
 * Opens an SDL window with an OpenGL 3.3 context, turns mouse and touch input into EventSystem
 * pointers, and draws each frame: the world through WorldRenderer, then the canvases over it
 * through an ImGui draw list. PumpEvents takes in the input, PaceFrame waits out the frame and
 * measures it, and the world calls Render because the constructor registers the frontend as a
 * system. UpdateLayout refreshes the window size that input, drawing and the UI share. Screen
 * points have y up and window points have y down; ToScreen and ToWindow convert between them.
 */
#include <GL/glew.h>

#include "platform/frontend/WindowFrontend.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/frontend/PngFile.h"
#include "platform/frontend/WorldRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiShape.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The game's text face, and the size its glyphs are baked at (drawn scaled
// from there, so large labels stay sharp and small ones smooth).
constexpr std::array<const char*, 2> FontFiles = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr float FontBakeSize = 64.0f;
// The share of the display's usable height a fitted window takes.
constexpr float DisplayShare = 0.92f;

ImU32 ToImGui(const Color& color) { return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a}); }

// A label's outline: this share of its height, and never thinner than this.
constexpr float OutlineShare = 1.0f / 12.0f;
constexpr float OutlineMinPixels = 2.0f;
// The diagonals use 0.7, about 1/√2, so all eight copies sit at nearly the same distance from the
// label.
constexpr std::array<std::pair<float, float>, 8> OutlineDirections = {
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}}};
// How many straight pieces a ring or a disc is drawn with.
constexpr int RoundSegments = 40;
constexpr float Pi = 3.14159265358979f;

// Undoes the sRGB transfer curve for one channel in 0..1, because luminance is a weighted sum of
// linear light, not of stored values.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Black around a light label, white around a dark one. The switch sits
// where both stand 4.5:1 from the label's own colour, so every label
// contrasts at least that much with its outline.
Color OutlineColor(const Color& text) {
    // Pure red gives 0.2126 and gets a black outline; pure blue gives 0.0722 and gets a white one.
    // At the switch, black contrasts (0.179 + 0.05) / 0.05, about 4.6:1, and white 1.05 / 0.229,
    // about the same. The outline keeps the text's alpha, so both fade together.
    const float luminance = 0.2126f * Linear(text.r) + 0.7152f * Linear(text.g) + 0.0722f * Linear(text.b);
    return luminance > 0.179f ? Color{0.0f, 0.0f, 0.0f, text.a} : Color{1.0f, 1.0f, 1.0f, text.a};
}

// The software rasterizer (no GPU, as under a virtual display) shades with one
// thread per core by default; past a handful they add little to a window's
// frame and slow the thread that sends it the geometry. Half the cores, at
// most eight, unless the environment already says.
void LimitSoftwareRasterizerThreads() {
    // hardware_concurrency may return 0 when it cannot tell; the floor of 2 keeps the result at
    // one thread or more. 12 cores give 6 threads, 32 give 8.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
    const std::string threads = std::to_string(std::min(cores / 2, 8u));
    // The final 0 keeps a value already set in the environment. This has to run before the GL
    // context exists, as the driver picks its thread count when it starts.
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

// Reads text such as "540x960". Both numbers must fill their side of the x completely, so
// "540x960x2", "540 x960" and "x960" are all refused, as are zero, negative or overflowing sizes.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    WindowSize size;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [wEnd, wError] = std::from_chars(begin, begin + x, size.width);
    const auto [hEnd, hError] = std::from_chars(begin + x + 1, end, size.height);
    if (wError != std::errc() || hError != std::errc() || wEnd != begin + x || hEnd != end || size.width < 1 ||
        size.height < 1 || size.width > 16384 || size.height > 16384) {
        return std::nullopt;
    }
    return size;
}

// The largest 9:16 window that fits the area, limited by whichever side runs out first. 1920 by
// 993 is limited by height and gives 558 by 993; 360 by 2000 is limited by width and gives 360 by
// 640. Multiplying before dividing keeps the integer rounding below one pixel, and neither side
// falls below 1.
WindowSize FitPortrait(int areaWidth, int areaHeight) {
    const int height = std::max(1, std::min(areaHeight, areaWidth * 16 / 9));
    return {std::max(1, height * 9 / 16), height};
}

struct WindowFrontend::Impl {
    World& world;
    EventSystem& events;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<WorldRenderer> renderer;
    ImFont* font = nullptr;
    Uint64 lastFrame = 0;
    int width = 1;
    int height = 1;
    bool pointerDown = false;
    std::map<SDL_FingerID, int> fingers;  // touch fingers to pointer ids 1, 2, ...
    // Scratch lists, refilled on each use and kept here so that their memory is reused from frame
    // to frame.
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    // Mutable because the const drawing methods build each shape part's outline in it.
    mutable std::vector<ImVec2> shapePoints;
    std::vector<double> frameMs;
    std::optional<std::filesystem::path> captureFile;
    // Empty while no capture has been tried since the last request; afterwards, whether the file
    // was written.
    std::optional<bool> captureWritten;
    std::vector<std::uint8_t> pixels;

    // Reserves room for 65536 frame times up front. Render stops recording once the capacity is
    // used up, so the list never reallocates in the middle of a frame.
    Impl(World& w, EventSystem& e) : world(w), events(e) { frameMs.reserve(1 << 16); }

    // Must run before points are converted, since ToScreen and ToWindow flip y with the stored
    // height. The size is in window units, which can differ from the drawable pixels Render asks
    // for. Clamping to 1 keeps a collapsed window from publishing a zero size.
    void UpdateLayout() {
        SDL_GetWindowSize(window, &width, &height);
        width = std::max(width, 1);
        height = std::max(height, 1);
        UiScreen::SetSize({static_cast<float>(width), static_cast<float>(height)});
        Screen::SetSize(width, height);
    }

    // A window point (top-left origin) as screen pixels (bottom-left origin).
    Vector2 ToScreen(float x, float y) const { return {x, static_cast<float>(height) - y}; }
    // The inverse of ToScreen: in a window 960 high, screen y 950 is window y 10.
    ImVec2 ToWindow(const Vector2& screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }

    // Gives a finger the lowest free id from 1 up and keeps it until the finger lifts; 0 belongs
    // to the mouse. With ids 1 and 2 held, lifting the first finger makes the next touch 1 again.
    // An unknown finger is registered by the call, so callers that must not do that check
    // `fingers` first.
    int FingerPointer(SDL_FingerID finger) {
        if (const auto found = fingers.find(finger); found != fingers.end()) {
            return found->second;
        }
        int id = 1;
        for (bool taken = true; taken; ++id) {
            taken = std::any_of(fingers.begin(), fingers.end(), [&](const auto& entry) { return entry.second == id; });
            if (!taken) {
                break;
            }
        }
        fingers[finger] = id;
        return id;
    }

    // A label centred on `centre`, `pixelSize` tall, turned by `angle`
    // (radians, window space), with an outline in the colour that stands out
    // from the label's own, so it reads on whatever is behind it.
    void DrawText(ImDrawList& draw, const Text& text, const ImVec2& centre, float pixelSize, float angle) const {
        ImFont* face = font != nullptr ? font : ImGui::GetFont();
        const char* label = text.GetText().c_str();
        const ImVec2 extent = face->CalcTextSizeA(pixelSize, FLT_MAX, 0, label);
        const ImVec2 at{centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f};
        // ImGui draws text upright, so the vertices added from here on, outline and label alike,
        // are turned about the centre afterwards. Vertices of earlier graphics lie before this
        // index and stay untouched.
        const int firstVertex = draw.VtxBuffer.Size;
        const Color color = text.GetColor();
        const ImU32 outline = ToImGui(OutlineColor(color));
        // A 48 pixel label gets a 4 pixel outline; a 12 pixel one would get 1, so the minimum of 2
        // applies.
        const float width = std::max(OutlineMinPixels, pixelSize * OutlineShare);
        for (const auto& [dx, dy] : OutlineDirections) {
            draw.AddText(face, pixelSize, {at.x + dx * width, at.y + dy * width}, outline, label);
        }
        draw.AddText(face, pixelSize, at, ToImGui(color), label);
        if (std::abs(angle) > 1e-4f) {
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            for (int i = firstVertex; i < draw.VtxBuffer.Size; ++i) {
                ImVec2& pos = draw.VtxBuffer[i].pos;
                const float x = pos.x - centre.x;
                const float y = pos.y - centre.y;
                pos = {centre.x + x * c - y * s, centre.y + x * s + y * c};
            }
        }
    }

    // Draws a graphic laid out in `rect`, with `toWindow` taking a point of
    // the layout's space to the window (nothing for a point behind the eye),
    // and `pixelsPerUnit` the window pixels one layout unit spans.
    template <typename ToWindowPoint>
    void DrawGraphic(ImDrawList& draw, const Graphic& graphic, const Rect& rect, const ToWindowPoint& toWindow,
                     float pixelsPerUnit) const {
        if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
            // A shaped image takes its outline from its parts, and the fill amount is not applied
            // to it.
            if (!image->Shape().Empty()) {
                DrawShape(draw, image->Shape(), image->GetColor(), rect, toWindow);
                return;
            }
            // The fill cuts the rectangle from the right: a 200 wide bar at 0.25 draws its left
            // 50. The four corners are mapped one by one, so a turned or projected rectangle keeps
            // its form; if one of them has no window point, the whole quad is left out.
            const Vector2 max{rect.Min().x + rect.size.x * image->FillAmount(), rect.Max().y};
            const auto a = toWindow(rect.Min());
            const auto b = toWindow(Vector2(max.x, rect.Min().y));
            const auto c = toWindow(max);
            const auto d = toWindow(Vector2(rect.Min().x, max.y));
            if (a && b && c && d) {
                draw.AddQuadFilled(*a, *b, *c, *d, ToImGui(image->GetColor()));
            }
        } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
            const auto centre = toWindow(rect.Center());
            // Two probe points, one layout unit right and one up, show how the mapping scales and
            // turns the text at its centre. The glyphs are only scaled evenly and rotated, not
            // skewed, so a stretched mapping is averaged.
            const auto right = toWindow(rect.Center() + Vector2(1.0f, 0.0f));
            const auto up = toWindow(rect.Center() + Vector2(0.0f, 1.0f));
            if (centre && right && up) {
                const float across = std::hypot(right->x - centre->x, right->y - centre->y);
                const float tall = std::hypot(up->x - centre->x, up->y - centre->y);
                // The geometric mean of both scales: 2 across and 0.5 tall give 1, so the font
                // size is unchanged. A mapping that flattens either direction to nothing gives 0,
                // and the text is skipped.
                const float perUnit = std::sqrt(across * tall);
                const float angle = std::atan2(right->y - centre->y, right->x - centre->x);
                if (perUnit > 0.0f) {
                    DrawText(draw, *text, *centre, static_cast<float>(text->FontSize()) * perUnit * pixelsPerUnit,
                             angle);
                }
            }
        }
    }

    // A shape's parts, from its rectangle's own space (centre 0, edges ±0.5).
    template <typename ToWindowPoint>
    void DrawShape(ImDrawList& draw, const UiShape& shape, const Color& tint, const Rect& rect,
                   const ToWindowPoint& toWindow) const {
        // Scales each axis by the rectangle's own side: in a 200 by 100 rectangle, (0.5, 0.5)
        // lands 100 right of and 50 above the centre. Discs and rings therefore become ellipses
        // when the rectangle is not square.
        const auto place = [&](const Vector2& unit) { return toWindow(rect.Center() + unit * rect.size); };
        std::vector<ImVec2>& points = shapePoints;
        for (const UiShapePart& part : shape.parts) {
            const Color color{tint.r * part.color.r, tint.g * part.color.g, tint.b * part.color.b,
                              tint.a * part.color.a};
            const ImU32 fill = ToImGui(color);
            points.clear();
            bool placed = true;
            // A point that cannot be placed still adds a filler, which keeps the ring's index
            // pairs aligned, but it clears `placed`, so the part is not drawn.
            const auto add = [&](const Vector2& unit) {
                const auto at = place(unit);
                placed = placed && at.has_value();
                points.push_back(at.value_or(ImVec2{0.0f, 0.0f}));
            };
            switch (part.shape) {
                // A ring is not convex, so it is drawn as quads between an outer and an inner
                // circle. The points alternate outer, inner, and the loop includes the last step
                // to repeat the first pair and close the ring: 82 points make 40 quads. The
                // `continue` moves on to the next part, past the convex fill below.
                case UiShapeKind::Ring: {
                    const float outer = part.radius + part.thickness * 0.5f;
                    // A thickness above twice the radius would make the inner radius negative; at
                    // 0 the ring becomes a full disc.
                    const float inner = std::max(0.0f, part.radius - part.thickness * 0.5f);
                    for (int i = 0; i <= RoundSegments; ++i) {
                        const float turn = 2.0f * Pi * static_cast<float>(i) / RoundSegments;
                        const Vector2 direction{std::cos(turn), std::sin(turn)};
                        add(part.center + direction * outer);
                        add(part.center + direction * inner);
                    }
                    if (placed) {
                        for (std::size_t i = 0; i + 3 < points.size(); i += 2) {
                            draw.AddQuadFilled(points[i], points[i + 2], points[i + 3], points[i + 1], fill);
                        }
                    }
                    continue;
                }
                case UiShapeKind::Disc:
                    for (int i = 0; i < RoundSegments; ++i) {
                        const float turn = 2.0f * Pi * static_cast<float>(i) / RoundSegments;
                        add(part.center + Vector2(std::cos(turn), std::sin(turn)) * part.radius);
                    }
                    break;
                case UiShapeKind::Bar: {
                    const Vector2 along = part.to - part.from;
                    const float length = std::hypot(along.x, along.y);
                    // A bar without length has no direction, and the division below would be by
                    // zero.
                    if (length <= 0.0f) {
                        continue;
                    }
                    // The perpendicular of the bar, scaled to half its thickness. From (-0.5, 0)
                    // to (0.5, 0) with thickness 0.2 it is (0, 0.1), so the corners lie 0.1 either
                    // side of the line.
                    const Vector2 side = Vector2(-along.y, along.x) * (part.thickness * 0.5f / length);
                    add(part.from - side);
                    add(part.to - side);
                    add(part.to + side);
                    add(part.from + side);
                    break;
                }
                // The points are filled as one convex outline, so they must run in order around a
                // convex polygon.
                case UiShapeKind::Polygon:
                    for (const Vector2& point : part.points) {
                        add(point);
                    }
                    break;
            }
            if (placed && points.size() >= 3) {
                draw.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), fill);
            }
        }
    }

    void DrawScreenGraphic(ImDrawList& draw, const Graphic& graphic, float scale) const {
        const RectTransform* rectTransform = graphic.GetRectTransform();
        if (rectTransform == nullptr) {
            return;
        }
        const ScreenAffine drawn = rectTransform->DrawnTransform();
        // Screen points always have a place in the window; the optional is there because
        // DrawGraphic tests it for world canvases.
        const auto toWindow = [&](const Vector2& point) -> std::optional<ImVec2> {
            return ToWindow(drawn.Apply(point));
        };
        DrawGraphic(draw, graphic, rectTransform->WorldRect(), toWindow, scale);
    }

    // A point of a world canvas's plane, on the window; nothing behind the eye.
    std::optional<ImVec2> Project(const Camera& camera, const Transform& plane, const Vector2& local) const {
        const Vector3 screen = camera.WorldToScreenPoint(plane.TransformPoint(Vector3(local, 0.0f)));
        // Points at or before the near plane are refused, because the perspective division would
        // blow up near the eye and mirror what lies behind it.
        if (screen.z <= camera.nearClipPlane) {
            return std::nullopt;
        }
        return ToWindow({screen.x, screen.y});
    }

    void DrawWorldGraphic(ImDrawList& draw, const Camera& camera, const Transform& plane, const Graphic& graphic) const {
        const RectTransform* rectTransform = graphic.GetRectTransform();
        if (rectTransform == nullptr) {
            return;
        }
        const ScreenAffine drawn = rectTransform->DrawnTransform();
        const auto toWindow = [&](const Vector2& point) { return Project(camera, plane, drawn.Apply(point)); };
        // The projection already yields window pixels, so the measured scale holds the full size
        // and no canvas factor is applied.
        DrawGraphic(draw, graphic, rectTransform->WorldRect(), toWindow, 1.0f);
    }

    // One rule for what shows: the same live canvases and graphics the event
    // system hit-tests, drawn back to front.
    void DrawCanvases(ImDrawList& draw, const Camera* camera) {
        CollectCanvases(world, canvases);
        for (Canvas* canvas : canvases) {
            // A world canvas needs a camera to be projected with; without one, screen canvases are
            // still drawn.
            if (canvas->WorldSpace() && camera == nullptr) {
                continue;
            }
            CollectGraphics(*canvas, graphics);
            const float scale = canvas->ScaleFactor();
            for (const Graphic* graphic : graphics) {
                if (!graphic->IsActiveAndEnabled()) {
                    continue;
                }
                if (canvas->WorldSpace()) {
                    DrawWorldGraphic(draw, *camera, canvas->GetTransform(), *graphic);
                } else {
                    DrawScreenGraphic(draw, *graphic, scale);
                }
            }
        }
    }

    // Reads the finished frame from the back buffer, so it must run after the UI is drawn and
    // before the swap, which leaves the back buffer undefined.
    void Capture(int drawableWidth, int drawableHeight) {
        pixels.resize(static_cast<std::size_t>(drawableWidth) * static_cast<std::size_t>(drawableHeight) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, drawableWidth, drawableHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL rows run bottom to top; a PNG's top to bottom.
        const std::size_t row = static_cast<std::size_t>(drawableWidth) * 4;
        // Swaps rows from both ends towards the middle: with 5 rows, 0 trades with 4 and 1 with 3,
        // while row 2 stays put.
        for (int y = 0; y < drawableHeight / 2; ++y) {
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                             pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                             pixels.begin() + static_cast<std::ptrdiff_t>((drawableHeight - 1 - y) * row));
        }
        // Blending leaves arbitrary alpha in the frame; without this, parts of the screenshot
        // could show as transparent.
        for (std::size_t i = 3; i < pixels.size(); i += 4) {
            pixels[i] = 255;
        }
        captureWritten = WritePng(*captureFile, drawableWidth, drawableHeight, pixels);
        if (!*captureWritten) {
            LogError("cannot write the screenshot {}", captureFile->string());
        }
        // Cleared even after a failed write, so a request is tried once and not on every following
        // frame.
        captureFile.reset();
    }
};

// Each step relies on the one before: video, window, context, GL functions, then the renderer and
// ImGui. The destructor does not run when a constructor throws, so each failure branch releases by
// hand what was opened so far.
WindowFrontend::WindowFrontend(World& world, EventSystem& events, WindowOptions options)
    : _impl(std::make_unique<Impl>(world, events)) {
    LimitSoftwareRasterizerThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw FrontendError(std::string("no display to open a window on: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // An explicit size wins; otherwise the window is fitted to the first display, and this default
    // stands when its bounds are unknown. A usable area of 1920 by 1080 leaves 993 of height,
    // which gives 558 by 993.
    WindowSize size{540, 960};
    if (options.size) {
        size = *options.size;
    } else if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        size = FitPortrait(usable.w, static_cast<int>(static_cast<float>(usable.h) * DisplayShare));
    }
    _impl->window = SDL_CreateWindow("Iron Route", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (_impl->window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw FrontendError(std::string("cannot open the game window: ") + SDL_GetError());
    }
    _impl->context = SDL_GL_CreateContext(_impl->window);
    if (_impl->context == nullptr) {
        SDL_DestroyWindow(_impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw FrontendError(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(_impl->window, _impl->context);
    SDL_GL_SetSwapInterval(0);  // PaceFrame keeps the frame rate
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    glGetError();  // a core context reports a harmless error from the loader's probing
    // GLEW reports a missing GLX display only after it has loaded the GL functions, so that result
    // does not stop the window from working.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        SDL_GL_DeleteContext(_impl->context);
        SDL_DestroyWindow(_impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw FrontendError(std::string("cannot load OpenGL: ") +
                            reinterpret_cast<const char*>(glewGetErrorString(glew)));
    }
    _impl->renderer = std::make_unique<WorldRenderer>();
    ImGui::CreateContext();
    // Keeps ImGui from writing its settings file into the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    for (const char* file : FontFiles) {
        // Probing first matters because ImGui treats a font file it cannot open as an error. The
        // first file that opens is used; with none, `font` stays null and DrawText falls back to
        // ImGui's own face.
        if (SDL_RWops* probe = SDL_RWFromFile(file, "rb")) {
            SDL_RWclose(probe);
            _impl->font = ImGui::GetIO().Fonts->AddFontFromFileTTF(file, FontBakeSize);
            break;
        }
    }
    if (_impl->font == nullptr) {
        LogWarning("no DejaVu font found (install fonts-dejavu-core); labels use the built-in pixel font");
    }
    ImGui_ImplSDL2_InitForOpenGL(_impl->window, _impl->context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Starts the clock here, so the first PaceFrame does not count the loading above.
    _impl->lastFrame = SDL_GetPerformanceCounter();
    _impl->UpdateLayout();
    // Registered last, when everything Render uses exists.
    world.AddSystem(*this);
}

// Unregisters first, so the world no longer calls Render, then releases in reverse order of
// creation. The renderer and the ImGui backends must go before the context they draw with. The
// reset calls drop the sizes UpdateLayout published.
WindowFrontend::~WindowFrontend() {
    _impl->world.RemoveSystem(*this);
    _impl->renderer.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(_impl->context);
    SDL_DestroyWindow(_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    UiScreen::ResetSize();
    Screen::ResetSize();
}

// Drains the event queue and returns false as soon as a quit arrives, leaving later events unread.
// The layout is refreshed before the loop, so that points are flipped with the current height, and
// after it, so that the frame sees a resize.
bool WindowFrontend::PumpEvents() {
    _impl->UpdateLayout();
    Impl& impl = *_impl;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        const float w = static_cast<float>(impl.width);
        const float h = static_cast<float>(impl.height);
        switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_KEYDOWN:
                // Key repeat is ignored, or holding F3 would make the debug lines flicker.
                if (event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
                    DebugLines::SetShown(!DebugLines::Shown());
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also sends touches as mouse events under this id; letting them through would
                // report one touch as two pointers.
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    impl.pointerDown = true;
                    impl.events.PointerDown(0, impl.ToScreen(static_cast<float>(event.button.x),
                                                             static_cast<float>(event.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves count only while the button is held, so hovering sends nothing to the
                // event system.
                if (impl.pointerDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                    impl.events.PointerMove(0, impl.ToScreen(static_cast<float>(event.motion.x),
                                                             static_cast<float>(event.motion.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && impl.pointerDown &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    impl.pointerDown = false;
                    impl.events.PointerUp(0, impl.ToScreen(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y)));
                }
                break;
            // Touch positions come as fractions of the window.
            case SDL_FINGERDOWN:
                impl.events.PointerDown(impl.FingerPointer(event.tfinger.fingerId),
                                        impl.ToScreen(event.tfinger.x * w, event.tfinger.y * h));
                break;
            case SDL_FINGERMOTION:
                // Checked first because FingerPointer would otherwise hand a new id to a finger
                // that never went down.
                if (impl.fingers.contains(event.tfinger.fingerId)) {
                    impl.events.PointerMove(impl.FingerPointer(event.tfinger.fingerId),
                                            impl.ToScreen(event.tfinger.x * w, event.tfinger.y * h));
                }
                break;
            case SDL_FINGERUP:
                if (const auto found = impl.fingers.find(event.tfinger.fingerId); found != impl.fingers.end()) {
                    // The id is copied before the erase invalidates the iterator, and the finger
                    // is forgotten before PointerUp runs.
                    const int pointer = found->second;
                    impl.fingers.erase(found);
                    impl.events.PointerUp(pointer, impl.ToScreen(event.tfinger.x * w, event.tfinger.y * h));
                }
                break;
            default: break;
        }
    }
    _impl->UpdateLayout();
    return true;
}

// Sleeps until the target frame length has passed since the last call and returns the seconds that
// really went by, sleep included. A target of zero or less means 60. A late frame does not sleep,
// and its delay is not made up later.
float WindowFrontend::PaceFrame() {
    const int target = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = frequency / static_cast<Uint64>(target);
    Uint64 now = SDL_GetPerformanceCounter();
    if (now - _impl->lastFrame < frameTicks) {
        // Multiplying by 1000 before dividing keeps the milliseconds; they round down, so 6.7 ms
        // left sleeps for 6.
        SDL_Delay(static_cast<Uint32>((frameTicks - (now - _impl->lastFrame)) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    const float seconds = static_cast<float>(now - _impl->lastFrame) / static_cast<float>(frequency);
    _impl->lastFrame = now;
    return seconds;
}

void WindowFrontend::Render() {
    Impl& impl = *_impl;
    const Uint64 start = SDL_GetPerformanceCounter();
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(impl.window, &drawableWidth, &drawableHeight);
    // The main camera if there is one, else the first in the list.
    const Camera* camera = Camera::Main();
    if (camera == nullptr && !Camera::AllCameras().empty()) {
        camera = Camera::AllCameras().front();
    }
    if (camera != nullptr) {
        impl.renderer->Draw(*camera, 0, 0, drawableWidth, drawableHeight);
    } else {
        impl.renderer->Clear(drawableWidth, drawableHeight);
        // No camera draws the debug lines in this frame, so they are dropped rather than left to
        // pile up.
        DebugLines::Clear();
    }

    // Both backends must begin their frame before ImGui does, and the canvases have to be recorded
    // between NewFrame and Render.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    impl.DrawCanvases(*ImGui::GetBackgroundDrawList(), camera);
    ImGui::Render();
    glViewport(0, 0, drawableWidth, drawableHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (impl.captureFile) {
        impl.Capture(drawableWidth, drawableHeight);
    }
    SDL_GL_SwapWindow(impl.window);
    // The time covers drawing, a capture if one was due, and the swap, but not PaceFrame's sleep.
    const Uint64 end = SDL_GetPerformanceCounter();
    if (impl.frameMs.size() < impl.frameMs.capacity()) {
        impl.frameMs.push_back(static_cast<double>(end - start) * 1000.0 /
                               static_cast<double>(SDL_GetPerformanceFrequency()));
    }
}

// A second request before the next Render replaces the first. CaptureWritten is empty from here
// until that frame has been captured.
void WindowFrontend::CaptureNextFrame(std::filesystem::path file) {
    _impl->captureFile = std::move(file);
    _impl->captureWritten.reset();
}

std::optional<bool> WindowFrontend::CaptureWritten() const { return _impl->captureWritten; }

// The median and the 99th percentile, in milliseconds; both are 0 when nothing was recorded. Each
// call copies and sorts the list twice, so it is meant for reports, not for every frame.
FrameTimes WindowFrontend::MeasuredFrameTimes() const {
    return {_impl->frameMs.size(), Percentile(_impl->frameMs, 0.5), Percentile(_impl->frameMs, 0.99)};
}

// Clearing keeps the reserved capacity, so Render can record again.
void WindowFrontend::ClearFrameTimes() { _impl->frameMs.clear(); }

WindowSize WindowFrontend::Size() const { return {_impl->width, _impl->height}; }

}  // namespace platform
