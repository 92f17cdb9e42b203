#pragma once

#include "audio/AudioPlayer.h"
#include "enemies/EnemyBody.h"

#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/kits/destruction/DestructionBody.h"
#include "platform/tasks/Task.h"

#include <string_view>

namespace platform {
class SignalBus;
}

namespace Implementations::Assets {
class AssetsManager;
}

namespace Implementations::DestroyObjects {

// What the game does when one prop breaks: the breaking sound, the chained
// prop that breaks with it, the enemy standing on it who falls and is
// crushed, and the enemy hidden in it who is flushed out.
class DestroyHelper final : public platform::Component {
public:
    static constexpr std::string_view HideAnimation = "standartMode";
    static constexpr int DropDamage = 1000;
    // How long the enemy on the prop falls before the crush, in ms of game time.
    static constexpr int DropMilliseconds = 400;

    static void Describe(platform::TypeSchema<DestroyHelper>& schema);

    void Construct(platform::SignalBus& signalBus, Assets::AssetsManager& assetsManager);

    // The prop broke: sound, chain, the drop, then the hideout's praise and
    // the hidden enemy's standard mode. Without its sound it says so once and
    // does the rest.
    void ObjectDestroyed();
    // The enemy on the prop falls now and takes its crush 400 ms later,
    // dead or not; nothing without an enemy or once the enemy is gone.
    platform::Task DropObject();

    platform::Handle<Audio::AudioPlayer> _destroyPlayer;
    platform::Handle<platform::DestructionBody> _destroyChain;
    platform::Handle<platform::Animator> _enemyHideAnimator;
    platform::Handle<EnemyControllers::EnemyBody> _enemyBody;

private:
    platform::SignalBus* _signalBus = nullptr;
    bool _missingSoundLogged = false;
};

}  // namespace Implementations::DestroyObjects
