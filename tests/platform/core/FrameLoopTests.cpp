/*
 * Checks the order and lifetime rules of the frame loop by running a small TestWorld for a few
 * frames and comparing what its components wrote. Components and systems append to one shared
 * journal, so the order between different objects and phases shows as a single list. Many tests
 * run a first frame to get Awake, OnEnable and Start out of the way, clear the journal, and then
 * look at the frame that matters. Others cover destruction, handles, cloning, time scaling and
 * scene unloading, and a last test covers transforms.
 */
#include "platform/core/ComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldSystem.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/Waits.h"

#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Global so that hooks can write to it without being handed a reference. It outlives each test,
// which is why the fixture clears it.
std::vector<std::string> journal;

// Writes every hook it receives, and runs one flow per wait kind, into the journal.
class Recorder : public Component {
public:
    // The name is copied when a component is cloned, so a clone writes the same lines as its
    // source.
    explicit Recorder(std::string name = "r") : _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    Task WaitNextFrame() {
        co_await NextFrame();
        Note("flow after NextFrame");
    }
    // Notes the delta after resuming, which shows that the flow runs inside the physics step,
    // where DeltaTime is the step length, and not later in the frame.
    Task WaitPhysicsStep() {
        co_await NextPhysicsStep();
        Note("flow after NextPhysicsStep, delta " + std::to_string(Time::DeltaTime()));
    }

    void Note(const std::string& what) { journal.push_back(_name + " " + what); }

private:
    std::string _name;
};

class RecordingSystem : public WorldSystem {
public:
    void Simulate(float) override { journal.push_back("simulate"); }
    void DispatchContacts() override { journal.push_back("contacts"); }
    void AfterLateUpdate() override { journal.push_back("after LateUpdate"); }
    void Render() override { journal.push_back("render"); }
};

class FrameLoop : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and so a new world, for each test, but the journal carries
    // over. This runs after `test` is constructed, so lines written during that are dropped too.
    void SetUp() override { journal.clear(); }
    TestWorld test;
};

TEST_F(FrameLoop, OneFrameRunsItsPhasesInOrder) {
    RecordingSystem system;
    test.world.AddSystem(system);
    auto& recorder = test.Spawn("object").AddComponent<Recorder>();
    test.Frames(1, 0.02f);  // the first frame starts the component
    journal.clear();

    // The physics step is 0.02 s, so a frame of 0.02 s holds exactly one. The two flows land in
    // different places: the first resumes after FixedUpdate but before the simulation, the second
    // after the contacts but before Update.
    recorder.WaitPhysicsStep().Forget();
    recorder.WaitNextFrame().Forget();
    test.Frames(1, 0.02f);

    const std::vector<std::string> expected = {
        "r FixedUpdate",
        "r flow after NextPhysicsStep, delta 0.020000",
        "simulate",
        "contacts",
        "r flow after NextFrame",
        "r Update",
        "r LateUpdate",
        "after LateUpdate",
        "render",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameLoop, ObjectsAndComponentsRunDepthFirstInAuthoredOrder) {
    GameObject& parent = test.scene.CreateObject("parent");
    parent.AddComponent<Recorder>("parent.a");
    GameObject& child = test.scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>("child");
    // Added after the child exists, yet expected before it: an object's own components all run
    // before its children, whatever the order of creation.
    parent.AddComponent<Recorder>("parent.b");
    test.scene.CreateObject("second root").AddComponent<Recorder>("root2");
    test.scene.Spawn(parent);
    // The line that made this object kept only its component, so the object is fetched by its
    // index; "parent" is root 0.
    test.scene.Spawn(test.scene.Root(1));
    test.Frames(1);
    journal.clear();
    test.Frames(1);
    const std::vector<std::string> expected = {
        "parent.a FixedUpdate", "parent.b FixedUpdate", "child FixedUpdate", "root2 FixedUpdate",
        "parent.a Update", "parent.b Update", "child Update", "root2 Update",
        "parent.a LateUpdate", "parent.b LateUpdate", "child LateUpdate", "root2 LateUpdate",
    };
    EXPECT_EQ(journal, expected);
}

// Components that give a body to only some of the frame's hooks, some of
// them out of reach from outside or through a base in between.
class OnlyUpdate : public Component {
public:
    explicit OnlyUpdate(std::string name) : _name(std::move(name)) {}

private:
    // Private here but public in Component, so the engine's virtual call still reaches it.
    // Detecting the hook by naming OnlyUpdate::Update from outside would not.
    void Update() override { journal.push_back(_name + " Update"); }
    std::string _name;
};

class OnlyFixed : public Component {
public:
    explicit OnlyFixed(std::string name) : _name(std::move(name)) {}
    void FixedUpdate() override { journal.push_back(_name + " FixedUpdate"); }

protected:
    std::string _name;
};

// Has a FixedUpdate only by inheritance, so a look at the hooks this class itself declares would
// miss it.
class FixedThroughBase : public OnlyFixed {
public:
    using OnlyFixed::OnlyFixed;
    void Awake() override { journal.push_back(_name + " Awake"); }
};

class NoFrameHooks : public Component {};

class OnlyLate : public Component {
public:
    explicit OnlyLate(std::string name) : _name(std::move(name)) {}

private:
    void LateUpdate() override { journal.push_back(_name + " LateUpdate"); }
    std::string _name;
};

TEST_F(FrameLoop, EachPhaseVisitsOnlyComponentsWithThatHookInFrameOrder) {
    GameObject& parent = test.scene.CreateObject("parent");
    parent.AddComponent<OnlyUpdate>("parent.update");
    parent.AddComponent<NoFrameHooks>();
    GameObject& child = test.scene.CreateObject("child", &parent);
    child.AddComponent<FixedThroughBase>("child.fixed");
    child.AddComponent<Recorder>("child.all");
    parent.AddComponent<OnlyFixed>("parent.fixed");
    // Attached without its type in hand, as the content loader does, before
    // anything told the engine about that type.
    child.AttachComponent(std::make_unique<OnlyLate>("child.late"));
    test.scene.Spawn(parent);
    // Registration comes after the tree was built and spawned, so components that already exist
    // must still be sorted into the right phases. It comes before Clone, which has to copy them.
    ComponentTypes::Register<OnlyUpdate>();
    ComponentTypes::Register<NoFrameHooks>();
    ComponentTypes::Register<OnlyFixed>();
    ComponentTypes::Register<FixedThroughBase>();
    ComponentTypes::Register<Recorder>();
    ComponentTypes::Register<OnlyLate>();
    GameObject& copy = test.world.Clone(parent, nullptr);
    copy.SetName("copy");
    test.Frames(1);
    journal.clear();
    test.Frames(1);
    // Each phase lists the source tree and then its copy, with equal lines because the component
    // names are copied. Within a tree, "parent.fixed" leads although it was added last.
    // "child.all" appears in all three phases and NoFrameHooks in none.
    const std::vector<std::string> expected = {
        "parent.fixed FixedUpdate", "child.fixed FixedUpdate", "child.all FixedUpdate",
        "parent.fixed FixedUpdate", "child.fixed FixedUpdate", "child.all FixedUpdate",
        "parent.update Update", "child.all Update",
        "parent.update Update", "child.all Update",
        "child.all LateUpdate", "child.late LateUpdate",
        "child.all LateUpdate", "child.late LateUpdate",
    };
    EXPECT_EQ(journal, expected);
}

// Spawns a new object from its Update, once.
class Spawner : public Component {
public:
    void Update() override {
        if (!_done) {
            // Set before spawning, so the object is created once however many frames run.
            _done = true;
            journal.push_back("spawning in frame " + std::to_string(Time::FrameCount()));
            GetGameObject().GetScene().SpawnObject("spawned").AddComponent<Recorder>("new");
        }
    }

private:
    bool _done = false;
};

TEST_F(FrameLoop, StartRunsOnceBeforeTheNextPhysicsStepOrUpdateWhicheverComesFirst) {
    test.Spawn("spawner").AddComponent<Spawner>();
    test.Frames(3);
    // The new object gets no LateUpdate in frame 1, although that phase comes after the Update
    // that spawned it: a component joins the phases only after its Start.
    const std::vector<std::string> expected = {
        "spawning in frame 1", "new Awake", "new OnEnable",                 // frame 1: built and enabled
        "new Start", "new FixedUpdate", "new Update", "new LateUpdate",  // frame 2 opens with a physics step
        "new FixedUpdate", "new Update", "new LateUpdate",               // frame 3
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameLoop, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject& object = test.Spawn("doomed");
    auto& recorder = object.AddComponent<Recorder>();
    test.Spawn("child", &object).AddComponent<Recorder>("child");
    Handle<GameObject> handle(object);
    // Only the object is destroyed below, so this handle shows that its components die with it at
    // once.
    Handle<Recorder> component(recorder);
    test.Frames(1);
    journal.clear();

    GameObject::Destroy(object);
    EXPECT_FALSE(handle.alive());
    EXPECT_FALSE(component.alive());
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(journal.empty()) << "nothing runs before the end of the frame";

    test.Frames(1);
    // The whole tree is disabled before the first OnDestroy, so a component can still count on the
    // others existing while it handles OnDisable.
    const std::vector<std::string> expected = {"r OnDisable", "child OnDisable", "r OnDestroy",
                                               "child OnDestroy"};
    EXPECT_EQ(journal, expected) << "no Update for a destroyed object, then OnDisable, OnDestroy";
    EXPECT_EQ(test.scene.RootCount(), 0u);
}

TEST_F(FrameLoop, StaleHandleNeverFindsTheObjectThatReusesItsSlot) {
    GameObject& first = test.Spawn("first");
    Handle<GameObject> stale(first);
    GameObject::Destroy(first);
    // Ends the frame so that the first object is really freed; until then its slot could not be
    // given to the second.
    test.Frames(1);
    GameObject& second = test.Spawn("second");
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_TRUE(Handle<GameObject>(second).alive());
}

TEST_F(FrameLoop, DeactivationDisablesTheSubtreeAndInactiveObjectsAwakeWhenFirstActivated) {
    GameObject& parent = test.scene.CreateObject("parent");
    parent.AddComponent<Recorder>("parent");
    GameObject& child = test.scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>("child");
    child.SetActive(false);
    test.scene.Spawn(parent);
    // The inactive child hears nothing when the tree is spawned, not even Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent Awake", "parent OnEnable"}));

    journal.clear();
    parent.SetActive(false);
    // Writes nothing to the journal, as the parent is still off. The child's Awake waits for the
    // next line, where the parent is enabled first and does not hear Awake again.
    child.SetActive(true);  // still inactive in the hierarchy
    parent.SetActive(true);
    const std::vector<std::string> expected = {"parent OnDisable", "parent OnEnable",
                                               "child Awake", "child OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameLoop, AFaultyComponentIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("broken gear"); }
    };
    testing_support::LogCapture log;
    test.Spawn("faulty").AddComponent<Faulty>();
    // Spawned after the faulty object, so its Update comes later in the same phase; an exception
    // that escaped would keep it from running.
    test.Spawn("fine").AddComponent<Recorder>("fine");
    test.Frames(2);
    EXPECT_TRUE(log.Contains("Update in faulty ("));
    EXPECT_TRUE(log.Contains("broken gear"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "fine Update"), journal.end());
}

// Holds a reference to another component, re-pointed when its tree is cloned.
class Pointer : public Component {
public:
    Handle<Recorder> target;
    // Called on the copy, whose handle still holds the id copied from the source. Map turns the id
    // of an object inside the cloned tree into that of its copy and leaves an outside id as it is,
    // so references out of the tree survive. The cast relies on a copy having the same type as its
    // source.
    static void Remap(Component& component, const ObjectIdMap& ids) {
        auto& self = static_cast<Pointer&>(component);
        self.target = Handle<Recorder>(static_cast<Recorder*>(Object::Find(ids.Map(self.target.Id()))));
    }
};

TEST_F(FrameLoop, CloneCopiesTheTreeAndRepointsReferencesInsideIt) {
    ComponentTypes::Register<Recorder>();
    ComponentTypes::Register<Pointer>(&Pointer::Remap);
    GameObject& source = test.scene.CreateObject("source");
    source.GetTransform().SetLocalPosition({1, 2, 3});
    GameObject& child = test.scene.CreateObject("child", &source);
    auto& inner = child.AddComponent<Recorder>("inner");
    auto& outside = test.scene.CreateObject("outside").AddComponent<Recorder>("outside");
    auto& toInner = source.AddComponent<Pointer>();
    // One reference stays inside the tree and the other leaves it. After cloning, the first must
    // point to the copied child's Recorder and the second still to the original "outside".
    toInner.target = Handle<Recorder>(inner);
    auto& toOutside = child.AddComponent<Pointer>();
    toOutside.target = Handle<Recorder>(outside);

    // The last argument leaves the copy unspawned, as the final expectation checks.
    GameObject& copy = test.world.Clone(source, nullptr, false);
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy.GetComponent<Pointer>()->target.get(), copy.Child(0).GetComponent<Recorder>());
    EXPECT_EQ(copy.Child(0).GetComponent<Pointer>()->target.get(), &outside);
    EXPECT_FALSE(copy.IsSpawned());
}

TEST_F(FrameLoop, DeltaTimeIsTheStepLengthInsideAPhysicsStep) {
    struct Probe : Component {
        // No real delta is negative, so a hook that never ran leaves -1 and fails the comparison.
        float inFixed = -1;
        float inUpdate = -1;
        void FixedUpdate() override { inFixed = Time::DeltaTime(); }
        void Update() override { inUpdate = Time::DeltaTime(); }
    };
    auto& probe = test.Spawn("probe").AddComponent<Probe>();
    test.Frames(2, 0.05f);
    EXPECT_FLOAT_EQ(probe.inFixed, 0.02f);
    EXPECT_FLOAT_EQ(probe.inUpdate, 0.05f);
}

TEST_F(FrameLoop, TimeScaleMakesPhysicsStepsRarerAndLongFramesAreClamped) {
    struct Table {
        float timeScale;
        float delta;
        int frames;
        std::uint64_t steps;
    };
    // With a step of 0.02 s, 240 frames of 1/60 s are 4 s and give 200 steps; at time scale 0.25
    // they are 1 s and give 50. In the last row 6 s would give 300 steps, but 50 are expected, so
    // each 2 s frame counts for only about a third of a second.
    for (const Table& row : {Table{1.0f, 1.0f / 60, 240, 200}, Table{0.25f, 1.0f / 60, 240, 50},
                             Table{1.0f, 2.0f, 3, 50}}) {
        // A new world for each row lets the step count start from zero.
        TestWorld world;
        Time::SetTimeScale(row.timeScale);
        world.Frames(row.frames, row.delta);
        EXPECT_EQ(world.world.GetClock().physicsStepCount, row.steps)
            << "time scale " << row.timeScale << ", delta " << row.delta;
    }
}

// Does one thing to its scene as it is disabled or destroyed.
class UnloadMeddler : public Component {
public:
    enum class Act { SpawnOnDisable, SpawnOnDestroy, DetachChildOnDisable, DetachChildOnDestroy };
    explicit UnloadMeddler(Act act) : _act(act) {}
    void Update() override { journal.push_back(GetGameObject().Name() + " Update"); }
    void OnDisable() override { Meddle(Act::SpawnOnDisable, Act::DetachChildOnDisable); }
    void OnDestroy() override { Meddle(Act::SpawnOnDestroy, Act::DetachChildOnDestroy); }

private:
    // Each hook passes its own pair of acts, so the chosen act takes effect in one hook only.
    // Spawning adds an object to a scene that is going away; detaching makes the child a root, out
    // of the tree being torn down.
    void Meddle(Act spawn, Act detach) {
        if (_act == spawn) {
            GetGameObject().GetScene().SpawnObject("late").AddComponent<Recorder>("late");
        } else if (_act == detach && GetGameObject().ChildCount() > 0) {
            GetGameObject().Child(0).SetParent(nullptr);
        }
    }
    Act _act;
};

TEST_F(FrameLoop, AnUnloadedSceneEndsWhateverItsObjectsDoAsTheyGo) {
    using Act = UnloadMeddler::Act;
    for (Act act : {Act::SpawnOnDisable, Act::SpawnOnDestroy, Act::DetachChildOnDisable, Act::DetachChildOnDestroy}) {
        SCOPED_TRACE(static_cast<int>(act));
        TestWorld local;
        Scene& level = local.world.CreateScene("Level");
        GameObject& root = level.SpawnObject("root");
        root.AddComponent<UnloadMeddler>(act);
        level.SpawnObject("child", &root).AddComponent<Recorder>("child");
        // Taken before the unload, because the `level` reference must not be used once the scene
        // is freed.
        const Handle<Scene> scene(level);
        journal.clear();
        testing_support::LogCapture log;
        local.world.UnloadScene(level);
        local.Frames(3);
        EXPECT_FALSE(scene.alive());
        EXPECT_EQ(local.world.FindScene("Level"), nullptr);
        ASSERT_EQ(local.world.Scenes().size(), 2u) << "the persistent and the test scene only";
        // The search also matches FixedUpdate and LateUpdate, so it covers all three frame phases,
        // for the late-spawned object as well as the original ones.
        for (const std::string& line : journal) {
            EXPECT_EQ(line.find("Update"), std::string::npos) << "nothing of the scene runs on: " << line;
        }
        // Zero would mean that a detached child escaped the unload, two that it was destroyed
        // twice.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "child OnDestroy"), 1);
    }
}

TEST_F(FrameLoop, AnObjectMarkedForDestructionIsNotMovedAndGoesWithItsTree) {
    // Destroy the parent, then try to save the child: the move is refused and
    // logged, and the child is freed with its tree and hears OnDestroy.
    GameObject& parent = test.Spawn("parent");
    GameObject& child = test.Spawn("child", &parent);
    child.AddComponent<Recorder>("child");
    GameObject& keeper = test.Spawn("keeper");
    const Handle<GameObject> handle(child);
    testing_support::LogCapture log;
    GameObject::Destroy(parent);
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    GameObject& newcomer = test.Spawn("newcomer");
    newcomer.SetParent(&parent);  // nor does a dying tree take new members
    EXPECT_EQ(newcomer.Parent(), nullptr);
    // An assertion that stops the test, since the next lines index both entries.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "'child' was not moved under 'the scene root': it is marked for destruction");
    EXPECT_EQ(log.Errors()[1], "'newcomer' was not moved under 'parent': the new parent is marked for destruction");
    journal.clear();
    test.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"child OnDisable", "child OnDestroy"}));
    EXPECT_FALSE(handle.alive());
    // The handle is already dead from the moment of marking, so only this lookup tells a freed
    // object from one that is merely marked.
    EXPECT_EQ(Object::FindIncludingDestroyed(handle.Id()), nullptr) << "freed, not left dead";
    EXPECT_EQ(test.scene.RootCount(), 2u);  // keeper and newcomer
    (void)keeper;
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndPointsRoundTrip) {
    TestWorld test;
    GameObject& parent = test.Spawn("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().Rotate({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = test.Spawn("child");
    child.GetTransform().SetPosition({10, 0, 5});
    // Keeps the world pose by recomputing the local one. The child is 5 units along world z from
    // the parent, which is turned 90 degrees about y and scaled by 2, so its local x becomes -5 /
    // 2 = -2.5.
    child.SetParent(&parent);
    EXPECT_NEAR(child.GetTransform().Position().x, 10, 1e-5);
    EXPECT_NEAR(child.GetTransform().Position().z, 5, 1e-5);
    const Vector3 local = child.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, -2.5f, 1e-5) << "5 units ahead is 2.5 scaled units to the parent's left";
    const Vector3 point{3, 4, 5};
    const Vector3 back = parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint(point));
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
    EXPECT_NEAR(back.z, 5, 1e-5);
    // The child is already under the parent, so this move would close a loop in the hierarchy. It
    // throws, unlike a move that involves an object marked for destruction, which is logged and
    // refused.
    EXPECT_THROW(parent.SetParent(&child), std::logic_error);
}

}  // namespace
