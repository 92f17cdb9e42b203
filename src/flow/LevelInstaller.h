#pragma once

#include "player/PlayerController.h"

#include "platform/assets/SceneContainers.h"
#include "platform/content/ContentChecks.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Container;
}  // namespace platform

namespace Implementations::Game {

// A level scene's own binding: its one vehicle, which the enemies, the route,
// the tank shells and the target pointer take by injection. Its scene
// injects it before anything else, so they all find it.
class LevelInstaller final : public platform::Component, public platform::BindingComponent {
public:
    static void Describe(platform::TypeSchema<LevelInstaller>& schema) {
        schema.Field("_playerController", &LevelInstaller::_playerController);
    }

    // Binds the vehicle under its class and the interfaces the others take it
    // by, and its transform. Throws InjectionError when no vehicle is authored.
    void Construct(platform::Container& container);
    void CheckContent(platform::ContentChecks& checks) const;

private:
    platform::Handle<Characters::PlayerController> _playerController;
};

}  // namespace Implementations::Game
