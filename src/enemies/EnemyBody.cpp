/*
 * Sets up what enemies share and reports the won level. Construct must come before Awake: it
 * injects the brain, and Awake then initializes that brain, joins the group and loads the stored
 * stats. EndLevel uses the bus, save store and latch that Construct kept.
 */
#include "enemies/EnemyBody.h"

#include "enemies/DamageDealtAttribute.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyCounter.h"
#include "enemies/HealthAttribute.h"
#include "game/LevelResult.h"
#include "game/LevelResultLatch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

namespace Implementations::EnemyControllers {

void EnemyBody::Describe(platform::TypeSchema<EnemyBody>& schema) {
    schema.Field("_brain", &EnemyBody::_brain)
        .Field("_animator", &EnemyBody::_animator)
        .Field("_rewardCoins", &EnemyBody::_rewardCoins)
        .Field("tracking", &EnemyBody::tracking)
        .Field("enemyCounter", &EnemyBody::enemyCounter)
        .Method("EndLevel", &EnemyBody::EndLevel);
}

void EnemyBody::Construct(platform::Container& diContainer, platform::SignalBus& signalBus,
                          PlayerTarget& player,
                          Assets::AssetsManager& assets, Game::SaveManager& saveManager,
                          Game::LevelResultLatch& resultLatch) {
    if (_brain != nullptr) {
        // The damage attribute gets its progression manager through this injection; without it,
        // the Set call made from Awake would throw.
        diContainer.InjectDynamic(*_brain);
    }
    // Kept as a component handle instead of a PlayerTarget pointer, so Player() can return null
    // once the vehicle is gone.
    _player = player.TargetComponent();
    _signalBus = &signalBus;
    assetsManager = &assets;
    _saveManager = &saveManager;
    _resultLatch = &resultLatch;
}

void EnemyBody::Awake() {
    if (_brain == nullptr) {
        platform::LogError("Enemy {} has no brain: it joins no group and reads no stats",
                           GetGameObject().Name());
        // Leaves before SetAttrebutes, which uses the brain without checking it.
        return;
    }
    _brain->Initialize();
    if (EnemyCounter* counter = enemyCounter.get()) {
        counter->AddFromList(*this);
    }
    SetAttrebutes();
}

void EnemyBody::SetAttrebutes() {
    IAttribute& health = _brain->GetAttribute(typeid(HealthAttribute));
    // The argument is the attribute itself, so for the damage below the copy step in Set changes
    // nothing and the stored value stays.
    health.Set(&health);
    IAttribute& damageDealt = _brain->GetAttribute(typeid(DamageDealtAttribute));
    damageDealt.Set(&damageDealt);
}

void EnemyBody::EndLevel() {
    // Construct sets the latch together with the bus and save store, so a non-null latch means the
    // two pointers used below were set as well.
    if (_resultLatch == nullptr || !_resultLatch->TryShut()) {
        return;
    }
    Game::SendLevelResult(*_signalBus, *_saveManager, true);
}

void EnemyBody::CheckContent(platform::ContentChecks& checks) const {
    // A brain that is not an EnemyBrain fails the cast and is reported just like an absent one,
    // since the checks below need that class.
    const auto* brain = dynamic_cast<const EnemyBrain*>(_brain.get());
    if (brain == nullptr) {
        checks.Problem("_brain", "is required");
        return;
    }
    checks.Nested("_brain", *brain);
    brain->RequireAttributes(checks, "_brain",
                             {typeid(HealthAttribute), typeid(DamageDealtAttribute)});
}

}  // namespace Implementations::EnemyControllers
