/*
 * Exercises the analytics service and manager end to end through a real container. AnalyticsWiring
 * runs both installers against one container, so a call on the resolved manager can surface in
 * three places: the captured log, the kit's JSON lines file, or the journal that the recording
 * handlers share. Level starts and finishes are checked in the log and the file, while generic
 * events are checked in the journal and must leave the file empty. The journal keeps one sequence
 * across handlers, which is what makes their relative order testable.
 */
#include "game/AnalyticsManager.h"

#include "flow/AnalyticsManagerInstaller.h"
#include "game/AnalyticsService.h"
#include "flow/AnalyticsServiceInstaller.h"
#include "flow/GameTypes.h"
#include "support/TempFolder.h"

#include "platform/di/Container.h"
#include "platform/kits/analytics/AnalyticsKit.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Implementations::Game::AnalyticsManager;
using Implementations::Game::AnalyticsManagerInstaller;
using Services::Analytics::AnalyticsParameters;
using Services::Analytics::AnalyticsService;
using Services::Analytics::AnalyticsServiceInstaller;
using Services::Analytics::IAnalyticsHandler;
using Services::Analytics::IAnalyticsService;

using Journal = std::vector<std::string>;

// A handler that writes what reaches it into a shared journal.
class RecordingHandler final : public IAnalyticsHandler {
public:
    RecordingHandler(std::string name, Journal& journal)
        : _name(std::move(name)), _journal(journal) {}

    void Initialize() override { _journal.push_back(_name + " initialised"); }
    void HandleEvent(std::string_view eventName, const AnalyticsParameters& parameters) override {
        // The entry holds the parameter count, not the contents, so an event sent with two
        // parameters reads "first upgradeBought x2".
        _journal.push_back(_name + " " + std::string(eventName) + " x" +
                           std::to_string(parameters.size()));
    }

private:
    std::string _name;
    // Held by reference so that several handlers write into one sequence; the journal must outlive
    // each handler.
    Journal& _journal;
};

// The analytics part of the composition: the service installer over `handlers`,
// the manager installer, and a kit that writes into a temp folder.
struct AnalyticsWiring {
    explicit AnalyticsWiring(AnalyticsService::HandlerList handlers = {})
        : kit(folder / "analytics.jsonl"), serviceInstaller(std::move(handlers)) {
        Implementations::Game::RegisterGameTypes();  // lets the container inject installers held by base
        // The kit is bound before the installers run, so it is already available to whatever they
        // build while installing.
        container.BindInstance(kit);
        for (platform::Installer* installer :
             {static_cast<platform::Installer*>(&serviceInstaller),
              static_cast<platform::Installer*>(&managerInstaller)}) {
            // Each installer is injected before its InstallBindings runs, and the service
            // installer is completed before the manager installer starts.
            container.InjectDynamic(*installer);
            installer->InstallBindings();
        }
    }

    // Opens the file afresh on each call, so the result reflects what has been written by then. A
    // file that can't be opened gives an empty list, and a line that isn't valid JSON makes parse
    // throw.
    std::vector<nlohmann::json> KitLines() const {
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the kit
    // gets a path inside it and outlasts the kit, and the installers go before the container.
    testing_support::TempFolder folder;
    platform::AnalyticsKit kit;
    platform::Container container;
    AnalyticsServiceInstaller serviceInstaller;
    AnalyticsManagerInstaller managerInstaller;
};

TEST(AnalyticsManager, ReportsLevelStartAndFinishWithTheirLogLinesAndKitEvents) {
    AnalyticsWiring wiring;
    auto& manager = wiring.container.Resolve<AnalyticsManager>();
    // Capture starts after the manager is resolved, so the exact comparison below covers just the
    // three level calls.
    const testing_support::LogCapture log;

    manager.StartLevel("Level 2");
    manager.FinishLevel("Level 2", false);
    manager.FinishLevel("Level 3", true);

    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Level started Level 2",
                                                     "Level finished Level 2, result False",
                                                     "Level finished Level 3, result True"}));
    const auto lines = wiring.KitLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "gameStarted");
    EXPECT_EQ(lines[0]["levelName"], "Level 2");
    for (const auto& [line, completed] : {std::pair{lines[1], false}, std::pair{lines[2], true}}) {
        EXPECT_EQ(line["event"], "gameFinished");
        EXPECT_EQ(line["completed"], completed);
        EXPECT_EQ(line["score"], 0);
        // An event without extra properties still carries an empty object here, not null.
        EXPECT_EQ(line["properties"], nlohmann::json::object());
    }
    EXPECT_EQ(lines[2]["levelName"], "Level 3");
}

TEST(AnalyticsService, IsBuiltAtInstallTimeAndFansEventsOutInHandlerOrder) {
    // Declared before the wiring so that it is destroyed after the handlers that refer to it.
    Journal journal;
    AnalyticsService::HandlerList handlers;
    handlers.push_back(std::make_unique<RecordingHandler>("first", journal));
    handlers.push_back(std::make_unique<RecordingHandler>("second", journal));

    AnalyticsWiring wiring(std::move(handlers));
    // Nothing has been resolved yet at this point, so the handlers can only have been initialised
    // while the installers ran.
    EXPECT_EQ(journal, (Journal{"first initialised", "second initialised"}));
    // Comparing addresses shows that the interface and the concrete type lead to one shared
    // instance, not two services with separate handler lists.
    EXPECT_EQ(&wiring.container.Resolve<IAnalyticsService>(),
              &wiring.container.Resolve<AnalyticsService>());

    wiring.container.Resolve<AnalyticsManager>().SendEvent("upgradeBought",
                                                           {{"stat", "hp"}, {"price", 100}});
    EXPECT_EQ(journal, (Journal{"first initialised", "second initialised", "first upgradeBought x2",
                                "second upgradeBought x2"}));
    EXPECT_TRUE(wiring.KitLines().empty());  // generic events never reach the kit
}

TEST(AnalyticsService, WithNoHandlersBuildingAndSendingDoNothing) {
    AnalyticsService service({});
    EXPECT_NO_THROW(service.SendEvent("levelStarted", {{"levelName", "Level 1"}}));
}

}  // namespace
