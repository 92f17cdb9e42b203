#pragma once

#include "enemies/EnemyCounter.h"
#include "enemies/EnemyData.h"
#include "enemies/IBody.h"
#include "enemies/IBrain.h"
#include "enemies/PlayerTarget.h"

#include "platform/content/ContentChecks.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace platform {
class Container;
class SignalBus;
}  // namespace platform

namespace Implementations::Assets {
class AssetsManager;
}

namespace Implementations::Game {
class LevelResultLatch;
class SaveManager;
}  // namespace Implementations::Game

namespace Implementations::EnemyControllers {

class EnemyBone;

// The base of every enemy: its brain, animator, reward, fight group and the
// six operations the rest of the game calls (all empty here; each kind of
// enemy turns them into steps of its brain plus reactions of its own).
class EnemyBody : public platform::Component, public IBody {
public:
    static void Describe(platform::TypeSchema<EnemyBody>& schema);

    // Injects the brain (which injects its attributes), then keeps the rest;
    // the save store and the level's result latch serve EndLevel. A
    // subclass's own Construct runs after this one.
    void Construct(platform::Container& diContainer, platform::SignalBus& signalBus,
                   PlayerTarget& player,
                   Assets::AssetsManager& assetsManager, Game::SaveManager& saveManager,
                   Game::LevelResultLatch& resultLatch);

    // The set-up after injection: the brain's cache, joining the fight group,
    // then the stored health and damage of the enemy's type.
    void Awake() override;
    // A brain with the health and damage stats the set-up reads.
    void CheckContent(platform::ContentChecks& checks) const;

    // Begin attacking: the walk reached the run point.
    virtual void Attack() {}
    // The fight group starts attacking.
    virtual void StartMove() {}
    // Stop attacking and aiming: the group stops, the player died or this enemy died.
    virtual void StopAttack() {}
    // A direct hit (blasts on vehicles, crushed armour, a prop dropping the enemy).
    virtual void GetDamage(int /*damage*/, const Data::IEnemyData& /*data*/) {}
    // A hit on one of a soldier's bones, with the bone's head flag and the push for it.
    virtual void GetDamage(int /*damage*/, const Data::IEnemyData& /*data*/, bool /*head*/,
                           EnemyBone& /*enemyBone*/, platform::Vector3 /*force*/) {}
    // The prop under the enemy was destroyed.
    virtual void Fall() {}

    void SetDamageDealt(float damageDealt) { _damageDealt = damageDealt; }
    float DamageDealt() const { return _damageDealt; }
    // Reached by name from an authored animation event: the level is won,
    // unless it already has its result (then nothing is sent).
    void EndLevel();

    IBrain* Brain() const { return _brain.get(); }
    // The player's vehicle; null once it is gone.
    PlayerTarget* Player() const { return PlayerTarget::From(_player); }
    int RewardCoins() const { return _rewardCoins; }
    platform::Animator* GetAnimator() const { return _animator.get(); }

    // For code that builds an enemy without content.
    void SetBrain(std::unique_ptr<IBrain> brain) { _brain = std::move(brain); }
    void SetRewardCoins(int coins) { _rewardCoins = coins; }
    void SetAnimator(platform::Animator* animator) { _animator = animator; }

    bool tracking = true;
    platform::Handle<EnemyCounter> enemyCounter;
    float damage = 0.0f;
    Assets::AssetsManager* assetsManager = nullptr;
    bool dead = false;

protected:
    // Health.Set then DamageDealt.Set, each with itself: reads the stored stats.
    void SetAttrebutes();

    std::unique_ptr<IBrain> _brain;
    platform::Handle<platform::Animator> _animator;
    int _rewardCoins = 0;
    platform::Handle<platform::Component> _player;
    platform::SignalBus* _signalBus = nullptr;
    float _damageDealt = 0.0f;

private:
    Game::SaveManager* _saveManager = nullptr;
    Game::LevelResultLatch* _resultLatch = nullptr;
};

}  // namespace Implementations::EnemyControllers
