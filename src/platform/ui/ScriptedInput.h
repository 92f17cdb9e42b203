#pragma once

#include "platform/core/WorldSystem.h"
#include "platform/ui/InputScript.h"

#include <cstddef>
#include <string>

namespace platform {

class Button;
class EventSystem;
class World;

// Plays an input script into an event system as the game runs: after each
// frame's LateUpdate it sends every action whose time, in unscaled
// milliseconds since this player was made, has come. "click" presses and
// lifts a pointer at the centre of the rectangle of the first active button
// on an object of that name; "hold" presses without moving and "release"
// lifts the pointer where it is. The player adds itself to the world's
// systems and removes itself when destroyed; it must not outlive the event
// system. An action that fails (no such button, a handler that throws) is
// logged and the script goes on with the next one; Failed() tells the runner,
// which ends the run as failed.
class ScriptedInput final : public WorldSystem {
public:
    ScriptedInput(World& world, EventSystem& events, InputScript script);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void AfterLateUpdate() override;
    // Sends the actions due by `elapsedMs` that have not been sent yet.
    void RunUntil(double elapsedMs);
    bool Finished() const { return _next >= _script.Actions().size(); }
    bool Failed() const { return _failed; }

private:
    void Run(const InputAction& action);
    void Click(const InputAction& action);
    Button* FindButton(const std::string& objectName) const;

    World& _world;
    EventSystem& _events;
    InputScript _script;
    double _startSeconds;
    std::size_t _next = 0;
    bool _failed = false;
};

}  // namespace platform
