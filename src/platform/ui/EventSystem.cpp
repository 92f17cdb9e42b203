/*
 * Hit-tests screen points against the live screen canvases and turns presses, moves and lifts into
 * handler calls. PointerDown picks the targets with one raycast and stores them under the
 * pointer's id. PointerMove works from that entry without hit-testing, and PointerUp raycasts
 * again only to decide on the click. Handlers run inside Send and may call back into this class,
 * so the pointer's entry is updated before they run and the data they get is a local copy.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/math/Vector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

#include <algorithm>

namespace platform {
namespace {

bool Counts(const Component& component) { return component.IsAlive() && component.IsActiveAndEnabled(); }

// The nearest object from `start` upward with an active enabled component of
// the handler type.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    // A null start gives null, so callers need no special case for a press that hits nothing.
    for (GameObject* object = start; object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (ComponentAs<Handler>(component.get()) != nullptr && Counts(*component)) {
                return object;
            }
        }
    }
    return nullptr;
}

// Calls every handler of the type on the object, from a snapshot taken first
// so that handlers may add, remove or destroy components as they run.
template <typename Handler>
void Send(const Handle<GameObject>& target, void (Handler::*method)(const PointerEventData&),
          const PointerEventData& data) {
    GameObject* object = target.get();
    if (object == nullptr) {
        return;
    }
    ScratchList<Handle<Component>> receivers;
    for (const auto& component : object->Components()) {
        // Disabled components are listed as well, because enabling is judged at each one's turn:
        // an earlier handler can still switch a later one on or off.
        if (ComponentAs<Handler>(component.get()) != nullptr) {
            receivers->emplace_back(component.get());
        }
    }
    for (const Handle<Component>& receiver : *receivers) {
        Component* component = receiver.get();
        if (component != nullptr && component->IsActiveAndEnabled()) {
            (ComponentAs<Handler>(component)->*method)(data);
        }
    }
}

}  // namespace

void EventSystem::CanvasesFrontToBack(std::vector<Canvas*>& canvases) const {
    CollectCanvases(_world, canvases);
    // Hits go front to back: the reverse of the order they are drawn in.
    // World canvases lie in the scene, not under the pointer's screen.
    std::erase_if(canvases, [](const Canvas* canvas) { return canvas->WorldSpace(); });
    // Among canvases of equal sort order, this puts the one later in the tree first.
    std::reverse(canvases.begin(), canvases.end());
}

void EventSystem::RaycastInto(const Vector2& screenPixels, std::vector<Graphic*>& hits) const {
    hits.clear();
    ScratchList<Canvas*> canvases;
    ScratchList<Graphic*> graphics;
    CanvasesFrontToBack(*canvases);
    for (Canvas* canvas : *canvases) {
        CollectGraphics(*canvas, *graphics);
        // Graphics come parents first, so walking them backwards tests a child before its parent.
        for (auto it = graphics->rbegin(); it != graphics->rend(); ++it) {
            if ((*it)->IsHitBy(screenPixels)) {
                hits.push_back(*it);
            }
        }
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screenPixels) const {
    std::vector<Graphic*> hits;
    RaycastInto(screenPixels, hits);
    return hits;
}

GameObject* EventSystem::Raycast(const Vector2& screenPixels) const {
    ScratchList<Graphic*> hits;
    RaycastInto(screenPixels, *hits);
    return hits->empty() ? nullptr : &hits->front()->GetGameObject();
}

void EventSystem::PointerDown(int pointerId, const Vector2& screenPixels) {
    if (IsPointerDown(pointerId)) {
        // A copy: lifting the pointer frees its entry, position included.
        const Vector2 liftedAt = _pointers.at(pointerId).data.position;
        PointerUp(pointerId, liftedAt);
    }
    GameObject* hit = Raycast(screenPixels);
    Pointer pointer;
    pointer.data = {screenPixels, Vector2(0.0f, 0.0f), screenPixels, pointerId};
    pointer.pressed = hit;
    pointer.clickTarget = FindHandler<IPointerClickHandler>(hit);
    // Begin and end events go to this same object, so a begin or end handler on an object without
    // an IDragHandler is not called.
    pointer.dragTarget = FindHandler<IDragHandler>(hit);
    // Stored before the handler runs, so a handler that queries or lifts this pointer finds it
    // down.
    _pointers[pointerId] = pointer;
    Send<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit), &IPointerDownHandler::OnPointerDown,
                              pointer.data);
}

void EventSystem::PointerMove(int pointerId, const Vector2& screenPixels) {
    const auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) {
        return;
    }
    Pointer& pointer = found->second;
    // Taken before the position is overwritten: a move from (100, 50) to (104, 53) gives (4, 3).
    pointer.data.delta = screenPixels - pointer.data.position;
    pointer.data.position = screenPixels;
    if (!pointer.dragTarget.alive()) {
        return;
    }
    // Copies, because a handler that lifts the pointer erases the entry that `pointer` refers to.
    const PointerEventData data = pointer.data;
    const Handle<GameObject> dragTarget = pointer.dragTarget;
    if (!pointer.dragging) {
        // Measured from the press, not the last move, so slow movement adds up. At the default of
        // 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away, but not at
        // (105, 108).
        if (Distance(screenPixels, pointer.data.pressPosition) < _dragThreshold) {
            return;
        }
        // Set before the handler runs, so a move sent from inside it does not begin the drag a
        // second time.
        pointer.dragging = true;
        Send<IBeginDragHandler>(dragTarget, &IBeginDragHandler::OnBeginDrag, data);
        // The begin handler may have lifted this pointer itself.
        if (!IsPointerDown(pointerId)) {
            return;
        }
    }
    // The move that begins a drag also sends its first drag event.
    Send<IDragHandler>(dragTarget, &IDragHandler::OnDrag, data);
}

void EventSystem::PointerUp(int pointerId, const Vector2& screenPixels) {
    const auto found = _pointers.find(pointerId);
    if (found == _pointers.end()) {
        return;
    }
    Pointer pointer = found->second;
    // Erased before any handler runs, so a nested lift of the same pointer does nothing; the rest
    // works from the copy.
    _pointers.erase(found);
    pointer.data.delta = screenPixels - pointer.data.position;
    pointer.data.position = screenPixels;
    // Where the pointer is lifted is read before any handler runs, so an up
    // handler that hides things cannot steal or grant the click.
    const Handle<GameObject> liftedOver = FindHandler<IPointerClickHandler>(Raycast(screenPixels));
    // The target must be alive, so a press and a lift that both miss every click handler do not
    // pass as a match.
    const bool clicks = pointer.clickTarget.alive() && liftedOver == pointer.clickTarget;

    // The up handler is looked up now, from the pressed object, so one enabled or disabled since
    // the press is judged as it stands.
    Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(pointer.pressed.get()),
                            &IPointerUpHandler::OnPointerUp, pointer.data);
    // Dragging does not cancel a click: a drag that ends over its own click handler sends up,
    // click and end drag, in that order.
    if (clicks) {
        Send<IPointerClickHandler>(pointer.clickTarget, &IPointerClickHandler::OnPointerClick, pointer.data);
    }
    if (pointer.dragging) {
        Send<IEndDragHandler>(pointer.dragTarget, &IEndDragHandler::OnEndDrag, pointer.data);
    }
}

std::optional<Vector2> EventSystem::PointerPosition(int pointerId) const {
    const auto found = _pointers.find(pointerId);
    return found != _pointers.end() ? std::optional<Vector2>(found->second.data.position) : std::nullopt;
}

bool EventSystem::IsDragging(int pointerId) const {
    const auto found = _pointers.find(pointerId);
    return found != _pointers.end() && found->second.dragging;
}

}  // namespace platform
