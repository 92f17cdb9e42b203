#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Waits.h"

#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// A component whose flows write what they reach.
class Flows : public Component {
public:
    std::vector<std::string> reached;

    Task WaitDelay(int milliseconds, std::string name) {
        co_await Delay(milliseconds);
        reached.push_back(name + " at " + std::to_string(Time::UnscaledTimeSinceStart()));
    }
    Task WaitFrame(std::string name) {
        co_await NextFrame();
        reached.push_back(name);
    }
    Task WaitFlag(const bool& flag, std::string name) {
        co_await WaitUntil([&flag] { return flag; });
        reached.push_back(name);
    }
    Task Immediate() {
        reached.push_back("immediate");
        co_return;
    }
    TaskOf<int> Answer() {
        co_await NextFrame();
        co_return 42;
    }
    TaskOf<int> Fails() {
        co_await NextFrame();
        throw std::runtime_error("jammed");
    }
    Task AwaitAnswer() {
        const int answer = co_await Answer();
        reached.push_back("answer " + std::to_string(answer));
        try {
            co_await Fails();
        } catch (const std::runtime_error& error) {
            reached.push_back(std::string("caught ") + error.what());
        }
    }
    Task Escapes() {
        co_await NextFrame();
        throw std::runtime_error("misfire");
    }
};

class Tasks : public ::testing::Test {
protected:
    TestWorld test;
    Flows& flows = test.Spawn("gunner").AddComponent<Flows>();
};

TEST_F(Tasks, AFlowWithoutWaitsCompletesInsideTheCall) {
    flows.Immediate().Forget();
    EXPECT_EQ(flows.reached, std::vector<std::string>{"immediate"});
}

TEST_F(Tasks, TimeScaleStretchesScaledDelaysOnly) {
    Time::SetTimeScale(0.25f);
    flows.WaitDelay(1000, "scaled").Forget();
    test.RunFor(3.9);
    EXPECT_TRUE(flows.reached.empty());
    test.RunFor(0.2);
    ASSERT_EQ(flows.reached.size(), 1u);
    EXPECT_NEAR(std::stod(flows.reached[0].substr(10)), 4.0, 1.5 / 60);
}

TEST_F(Tasks, UnscaledDelayIgnoresTheTimeScale) {
    struct Unscaled : Component {
        bool done = false;
        Task Run() {
            co_await DelayUnscaled(500);
            done = true;
        }
    };
    auto& unscaled = test.Spawn("menu").AddComponent<Unscaled>();
    Time::SetTimeScale(0);
    unscaled.Run().Forget();
    test.RunFor(0.45);
    EXPECT_FALSE(unscaled.done);
    test.RunFor(0.06);
    EXPECT_TRUE(unscaled.done);
}

TEST_F(Tasks, DueFlowsResumeInTheOrderTheyBeganToWait) {
    bool flag = false;
    flows.WaitFrame("first frame").Forget();
    flows.WaitFlag(flag, "flag").Forget();
    flows.WaitDelay(0, "zero delay").Forget();
    flows.WaitFrame("second frame").Forget();
    flag = true;
    test.Frames(1);
    ASSERT_EQ(flows.reached.size(), 4u);
    EXPECT_EQ(flows.reached[0], "first frame");
    EXPECT_EQ(flows.reached[1], "flag");
    EXPECT_EQ(flows.reached[2].substr(0, 10), "zero delay");
    EXPECT_EQ(flows.reached[3], "second frame");
}

TEST_F(Tasks, AConditionIsNeverTestedSynchronously) {
    int tests = 0;
    struct Counter : Component {
        Task Run(int& count) {
            co_await WaitWhile([&count] { return ++count < 3; });
        }
    };
    auto& counter = test.Spawn("counter").AddComponent<Counter>();
    TaskOf<void> flow = counter.Run(tests);
    EXPECT_EQ(tests, 0);
    test.Frames(1);
    EXPECT_EQ(tests, 1);
    test.Frames(5);
    EXPECT_EQ(tests, 3) << "tested once per frame until it no longer holds";
    EXPECT_TRUE(flow.IsDone());
}

TEST_F(Tasks, AFlowWhoseOwnerIsDestroyedWhileWaitingNeverResumes) {
    flows.WaitDelay(100, "late").Forget();
    bool flag = false;
    flows.WaitFlag(flag, "flag").Forget();
    GameObject::Destroy(flows.GetGameObject());
    test.Frames(1);
    EXPECT_EQ(test.world.Tasks().WaitingCount(), 0u) << "the flows went with their owner";
    flag = true;
    test.RunFor(1);  // ASan reports any touch of the freed owner
}

TEST_F(Tasks, AwaitedFlowsPassResultsAndExceptions) {
    flows.AwaitAnswer().Forget();
    test.Frames(3);
    const std::vector<std::string> expected = {"answer 42", "caught jammed"};
    EXPECT_EQ(flows.reached, expected);
}

TEST_F(Tasks, AnEscapedExceptionEndsTheFlowAndIsLoggedWithItsOwner) {
    testing_support::LogCapture log;
    flows.Escapes().Forget();
    test.Frames(2);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Flow of gunner ("), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("misfire"), std::string::npos);
}

TEST_F(Tasks, DestroyingTheOwnerOfAnAwaitedFlowEndsTheWholeChain) {
    auto& other = test.Spawn("other").AddComponent<Flows>();
    struct Outer : Component {
        bool resumed = false;
        Task Run(Flows& inner) {
            co_await inner.Answer();
            resumed = true;
        }
    };
    auto& outer = test.Spawn("outer").AddComponent<Outer>();
    outer.Run(other).Forget();
    GameObject::Destroy(other.GetGameObject());
    test.Frames(3);
    EXPECT_FALSE(outer.resumed);
    EXPECT_EQ(test.world.Tasks().WaitingCount(), 0u);
}

TEST_F(Tasks, AHeldFlowReportsCancellationWhenItsOwnerGoes) {
    TaskOf<int> answer = flows.Answer();
    GameObject::Destroy(flows.GetGameObject());
    test.Frames(2);
    EXPECT_TRUE(answer.IsDone());
    EXPECT_TRUE(answer.IsCancelled());
}

TEST_F(Tasks, NextPhysicsStepResumesInsideTheStep) {
    struct Mover : Component {
        std::vector<float> deltas;
        Task Run() {
            for (int i = 0; i < 3; ++i) {
                co_await NextPhysicsStep();
                deltas.push_back(Time::DeltaTime());
            }
        }
    };
    auto& mover = test.Spawn("mover").AddComponent<Mover>();
    mover.Run().Forget();
    test.Frames(3, 0.05f);  // 7 steps' worth of time: one per step, never two per step
    EXPECT_EQ(mover.deltas, (std::vector<float>{0.02f, 0.02f, 0.02f}));
}

}  // namespace
