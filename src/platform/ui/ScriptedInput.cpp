/*
 * Plays an input script into the event system as the world's clock advances. It registers itself
 * as a world system, and after each late update RunUntil carries out the actions that have come
 * due, in script order. An action that throws is logged and marks the run as failed, but later
 * actions still run.
 */
#include "platform/ui/ScriptedInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <exception>
#include <stdexcept>

namespace platform {
namespace {

// Searches depth first and returns the first usable button. An inactive object hides its whole
// subtree, while a name match without an active button does not stop the search below it.
Button* FindButtonIn(GameObject& object, const std::string& name) {
    if (!object.IsAlive() || !object.ActiveSelf()) {
        return nullptr;
    }
    if (object.Name() == name) {
        for (Button* button : object.GetComponents<Button>()) {
            if (button->IsActiveAndEnabled()) {
                return button;
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (Button* found = FindButtonIn(object.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Script time counts from this moment, not from the clock's zero. Registration is undone in the
// destructor.
ScriptedInput::ScriptedInput(World& world, EventSystem& events, InputScript script)
    : _world(world), _events(events), _script(std::move(script)),
      _startSeconds(world.GetClock().unscaledTime) {
    _world.AddSystem(*this);
}

ScriptedInput::~ScriptedInput() { _world.RemoveSystem(*this); }

void ScriptedInput::AfterLateUpdate() { RunUntil((_world.GetClock().unscaledTime - _startSeconds) * 1000.0); }

void ScriptedInput::RunUntil(double elapsedMs) {
    // A tiny tolerance keeps sums of float frame times from holding an action
    // that is due exactly on a frame for one more frame.
    constexpr double ToleranceMs = 1e-6;
    const auto& actions = _script.Actions();
    // Several actions can run in one call: at 1016 ms elapsed, actions at 1000 and 1010 ms both
    // go.
    while (_next < actions.size() && actions[_next].atMs <= elapsedMs + ToleranceMs) {
        // The index moves on before the action runs, so one that throws is not tried again next
        // frame.
        const InputAction& action = actions[_next++];
        try {
            Run(action);
        } catch (const std::exception& error) {
            LogError("scripted input at {} ms: {}", action.atMs, error.what());
            _failed = true;
        }
    }
}

void ScriptedInput::Run(const InputAction& action) {
    switch (action.kind) {
    case InputAction::Kind::Down:
    case InputAction::Kind::Hold:
        _events.PointerDown(action.pointerId, action.position);
        return;
    case InputAction::Kind::Move:
        _events.PointerMove(action.pointerId, action.position);
        return;
    case InputAction::Kind::Up:
        _events.PointerUp(action.pointerId, action.position);
        return;
    case InputAction::Kind::Release:
        // A release carries no position, so the pointer is lifted where it is; with no known
        // position nothing happens.
        if (const auto position = _events.PointerPosition(action.pointerId)) {
            _events.PointerUp(action.pointerId, *position);
        }
        return;
    case InputAction::Kind::Click:
        Click(action);
        return;
    }
}

// Presses and lifts within one call, using the same event system calls as separate down and up
// actions. The exceptions thrown here are caught and logged in RunUntil.
void ScriptedInput::Click(const InputAction& action) {
    const Button* button = FindButton(action.objectName);
    if (button == nullptr) {
        throw std::runtime_error("no active button on an object named '" + action.objectName + "'");
    }
    const RectTransform* rect = button->GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        throw std::runtime_error("the button on '" + action.objectName + "' has no RectTransform to press");
    }
    const Vector2 centre = rect->WorldRect().Center();
    _events.PointerDown(action.pointerId, centre);
    _events.PointerUp(action.pointerId, centre);
}

// When several objects share the name, scene order and then root order decide which button is
// found.
Button* ScriptedInput::FindButton(const std::string& objectName) const {
    for (const auto& scene : _world.Scenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (Button* found = FindButtonIn(scene->Root(i), objectName)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace platform
