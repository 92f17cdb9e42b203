#include "flow/GameManagerInstaller.h"
#include "game/Signals.h"

#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// How the game's parts rely on the bus: stand-ins for the receivers that come
// with later parts of the game, over the signals as the installers declare them.
namespace {

using namespace Implementations::Game;
using Journal = std::vector<std::string>;

// A bus with the game signals declared by their installer.
class SignalDeliveryTest : public testing::Test {
protected:
    SignalDeliveryTest() {
        container.BindInstance(bus);
        container.Inject(_installer);
        _installer.InstallBindings();
    }

    platform::SignalBus bus;
    platform::Container container;
    Journal journal;

private:
    GameManagerInstaller _installer;
};

// Writes its name into the journal for every signal it was subscribed to.
struct Receiver {
    std::string name;
    Journal& journal;

    template <class S>
    void Handle(S /*signal*/) {
        journal.push_back(name);
    }
};

// The upgrade screen: subscribes to FirstEnterSignal just before it fires it,
// while it is injected, when no level has been won yet.
struct UpgradeScreenStandIn {
    Journal& journal;

    void Construct(platform::SignalBus& bus, int counterLevel) {
        bus.Subscribe<FirstEnterSignal>(*this, &UpgradeScreenStandIn::FirstEnterSignalHandler);
        if (counterLevel <= 1) {
            bus.Fire(FirstEnterSignal{});
        }
    }
    void FirstEnterSignalHandler(FirstEnterSignal /*signal*/) { journal.push_back("screen"); }
};

TEST_F(SignalDeliveryTest, FirstEnterSignalReachesOnlyWhoSubscribedBeforeTheFire) {
    UpgradeScreenStandIn screen{journal};
    Receiver gun{"gun", journal};  // subscribes when its object starts, after the screen's scene

    screen.Construct(bus, 1);
    bus.Subscribe<FirstEnterSignal>(gun, &Receiver::Handle<FirstEnterSignal>);

    EXPECT_EQ(journal, (Journal{"screen"}));
}

// The route: drops its LevelStartedSignal handler while handling the first one.
struct RouteStandIn {
    platform::SignalBus& bus;
    Journal& journal;

    void ActionBinding(LevelStartedSignal /*signal*/) {
        journal.push_back("route");
        bus.Unsubscribe<LevelStartedSignal>(*this, &RouteStandIn::ActionBinding);
    }
};

TEST_F(SignalDeliveryTest, LevelStartedReachesEveryoneAlthoughTheRouteLeavesDuringTheFirst) {
    std::vector<Receiver> before{
        {"gun", journal}, {"overheat", journal}, {"rocket", journal}, {"praise", journal}};
    RouteStandIn route{bus, journal};
    std::vector<Receiver> after{{"vehicle", journal}, {"ambience", journal}};
    for (Receiver& receiver : before) {
        bus.Subscribe<LevelStartedSignal>(receiver, &Receiver::Handle<LevelStartedSignal>);
    }
    bus.Subscribe<LevelStartedSignal>(route, &RouteStandIn::ActionBinding);
    for (Receiver& receiver : after) {
        bus.Subscribe<LevelStartedSignal>(receiver, &Receiver::Handle<LevelStartedSignal>);
    }

    bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(journal,
              (Journal{"gun", "overheat", "rocket", "praise", "route", "vehicle", "ambience"}));
    journal.clear();
    bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(journal, (Journal{"gun", "overheat", "rocket", "praise", "vehicle", "ambience"}));
}

// The health bar: the first value also sets the bar's maximum, once.
struct HealthBarStandIn {
    platform::SignalBus& bus;
    Journal& journal;

    void Subscribe() {
        bus.Subscribe<HealthCounterSignal>(*this, &HealthBarStandIn::UpdateSliderValue);
        bus.Subscribe<HealthCounterSignal>(*this, &HealthBarStandIn::SetStartValue);
    }
    void UpdateSliderValue(HealthCounterSignal signal) {
        journal.push_back("value " + std::to_string(static_cast<int>(signal.healthCount)));
    }
    void SetStartValue(HealthCounterSignal signal) {
        journal.push_back("max " + std::to_string(static_cast<int>(signal.healthCount)));
        bus.Unsubscribe<HealthCounterSignal>(*this, &HealthBarStandIn::SetStartValue);
    }
};

TEST_F(SignalDeliveryTest, OnlyTheFirstHealthCounterSetsTheMaximum) {
    HealthBarStandIn bar{bus, journal};
    bar.Subscribe();

    for (const float health : {300.0f, 250.0f, 175.0f}) {
        bus.Fire(HealthCounterSignal{health});
    }
    EXPECT_EQ(journal, (Journal{"value 300", "max 300", "value 250", "value 175"}));
}

// The start-up services: the game manager takes the money service, which takes
// the upgrade service; both of those listen to the end of loading.
struct ProgressionManagerStandIn {
    Journal* journal = nullptr;
    bool constructed = false;

    void Construct(platform::SignalBus& bus, Journal& sharedJournal) {
        journal = &sharedJournal;
        bus.Subscribe<LoadingLevelSignal>(*this,
                                          &ProgressionManagerStandIn::LoadingLevelSignalHandler);
        journal->push_back("progression constructed");
        constructed = true;
    }
    void LoadingLevelSignalHandler(LoadingLevelSignal /*signal*/) {
        journal->push_back("progression loaded");
    }
};

struct EconomicManagerStandIn {
    Journal* journal = nullptr;

    void Construct(platform::SignalBus& bus, Journal& sharedJournal,
                   ProgressionManagerStandIn& progression) {
        journal = &sharedJournal;
        journal->push_back(progression.constructed ? "economy sees progression constructed"
                                                   : "economy sees progression unfinished");
        bus.Subscribe<LoadingLevelSignal>(*this, &EconomicManagerStandIn::ResetPullMoney);
        journal->push_back("economy constructed");
    }
    void ResetPullMoney(LoadingLevelSignal /*signal*/) { journal->push_back("economy loaded"); }
};

struct GameManagerStandIn {
    void Construct(Journal& journal, EconomicManagerStandIn& /*economy*/) {
        journal.push_back("game constructed");
    }
};

TEST_F(SignalDeliveryTest,
       TheUpgradeServiceIsMadeInsideTheMoneyServiceAndHearsTheEndOfLoadingFirst) {
    container.BindInstance(journal);
    container.BindSingle<GameManagerStandIn>();
    container.BindSingle<EconomicManagerStandIn>();
    container.BindSingle<ProgressionManagerStandIn>();

    container.Resolve<GameManagerStandIn>();
    bus.Fire(LoadingLevelSignal{true});

    EXPECT_EQ(journal, (Journal{"progression constructed", "economy sees progression constructed",
                                "economy constructed", "game constructed", "progression loaded",
                                "economy loaded"}));
}

}  // namespace
