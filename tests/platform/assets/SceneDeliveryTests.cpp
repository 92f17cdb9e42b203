/*
 * Runs AssetDelivery against a temporary content folder and checks how scenes, template instances
 * and configuration assets are loaded, held, released and unloaded. Requests return an operation
 * at once, and the tests run world frames until it is done. Probe components built from the JSON
 * write their injection and lifecycle calls into a shared journal, which is compared line by line
 * to prove the order. The failing cases also check the error text, the log and that later requests
 * still go through.
 */
#include "platform/assets/AssetDelivery.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TypeRegistration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"

#include "support/ContentFolder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by all probes at namespace scope, because the loader creates them and a test has no
// chance to hand them anything. The fixture clears it before each test.
std::vector<std::string> journal;

// A service the scene components take, so injection order is visible.
struct Radio {
    int calls = 0;
};

// Writes its injection and lifecycle into the journal under its authored tag.
class Probe : public Component {
public:
    // Ties the JSON key to the private member. The tag already shows in the Construct line, so
    // fields are filled in before injection.
    static void Describe(TypeSchema<Probe>& schema) { schema.Field("_tag", &Probe::_tag); }
    void Construct(Radio& radio) {
        ++radio.calls;
        journal.push_back(_tag + " Construct");
    }
    void Awake() override { journal.push_back(_tag + " Awake"); }
    void Start() override { journal.push_back(_tag + " Start"); }
    void OnDisable() override { journal.push_back(_tag + " OnDisable"); }
    void OnDestroy() override { journal.push_back(_tag + " OnDestroy"); }

private:
    std::string _tag;
};

// A plain configuration asset.
struct Tuning {
    static void Describe(TypeSchema<Tuning>& schema) { schema.Field("speed", &Tuning::speed); }
    float speed = 0;
};

// Uses the tag both as the object's name and as the probe's tag. It is pasted in unescaped, so it
// must not contain quotes or backslashes.
std::string SceneWith(const std::string& tag) {
    return R"({"objects": [{"id": "a", "name": ")" + tag + R"(", "components": [{"type": "Probe", "_tag": ")" + tag +
           R"("}]}]})";
}

class SceneDelivery : public ::testing::Test {
protected:
    // Types are registered and files added before the library is made over the folder, and the
    // delivery comes last because it takes the library and the container.
    SceneDelivery() {
        RegisterComponentType<Probe>("Probe");
        RegisterPlainType<Tuning>("Tuning");
        journal.clear();
        // "broken" gives the string field `_tag` a number, which makes the load fail at a known
        // place in the file. "turret" has a child that is switched off, to tell injection apart
        // from waking.
        folder.Add("scene-1", "scene", "scenes/one.json", SceneWith("one"))
            .Add("scene-2", "scene", "scenes/two.json", SceneWith("two"))
            .Add("broken", "scene", "scenes/broken.json",
                 R"({"objects": [{"id": "a", "components": [{"type": "Probe", "_tag": 5}]}]})")
            .Add("turret", "template", "templates/turret.json",
                 R"({"root": {"id": "root", "name": "turret", "components": [{"type": "Probe", "_tag": "root"}],
                     "children": [{"id": "hidden", "active": false,
                                   "components": [{"type": "Probe", "_tag": "hidden"}]}]}})")
            .Add("tuning", "config", "configs/tuning.json", R"({"type": "Tuning", "speed": 6})");
        library = std::make_unique<ContentLibrary>(folder.Root());
        // Binds the fixture's own radio, so `radio.calls` counts the injections made by the loads.
        project.BindInstance<Radio>(radio);
        delivery = std::make_unique<AssetDelivery>(test.world, *library, project);
    }

    // Returns void because ASSERT_TRUE needs that. A failure leaves this helper but not the test
    // that called it, so results are still checked by the caller.
    template <typename Operation>
    void RunUntilDone(const std::shared_ptr<Operation>& op) {
        ASSERT_TRUE(test.RunUntil([&] { return op->IsDone(); }, 100));
    }

    testing_support::ContentFolder folder;
    testing_support::TestWorld test;
    Radio radio;
    Container project;
    // Members are destroyed in reverse order, so the delivery goes before the library, container
    // and world it was given.
    std::unique_ptr<ContentLibrary> library;
    std::unique_ptr<AssetDelivery> delivery;
};

TEST_F(SceneDelivery, ASceneLoadReportsProgressAndCompletesOnALaterFrame) {
    auto op = delivery->LoadSceneAsync("scene-1");
    EXPECT_FALSE(op->IsDone()) << "never inside the call";
    std::vector<float> progress;
    while (!op->IsDone()) {
        // Sampled before each frame, so the first value is from before any work was done, and two
        // samples mean that the load took at least two frames.
        progress.push_back(op->PercentComplete());
        test.Frames(1);
    }
    EXPECT_EQ(op->Status(), OperationStatus::Succeeded);
    EXPECT_FLOAT_EQ(op->PercentComplete(), 1.0f);
    ASSERT_GE(progress.size(), 2u);
    for (float percent : progress) {
        EXPECT_GE(percent, 0.0f);
        EXPECT_LT(percent, 1.0f);
    }
    ASSERT_NE(op->Result(), nullptr);
    EXPECT_EQ(op->Result()->Name(), "one");
    // There is no Start line yet: the operation is done once the scene is awake, and Start follows
    // in a later frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"one Construct", "one Awake"}));
    EXPECT_EQ(radio.calls, 1);
}

TEST_F(SceneDelivery, ScenesLoadedInARowStartInOrder) {
    auto first = delivery->LoadSceneAsync("scene-1");
    auto second = delivery->LoadSceneAsync("scene-2");
    RunUntilDone(second);
    // The second load finishes with its probe awake but not started; one more frame brings its
    // Start.
    test.Frames(1);
    // "one Start" stands before "two Construct", so the second scene is not even injected until
    // the first has fully started.
    EXPECT_EQ(journal, (std::vector<std::string>{"one Construct", "one Awake", "one Start", "two Construct",
                                                 "two Awake", "two Start"}));
}

TEST_F(SceneDelivery, ASceneHeldBackFromActivationWaitsBuiltUntilAllowed) {
    // The last argument holds back activation. Ten frames are enough to build the scene, after
    // which progress rests at 0.9 until it is allowed to go on.
    auto op = delivery->LoadSceneAsync("scene-1", LoadSceneMode::Additive, false);
    test.Frames(10);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->PercentComplete(), 0.9f);
    EXPECT_EQ(journal, (std::vector<std::string>{"one Construct"})) << "built and injected, not awake";
    op->AllowActivation();
    RunUntilDone(op);
    EXPECT_EQ(op->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(journal, (std::vector<std::string>{"one Construct", "one Awake"}));
}

TEST_F(SceneDelivery, UnloadingASceneDisablesAndDestroysItsComponents) {
    auto load = delivery->LoadSceneAsync("scene-1");
    RunUntilDone(load);
    // Taken while the scene is loaded, since the plain pointer in the result says nothing about
    // whether the scene still exists. The handle can be asked after the unload.
    Handle<Scene> scene(*load->Result());
    // Drops the lines from loading, so the comparison below sees the unload alone.
    journal.clear();
    auto unload = delivery->UnloadSceneAsync("scene-1");
    EXPECT_FALSE(unload->IsDone());
    RunUntilDone(unload);
    EXPECT_EQ(unload->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(journal, (std::vector<std::string>{"one OnDisable", "one OnDestroy"}));
    EXPECT_FALSE(scene.alive());
    EXPECT_EQ(test.world.FindScene("one"), nullptr);

    auto again = delivery->UnloadSceneAsync("scene-1");
    RunUntilDone(again);
    EXPECT_EQ(again->Status(), OperationStatus::Failed) << "nothing of that GUID is loaded any more";
}

TEST_F(SceneDelivery, BadContentFailsTheLoadWithItsMessageAndLeavesNothing) {
    testing_support::LogCapture log;
    // Counted before the load to show that no half-built scene stays in the world.
    const std::size_t scenesBefore = test.world.Scenes().size();
    auto op = delivery->LoadSceneAsync("broken");
    RunUntilDone(op);
    test.Frames(1);
    EXPECT_EQ(op->Status(), OperationStatus::Failed);
    // The message has to lead an author to the spot: the file, then the path to the bad value
    // inside it. The single logged error carries the same text.
    EXPECT_NE(op->Error().find("scenes/broken.json"), std::string::npos) << op->Error();
    EXPECT_NE(op->Error().find("/objects/0/components/0/_tag"), std::string::npos) << op->Error();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(op->Error()), std::string::npos);
    EXPECT_EQ(test.world.Scenes().size(), scenesBefore);
    EXPECT_TRUE(journal.empty());

    auto next = delivery->LoadSceneAsync("scene-1");
    RunUntilDone(next);
    EXPECT_EQ(next->Status(), OperationStatus::Succeeded) << "a failed load does not block the queue";
}

TEST_F(SceneDelivery, AnInstantiatedTemplateIsInjectedWholeBeforeItWakes) {
    GameObject& parent = test.Spawn("rig");
    auto op = delivery->InstantiateAsync("turret", &parent);
    EXPECT_FALSE(op->IsDone());
    RunUntilDone(op);
    ASSERT_NE(op->Result(), nullptr);
    EXPECT_EQ(op->Result()->Parent(), &parent);
    // Both Construct lines come before the first Awake, so a component may rely on the whole
    // instance being injected when it wakes.
    EXPECT_EQ(journal, (std::vector<std::string>{"root Construct", "hidden Construct", "root Awake"}))
        << "the inactive child is injected too, and only active objects wake";

    // Not created by the delivery, so it is refused, while the real instance is accepted.
    GameObject& stranger = test.Spawn("stranger");
    EXPECT_FALSE(delivery->ReleaseInstance(stranger));
    EXPECT_TRUE(delivery->ReleaseInstance(*op->Result()));
}

TEST_F(SceneDelivery, AnInstanceMadeSwitchedOffIsInjectedButWakesOnlyWhenActivated) {
    GameObject& parent = test.Spawn("rig");
    auto op = delivery->InstantiateAsync("turret", &parent, false);
    RunUntilDone(op);
    ASSERT_NE(op->Result(), nullptr);
    EXPECT_FALSE(op->Result()->ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"root Construct", "hidden Construct"}));

    // Awake runs inside this call, with no frame in between. The child has its own active flag off
    // and stays asleep although its parent is now on.
    op->Result()->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"root Construct", "hidden Construct", "root Awake"}))
        << "it wakes as an instance made active would have";
}

TEST_F(SceneDelivery, TypedLoadsShareOneObjectAndCountTheirHolds) {
    auto first = delivery->LoadAsync<Tuning>("tuning");
    auto second = delivery->LoadAsync<Tuning>("tuning");
    RunUntilDone(second);
    ASSERT_EQ(first->Status(), OperationStatus::Succeeded);
    // Both requests were made before either was done, and they still end up with the same object.
    EXPECT_EQ(first->Result(), second->Result());
    EXPECT_FLOAT_EQ(first->Result()->speed, 6.0f);
    // Two loads make two holds. Each takes one release, and a third finds nothing left to give
    // back.
    EXPECT_EQ(delivery->HoldCount("tuning"), 2);
    EXPECT_TRUE(delivery->ReleaseAsset("tuning"));
    EXPECT_TRUE(delivery->ReleaseAsset("tuning"));
    EXPECT_FALSE(delivery->ReleaseAsset("tuning"));
    // The operation still reaches the object after the last hold is released.
    EXPECT_FLOAT_EQ(first->Result()->speed, 6.0f) << "holders keep their object";
}

TEST_F(SceneDelivery, AFailedLoadIsNotKeptAndTheNextRequestTriesAgain) {
    // Lists the asset without writing its file, so the GUID is known but reading it fails.
    folder.List("later", "config", "configs/later.json");
    library = std::make_unique<ContentLibrary>(folder.Root());
    // The earlier delivery was built over the library just replaced, so it is made anew as well.
    delivery = std::make_unique<AssetDelivery>(test.world, *library, project);
    testing_support::LogCapture log;
    auto missing = delivery->LoadAsync<Tuning>("later");
    RunUntilDone(missing);
    EXPECT_EQ(missing->Status(), OperationStatus::Failed) << "the file is not there yet";
    EXPECT_EQ(log.Errors().size(), 1u);
    folder.Write("configs/later.json", R"({"type": "Tuning", "speed": 2})");
    // The same delivery and GUID are used again; had the failure been kept, this request would
    // fail too, although the file now exists.
    auto retried = delivery->LoadAsync<Tuning>("later");
    RunUntilDone(retried);
    EXPECT_EQ(retried->Status(), OperationStatus::Succeeded);
}

TEST_F(SceneDelivery, ASceneUnloadedWhileHeldBackFromActivationFailsItsLoad) {
    // The held-back load keeps nothing of the scene but handles across its
    // wait: ASan reports any read of the freed scene or roots.
    auto op = delivery->LoadSceneAsync("scene-1", LoadSceneMode::Additive, false);
    // Progress of 0.9 marks the point where the scene is built and waiting, so it can be found in
    // the world.
    ASSERT_TRUE(test.RunUntil([&] { return op->PercentComplete() >= 0.9f; }, 20));
    Scene* held = test.world.FindScene("one");
    ASSERT_NE(held, nullptr);
    // Goes straight to the world and past the delivery, which has to notice by itself that its
    // scene is gone.
    test.world.UnloadScene(*held);
    test.Frames(1);  // the end of the frame frees it
    // Allowed only after the scene has been freed. The load must then end as failed, neither
    // waking the scene nor waiting forever.
    op->AllowActivation();
    RunUntilDone(op);
    EXPECT_EQ(op->Status(), OperationStatus::Failed);
    EXPECT_EQ(op->Error(), "scene scene-1 was unloaded before it was activated");
    EXPECT_EQ(journal, (std::vector<std::string>{"one Construct"})) << "never woke";

    auto next = delivery->LoadSceneAsync("scene-2");
    RunUntilDone(next);
    EXPECT_EQ(next->Status(), OperationStatus::Succeeded) << "the queue goes on";
}

// Another configuration type, to ask for one GUID as two types.
struct Armour {
    static void Describe(TypeSchema<Armour>& schema) { schema.Field("plates", &Armour::plates); }
    int plates = 0;
};

TEST_F(SceneDelivery, AGuidAskedForAsTwoTypesFailsTheLaterTypeNamingBoth) {
    RegisterPlainType<Armour>("Armour");
    testing_support::LogCapture log;
    // In one frame, before either load has run, and again once one is held.
    auto tuning = delivery->LoadAsync<Tuning>("tuning");
    // Asks for the same GUID as the call before it, in the same frame. The first request settles
    // the type, and this one fails without disturbing it.
    auto armour = delivery->LoadAsync<Armour>("tuning");
    RunUntilDone(armour);
    RunUntilDone(tuning);
    EXPECT_EQ(tuning->Status(), OperationStatus::Succeeded);
    ASSERT_EQ(armour->Status(), OperationStatus::Failed);
    EXPECT_EQ(armour->Result(), nullptr);
    // The message must name the GUID and both types, so the reader can find the two places that
    // disagree.
    for (const std::string& name : {std::string("tuning"), std::string("Tuning"), std::string("Armour")}) {
        EXPECT_NE(armour->Error().find(name), std::string::npos) << armour->Error();
    }
    // The failed request adds no hold; only the Tuning load counts.
    EXPECT_EQ(delivery->HoldCount("tuning"), 1);

    // This time the asset is already loaded and held as Tuning, so the mismatch is met on an
    // existing object. The hold count must stay at 1 again.
    auto later = delivery->LoadAsync<Armour>("tuning");
    RunUntilDone(later);
    EXPECT_EQ(later->Status(), OperationStatus::Failed);
    EXPECT_NE(later->Error().find("Armour"), std::string::npos) << later->Error();
    EXPECT_EQ(delivery->HoldCount("tuning"), 1);
    // One logged error for each of the two failed Armour loads.
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
