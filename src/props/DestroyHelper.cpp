/*
 * Plays out the reactions to one break in a single pass, leaving the delayed damage to DropObject,
 * a task that ObjectDestroyed starts but does not wait for. Each linked object is reached through
 * a handle and skipped when absent, so a prop can have any mix of them. Construct supplies the
 * bus, which only the praise signal needs.
 */
#include "props/DestroyHelper.h"

#include "enemies/EnemyData.h"
#include "game/Signals.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Waits.h"

namespace Implementations::DestroyObjects {

void DestroyHelper::Describe(platform::TypeSchema<DestroyHelper>& schema) {
    schema.Field("_destroyPlayer", &DestroyHelper::_destroyPlayer)
        .Field("_destroyChain", &DestroyHelper::_destroyChain)
        .Field("_enemyHideAnimator", &DestroyHelper::_enemyHideAnimator)
        .Field("_enemyBody", &DestroyHelper::_enemyBody)
        .Method("ObjectDestroyed", &DestroyHelper::ObjectDestroyed);
}

void DestroyHelper::Construct(platform::SignalBus& signalBus, Assets::AssetsManager& /*assetsManager*/) {
    _signalBus = &signalBus;
}

void DestroyHelper::ObjectDestroyed() {
    if (Audio::AudioPlayer* sound = _destroyPlayer.get()) {
        sound->Play();
    } else if (!_missingSoundLogged) {
        // A silent break still has to drop and flush out its enemies.
        _missingSoundLogged = true;
        platform::LogWarning("{}: the prop has no breaking sound; it breaks silently", GetGameObject().Name());
    }
    if (platform::DestructionBody* chain = _destroyChain.get()) {
        chain->Demolish();
    }
    // Forget lets the hidden enemy's reaction below go ahead without waiting out the drop delay.
    DropObject().Forget();
    if (platform::Animator* hidden = _enemyHideAnimator.get()) {
        // Without a bus only the praise is skipped; the trigger is still set.
        if (_signalBus != nullptr) {
            _signalBus->Fire(Game::PraiseIconsSignal{Game::PraiseIconsSignal::namePraise::hideoutDestroyed});
        }
        hidden->SetTrigger(HideAnimation);
    }
}

platform::Task DestroyHelper::DropObject() {
    if (EnemyControllers::EnemyBody* enemy = _enemyBody.get()) {
        enemy->Fall();
    } else {
        co_return;
    }
    co_await platform::Delay(DropMilliseconds);
    // Looked up again because the enemy may be destroyed during the delay, which would leave the
    // earlier pointer dangling.
    if (EnemyControllers::EnemyBody* enemy = _enemyBody.get()) {
        enemy->GetDamage(DropDamage, EnemyControllers::Data::GetDamageData{});
    }
}

}  // namespace Implementations::DestroyObjects
