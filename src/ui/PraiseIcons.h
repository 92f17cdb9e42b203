#pragma once

#include "ui/UIScreen.h"

#include "assets/AddressableInstantiateContract.h"
#include "assets/SpawnParticles.h"
#include "game/Signals.h"

#include "platform/core/Handle.h"
#include "platform/tasks/Task.h"

#include <map>
#include <string>
#include <string_view>

namespace platform {
class GameObject;
class SignalBus;
}  // namespace platform

namespace Implementations::Assets {
class AssetsManager;
}  // namespace Implementations::Assets

namespace Implementations::UI {

// The persistent screen that pops praise effects up during play (double
// kill, head shot, ...): at most one per 1000 ms, never the same praise
// twice in a row (for the whole run), and only between a level's start and
// its result. A praise waits for the pop-up slot, testing once per frame;
// one whose name has no effect template is dropped before it takes the slot.
class PraiseIcons final : public UIScreen {
public:
    using Super = UIScreen;
    using EffectContract = Implementations::Assets::AddressableInstantiateContract<
        Implementations::SpawnObjects::SpawnParticles>;

    static void Describe(platform::TypeSchema<PraiseIcons>& schema) {
        schema.Field("_praiseIcons", &PraiseIcons::_praiseIcons);
    }

    // Subscribes the three handlers; they leave when the screen is destroyed.
    void Construct(platform::SignalBus& signalBus, Implementations::Assets::AssetsManager& assetsManager);

    // Starts one praise's pop-up flow, owned by this screen.
    void ActivePraise(Implementations::Game::PraiseIconsSignal signal);
    void CanSpawnFalse(Implementations::Game::GameplayResultSignal signal);
    void CanSpawnTrue(Implementations::Game::LevelStartedSignal signal);

    // The name content keys a praise by ("doubleKill"); empty for an unknown value.
    static std::string_view PraiseName(Implementations::Game::PraiseIconsSignal::namePraise praise);

    bool CanSpawn() const { return _canSpawn; }
    bool SlotHeld() const { return _spawned; }
    const std::string& LastPraise() const { return _tempIcon; }

    void OnDestroy() override;

private:
    platform::Task PopUp(Implementations::Game::PraiseIconsSignal::namePraise praise);
    EffectContract* GetAsset(const std::string& key);

    std::map<std::string, EffectContract> _praiseIcons;
    std::string _tempIcon;
    platform::SignalBus* _signalBus = nullptr;
    Implementations::Assets::AssetsManager* _assetsManager = nullptr;
    platform::Handle<platform::GameObject> _tempIconObj;
    bool _spawned = false;
    bool _canSpawn = false;
};

}  // namespace Implementations::UI
