#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/PointerEventData.h"

#include <map>
#include <optional>
#include <vector>

namespace platform {

class Canvas;
class Graphic;
class World;

// Turns pointer input (screen pixels, origin bottom-left) into UI events.
// A press hit-tests the world's canvases front to back: higher sort order
// first, and inside one canvas the later of two overlapping graphics (later
// sibling, or child over parent) first; only active raycast targets count.
// Each event goes to the nearest object, from the hit graphic upward, with an
// active enabled component that handles it. Up goes to the object that took
// the press wherever the pointer is lifted; a click follows only when the
// pointer is lifted over the same click handler it was pressed on. A drag
// begins once the pointer has moved DragThreshold pixels from its press.
//
// Handlers run synchronously inside the call. A handler may destroy objects
// or send further pointer events; targets are held as handles and a target
// that died or was disabled before its turn is skipped. Exceptions from
// handlers propagate to the caller; the pointer's state is already updated.
class EventSystem {
public:
    static constexpr float DefaultDragThreshold = 10.0f;

    explicit EventSystem(World& world) : _world(world) {}

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

    // Every raycast target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(const Vector2& screenPixels) const;
    // The object of the topmost raycast target under the point; null when none.
    GameObject* Raycast(const Vector2& screenPixels) const;

    // A press of a pointer that is already down first lifts it where it is.
    void PointerDown(int pointerId, const Vector2& screenPixels);
    // Moves of a pointer that is not down are ignored (there is no hover).
    void PointerMove(int pointerId, const Vector2& screenPixels);
    // Lifting a pointer that is not down does nothing.
    void PointerUp(int pointerId, const Vector2& screenPixels);

    bool IsPointerDown(int pointerId) const { return _pointers.contains(pointerId); }
    // The last position of a pointer that is down.
    std::optional<Vector2> PointerPosition(int pointerId) const;
    // Whether the pointer's press has turned into a drag.
    bool IsDragging(int pointerId) const;

private:
    struct Pointer {
        PointerEventData data;
        Handle<GameObject> pressed;
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        bool dragging = false;
    };

    // Fills `canvases` with the screen canvases, front to back.
    void CanvasesFrontToBack(std::vector<Canvas*>& canvases) const;
    // Fills `hits` as RaycastAll answers, into lists that are reused, so a
    // press or a lift takes no memory once they have grown.
    void RaycastInto(const Vector2& screenPixels, std::vector<Graphic*>& hits) const;

    World& _world;
    float _dragThreshold = DefaultDragThreshold;
    std::map<int, Pointer> _pointers;
};

}  // namespace platform
