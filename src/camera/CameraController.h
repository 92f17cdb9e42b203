#pragma once

#include "camera/ICameraBehaviors.h"
#include "controls/JoystickOverride.h"
#include "enemies/FightCamera.h"
#include "game/Signals.h"

#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/vcam/CameraBrain.h"
#include "platform/kits/vcam/VirtualCamera.h"
#include "platform/signals/SignalBus.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Implementations::CameraControllers {

// The camera rig of a level: it turns the vehicle's turret and a pitch pivot
// through a table of camera modes by key ("start", "rotate", "fight",
// "tutorial") and runs the current one after each frame's updates. Rocket
// mode, apart from the table, swaps the pitch pivot from the machine gun's
// (pivot 0) to the launcher's (pivot 1) and shows the rocket view (virtual
// camera 2); the first-level view is virtual camera 1.
class CameraController final : public platform::Component, public EnemyControllers::FightCamera {
public:
    static void Describe(platform::TypeSchema<CameraController>& schema) {
        schema.Field("_behaviorsCamera", &CameraController::_behaviorsCamera)
            .Field("_verticalRotateObjects", &CameraController::_verticalRotateObjects)
            .Field("_virtualCameras", &CameraController::_virtualCameras)
            .Field("_cameraBrain", &CameraController::_cameraBrain);
    }
    void CheckContent(platform::ContentChecks& checks) const;

    CameraController() = default;
    // A copy holds copies of the authored modes; run-time state starts afresh.
    CameraController(const CameraController& other);

    // Subscribes SetStartBehavior, SetBehaviorSignal, the rocket-mode and the
    // first-level handlers, in that order; OnDestroy unsubscribes them.
    void Construct(platform::SignalBus& bus);

    // Makes the mode under `key` current: the old one exits, the new one
    // enters (and may switch again; that switch stands). A key that is not in
    // the table is logged and the current mode keeps running.
    void SetBehavior(std::string_view key) override;
    void SetBehaviorSignal(Game::CameraChangeSignal signal);
    // When the level has finished loading: finds the aim joystick and enters "start".
    void SetStartBehavior(Game::LoadingLevelSignal signal);
    void RocketLauncherActivateSignalHandler(Game::RocketLauncherActivateSignal signal);
    void FirstEnterSignalHandler(Game::FirstEnterSignal signal);

    // The current mode's tick.
    void LateUpdate() override;
    void OnDestroy() override;

    // What a fight group asks of the rig besides the mode switch: where to
    // look, and whether it is in its tutorial mode (which a fight does not leave).
    void SetTargetLook(platform::Handle<platform::Transform> look) override { targetLook = look; }
    bool InTutorialMode() const override;

    // The mode under `key`, or null.
    ICameraBehaviors* Behavior(const std::string& key) const;

    platform::Handle<UI::JoystickOverride> joystick;
    platform::Handle<platform::Transform> targetLook;
    platform::Handle<platform::Transform> verticalRotateObject;
    platform::SignalBus* signalBus = nullptr;
    ICameraBehaviors* behaviorCurrent = nullptr;

private:
    void ShowCamera(std::size_t index, bool shown, const char* what);
    // The four keys the game selects, each with its kind, and every fight
    // mode's hand-over naming a mode it can hand to.
    void CheckModeTable(platform::ContentChecks& checks) const;

    std::map<std::string, std::unique_ptr<ICameraBehaviors>> _behaviorsCamera;
    std::vector<platform::Handle<platform::Transform>> _verticalRotateObjects;
    std::vector<platform::Handle<platform::VirtualCamera>> _virtualCameras;
    platform::Handle<platform::CameraBrain> _cameraBrain;
};

}  // namespace Implementations::CameraControllers
