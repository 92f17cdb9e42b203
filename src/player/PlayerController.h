#pragma once

#include "audio/AudioPlayer.h"
#include "camera/ICameraVehicle.h"
#include "enemies/PlayerTarget.h"
#include "game/LevelResultLatch.h"
#include "game/SaveManager.h"
#include "game/Signals.h"
#include "player/ICharacter.h"
#include "player/ICharacterState.h"

#include "platform/animation/Animator.h"
#include "platform/content/AssetReference.h"
#include "platform/content/TypeSchema.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/kits/spline/SplineFollower.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Implementations::Characters {

// The player's armoured vehicle. It follows the level's route at the speed its
// movement states ramp, owns the vehicle's health (the "hp" stat), shows damage
// in two steps, dies, and reports the lost level. It publishes the route
// progress every frame. The soldiers keep their shared kill streak on it.
//
// One result per level, through the level's result latch: the loss goes out
// only if no result (nor the rocket screen) went out for the level first, and
// once the level has its result the vehicle ignores further hits.
class PlayerController final : public platform::Component,
                               public ICharacter,
                               public EnemyControllers::PlayerTarget,
                               public CameraControllers::ICameraVehicle {
public:
    static constexpr std::string_view Health = "hp";
    static constexpr std::string_view StartCharAnimation = "Started";
    static constexpr std::string_view DeadTrigger = "Dead";
    static constexpr std::string_view ShakeTrigger = "Shake";
    static constexpr int SeedHealth = 300;
    // How much a movement state changes the speed per physics step, and the
    // death coast per frame.
    static constexpr float SpeedStep = 0.2f;
    static constexpr float CoastStep = 0.1f;

    static void Describe(platform::TypeSchema<PlayerController>& schema);

    // Subscribes UpdateStats and FirstEnterSignalHandler; OnDestroy
    // unsubscribes them.
    void Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager,
                   Game::LevelResultLatch& resultLatch);

    platform::Animator* animator() const override;
    void animator(platform::Animator* value) override;
    float moveSpeed() const override { return _moveSpeed; }
    void moveSpeed(float value) override { _moveSpeed = value; }
    float health() const override { return _health; }
    void health(float value) override { _health = value; }
    bool isDead() const override { return _isDead; }
    void isDead(bool value) override { _isDead = value; }
    bool isMoving() const override { return _isMoving; }
    void isMoving(bool value) override { _isMoving = value; }
    // Exits the current state, keeps the new one and enters it. A running
    // ramp of the old state is not stopped: it ends by its own test.
    void SetState(std::unique_ptr<ICharacterState> characterState) override;

    // Takes a hit: sound, health, HealthCounterSignal then BloodScreenSignal,
    // the damage looks, and death at 0. Ignored once dead or once this level
    // has its result.
    void GetDamage(float damage) override;

    // The vehicle as the enemies see it.
    platform::Component& TargetComponent() override { return *this; }
    bool IsDead() const override { return _isDead; }
    int& KillCount() override { return killCount; }
    bool& FirstBlood() override { return firstBlood; }

    // The follower's speed (0 without a follower) and its setter.
    float FollowerSpeed() const;
    void SetFollowerSpeed(float speed);
    float MaxHealth() const { return _maxHealth; }

    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnDestroy() override;

    // Target speed of the move state, written by the route.
    float newSpeed = 0.0f;
    // The soldiers' shared kill streak.
    bool firstBlood = false;
    int killCount = 0;
    platform::Handle<platform::SplineFollower> splineFollower;

private:
    void InitHealthCounter();
    void UpdateStats(Game::LevelStartedSignal signal);
    platform::Task LevelStart();
    void FirstEnterSignalHandler(Game::FirstEnterSignal signal);
    platform::Task Dead();
    platform::Task Lose();
    // Puts the material of this damage step on the body and gun renderers;
    // whatever is missing is skipped with one log line for the step.
    void ShowDamageStep(std::size_t step);
    void HideCharAnimator();

    platform::Handle<platform::Transform> _unitPlayer;
    platform::Handle<platform::Transform> _playerPosition;
    platform::Handle<platform::Animator> _charAnimator;
    platform::Handle<platform::Animator> _machinegunAnimator;
    platform::Handle<platform::GameObject> _smokeParticles;
    platform::Handle<platform::GameObject> _fireParticles;
    platform::Handle<Audio::AudioPlayer> _getDamage;
    // Renderers, held as components: content names either kind (MeshRenderer
    // or SkinnedMeshRenderer), and a component that is neither counts as missing.
    std::vector<platform::Handle<platform::Component>> _carMeshes;
    std::vector<platform::Handle<platform::Component>> _gunMeshes;
    std::vector<platform::AssetReference> _carMaterials;
    std::vector<platform::AssetReference> _gunMaterials;
    platform::Handle<platform::Animator> _animator;
    float _health = 0.0f;
    float _moveSpeed = 0.0f;
    bool _isDead = false;
    bool _isMoving = false;

    std::unique_ptr<ICharacterState> _currentState;
    platform::SignalBus* _signalBus = nullptr;
    Game::SaveManager* _saveManager = nullptr;
    Game::LevelResultLatch* _resultLatch = nullptr;
    float _maxHealth = 0.0f;
    bool _dying = false;  // set before PlayerDeadSignal goes out, so a hit inside it cannot kill again
};

}  // namespace Implementations::Characters
