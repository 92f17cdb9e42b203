/*
 * Checks the order in which the root installer works through its three lists, how it reports an
 * empty entry, and what the game's real installers leave behind in the containers and on the
 * signal bus. Small helpers build the installer lists and turn lists of signal types into short
 * names, so that expectations can be written as plain strings. The first test watches the order
 * through a shared journal. The last one puts the bus, store and kit in a project container, runs
 * the root in a child container and resolves managers from there. Each test registers the game
 * types before it injects anything.
 */
#include "flow/GameInstaller.h"

#include "game/AnalyticsManager.h"
#include "flow/AnalyticsManagerInstaller.h"
#include "game/AnalyticsService.h"
#include "flow/AnalyticsServiceInstaller.h"
#include "flow/AssetsManagerInstaller.h"
#include "flow/AssetsServiceInstaller.h"
#include "flow/AudioManagerInstaller.h"
#include "flow/EconomicManagerInstaller.h"
#include "flow/GameManagerInstaller.h"
#include "flow/GameTypes.h"
#include "flow/LoadingManagerInstaller.h"
#include "flow/ProgressionManagerInstaller.h"
#include "game/SaveManager.h"
#include "flow/SaveManagerInstaller.h"
#include "game/SignalList.h"
#include "flow/UIManagerInstaller.h"

#include "platform/core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/InjectionError.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/kits/analytics/AnalyticsKit.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace Implementations::Game;
using Journal = std::vector<std::string>;

// Notes when the container injects it and when it installs.
class RecordingInstaller final : public platform::Installer {
public:
    using Super = platform::Installer;
    // The journal is kept by address and not owned, so it must outlive the installers that write
    // to it. The test declares it before the root for that reason.
    RecordingInstaller(std::string name, Journal& journal)
        : _name(std::move(name)), _journal(&journal) {}
    // No test calls this directly. The container runs it as part of injection, so an "inject"
    // entry proves that injection reached this installer.
    void Construct() { _journal->push_back("inject " + _name); }
    void InstallBindings() override { _journal->push_back("install " + _name); }

private:
    std::string _name;
    Journal* _journal;
};

// Builds a list whose run order is the argument order. The pointers are move-only, which rules out
// a braced initializer list, so the fold moves them in one by one from left to right. Each
// argument type is deduced separately, so one call can mix installer classes. A null pointer
// becomes an entry like any other, which the empty-entry test relies on.
template <class... Installers>
GameInstaller::InstallerList ListOf(std::unique_ptr<Installers>... installers) {
    GameInstaller::InstallerList list;
    (list.push_back(std::move(installers)), ...);
    return list;
}

// Keeps what follows the last "::", so "A::B::Foo" gives "Foo". The name passed in must be
// qualified.
std::string ShortName(std::string_view name) {
    return std::string(name.substr(name.rfind("::") + 2));
}

// The argument carries no data and serves only to deduce the signal types. A braced list is
// evaluated from left to right, so the names come out in catalogue order.
template <class... Signals>
std::vector<std::string> NamesOf(SignalList<Signals...> /*signals*/) {
    return {ShortName(platform::TypeName<Signals>())...};
}

// Asks the bus about each signal type in turn and collects the names of those it does not know, so
// an empty result means that the whole list is declared. Both branches of the conditional have
// type void because push_back returns void.
template <class... Signals>
std::vector<std::string> UndeclaredOf(const platform::SignalBus& bus,
                                      SignalList<Signals...> /*signals*/) {
    std::vector<std::string> undeclared;
    ((bus.IsDeclared<Signals>() ? void()
                                : undeclared.push_back(ShortName(platform::TypeName<Signals>()))),
     ...);
    return undeclared;
}

// Injection and installation alternate: "base 2" is injected only after "base 1" has installed.
// That lets an installer be injected with something an earlier one has bound, which injecting all
// of them up front would not.
TEST(GameInstaller, RunsBaseThenServicesThenManagersInjectingEachInstallerBeforeItInstalls) {
    RegisterGameTypes();
    // The recorder lives in this file's anonymous namespace, so the game's own registration cannot
    // cover it. It has to be registered before the root is injected.
    platform::InjectorRegistry::Shared().RegisterInjectable<RecordingInstaller>();
    Journal journal;
    GameInstaller root(ListOf(std::make_unique<RecordingInstaller>("base 1", journal),
                              std::make_unique<RecordingInstaller>("base 2", journal)),
                       ListOf(std::make_unique<RecordingInstaller>("services 1", journal)),
                       ListOf(std::make_unique<RecordingInstaller>("managers 1", journal)));
    platform::Container container;

    // The scene reaches the root through its component base.
    container.InjectDynamic(static_cast<platform::Component&>(root));

    // Comparing the whole journal also catches an installer that runs twice or not at all, not
    // just a wrong order.
    EXPECT_EQ(journal, (Journal{"inject base 1", "install base 1", "inject base 2",
                                "install base 2", "inject services 1", "install services 1",
                                "inject managers 1", "install managers 1"}));
}

TEST(GameInstaller, AnEmptyEntryIsAnErrorThatNamesItsList) {
    RegisterGameTypes();
    // The other two lists are empty, so the null entry is the only thing that can raise the error.
    // It is the first entry of the second list, hence the index 0 in the expected text.
    GameInstaller root({}, ListOf(std::unique_ptr<platform::Installer>()), {});
    platform::Container container;
    try {
        container.Inject(root);
        // Reached only when Inject returns normally. An exception of another type passes the
        // handler below and is reported by the test framework as a failure.
        FAIL() << "an empty installer entry was accepted";
    } catch (const platform::InjectionError& error) {
        EXPECT_NE(std::string(error.what()).find("_servicesInstallers[0]"), std::string::npos)
            << error.what();
    }
}

// The game's own installers over the platform's bus, store and analytics kit.
TEST(GameInstaller, TheGameInstallersDeclareEverySignalInCatalogueOrderAndBindTheServices) {
    Implementations::Game::RegisterGameTypes();
    // These three are declared before the containers and so are destroyed after them. The checks
    // below read the same objects the installers work with.
    platform::SignalBus bus;
    platform::MemoryPreferencesStore store;
    platform::AnalyticsKit kit;
    platform::Container project;
    project.BindInstance(bus);
    // The explicit type binds the in-memory store under its interface, which is the type that code
    // depending on preferences asks for.
    project.BindInstance<platform::PreferencesStore>(store);
    project.BindInstance(kit);

    using AllSignals = SignalList<SaveParameterSignal, UpgradeStatSignal, UpdatePriceSignal,
                                  MoneyCounterSignal, MoneyUICounterSignal>;
    // Baseline before installing: 27 signals of the game manager and 5 of the other installers are
    // unknown to the bus. Without it, the two emptiness checks further down would also pass if the
    // signals had been declared by something else.
    EXPECT_EQ(UndeclaredOf(bus, GameManagerInstaller::DeclaredSignals{}).size(), 27u);
    EXPECT_EQ(UndeclaredOf(bus, AllSignals{}).size(), 5u);

    GameInstaller root(ListOf(std::make_unique<SaveManagerInstaller>()),
                       ListOf(std::make_unique<Services::Analytics::AnalyticsServiceInstaller>(),
                              std::make_unique<Implementations::Assets::AssetsServiceInstaller>()),
                       ListOf(std::make_unique<GameManagerInstaller>(),
                              std::make_unique<LoadingManagerInstaller>(),
                              std::make_unique<ProgressionManagerInstaller>(),
                              std::make_unique<EconomicManagerInstaller>(),
                              std::make_unique<AnalyticsManagerInstaller>(),
                              std::make_unique<Implementations::UI::UIManagerInstaller>(),
                              std::make_unique<Implementations::Audio::AudioManagerInstaller>(),
                              std::make_unique<Implementations::Assets::AssetsManagerInstaller>()));
    // The scene container is a child of the project container, so what it lacks is looked up
    // there. This is how the save manager below reaches the store.
    platform::Container scene(&project);
    scene.InjectDynamic(static_cast<platform::Component&>(root));

    // The name checks read the type lists themselves, not the bus, and pin both content and order.
    // Adding, removing or moving a signal in an installer means changing the expected names here,
    // and for the game manager also the count of 27 above.
    EXPECT_EQ(NamesOf(SaveManagerInstaller::DeclaredSignals{}),
              (std::vector<std::string>{"SaveParameterSignal"}));
    EXPECT_EQ(NamesOf(GameManagerInstaller::DeclaredSignals{}),
              (std::vector<std::string>{"GameplayResultSignal",
                                        "LoadingLevelSignal",
                                        "LevelStartedSignal",
                                        "CameraChangeSignal",
                                        "LevelCounterSignal",
                                        "FirstEnterSignal",
                                        "GetRocketScreenSignal",
                                        "EnemyUpgradeSignal",
                                        "AimControllerSignal",
                                        "AimAnimationSignal",
                                        "AimShotSignal",
                                        "BloodScreenSignal",
                                        "PlayerDeadSignal",
                                        "HealthCounterSignal",
                                        "PathCounterSignal",
                                        "StartFightSignal",
                                        "CanShootSignal",
                                        "RocketLauncherActivateSignal",
                                        "RocketButtonSignal",
                                        "TimerRocketLauncherSignal",
                                        "OverheatSignal",
                                        "OverheatUISignal",
                                        "OverheatUIAnimationSignal",
                                        "PraiseIconsSignal",
                                        "DisableUpgradeButtonSignal",
                                        "TutorialActivateSignal",
                                        "TutorialNextBehaviorSignal"}));
    EXPECT_EQ(NamesOf(ProgressionManagerInstaller::DeclaredSignals{}),
              (std::vector<std::string>{"UpgradeStatSignal", "UpdatePriceSignal"}));
    EXPECT_EQ(NamesOf(EconomicManagerInstaller::DeclaredSignals{}),
              (std::vector<std::string>{"MoneyCounterSignal", "MoneyUICounterSignal"}));
    // The same two queries as before installing now find nothing missing, which ties the type
    // lists to what was really declared on the bus.
    EXPECT_TRUE(UndeclaredOf(bus, GameManagerInstaller::DeclaredSignals{}).empty());
    EXPECT_TRUE(UndeclaredOf(bus, AllSignals{}).empty());

    // Declared signals may be fired with nobody listening.
    EXPECT_NO_THROW(bus.Fire(TutorialNextBehaviorSignal{}));
    EXPECT_NO_THROW(bus.Fire(MoneyUICounterSignal{5}));

    // Singles are made once, on first request, over the project's bindings.
    SaveManager& saveManager = scene.Resolve<SaveManager>();
    // Compares addresses, since two separate managers could hold equal values and still break the
    // rule of one shared instance.
    EXPECT_EQ(&scene.Resolve<SaveManager>(), &saveManager);
    // Writes through the manager and reads from the store, which shows that the manager was built
    // over the project's store. The number 5 is kept there as the text "5".
    saveManager.SaveForceParameter("LevelCount", 5);
    EXPECT_EQ(store.Get("LevelCount", ""), "5");
    EXPECT_EQ(&scene.Resolve<AnalyticsManager>(), &scene.Resolve<AnalyticsManager>());
    EXPECT_NE(scene.TryResolve<Services::Analytics::AnalyticsService>(), nullptr);
}

}  // namespace
