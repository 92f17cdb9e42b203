/*
 * Collects live canvases and their graphics by walking the scene tree, and works out a canvas's
 * scale and layout rectangle. Both walks stop at a dead or inactive object, which takes its whole
 * subtree out. CanvasRect builds on ScaleFactor, and both read the screen size at each call, so a
 * resized window counts from the next call.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

bool IsLiveCanvasObject(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && IsLiveCanvas(*canvas);
}

void CollectCanvasesBelow(GameObject& object, std::vector<Canvas*>& found) {
    if (!object.IsAlive() || !object.ActiveSelf()) {
        return;
    }
    if (IsLiveCanvasObject(object)) {
        found.push_back(object.GetComponent<Canvas>());
    }
    // The descent goes on below a canvas, and below a disabled one too, so nested canvases are
    // found after their parents.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectCanvasesBelow(object.Child(i), found);
    }
}

void CollectGraphicsBelow(GameObject& object, const GameObject& canvasObject, std::vector<Graphic*>& found) {
    if (!object.IsAlive() || !object.ActiveSelf()) {
        return;
    }
    // The starting canvas is exempt, or the walk would end at once. A nested canvas that is
    // disabled does not stop it, so its graphics fall to the outer canvas.
    if (&object != &canvasObject && IsLiveCanvasObject(object)) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* graphic = ComponentAs<Graphic>(component.get()); graphic != nullptr && graphic->IsAlive()) {
            found.push_back(graphic);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectGraphicsBelow(object.Child(i), canvasObject, found);
    }
}

}  // namespace

bool IsLiveCanvas(const Canvas& canvas) { return canvas.IsAlive() && canvas.IsActiveAndEnabled(); }

void CollectCanvases(const World& world, std::vector<Canvas*>& drawOrder) {
    drawOrder.clear();
    for (const auto& scene : world.Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            CollectCanvasesBelow(scene->Root(i), drawOrder);
        }
    }
    // Must be stable to keep tree order among equals: sort orders 1, 0, 1 come out as second,
    // first, third.
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
}

void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& drawOrder) {
    drawOrder.clear();
    CollectGraphicsBelow(canvas.GetGameObject(), canvas.GetGameObject(), drawOrder);
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused too.
    if (!(factor > 0.0f)) {
        throw std::invalid_argument("canvas scale factor " + std::to_string(factor) +
                                    " must be greater than 0");
    }
    _scaleFactor = factor;
}

void Canvas::SetReferenceResolution(const Vector2& size, float matchWidthOrHeight) {
    if (!(size.x >= 0.0f && size.y >= 0.0f)) {
        throw std::invalid_argument("a canvas reference resolution must not be negative");
    }
    _referenceResolution = size;
    _matchWidthOrHeight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
}

bool Canvas::ScalesWithScreen() const {
    return !_worldSpace && _referenceResolution.x > 0.0f && _referenceResolution.y > 0.0f;
}

float Canvas::ScaleFactor() const {
    if (_worldSpace) {
        return 1.0f;
    }
    if (!ScalesWithScreen()) {
        return _scaleFactor;
    }
    // Blended in log space, so halfway between a width and a height match is
    // the same step up or down from each.
    const Vector2 screen = UiScreen::Size();
    // Describe exposes the field itself, so its value may not have passed the setter's clamp.
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / _referenceResolution.x);
    const float byHeight = std::log2(screen.y / _referenceResolution.y);
    // With a 1080x1920 reference, a 2160x1920 screen gives byWidth 1 and byHeight 0: match 0
    // scales by 2, match 1 by 1, and match 0.5 by about 1.41.
    return _scaleFactor * std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::CanvasRect() const {
    if (_worldSpace) {
        const RectTransform* own = HasGameObject() ? GetGameObject().GetComponent<RectTransform>() : nullptr;
        const Vector2 size = own != nullptr ? own->SizeDelta() : Vector2(100.0f, 100.0f);
        return {-size * 0.5f, size};
    }
    const Vector2 full = UiScreen::Size() / ScaleFactor();
    if (!ScalesWithScreen() || !_letterbox) {
        return {Vector2(0.0f, 0.0f), full};
    }
    // The side the scale does not follow is held to the reference size; a
    // blend holds both.
    const Vector2 reference = _referenceResolution / _scaleFactor;
    // With the defaults, a 1920x1080 screen has scale 0.5625 and a full area of about 3413x1920.
    // Match 1 cuts only the width, to 1080, and centring puts the left edge at about 1167.
    Vector2 size = full;
    if (_matchWidthOrHeight > 0.0f) {
        size.x = std::min(size.x, reference.x);
    }
    if (_matchWidthOrHeight < 1.0f) {
        size.y = std::min(size.y, reference.y);
    }
    return {(full - size) * 0.5f, size};
}

}  // namespace platform
