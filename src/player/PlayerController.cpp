/*
 * Runs the vehicle from level start to defeat. Construct must come before Start, which throws
 * without it, and supplies the signal bus, save data and result latch that the other methods use.
 * The level-started signal reloads health and, after a delay, takes it as the maximum against
 * which damage steps are measured. GetDamage lowers health and at zero starts Dead, which starts
 * Lose and lets the vehicle coast to a stop; Lose reports the defeat if the latch is still open.
 * Meanwhile the update callbacks publish route progress and keep one transform at another's
 * position.
 */
#include "player/PlayerController.h"

#include "audio/AudioPlayer.h"
#include "game/LevelResult.h"
#include "player/States/CharacterIdleBehavior.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/tasks/Waits.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Implementations::Characters {

namespace {

// The health fractions at which the two damage steps show.
constexpr std::array<float, 2> DamageStepFraction{0.65f, 0.2f};
constexpr int StartFigureMilliseconds = 1500;
constexpr int LoseMilliseconds = 1000;
// The gun renderers draw the overheat glow in their second slot.
constexpr std::size_t GunGlowSlot = 1;
// The largest std::size_t, which no real slot index reaches, so passing it as the kept slot leaves
// nothing out.
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

}  // namespace

// The strings are the content keys. `animator` and `health` lack the underscore of their members,
// so a key cannot be derived from the member's name.
void PlayerController::Describe(platform::TypeSchema<PlayerController>& schema) {
    schema.Field("_unitPlayer", &PlayerController::_unitPlayer)
        .Field("_playerPosition", &PlayerController::_playerPosition)
        .Field("_charAnimator", &PlayerController::_charAnimator)
        .Field("_machinegunAnimator", &PlayerController::_machinegunAnimator)
        .Field("_smokeParticles", &PlayerController::_smokeParticles)
        .Field("_fireParticles", &PlayerController::_fireParticles)
        .Field("_getDamage", &PlayerController::_getDamage)
        .Field("splineFollower", &PlayerController::splineFollower)
        .Field("_carMeshes", &PlayerController::_carMeshes)
        .Field("_gunMeshes", &PlayerController::_gunMeshes)
        .Field("_carMaterials", &PlayerController::_carMaterials)
        .Field("_gunMaterials", &PlayerController::_gunMaterials)
        .Field("animator", &PlayerController::_animator)
        .Field("health", &PlayerController::_health);
}

// Keeps plain pointers to all three, so they must outlive the component; OnDestroy still needs the
// bus.
void PlayerController::Construct(platform::SignalBus& signalBus, Game::SaveManager& saveManager,
                                 Game::LevelResultLatch& resultLatch) {
    _signalBus = &signalBus;
    _saveManager = &saveManager;
    _resultLatch = &resultLatch;
    _signalBus->Subscribe<Game::LevelStartedSignal>(*this, &PlayerController::UpdateStats);
    _signalBus->Subscribe<Game::FirstEnterSignal>(*this, &PlayerController::FirstEnterSignalHandler);
}

platform::Animator* PlayerController::animator() const { return _animator.get(); }

void PlayerController::animator(platform::Animator* value) { _animator = value; }

void PlayerController::SetState(std::unique_ptr<ICharacterState> characterState) {
    if (_currentState != nullptr) {
        _currentState->Exit(*this);
    }
    // This assignment destroys the old state, so its Exit has to run first. A null argument leaves
    // the vehicle without a state.
    _currentState = std::move(characterState);
    if (_currentState != nullptr) {
        _currentState->Enter(*this);
    }
}

float PlayerController::FollowerSpeed() const {
    const platform::SplineFollower* follower = splineFollower.get();
    // A missing follower reads as standing still, so the slowdown loops in Dead and in the idle
    // state end at once.
    return follower != nullptr ? follower->Speed() : 0.0f;
}

void PlayerController::SetFollowerSpeed(float speed) {
    if (platform::SplineFollower* follower = splineFollower.get()) {
        follower->SetSpeed(speed);
    }
}

void PlayerController::Start() {
    if (_signalBus == nullptr) {
        throw std::logic_error("PlayerController started without its Construct; build it through the container");
    }
    // Goes before the idle state, which takes the follower's speed as the start of its ramp.
    SetFollowerSpeed(_moveSpeed);
    SetState(std::make_unique<States::CharacterIdleBehavior>());
    InitHealthCounter();
}

void PlayerController::InitHealthCounter() {
    _health = _saveManager->GetParameter(Health, _health);
    // When the lookup gives 0, the seed of 300 is written to the save and read back, so the save
    // and this field start from the same number.
    if (_health == 0.0f) {
        _saveManager->SaveForceParameter(Health, SeedHealth);
        _health = _saveManager->GetParameter(Health, _health);
    }
}

void PlayerController::UpdateStats(Game::LevelStartedSignal /*signal*/) { LevelStart().Forget(); }

// Publishes the health before the wait, so the counter need not wait for the figure, which is
// hidden after 1500 ms.
platform::Task PlayerController::LevelStart() {
    _health = _saveManager->GetParameter(Health, _health);
    _signalBus->Fire(Game::HealthCounterSignal{_health});
    if (platform::Animator* figure = _charAnimator.get()) {
        figure->SetTrigger(StartCharAnimation);
    }
    co_await platform::Delay(StartFigureMilliseconds);
    HideCharAnimator();
    _maxHealth = _health;
}

void PlayerController::FirstEnterSignalHandler(Game::FirstEnterSignal /*signal*/) { HideCharAnimator(); }

void PlayerController::HideCharAnimator() {
    if (platform::Animator* figure = _charAnimator.get()) {
        figure->GetGameObject().SetActive(false);
    }
}

void PlayerController::LateUpdate() {
    if (const platform::SplineFollower* follower = splineFollower.get()) {
        _signalBus->Fire(Game::PathCounterSignal{static_cast<float>(follower->Progress())});
    }
}

void PlayerController::FixedUpdate() {
    platform::Transform* unit = _unitPlayer.get();
    const platform::Transform* target = _playerPosition.get();
    if (unit != nullptr && target != nullptr) {
        // Only the position is copied; the unit keeps its own rotation and scale.
        unit->SetPosition(target->Position());
    }
}

void PlayerController::OnTriggerEnter(platform::Collider& /*other*/) {
    if (platform::Animator* own = _animator.get()) {
        own->SetTrigger(ShakeTrigger);
    }
}

void PlayerController::GetDamage(float damage) {
    if (_isDead || _dying || (_resultLatch != nullptr && _resultLatch->IsShut())) {
        return;
    }
    if (Audio::AudioPlayer* sound = _getDamage.get()) {
        sound->Play();
    }
    _health -= damage;
    _signalBus->Fire(Game::HealthCounterSignal{_health});
    _signalBus->Fire(Game::BloodScreenSignal{});
    // Whether a step already showed is read from its effect object, so each
    // shows once per level; one heavy hit can pass both, in order.
    const std::array<platform::Handle<platform::GameObject>, 2> effects{_smokeParticles, _fireParticles};
    for (std::size_t step = 0; step < effects.size(); ++step) {
        platform::GameObject* effect = effects[step].get();
        const bool shown = effect != nullptr && effect->ActiveSelf();
        // With a maximum of 300 the first step shows at 195 or below and the second at 60 or
        // below, so a hit that takes health from 200 to 50 shows both.
        if (!shown && _health <= DamageStepFraction[step] * _maxHealth) {
            ShowDamageStep(step);
            if (effect != nullptr) {
                effect->SetActive(true);
            }
        }
    }
    if (_health <= 0.0f) {
        // Comes after the signals: a hit of 25 at health 10 announces -15 and then leaves 0
        // stored.
        _health = 0.0f;
        Dead().Forget();
    }
}

void PlayerController::ShowDamageStep(std::size_t step) {
    int missing = 0;
    const auto apply = [&](const std::vector<platform::Handle<platform::Component>>& renderers,
                           const std::vector<platform::AssetReference>& materials, std::size_t keptSlot) {
        // The bounds test lets content list fewer materials than there are steps; such a step
        // counts as having no material.
        std::shared_ptr<platform::Material> material =
            step < materials.size() ? platform::RenderAssets::GetMaterial(materials[step].guid) : nullptr;
        if (material == nullptr) {
            // Counts the material and each renderer that would have taken it, so three renderers
            // add 4. The total only decides whether the warning is logged.
            missing += static_cast<int>(renderers.size()) + 1;
            return;
        }
        for (const auto& handle : renderers) {
            // The cast also gives null for an empty handle, so a lost renderer and a component of
            // another kind are both counted below.
            if (auto* renderer = dynamic_cast<platform::Renderer*>(handle.get())) {
                // The whole part takes the look: every slot its mesh uses but
                // a gun's glow, which the heat keeps drawing.
                const std::size_t slots = std::max<std::size_t>(renderer->materials.size(), 1);
                // Runs at least once, so a renderer with an empty material list still gets slot 0.
                // For a gun with three slots, 0 and 2 change and 1 stays.
                for (std::size_t slot = 0; slot < slots; ++slot) {
                    if (slot != keptSlot) {
                        renderer->materials.SetShared(slot, material);
                    }
                }
            } else {
                ++missing;
            }
        }
    };
    apply(_carMeshes, _carMaterials, NoSlot);
    apply(_gunMeshes, _gunMaterials, GunGlowSlot);
    // Both effects are tested whichever step is showing, so a missing fire effect is already
    // reported with step 1.
    if (missing > 0 || _smokeParticles.get() == nullptr || _fireParticles.get() == nullptr) {
        platform::LogWarning("{}: damage step {} is missing a material, renderer or effect; skipped what is missing",
                             GetGameObject().Name(), step + 1);
    }
}

platform::Task PlayerController::Dead() {
    _dying = true;
    // _isDead is still false while this signal is handled, so a listener that asks the vehicle
    // then is told it is alive.
    _signalBus->Fire(Game::PlayerDeadSignal{});
    _isDead = true;
    _isMoving = false;
    if (platform::Animator* gun = _machinegunAnimator.get()) {
        gun->SetTrigger(DeadTrigger);
    }
    // Runs beside the coast below, so the result is timed from the death and not from the moment
    // the vehicle stops.
    Lose().Forget();
    while (FollowerSpeed() > 0.0f) {
        // Clamped at 0 so the last step cannot turn the speed negative; from a speed of 1 the
        // coast takes about ten frames.
        SetFollowerSpeed(std::max(0.0f, FollowerSpeed() - CoastStep));
        co_await platform::NextFrame();
    }
}

platform::Task PlayerController::Lose() {
    co_await platform::Delay(LoseMilliseconds);
    // A win (or the rocket screen) during the wait already is the level's result.
    if (_resultLatch->TryShut()) {
        // Reached only when this call was the one to shut the latch; the final argument marks the
        // level as lost.
        Game::SendLevelResult(*_signalBus, *_saveManager, false);
    }
}

void PlayerController::OnDestroy() {
    // Without Construct nothing was subscribed. The calls below must mirror the ones there, or the
    // bus would keep a handler on a destroyed object.
    if (_signalBus == nullptr) {
        return;
    }
    _signalBus->Unsubscribe<Game::LevelStartedSignal>(*this, &PlayerController::UpdateStats);
    _signalBus->Unsubscribe<Game::FirstEnterSignal>(*this, &PlayerController::FirstEnterSignalHandler);
}

}  // namespace Implementations::Characters
