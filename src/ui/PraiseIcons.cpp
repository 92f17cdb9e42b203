/*
 * Turns praise signals into short-lived effects, one at a time. Each signal starts its own PopUp
 * coroutine, and the coroutines share _spawned as the slot, _tempIcon as the last praise and
 * _canSpawn as the level gate. The result signal closes the gate and switches off the current
 * effect; the level-start signal opens it again.
 */
#include "ui/PraiseIcons.h"

#include "assets/AssetsManager.h"

#include "platform/core/GameObject.h"
#include "platform/signals/SignalBus.h"
#include "platform/tasks/Waits.h"

#include <array>
#include <cstddef>
#include <exception>

namespace Implementations::UI {
namespace {

using Implementations::Game::GameplayResultSignal;
using Implementations::Game::LevelStartedSignal;
using Implementations::Game::PraiseIconsSignal;

constexpr int SlotMilliseconds = 1000;

// By value, in the order of the enumeration.
constexpr std::array<std::string_view, 14> PraiseNames{
    "headShot",      "doubleKill",        "tripleKill",  "rampage",         "firstBlood",
    "hideoutDestroyed", "explosiveKill",  "obstructionKill", "missileMasacre", "tankDestroyed",
    "helicopterDestroyed", "vehicleDestroyed", "bbmDestroyed", "perfectFight"};

}  // namespace

void PraiseIcons::Construct(platform::SignalBus& signalBus, Implementations::Assets::AssetsManager& assetsManager) {
    _signalBus = &signalBus;
    _assetsManager = &assetsManager;
    _signalBus->Subscribe<PraiseIconsSignal>(*this, &PraiseIcons::ActivePraise);
    _signalBus->Subscribe<GameplayResultSignal>(*this, &PraiseIcons::CanSpawnFalse);
    _signalBus->Subscribe<LevelStartedSignal>(*this, &PraiseIcons::CanSpawnTrue);
}

void PraiseIcons::OnDestroy() {
    if (_signalBus != nullptr) {
        _signalBus->Unsubscribe<PraiseIconsSignal>(*this, &PraiseIcons::ActivePraise);
        _signalBus->Unsubscribe<GameplayResultSignal>(*this, &PraiseIcons::CanSpawnFalse);
        _signalBus->Unsubscribe<LevelStartedSignal>(*this, &PraiseIcons::CanSpawnTrue);
    }
}

std::string_view PraiseIcons::PraiseName(PraiseIconsSignal::namePraise praise) {
    // A negative value would turn into a huge index here, so the single bound check below covers
    // both ends.
    const auto index = static_cast<std::size_t>(praise);
    return index < PraiseNames.size() ? PraiseNames[index] : std::string_view{};
}

void PraiseIcons::ActivePraise(PraiseIconsSignal signal) { PopUp(signal.State).Forget(); }

void PraiseIcons::CanSpawnFalse(GameplayResultSignal /*signal*/) {
    // The slot is not released here: a running PopUp still holds it until its own delay ends.
    _canSpawn = false;
    if (platform::GameObject* effect = _tempIconObj.get()) {
        // A pooled effect hands itself back when it is switched off.
        effect->SetActive(false);
    }
}

void PraiseIcons::CanSpawnTrue(LevelStartedSignal /*signal*/) { _canSpawn = true; }

PraiseIcons::EffectContract* PraiseIcons::GetAsset(const std::string& key) {
    const auto found = _praiseIcons.find(key);
    return found != _praiseIcons.end() ? &found->second : nullptr;
}

platform::Task PraiseIcons::PopUp(PraiseIconsSignal::namePraise praise) {
    // Several flows may wait here at once. There is no co_await between leaving this loop and
    // setting _spawned, so the first to go on takes the slot and the rest keep waiting.
    while (_spawned) {
        co_await platform::NextFrame();
    }
    // Tested after the wait, since the level may have ended while this praise was queued.
    if (!_canSpawn) {
        co_return;
    }
    const std::string name(PraiseName(praise));
    // Compared with the last praise that took the slot: of doubleKill, doubleKill, headShot,
    // doubleKill, only the second is dropped.
    if (name == _tempIcon) {
        co_return;
    }
    EffectContract* contract = GetAsset(name);
    if (contract == nullptr) {
        co_return;
    }
    _tempIcon = name;
    // Taken before the effect is requested, so no other praise can start while this one is
    // loading.
    _spawned = true;
    try {
        Implementations::SpawnObjects::SpawnParticles* effect =
            co_await _assetsManager->GetAsset<Implementations::SpawnObjects::SpawnParticles>(*contract);
        if (!_canSpawn) {
            // The level ended while the effect was on its way: it must not pop
            // up on the result screen. Switched off, a pooled effect goes back.
            if (effect != nullptr) {
                effect->GetGameObject().SetActive(false);
            }
            _spawned = false;
            co_return;
        }
        // Kept so that CanSpawnFalse can switch the effect off if the result comes during the
        // delay.
        _tempIconObj = effect != nullptr ? &effect->GetGameObject() : nullptr;
    } catch (...) {
        // A failed pop-up must not keep the slot from the praises after it.
        _spawned = false;
        throw;
    }
    // Counted from the effect's arrival: if loading takes 200 ms, the slot is held for about 1200
    // ms.
    co_await platform::Delay(SlotMilliseconds);
    _spawned = false;
}

}  // namespace Implementations::UI
