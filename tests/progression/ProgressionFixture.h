#pragma once

#include "assets/AssetsManager.h"
#include "audio/AudioConfig.h"
#include "audio/AudioManager.h"
#include "audio/AudioTypes.h"
#include "flow/EconomicManagerInstaller.h"
#include "flow/GameManagerInstaller.h"
#include "flow/ProgressionManagerInstaller.h"
#include "game/SaveManager.h"
#include "flow/SaveManagerInstaller.h"
#include "game/Signals.h"
#include "progression/EconomicManager.h"
#include "progression/ProgressionManager.h"
#include "progression/ProgressionTypes.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/di/Container.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"
#include "platform/ui/UiTypes.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace progression_testing {

using namespace Implementations::Game;
using namespace Implementations::Progression;

inline constexpr std::string_view ConfigGuid = "c0f1a9e2b7d44e0f9a3b5c6d7e8f9012";
inline constexpr std::string_view ScreenGuid = "5d2e8c4a1f9b4b7e8c3d2a1b0f9e8d7c";

// What happened, in order: "set key=value" for every preference written and a
// line for every signal the journal listens to.
using Journal = std::vector<std::string>;

// A memory store that notes every write in the journal, and every flush when
// asked to.
class JournalStore final : public platform::PreferencesStore {
public:
    explicit JournalStore(Journal& journal) : _journal(journal) {}
    std::string Get(std::string_view key, std::string_view defaultValue) const override {
        return _store.Get(key, defaultValue);
    }
    void Set(std::string_view key, std::string_view value) override {
        _journal.push_back(fmt::format("set {}={}", key, value));
        _store.Set(key, value);
    }
    void Flush() override {
        if (journalFlushes) {
            _journal.push_back("flush");
        }
    }
    std::vector<std::pair<std::string, std::string>> All() const override { return _store.All(); }
    bool Has(std::string_view key) const override { return _store.Has(key); }

    // Off by default: most tests read the order of writes and signals only.
    bool journalFlushes = false;

private:
    Journal& _journal;
    platform::MemoryPreferencesStore _store;
};

// Notes the upgrade and money signals in the journal.
class SignalJournal {
public:
    SignalJournal(platform::SignalBus& bus, Journal& journal) : _bus(bus), _journal(journal) {
        _bus.Subscribe<MoneyCounterSignal>(*this, &SignalJournal::Money);
        _bus.Subscribe<UpdatePriceSignal>(*this, &SignalJournal::Price);
        _bus.Subscribe<DisableUpgradeButtonSignal>(*this, &SignalJournal::Disable);
        _bus.Subscribe<LevelCounterSignal>(*this, &SignalJournal::Counter);
    }
    ~SignalJournal() {
        _bus.Unsubscribe<MoneyCounterSignal>(*this, &SignalJournal::Money);
        _bus.Unsubscribe<UpdatePriceSignal>(*this, &SignalJournal::Price);
        _bus.Unsubscribe<DisableUpgradeButtonSignal>(*this, &SignalJournal::Disable);
        _bus.Unsubscribe<LevelCounterSignal>(*this, &SignalJournal::Counter);
    }
    SignalJournal(const SignalJournal&) = delete;
    SignalJournal& operator=(const SignalJournal&) = delete;

private:
    void Money(MoneyCounterSignal signal) { _journal.push_back(fmt::format("money {}", signal.changeMoney)); }
    void Price(UpdatePriceSignal signal) {
        _journal.push_back(fmt::format("price {} {} {} {}", signal.audioPlay, signal.statName, signal.newPrice,
                                       signal.newLevel));
    }
    void Disable(DisableUpgradeButtonSignal signal) {
        _journal.push_back(fmt::format("disable {}", signal.disableButton));
    }
    void Counter(LevelCounterSignal signal) { _journal.push_back(fmt::format("counter {}", signal.levelCount)); }

    platform::SignalBus& _bus;
    Journal& _journal;
};

inline void RegisterTypes() {
    RegisterProgressionTypes();
    Implementations::Audio::RegisterAudioTypes();
    platform::RegisterUiTypes();
    platform::RegisterAnimationTypes();
}

inline std::string ReadContentFile(const std::string& file) {
    const auto path = std::filesystem::path(IRONROUTE_SOURCE_CONTENT_DIR) / file;
    std::ifstream stream(path);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The game's services as the composition root installs them (save store,
// signals, upgrades, money), over a journalled memory store and the pack's
// own upgrade tuning and upgrade screen, copied into a private content folder.
// The sound service is there with an empty sound table, so sound triggers
// accept plays and stay silent.
struct ProgressionServices {
    ProgressionServices() {
        RegisterTypes();
        content.Add(std::string(ConfigGuid), "config", "configs/progression.json",
                    ReadContentFile("configs/progression.json"));
        content.Add(std::string(ScreenGuid), "template", "templates/progression_screen.json",
                    ReadContentFile("templates/progression_screen.json"));
        library = std::make_unique<platform::ContentLibrary>(content.Root());
        project.BindInstance(bus);
        project.BindInstance<platform::PreferencesStore>(store);
        project.BindInstance(*library);
        project.BindInstance(audioConfig);
        project.BindInstance(assetsManager);
        project.BindSingle<Implementations::Audio::AudioManager>();
        Install<SaveManagerInstaller>();
        Install<GameManagerInstaller>();
        Install<ProgressionManagerInstaller>(platform::AssetReference{std::string(ConfigGuid)});
        Install<EconomicManagerInstaller>();
    }

    template <class I, class... Args>
    void Install(Args&&... args) {
        I installer(std::forward<Args>(args)...);
        project.Inject(installer);
        installer.InstallBindings();
    }

    void Set(std::string_view key, int value) { Save().SaveForceParameter(key, value); }
    int Get(std::string_view key) { return Save().GetParameter(key, 0); }
    SaveManager& Save() { return project.Resolve<SaveManager>(); }
    // Making the money service makes the upgrade service first.
    EconomicManager& Money() { return project.Resolve<EconomicManager>(); }
    ProgressionManager& Upgrades() { return project.Resolve<ProgressionManager>(); }

    void LevelLoaded() {
        bus.Fire(LoadingLevelSignal{false});
        bus.Fire(LoadingLevelSignal{true});
    }

    Journal journal;
    JournalStore store{journal};
    platform::SignalBus bus;
    testing_support::ContentFolder content;
    std::unique_ptr<platform::ContentLibrary> library;
    Implementations::Audio::AudioConfig audioConfig;
    Implementations::Assets::AssetsManager assetsManager;  // never asked: the sound table is empty
    platform::Container project;
    // Goes first: its objects unsubscribe from the bus as they are destroyed.
    testing_support::TestWorld world;
};

}  // namespace progression_testing
