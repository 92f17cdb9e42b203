#pragma once

#include "assets/AssetsManager.h"
#include "game/SaveManager.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/signals/SignalBus.h"

#include <string_view>

namespace Implementations::Weapon {

// What the machine gun and the rocket launcher share: the weapon's animator,
// its muzzle, the main camera's transform (the aim axis) and the services.
class Weapons : public platform::Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    static void Describe(platform::TypeSchema<Weapons>& schema) {
        schema.Field("_animator", &Weapons::_animator).Field("_shootPosition", &Weapons::_shootPosition);
    }

    void Construct(Assets::AssetsManager& assetsManager, platform::SignalBus& signalBus,
                   Game::SaveManager& saveManager) {
        _assetsManager = &assetsManager;
        _signalBus = &signalBus;
        _saveManager = &saveManager;
    }

protected:
    // The first active object tagged "MainCamera" in the running scenes, or null.
    static platform::Transform* FindMainCamera();

    platform::Handle<platform::Animator> _animator;
    platform::Handle<platform::Transform> _shootPosition;
    platform::Handle<platform::Transform> _cameraTransform;
    Assets::AssetsManager* _assetsManager = nullptr;
    Game::SaveManager* _saveManager = nullptr;
    platform::SignalBus* _signalBus = nullptr;
};

}  // namespace Implementations::Weapon
