/*
 * Puts the level's single vehicle into the container during its own injection, and reports a
 * missing one in two places: as a content problem in CheckContent and as an exception in
 * Construct.
 */
#include "flow/LevelInstaller.h"

#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Implementations::Game {

void LevelInstaller::Construct(platform::Container& container) {
    Characters::PlayerController* vehicle = _playerController.get();
    if (vehicle == nullptr) {
        throw platform::InjectionError("LevelInstaller on " + GetGameObject().Name() + " has no _playerController");
    }
    container.BindInstance<Characters::PlayerController, Characters::ICharacter, EnemyControllers::PlayerTarget,
                           CameraControllers::ICameraVehicle>(*vehicle);
    // Whoever asks this container for a plain Transform gets the vehicle's.
    container.BindInstance<platform::Transform>(vehicle->GetTransform());
}

void LevelInstaller::CheckContent(platform::ContentChecks& checks) const {
    if (!_playerController) {
        checks.Problem("_playerController", "a level binds its vehicle: no PlayerController is set");
    }
}

}  // namespace Implementations::Game
