/*
 * Runs coroutine flows owned by components inside a test world, advancing it by frames or seconds
 * and checking what has resumed. A flow is started by calling a component's method, then either
 * released with Forget or held in a TaskOf that can be asked whether it is done or cancelled. The
 * tests cover when waits end, how results and exceptions reach an awaiting flow, and how
 * destroying an owner ends its flows and those awaiting them. Destroying an object first marks it,
 * so several tests run further frames before checking what is left. The last test checks
 * separately how the allocator reuses flow frames.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "platform/tasks/FrameAllocator.h"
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
    // Lives in the component itself, so a flow resumed after its owner was freed would write into
    // freed memory, which the address sanitiser can report.
    std::vector<std::string> reached;

    // Takes the name by value: the coroutine keeps its own copy across the wait, whereas a
    // reference to the caller's temporary would dangle once the call returned.
    Task WaitDelay(int milliseconds, std::string name) {
        co_await Delay(milliseconds);
        reached.push_back(name + " at " + std::to_string(Time::UnscaledTimeSinceStart()));
    }
    Task WaitFrame(std::string name) {
        co_await NextFrame();
        reached.push_back(name);
    }
    // The flag is taken by reference so that a test can change it after the flow has started; it
    // must outlive the wait.
    Task WaitFlag(const bool& flag, std::string name) {
        co_await WaitUntil([&flag] { return flag; });
        reached.push_back(name);
    }
    // Has nothing to wait for; the co_return is what makes it a coroutine.
    Task Immediate() {
        reached.push_back("immediate");
        co_return;
    }
    TaskOf<int> Answer() {
        co_await NextFrame();
        co_return 42;
    }
    // Throws after a wait, so the exception arises in a later frame and has to be carried to
    // whoever awaits the flow, not to the original caller.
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
    // Initialised from the world above, so it must stay below it. The name "gunner" is what the
    // logging tests look for in the error line.
    Flows& flows = test.Spawn("gunner").AddComponent<Flows>();
};

TEST_F(Tasks, AFlowWithoutWaitsCompletesInsideTheCall) {
    flows.Immediate().Forget();
    EXPECT_EQ(flows.reached, std::vector<std::string>{"immediate"});
}

TEST_F(Tasks, TimeScaleStretchesScaledDelaysOnly) {
    // At a quarter of normal speed, 1000 ms of scaled time take 4 s of unscaled time: nothing may
    // happen by 3.9 s, and the flow must be through by 4.1 s.
    Time::SetTimeScale(0.25f);
    flows.WaitDelay(1000, "scaled").Forget();
    test.RunFor(3.9);
    EXPECT_TRUE(flows.reached.empty());
    test.RunFor(0.2);
    ASSERT_EQ(flows.reached.size(), 1u);
    // "scaled at " is 10 characters long, so the number starts at index 10. The tolerance, 1.5 /
    // 60 = 0.025 s, allows for a flow resuming on a frame and not at the exact moment.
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
    // With scaled time standing still, a scaled delay would never end; this one must still finish
    // between 0.45 s and 0.51 s.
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
    // Set once all four flows are waiting, so the flag, the zero delay and both frame waits come
    // due in the same frame and only their starting order can decide.
    flag = true;
    test.Frames(1);
    ASSERT_EQ(flows.reached.size(), 4u);
    EXPECT_EQ(flows.reached[0], "first frame");
    EXPECT_EQ(flows.reached[1], "flag");
    // Compares the first 10 characters because WaitDelay appends the time. Its third place also
    // shows that a delay of 0 still waits for the frame.
    EXPECT_EQ(flows.reached[2].substr(0, 10), "zero delay");
    EXPECT_EQ(flows.reached[3], "second frame");
}

TEST_F(Tasks, AConditionIsNeverTestedSynchronously) {
    int tests = 0;
    struct Counter : Component {
        Task Run(int& count) {
            // The count goes up with each test of the condition: 1 and 2 keep the flow waiting, 3
            // ends it. Five more frames therefore add just two tests.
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
    // Together with the second that follows, this would make both flows due if either had survived
    // its owner.
    flag = true;
    test.RunFor(1);  // ASan reports any touch of the freed owner
}

TEST_F(Tasks, AwaitedFlowsPassResultsAndExceptions) {
    flows.AwaitAnswer().Forget();
    // Answer and Fails each wait for a frame, one after the other, so a single frame could not
    // complete the chain.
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
    // The awaiting flow's own owner stays alive here. It must end all the same, because the flow
    // it waits for will never deliver a result.
    GameObject::Destroy(other.GetGameObject());
    test.Frames(3);
    EXPECT_FALSE(outer.resumed);
    EXPECT_EQ(test.world.Tasks().WaitingCount(), 0u);
}

TEST_F(Tasks, AHeldFlowReportsCancellationWhenItsOwnerGoes) {
    TaskOf<int> answer = flows.Answer();
    GameObject::Destroy(flows.GetGameObject());
    test.Frames(2);
    // The handle outlives the component and must still answer. A cancelled flow counts as done, so
    // IsCancelled is what tells it from one that finished with a result.
    EXPECT_TRUE(answer.IsDone());
    EXPECT_TRUE(answer.IsCancelled());
}

TEST_F(Tasks, NextPhysicsStepResumesInsideTheStep) {
    struct Mover : Component {
        std::vector<float> deltas;
        Task Run() {
            for (int i = 0; i < 3; ++i) {
                co_await NextPhysicsStep();
                // Inside a physics step the delta is the step's 0.02, while the frames of this
                // test last 0.05, so the recorded values show where the flow resumed.
                deltas.push_back(Time::DeltaTime());
            }
        }
    };
    auto& mover = test.Spawn("mover").AddComponent<Mover>();
    mover.Run().Forget();
    test.Frames(3, 0.05f);  // 7 steps' worth of time: one per step, never two per step
    EXPECT_EQ(mover.deltas, (std::vector<float>{0.02f, 0.02f, 0.02f}));
}

// Holds an inner flow in a member and awaits it from another of its flows,
// the shape that lets a component's destruction free an awaited frame.
struct Holder : Component {
    // Owns the inner flow: destroying the component destroys this member, and with it a frame that
    // another flow may still be awaiting.
    TaskOf<int> inner;
    bool resumed = false;
    TaskOf<int> Inner() {
        co_await Delay(500);
        co_return 1;
    }
    // Awaits the member in place, so the flow stays with the component while this one is suspended
    // on it.
    Task AwaitMember() {
        co_await inner;
        resumed = true;
    }
};

// Destroys an object from its Update, after the frame's flow phase, so the
// object is freed before the scheduler sees it gone.
struct Demolisher : Component {
    Handle<GameObject> target;
    void Update() override {
        // Update runs again in later frames, so the handle is asked anew each time and nothing is
        // done once it yields null.
        if (GameObject* object = target.get()) {
            GameObject::Destroy(*object);
        }
    }
};

TEST_F(Tasks, AFlowAwaitingAMemberFlowOfADestroyedComponentIsDestroyedToo) {
    // Both the member's frame and the flow awaiting it must go: LeakSanitizer
    // reports either frame left behind.
    auto& holder = test.Spawn("holder").AddComponent<Holder>();
    holder.inner = holder.Inner();
    TaskOf<void> awaiting = holder.AwaitMember();
    // A control: its flow has a living owner and waits 500 ms, so it must be the one still counted
    // after the holder is gone.
    auto& outsider = test.Spawn("outsider").AddComponent<Holder>();
    outsider.inner = outsider.Inner();
    test.Frames(1);
    test.Spawn("demolisher").AddComponent<Demolisher>().target = holder.GetGameObject();
    // The first frame destroys the holder from Update, after that frame's flow phase; the second
    // gives the scheduler a flow phase in which to meet the freed owner.
    test.Frames(2);
    EXPECT_TRUE(awaiting.IsDone());
    EXPECT_TRUE(awaiting.IsCancelled());
    EXPECT_EQ(test.world.Tasks().WaitingCount(), 1u) << "only the outsider's own flow still waits";
    test.RunFor(1);
}

TEST_F(Tasks, AMemberFlowWhoseAwaiterWasCutOffGoesWhenItsHolderLetsGo) {
    // The awaiting flow's owner goes first, which ends that flow; the member
    // flow it awaited stays with its holder and must not reach back into the
    // freed awaiter when the holder goes later (ASan).
    auto& holder = test.Spawn("holder").AddComponent<Holder>();
    holder.inner = holder.Inner();
    struct Outer : Component {
        Task AwaitOther(Holder& other, bool& resumed) {
            co_await other.inner;
            resumed = true;
        }
    };
    auto& outer = test.Spawn("outer").AddComponent<Outer>();
    bool resumed = false;
    outer.AwaitOther(holder, resumed).Forget();
    GameObject::Destroy(outer.GetGameObject());
    test.Frames(2);
    EXPECT_FALSE(resumed);
    test.RunFor(1);  // the member flow ends by itself, awaited by nobody
    EXPECT_TRUE(holder.inner.IsDone());
    // Repeats the setup for the other ending: this time the holder is destroyed while its member
    // flow is still waiting, instead of the flow running out by itself.
    auto& second = test.Spawn("second").AddComponent<Holder>();
    second.inner = second.Inner();
    auto& third = test.Spawn("third").AddComponent<Outer>();
    third.AwaitOther(second, resumed).Forget();
    GameObject::Destroy(third.GetGameObject());
    test.Frames(2);
    GameObject::Destroy(second.GetGameObject());  // released while still waiting
    test.Frames(1);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(test.world.Tasks().WaitingCount(), 0u);
}

TEST_F(Tasks, AFlowWhoseAwaitedFlowDestroyedItsOwnerInItsLastStepDoesNotResume) {
    struct Killer : Component {
        TaskOf<int> KillThenEnd(GameObject& victim) {
            co_await NextFrame();
            // Marks the awaiting flow's owner just before returning, so this flow completes
            // normally, with a result ready for an awaiter that may no longer use it.
            GameObject::Destroy(victim);
            co_return 0;
        }
    };
    auto& killer = test.Spawn("killer").AddComponent<Killer>();
    struct Victim : Component {
        Task AwaitKill(Killer& from, bool& resumed) {
            co_await from.KillThenEnd(GetGameObject());
            resumed = true;  // the owner is marked for destruction: this must not run
        }
    };
    auto& victim = test.Spawn("victim").AddComponent<Victim>();
    bool resumed = false;
    victim.AwaitKill(killer, resumed).Forget();
    test.Frames(1);
    EXPECT_FALSE(resumed);
    test.Frames(1);
    EXPECT_EQ(test.world.Tasks().WaitingCount(), 0u);
}

TEST_F(Tasks, AFlowDueThisFrameWhoseOwnerAnEarlierFlowDestroyedDoesNotResume) {
    struct Late : Component {
        Task Run(bool& resumed) {
            co_await NextFrame();
            resumed = true;
        }
    };
    struct Early : Component {
        Task Run(GameObject& target) {
            co_await NextFrame();
            GameObject::Destroy(target);
        }
    };
    auto& late = test.Spawn("late").AddComponent<Late>();
    auto& early = test.Spawn("early").AddComponent<Early>();
    bool resumed = false;
    // Started before the late flow so that it resumes first. By then the late flow is already due
    // in the same phase, so its owner has to be checked again right before it resumes.
    early.Run(late.GetGameObject()).Forget();
    late.Run(resumed).Forget();
    test.Frames(1);  // both are due in this frame's flow phase, the early one first
    EXPECT_FALSE(resumed);
}

TEST_F(Tasks, AnExceptionEscapingAHeldFlowIsLoggedWhenItEndsWithItsOwner) {
    testing_support::LogCapture log;
    TaskOf<void> held = flows.Escapes();
    test.Frames(2);
    ASSERT_EQ(log.Errors().size(), 1u) << "logged as the flow ends, not when its holder lets go";
    EXPECT_NE(log.Errors()[0].find("Flow of gunner ("), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("misfire"), std::string::npos);
    // Assigning an empty flow releases the finished one, which must not report its exception a
    // second time.
    held = {};
    EXPECT_EQ(log.Errors().size(), 1u) << "and only once";
}

TEST_F(Tasks, AMovedFromFlowIsEmpty) {
    TaskOf<int> first = flows.Answer();
    TaskOf<int> second = std::move(first);
    // An empty flow counts as done but not as cancelled, so code polling a moved-from handle does
    // not wait forever.
    EXPECT_TRUE(first.IsDone());  // NOLINT(bugprone-use-after-move): moved-from is empty
    EXPECT_FALSE(first.IsCancelled());
    EXPECT_FALSE(second.IsDone());
    TaskOf<int> third;
    third = std::move(second);
    EXPECT_TRUE(second.IsDone());  // NOLINT(bugprone-use-after-move)
    // The flow goes on under its third holder and finishes there, so moving the handle neither
    // restarts nor cancels it.
    test.Frames(2);
    EXPECT_TRUE(third.IsDone());
    EXPECT_FALSE(third.IsCancelled());
}

// A freed flow frame is handed to the next frame that fits its block, and
// never to a bigger one.
TEST(FlowFrames, AFreedFrameIsReusedOnlyByFramesThatFitItsBlock) {
    if (!detail::KeepsFrames) {
        GTEST_SKIP() << "frames come from the heap under the address sanitiser";
    }
    struct Case {
        std::size_t freed;
        std::size_t next;
        bool reused;
    };
    // Fit is judged by the block, not by the size asked for: a freed frame of 100 can serve 128,
    // but 64 cannot serve 65, nor 128 serve 129. The last case checks that the largest kept size
    // is itself still kept.
    for (const Case& c : {Case{64, 64, true}, Case{64, 1, true}, Case{64, 65, false}, Case{100, 128, true},
                          Case{128, 129, false}, Case{detail::LargestKeptFrame, detail::LargestKeptFrame, true}}) {
        void* frame = detail::AllocateFrame(c.freed);
        detail::FreeFrame(frame, c.freed);
        void* next = detail::AllocateFrame(c.next);
        EXPECT_EQ(next == frame, c.reused) << c.freed << " then " << c.next;
        detail::FreeFrame(next, c.next);
        // Leave nothing kept for the next case.
        void* drain = detail::AllocateFrame(c.freed);
        ::operator delete(drain);
    }
}

}  // namespace
