/*
 * Drives a path route through its list of steps and checks when each one starts. A step gets a
 * callback and calls it when done; the run moves on when a frame's pass sees that report, so a
 * step that reports at once hands over in the next frame. The stage counts frames and holds the
 * journal the steps write to, which lets the tests compare exact frame numbers. The later tests
 * start the route by signal instead of a direct call, to check the pause and the signals sent
 * before the first step.
 */
#include "route/PathController.h"
#include "route/StepWaits.h"
#include "route/WaitBehavior.h"
#include "RouteFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace route_testing;
using Implementations::Game::AimControllerSignal;
using Implementations::Game::EnemyUpgradeSignal;
using Implementations::Game::FirstEnterSignal;
using Implementations::Game::LevelStartedSignal;
using Implementations::Game::RocketLauncherActivateSignal;
using Implementations::Path::PathController;
using Finish = ProbeStep::Finish;

class StepRunner : public testing::Test {
protected:
    // The reference is taken before the move because step is empty afterwards; it stays usable as
    // long as the route keeps the step.
    ProbeStep& Add(const std::string& name, Finish finish = Finish::AtOnce) {
        auto step = stage.Probe(name, finish);
        ProbeStep& added = *step;
        route.AddStep(std::move(step));
        return added;
    }

    RouteStage stage;
    PathController& route = stage.Spawn<PathController>("Route");
};

TEST_F(StepRunner, EveryStepCostsAFrameAndTheFirstStartsInsideActivate) {
    Add("a");
    Add("b");
    Add("c");
    route.Activate();
    stage.Frames(5);
    EXPECT_EQ(stage.journal, (std::vector<std::string>{"a frame 0", "b frame 1", "c frame 2"}));
}

// A step that reports done from a flow of its own, one frame after it starts:
// the run behind it sees the report in the same frame's pass.
class NextFrameStep final : public Implementations::Path::IPathBehavior {
public:
    NextFrameStep(platform::Component& owner, std::vector<std::string>& journal, const int& frame, std::string name)
        : _owner(owner), _journal(journal), _frame(frame), _name(std::move(name)) {}

    void Execute(Implementations::Path::StepDone callback) override {
        _journal.push_back(_name + " frame " + std::to_string(_frame));
        ReportNextFrame(_owner, std::move(callback)).Forget();
    }

private:
    // Static, with the callback taken by value: the suspended coroutine keeps its own copy and
    // needs nothing from the step object when it resumes.
    static platform::Task ReportNextFrame(platform::Component&, Implementations::Path::StepDone callback) {
        co_await platform::NextFrame();
        callback();
    }

    platform::Component& _owner;
    std::vector<std::string>& _journal;
    // Held by reference so that Execute reads the current frame; a copy made when the steps are
    // built would stay at 0.
    const int& _frame;
    std::string _name;
};

TEST_F(StepRunner, AStepReleasedByItsOwnWaitHandsOverInTheFrameItReports) {
    for (const char* name : {"a", "b", "c", "d"}) {
        route.AddStep(std::make_unique<NextFrameStep>(route, stage.journal, stage.frame, name));
    }
    route.Activate();
    stage.Frames(8);
    EXPECT_EQ(stage.journal, (std::vector<std::string>{"a frame 0", "b frame 1", "c frame 2", "d frame 3"}));
}

TEST_F(StepRunner, AStepThatNeverReportsDoneHoldsTheRunAndALateReportCompletesTheCurrentStep) {
    ProbeStep& first = Add("first", Finish::Never);
    Add("second", Finish::Never);
    Add("third");
    route.Activate();
    stage.Frames(10);
    EXPECT_EQ(stage.journal, std::vector<std::string>{"first frame 0"});

    // Ten frames have passed, so this report is picked up in frame 11, where second starts.
    // Calling the same callback again then ends second, which never reported anything itself, and
    // third starts in frame 12.
    first.done.front()();
    stage.Frames(1);
    first.done.front()();  // late: it completes whatever step is current
    stage.Frames(3);
    EXPECT_EQ(stage.journal, (std::vector<std::string>{"first frame 0", "second frame 11", "third frame 12"}));
}

TEST_F(StepRunner, AFaultInsideAStepEndsTheRunAndIsLogged) {
    testing_support::LogCapture log;
    Add("a");
    Add("broken", Finish::Throw);
    Add("never");
    route.Activate();
    stage.Frames(5);
    EXPECT_EQ(stage.journal, (std::vector<std::string>{"a frame 0", "broken frame 1"}));
    EXPECT_TRUE(log.Contains("broken failed"));
}

TEST_F(StepRunner, AnEmptyEntryEndsTheRunWithAFaultInsteadOfACrash) {
    testing_support::LogCapture log;
    Add("a");
    // The null is accepted here and only faults when the run reaches it. Steps count from 0, so
    // the second entry is reported as step 1.
    route.AddStep(nullptr);
    Add("never");
    route.Activate();
    stage.Frames(5);
    EXPECT_EQ(stage.journal, std::vector<std::string>{"a frame 0"});
    EXPECT_TRUE(log.Contains("step 1 of Route")) << "the fault names the step and its route";
}

TEST_F(StepRunner, TwoRunsOverOneListGoSideBySide) {
    Add("a");
    Add("b");
    route.Activate();
    // The second call neither restarts nor replaces the first run. Each run keeps its own place in
    // the one list, so both steps are executed twice.
    route.Activate();
    stage.Frames(3);
    EXPECT_EQ(stage.journal, (std::vector<std::string>{"a frame 0", "a frame 0", "b frame 1", "b frame 1"}));
}

TEST_F(StepRunner, ARunEndsQuietlyWhenItsOwnerIsDestroyedMidStep) {
    Add("a", Finish::Never);
    Add("b");
    route.Activate();
    stage.Frames(1);
    // The run is suspended on a step that never reports when its owner goes; the frames afterwards
    // give a leftover run the chance to show itself.
    platform::GameObject::Destroy(route.GetGameObject());
    stage.Frames(3);
    EXPECT_EQ(stage.journal, std::vector<std::string>{"a frame 0"});
}

TEST(StepWaits, AuthoredSecondsTruncateToWholeMillisecondsInSinglePrecision) {
    testing_support::LogCapture log;
    EXPECT_EQ(Implementations::Path::WaitMilliseconds(0.0019f), 1);
    EXPECT_EQ(Implementations::Path::WaitMilliseconds(0.0009f), 0);
    EXPECT_EQ(Implementations::Path::WaitMilliseconds(1.5f), 1500);
    EXPECT_TRUE(log.Errors().empty());
    // Cutting 0.0009 down to 0 logged nothing; a negative time also gives 0 but adds one error.
    EXPECT_EQ(Implementations::Path::WaitMilliseconds(-2.0f), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The start sequence, in and out of first-level mode.
class RouteStart : public StepRunner {
protected:
    void SetUp() override {
        stage.recorder.Listen<EnemyUpgradeSignal>()
            .Listen<AimControllerSignal>()
            .Listen<RocketLauncherActivateSignal>();
        Add("first step");
    }
};

TEST_F(RouteStart, PausesTwoSecondsThenShowsTheReticleSwitchesRocketsOffAndRuns) {
    stage.bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(stage.recorder.Order(), std::vector<std::string>{"EnemyUpgradeSignal"});
    EXPECT_FALSE(stage.recorder.Last<EnemyUpgradeSignal>().canUpgrade);

    stage.Frames(119);  // 1.983 s
    EXPECT_TRUE(stage.journal.empty());
    // At 60 frames a second this makes 121 frames, about 2.017 s, just past the pause.
    stage.Frames(2);
    EXPECT_EQ(stage.recorder.Order(),
              (std::vector<std::string>{"EnemyUpgradeSignal", "AimControllerSignal", "RocketLauncherActivateSignal"}));
    EXPECT_TRUE(stage.recorder.Last<AimControllerSignal>().isEnable);
    EXPECT_FALSE(stage.recorder.Last<RocketLauncherActivateSignal>().isActivate);
    EXPECT_EQ(stage.journal.size(), 1u);

    stage.bus.Fire(LevelStartedSignal{});
    stage.Frames(200);
    EXPECT_EQ(stage.journal.size(), 1u) << "the route starts once";
}

TEST_F(RouteStart, InFirstLevelModeTheFirstStepStartsInsideTheStartSignal) {
    stage.bus.Fire(FirstEnterSignal{});
    // With the mode already set there is no pause: all three signals and the first step come
    // before Fire returns, with no frame run.
    stage.bus.Fire(LevelStartedSignal{});
    EXPECT_EQ(stage.journal, std::vector<std::string>{"first step frame 0"});
    EXPECT_EQ(stage.recorder.Order().size(), 3u);
}

TEST_F(RouteStart, AFirstEnterDuringThePauseDoesNotShortenIt) {
    stage.bus.Fire(LevelStartedSignal{});
    stage.bus.Fire(FirstEnterSignal{});
    // The mode counts only if it is set when the level starts. One second in, nothing has run; the
    // step has followed by frame 122.
    stage.Frames(60);
    EXPECT_TRUE(stage.journal.empty());
    stage.Frames(62);
    EXPECT_EQ(stage.journal.size(), 1u);
}

TEST_F(RouteStart, ARouteDestroyedBeforeItsLevelStartedLeavesNoSubscription) {
    platform::GameObject::Destroy(route.GetGameObject());
    stage.Frames(1);
    stage.bus.Fire(FirstEnterSignal{});
    stage.bus.Fire(LevelStartedSignal{});
    stage.Frames(200);
    EXPECT_TRUE(stage.recorder.Order().empty());
}

}  // namespace
