/*
 * Switches the vehicle's camera between table-held modes in answer to bus signals and runs the
 * current one. A signal handler ends in SetBehavior, which moves `behaviorCurrent`, and LateUpdate
 * then ticks that mode. The modes read their inputs back from the rig: `joystick`, `targetLook`
 * and `verticalRotateObject`. Rocket and first-level signals bypass the table and act on pivots
 * and virtual cameras by index. Construct has to run before signals can arrive, and the content
 * checks report gaps in the authored data without changing the rig.
 */
#include "camera/CameraController.h"

#include "camera/CameraAutoRotateBehavior.h"
#include "camera/CameraModeParts.h"
#include "camera/CameraRotationBehavior.h"
#include "camera/CameraStartBehavior.h"
#include "camera/CameraTutorialBehavior.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <fmt/format.h>

namespace Implementations::CameraControllers {
namespace {

// Becomes the brain's default blend when rocket mode is switched off; nothing in this class sets
// the earlier length back.
constexpr float RocketBlendSeconds = 0.25f;

// The first match wins, by scene order and then root order. Null when no scene has a joystick,
// which the rotate mode reports when it is asked to aim.
UI::JoystickOverride* FindJoystick(platform::World& world) {
    for (const auto& scene : world.Scenes()) {
        // A joystick in a scene on its way out would soon leave the rig with a dead handle.
        if (scene->IsUnloading()) {
            continue;
        }
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (auto* found = scene->Root(i).GetComponentInChildren<UI::JoystickOverride>(true)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

CameraController::CameraController(const CameraController& other)
    : Component(other),
      _verticalRotateObjects(other._verticalRotateObjects),
      _virtualCameras(other._virtualCameras),
      _cameraBrain(other._cameraBrain) {
    // The modes are cloned because the table owns them through unique_ptr. `behaviorCurrent` is
    // not carried over: it would point into the other rig's table.
    for (const auto& [key, mode] : other._behaviorsCamera) {
        // A null entry keeps its key, so the copy's content check still reports a missing mode
        // there.
        _behaviorsCamera.emplace(key, mode != nullptr ? mode->Clone() : nullptr);
    }
}

void CameraController::CheckContent(platform::ContentChecks& checks) const {
    if (_verticalRotateObjects.size() < 2) {
        checks.Problem("_verticalRotateObjects", "the rig needs two pitch pivots: the machine gun's and the launcher's");
    }
    // Runs even when the list is too short, so one check reports the wrong count and the dead
    // entries together.
    for (std::size_t i = 0; i < _verticalRotateObjects.size(); ++i) {
        if (!_verticalRotateObjects[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_verticalRotateObjects", i), "a pitch pivot is missing");
        }
    }
    if (_virtualCameras.size() < 3) {
        checks.Problem("_virtualCameras", "the rig needs three virtual cameras: unused, first-level and rocket views");
    }
    // Starts at 1 because camera 0 is unused and may be left empty.
    for (std::size_t i = 1; i < _virtualCameras.size(); ++i) {
        if (!_virtualCameras[i].alive()) {
            checks.Problem(platform::ContentChecks::Entry("_virtualCameras", i), "a virtual camera is missing");
        }
    }
    if (!_cameraBrain.alive()) {
        checks.Problem("_cameraBrain", "the rig needs the main camera's brain");
    }
    CheckModeTable(checks);
}

namespace {

// The modes the game selects by key, and the kind each key must hold.
struct ExpectedMode {
    const char* key;
    const char* kind;
    // Tests the mode's real type, so a key that holds the wrong kind of mode is caught.
    bool (*holds)(const ICameraBehaviors&);
};

template <class Mode>
bool Is(const ICameraBehaviors& mode) {
    return dynamic_cast<const Mode*>(&mode) != nullptr;
}

constexpr ExpectedMode ExpectedModes[] = {
    {"start", "CameraStartBehavior", &Is<CameraStartBehavior>},
    {"rotate", "CameraRotationBehavior", &Is<CameraRotationBehavior>},
    {"fight", "CameraAutoRotateBehavior", &Is<CameraAutoRotateBehavior>},
    {"tutorial", "CameraTutorialBehavior", &Is<CameraTutorialBehavior>},
};

}  // namespace

void CameraController::CheckModeTable(platform::ContentChecks& checks) const {
    for (const ExpectedMode& expected : ExpectedModes) {
        const auto found = _behaviorsCamera.find(expected.key);
        // A key that is present but holds null passes both branches here and is reported once, by
        // the loop below.
        if (found == _behaviorsCamera.end()) {
            checks.Problem("_behaviorsCamera", fmt::format("the rig needs a \"{}\" mode ({})", expected.key,
                                                           expected.kind));
        } else if (found->second != nullptr && !expected.holds(*found->second)) {
            checks.Problem("_behaviorsCamera[" + found->first + "]",
                           fmt::format("the \"{}\" mode must be a {}", expected.key, expected.kind));
        }
    }
    for (const auto& [key, mode] : _behaviorsCamera) {
        const std::string where = "_behaviorsCamera[" + key + "]";
        if (mode == nullptr) {
            checks.Problem(where, "a camera mode is missing");
            continue;
        }
        checks.Nested(where, *mode);
        // Chosen by type, so a fight mode stored under a key other than "fight" has its hand-over
        // checked too.
        if (const auto* fight = dynamic_cast<const CameraAutoRotateBehavior*>(mode.get())) {
            const std::string& next = fight->HandOverKey();
            const ICameraBehaviors* target = Behavior(next);
            if (target == nullptr) {
                checks.Problem(where + "._setCameraBehavior",
                               fmt::format("the fight mode hands the aim to \"{}\", which is not in the mode table",
                                           next));
            } else if (!CameraAutoRotateBehavior::CanTakeOver(target)) {
                checks.Problem(where + "._setCameraBehavior",
                               fmt::format("the fight mode cannot hand the aim to \"{}\", a fight mode: it would "
                                           "hand it straight back",
                                           next));
            }
        }
    }
}

void CameraController::Construct(platform::SignalBus& bus) {
    // Kept for OnDestroy and for the tutorial mode, which fires its signal through it.
    signalBus = &bus;
    bus.Subscribe<Game::LoadingLevelSignal>(*this, &CameraController::SetStartBehavior);
    bus.Subscribe<Game::CameraChangeSignal>(*this, &CameraController::SetBehaviorSignal);
    bus.Subscribe<Game::RocketLauncherActivateSignal>(*this, &CameraController::RocketLauncherActivateSignalHandler);
    bus.Subscribe<Game::FirstEnterSignal>(*this, &CameraController::FirstEnterSignalHandler);
}

void CameraController::OnDestroy() {
    // Without Construct there is no bus and nothing was subscribed. The calls below must mirror
    // those in Construct, pair by pair.
    if (signalBus == nullptr) {
        return;
    }
    signalBus->Unsubscribe<Game::LoadingLevelSignal>(*this, &CameraController::SetStartBehavior);
    signalBus->Unsubscribe<Game::CameraChangeSignal>(*this, &CameraController::SetBehaviorSignal);
    signalBus->Unsubscribe<Game::RocketLauncherActivateSignal>(*this,
                                                               &CameraController::RocketLauncherActivateSignalHandler);
    signalBus->Unsubscribe<Game::FirstEnterSignal>(*this, &CameraController::FirstEnterSignalHandler);
}

// An absent key and a key with an empty entry both give null, so callers treat them alike.
ICameraBehaviors* CameraController::Behavior(const std::string& key) const {
    const auto found = _behaviorsCamera.find(key);
    return found != _behaviorsCamera.end() ? found->second.get() : nullptr;
}

// Modes stay owned by the table and a switch moves a raw pointer, so a mode can call this from its
// own FrameTick without being destroyed under itself. Asking for the mode that is already current
// runs its Exit and then its Enter.
void CameraController::SetBehavior(std::string_view key) {
    // Looked up before the current mode exits, so a bad key leaves the rig
    // as it was: the current mode shown and ticking.
    ICameraBehaviors* next = Behavior(std::string(key));
    if (next == nullptr) {
        platform::LogError("Camera mode \"{}\" is not in the camera rig's mode table", key);
        return;
    }
    if (behaviorCurrent != nullptr) {
        behaviorCurrent->Exit();
    }
    // Set before Enter: an Enter that switches again leaves its own choice.
    behaviorCurrent = next;
    // Keep this call last: after it `behaviorCurrent` may already be a different mode from `next`.
    next->Enter(*this);
}

void CameraController::SetBehaviorSignal(Game::CameraChangeSignal signal) { SetBehavior(signal.nameBeh); }

void CameraController::SetStartBehavior(Game::LoadingLevelSignal signal) {
    // The same signal type also reports loading that is not complete, and that must not start a
    // mode.
    if (!signal.isCompleted) {
        return;
    }
    // Found before the switch, so "start" and the modes after it already see the joystick.
    joystick = FindJoystick(GetGameObject().GetScene().GetWorld());
    SetBehavior("start");
}

// `what` is used in the log line alone. An index outside the list is logged, while a dead handle
// inside it is passed over silently by ShowVirtualCamera.
void CameraController::ShowCamera(std::size_t index, bool shown, const char* what) {
    if (index >= _virtualCameras.size()) {
        platform::LogError("The camera rig has no {} (virtual camera {})", what, index);
        return;
    }
    ShowVirtualCamera(_virtualCameras[index], shown);
}

void CameraController::RocketLauncherActivateSignalHandler(Game::RocketLauncherActivateSignal signal) {
    // Checked before anything is changed, so a rig with short lists keeps its pivot and its view
    // as they were.
    if (_verticalRotateObjects.size() < 2 || _virtualCameras.size() < 3) {
        platform::LogError("The camera rig needs two pitch pivots and three virtual cameras for rocket mode");
        return;
    }
    platform::Transform* gunPivot = _verticalRotateObjects[0].get();
    platform::Transform* rocketPivot = _verticalRotateObjects[1].get();
    if (signal.isActivate) {
        if (gunPivot != nullptr && rocketPivot != nullptr) {
            // The launcher takes over the gun's rotation, so the aim does not jump as the pivot is
            // swapped. The way back copies nothing.
            rocketPivot->SetRotation(gunPivot->Rotation());
        }
        // The modes turn whichever pivot this handle names, so the swap redirects them without a
        // mode switch. It stays empty until the first rocket signal, on or off, and until then the
        // rotate mode does not aim.
        verticalRotateObject = _verticalRotateObjects[1];
        ShowCamera(2, true, "rocket view");
        return;
    }
    // Every blend from now on lasts the rocket view's quarter second.
    if (platform::CameraBrain* brain = _cameraBrain.get()) {
        brain->SetDefaultBlend(RocketBlendSeconds);
    }
    verticalRotateObject = _verticalRotateObjects[0];
    ShowCamera(2, false, "rocket view");
}

// Nothing in this class hides this view again.
void CameraController::FirstEnterSignalHandler(Game::FirstEnterSignal /*signal*/) {
    ShowCamera(1, true, "first-level view");
}

void CameraController::LateUpdate() {
    if (behaviorCurrent != nullptr) {
        // One tick per frame: if the mode switches during it, the new mode gets its first tick on
        // the next frame.
        behaviorCurrent->FrameTick();
    }
}

bool CameraController::InTutorialMode() const {
    // Goes by the mode's type, not its key. Before the first switch the pointer is null, the cast
    // gives null and the answer is false.
    return dynamic_cast<const CameraTutorialBehavior*>(behaviorCurrent) != nullptr;
}

}  // namespace Implementations::CameraControllers
