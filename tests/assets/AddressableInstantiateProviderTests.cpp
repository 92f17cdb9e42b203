/*
 * Exercises how instances of templates are made, pooled and given up through the manager's
 * GetAsset, WarmAsset and RevokeAsset. A poolable instance goes back to its template's pool by its
 * own Release, and a later request for that template takes it from there, whichever contract asks.
 * A contract is charged for an instance made for it, not for one it took from the pool, and a
 * revoke pays off that charge with idle instances first and with later releases after that.
 * Contracts for components that are not pooled keep a list of what they made instead. A new
 * instance needs frames to arrive, while an idle one is handed out within the call.
 */
#include "assets/AddressableInstantiateProvider.h"

#include "AssetsFixture.h"
#include "support/LogCapture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace assets_testing;
using Implementations::Assets::AddressableInstantiateContract;
using platform::AssetReference;
using platform::GameObject;
using platform::Handle;
using platform::Transform;

// The templates cover the cases the provider tells apart: "effect" has the component that pooled
// contracts ask for, "plain" has one that is not pooled, "derived" is asked for through a base
// type, and "bare" has no component at all.
class InstantiateTest : public AssetsTest {
protected:
    void SetUp() override {
        AddTemplate("effect", R"({"type": "TestEffect"})", R"(, "children": [{"id": "spark"}])");
        AddTemplate("plain", R"({"type": "Marker"})");
        AddTemplate("derived", R"({"type": "DerivedEffect"})");
        AddTemplate("bare", "");
        Start();
    }

    using Effects = AddressableInstantiateContract<TestEffect>;

    Handle<Transform> Container(const char* name) { return Handle<Transform>(world.Spawn(name).GetTransform()); }
    // The pool is kept by template, so this counts the idle effects of all contracts together.
    std::size_t Idle() { return Instantiator().IdleCount("effect"); }

    // Requests `count` effects through `contract` and hands them to the test.
    std::vector<TestEffect*> Take(Effects& contract, int count) {
        // Nothing is released between the requests, so once the pool is empty each of them makes a
        // new instance and adds one to the contract's count.
        std::vector<TestEffect*> taken;
        for (int i = 0; i < count; ++i) {
            taken.push_back(Get<TestEffect>(contract));
        }
        return taken;
    }

    // Two contracts for the effect: `inLevel` under a container in a level
    // scene of its own, whose effect is made and released to the pool
    // (`idle`), and `persistent` under a container that outlives the level.
    void PoolAnEffectOfALevel() {
        level = &world.world.CreateScene("Level");
        GameObject& levelContainer = level->SpawnObject("container");
        inLevel.emplace(AssetReference{"effect"}, Handle<Transform>(levelContainer.GetTransform()));
        persistent.emplace(AssetReference{"effect"}, Container("container"));
        TestEffect* effect = Get<TestEffect>(*inLevel);
        // Taken while the effect is alive, so that a test can still ask about it after the scene's
        // unload has freed the object and a plain pointer would dangle.
        idle = Handle<TestEffect>(effect);
        effect->Release();
    }

    platform::Scene* level = nullptr;
    // Optional because a contract is built with its container, which does not exist until
    // PoolAnEffectOfALevel has made it.
    std::optional<Effects> inLevel;
    std::optional<Effects> persistent;
    Handle<TestEffect> idle;
};

TEST_F(InstantiateTest, AFirstRequestInstantiatesUnderTheContainerAndCountsIt) {
    const Handle<Transform> container = Container("container");
    Effects contract(AssetReference{"effect"}, container);

    // The request is left pending here, since the test has to look at `done` before any frame has
    // run.
    auto answer = Await(Manager().GetAsset<TestEffect>(contract));
    EXPECT_FALSE(answer->done);  // a new instance takes the delivery's frame
    ASSERT_TRUE(world.RunUntil([&] { return answer->done; }, 10));

    TestEffect* effect = answer->result;
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ("effect", effect->AssetGUID());
    EXPECT_EQ(&container->GetGameObject(), effect->GetGameObject().Parent());
    // A local position, so where the container itself stands does not matter.
    EXPECT_EQ(platform::Vector3(1, 2, 3), effect->GetTransform().LocalPosition());
    EXPECT_TRUE(effect->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(1, contract.ReferencesCount());
    EXPECT_EQ(0u, Idle());
}

TEST_F(InstantiateTest, AReleasedInstanceComesBackAtOnceActiveAndUncounted) {
    Effects first(AssetReference{"effect"}, Container("first"));
    const Handle<Transform> elsewhere = Container("elsewhere");
    Effects second(AssetReference{"effect"}, elsewhere);
    TestEffect* effect = Get<TestEffect>(first);
    // Noted while the effect is under the first container, to compare once it has moved under the
    // other one.
    const platform::Vector3 placed = effect->GetTransform().Position();

    effect->Release();
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(1u, Idle());

    auto again = Await(Manager().GetAsset<TestEffect>(second));
    ASSERT_TRUE(again->done);  // within the caller's own call
    EXPECT_EQ(effect, again->result);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(&elsewhere->GetGameObject(), effect->GetGameObject().Parent());
    EXPECT_EQ(placed, effect->GetTransform().Position());  // world placement kept
    // The charge stays with the contract the instance was made for: `first` keeps its 1 after
    // `second` has taken the effect, and `second` stays at 0.
    EXPECT_EQ(1, first.ReferencesCount());
    EXPECT_EQ(0, second.ReferencesCount());
    EXPECT_EQ(0u, Idle());
}

TEST_F(InstantiateTest, OnlyTheFirstOnReleasedOfAUseReachesThePool) {
    Effects contract(AssetReference{"effect"});
    TestEffect* effect = Get<TestEffect>(contract);

    effect->Release();
    // The first release ended the pool's subscription, so this one has no listener. Otherwise the
    // same instance would be idle twice and could be handed to two users at once.
    effect->Release();
    EXPECT_EQ(1u, Idle());
    EXPECT_EQ(0u, effect->OnReleased().SubscriberCount());

    // Handed out again, it is one subscription, so one more idle entry at most.
    ASSERT_EQ(effect, Get<TestEffect>(contract));
    EXPECT_EQ(1u, effect->OnReleased().SubscriberCount());
    effect->Release();
    EXPECT_EQ(1u, Idle());
}

TEST_F(InstantiateTest, RevokeReleasesIdleInstancesOfAnyContractUpToItsOwnCount) {
    Effects a(AssetReference{"effect"});
    Effects b(AssetReference{"effect"});
    const std::vector<TestEffect*> fromA = Take(a, 2);
    TestEffect* fromB = Get<TestEffect>(b);
    for (TestEffect* effect : fromA) {
        effect->Release();
    }

    // `b` made one instance, so its revoke costs one idle instance: two idle become one and its
    // count goes from 1 to 0. Its own effect is still in use, so one made for `a` pays instead.
    Manager().RevokeAsset(b);
    EXPECT_EQ(1u, Idle());
    EXPECT_EQ(0, b.ReferencesCount());
    // A destroyed object reads as not alive at once, and these pointers are read before another
    // frame runs.
    EXPECT_FALSE(fromA[0]->GetGameObject().IsAlive());  // oldest idle first, charged to b
    EXPECT_TRUE(fromA[1]->GetGameObject().IsAlive());

    fromB->Release();  // b does not wait: its own instance is pooled
    EXPECT_EQ(2u, Idle());
    EXPECT_TRUE(fromB->GetGameObject().IsAlive());
    // The count follows charges and not surviving objects: `a` still has 2, though only one of its
    // two effects is left.
    EXPECT_EQ(2, a.ReferencesCount());
}

TEST_F(InstantiateTest, ARevokeWithInstancesInUseDestroysThemAsTheyComeBackThenReopens) {
    Effects contract(AssetReference{"effect"});
    Effects other(AssetReference{"effect"});
    const std::vector<TestEffect*> taken = Take(contract, 3);
    TestEffect* stranger = Get<TestEffect>(other);
    taken[0]->Release();

    // Three were made and only taken[0] is idle, so the revoke destroys that one, lowers the count
    // from 3 to 2 and waits for two more to come back. Each of the next two releases destroys its
    // instance and lowers the count by one.
    Manager().RevokeAsset(contract);
    EXPECT_EQ(0u, Idle());
    EXPECT_EQ(2, contract.ReferencesCount());
    EXPECT_FALSE(taken[0]->GetGameObject().IsAlive());

    stranger->Release();  // whichever contract an instance came from, it pays the waiting revoke
    EXPECT_FALSE(stranger->GetGameObject().IsAlive());
    EXPECT_EQ(1, contract.ReferencesCount());
    taken[1]->Release();
    EXPECT_FALSE(taken[1]->GetGameObject().IsAlive());
    EXPECT_EQ(0, contract.ReferencesCount());

    taken[2]->Release();  // the revoke is paid: the pool is open again
    EXPECT_TRUE(taken[2]->GetGameObject().IsAlive());
    EXPECT_EQ(1u, Idle());
}

TEST_F(InstantiateTest, RevokingAContractThatOnlyTookFromThePoolReleasesNothing) {
    Effects maker(AssetReference{"effect"});
    Effects taker(AssetReference{"effect"});
    TestEffect* effect = Get<TestEffect>(maker);
    effect->Release();
    ASSERT_EQ(effect, Get<TestEffect>(taker));
    effect->Release();

    // The effect was charged to `maker`, which leaves `taker` with a count of 0 and nothing to
    // pay. If a revoke went by instances handed out, it would destroy the effect here.
    Manager().RevokeAsset(taker);
    EXPECT_EQ(1u, Idle());
    EXPECT_EQ(0, taker.ReferencesCount());
    ASSERT_EQ(effect, Get<TestEffect>(taker));  // and it does not wait
}

TEST_F(InstantiateTest, ARevokedContractStartsAfresh) {
    Effects contract(AssetReference{"effect"});
    TestEffect* effect = Get<TestEffect>(contract);
    effect->Release();
    // The one idle effect pays the count of 1 in full, so no debt is left that would destroy the
    // next instance when it is released.
    Manager().RevokeAsset(contract);
    ASSERT_FALSE(effect->GetGameObject().IsAlive());

    TestEffect* fresh = Get<TestEffect>(contract);
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(1, contract.ReferencesCount());
    fresh->Release();
    EXPECT_EQ(1u, Idle());
}

TEST_F(InstantiateTest, NonPoolableRevokeLogsAMissingInstanceAndReleasesTheRest) {
    AddressableInstantiateContract<Marker> contract(AssetReference{"plain"});
    Marker* gone = Get<Marker>(contract);
    // The first marker is still in use and nothing is pooled, so this is a second object on the
    // contract's list.
    Marker* kept = Get<Marker>(contract);
    ASSERT_NE(gone, kept);
    EXPECT_EQ(2, contract.ReferencesCount());
    // Destroyed behind the contract's back, so its list now has a dead entry beside a live one.
    GameObject::Destroy(gone->GetGameObject());
    const testing_support::LogCapture log;

    // The dead entry is logged but still lowers the count, as the live one does, so 2 goes to 0
    // and the list is dropped.
    Manager().RevokeAsset(contract);
    EXPECT_EQ(std::vector<std::string>{"Asset is Null. Memory leak."}, log.Errors());
    EXPECT_FALSE(kept->GetGameObject().IsAlive());
    EXPECT_EQ(0, contract.ReferencesCount());

    Manager().RevokeAsset(contract);  // the list was forgotten
    EXPECT_EQ(1u, log.Errors().size());
}

TEST_F(InstantiateTest, NonPoolableRevokeThatCannotReachZeroSaysSoAndKeepsItsList) {
    AddressableInstantiateContract<Marker> contract(AssetReference{"plain"});
    Marker* marker = Get<Marker>(contract);
    contract.SetReferencesCount(2);  // more than it holds, as a count edited from outside would be
    const testing_support::LogCapture log;

    // One listed marker lowers the count from 2 to 1. As that is not zero, the failure is logged
    // and the list stays.
    Manager().RevokeAsset(contract);
    EXPECT_EQ(std::vector<std::string>{"Release asset failed."}, log.Errors());
    EXPECT_FALSE(marker->GetGameObject().IsAlive());
    EXPECT_EQ(1, contract.ReferencesCount());

    // The dead marker is counted off too, from 1 to 0, so this time the missing instance is logged
    // but no second failure.
    Manager().RevokeAsset(contract);  // the list was kept, so its released object is missed now
    EXPECT_EQ((std::vector<std::string>{"Release asset failed.", "Asset is Null. Memory leak."}), log.Errors());
    EXPECT_EQ(0, contract.ReferencesCount());
}

TEST_F(InstantiateTest, ANonPoolableContractWhoseInstanceIsPoolableCountsItButHoldsNothing) {
    AddressableInstantiateContract<EffectBase> contract(AssetReference{"derived"});
    EffectBase* effect = Get<EffectBase>(contract);
    ASSERT_NE(nullptr, dynamic_cast<DerivedEffect*>(effect));
    EXPECT_EQ("derived", dynamic_cast<DerivedEffect*>(effect)->AssetGUID());
    EXPECT_EQ(1, contract.ReferencesCount());
    const testing_support::LogCapture log;

    // The effect is not on the contract's list, so the revoke neither destroys it nor reports it
    // as missing.
    Manager().RevokeAsset(contract);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(effect->GetGameObject().IsAlive());
}

TEST_F(InstantiateTest, APoolableTemplateWithoutTheComponentIsReleasedAndYieldsNone) {
    const Handle<Transform> container = Container("container");
    Effects contract(AssetReference{"bare"}, container);
    const testing_support::LogCapture log;

    EXPECT_EQ(nullptr, Get<TestEffect>(contract));
    ASSERT_EQ(1u, log.Errors().size());
    EXPECT_NE(std::string::npos, log.Errors()[0].find("bare"));
    EXPECT_EQ(0, contract.ReferencesCount());
    // The unwanted instance leaves its parent only when a frame has run, so the children are
    // counted after one.
    world.Frames(1);
    EXPECT_EQ(0u, container->GetGameObject().ChildCount());
}

TEST_F(InstantiateTest, AnIdleInstanceWhoseSceneWentAwayIsSkipped) {
    PoolAnEffectOfALevel();
    ASSERT_EQ(1u, Idle());

    world.world.UnloadScene(*level);
    // Running the frame completes the unload and frees the idle effect, which sets this case apart
    // from the next test, where the request comes first.
    world.Frames(1);
    ASSERT_FALSE(idle.alive());

    auto answer = Await(Manager().GetAsset<TestEffect>(*persistent));
    EXPECT_FALSE(answer->done);  // not the dead one: a new instance
    ASSERT_TRUE(world.RunUntil([&] { return answer->done; }, 10));
    ASSERT_NE(nullptr, answer->result);
    EXPECT_TRUE(answer->result->GetGameObject().IsAlive());
    EXPECT_EQ(0u, Idle());
}

TEST_F(InstantiateTest, AnIdleInstanceOfASceneUnloadedThisFrameIsNotHandedOut) {
    // Asked for in the frame the scene was unloaded, before the end-of-frame
    // flush frees it: the idle instance still exists but is dying.
    PoolAnEffectOfALevel();
    ASSERT_EQ(1u, Idle());

    world.world.UnloadScene(*level);
    auto answer = Await(Manager().GetAsset<TestEffect>(*persistent));
    EXPECT_FALSE(answer->done);  // not the dying one: a new instance
    ASSERT_TRUE(world.RunUntil([&] { return answer->done; }, 10));
    ASSERT_NE(nullptr, answer->result);
    EXPECT_TRUE(answer->result->GetGameObject().IsAlive());
    // The frames run while waiting for the new instance have also freed the old one.
    EXPECT_FALSE(idle.alive());
}

TEST_F(InstantiateTest, AFailedInstantiateFaultsTheRequestAndCountsNothing) {
    folder.Add("broken", "template", "templates/broken.json", R"({"root": {"components": [{"type": "NoSuchType"}]}})");
    Effects contract(AssetReference{"broken"});
    const testing_support::LogCapture log;

    // The request still completes, with an error in place of a result, so a caller is not left
    // waiting.
    auto answer = Await(Manager().GetAsset<TestEffect>(contract));
    ASSERT_TRUE(world.RunUntil([&] { return answer->done; }, 10));
    EXPECT_NE(nullptr, answer->error);
    EXPECT_EQ(nullptr, answer->result);
    EXPECT_EQ(0, contract.ReferencesCount());
}

TEST_F(InstantiateTest, WarmedInstancesWaitUnwokenAndAreHandedOutAtOnceChargedToNoContract) {
    const Handle<Transform> container = Container("container");
    // Warmed through a contract of any type: the template is what is pooled.
    AddressableInstantiateContract<GameObject> warmer(AssetReference{"effect"}, container);
    Manager().WarmAsset(warmer, 2);
    Manager().WarmAsset(warmer, 2);  // the two on their way count
    ASSERT_TRUE(world.RunUntil([&] { return Idle() == 2; }, 10));
    // Gives any surplus instance time to arrive, so that a count of 2 proves the second call added
    // none.
    world.Frames(2);
    ASSERT_EQ(2u, container->GetGameObject().ChildCount());
    // The number is a target to fill up to, not an amount to add: with two idle, asking for one
    // makes nothing.
    Manager().WarmAsset(warmer, 1);  // already ready
    world.Frames(2);
    EXPECT_EQ(2u, container->GetGameObject().ChildCount());
    EXPECT_EQ(0, warmer.ReferencesCount());

    Effects contract(AssetReference{"effect"}, container);
    auto answer = Await(Manager().GetAsset<TestEffect>(contract));
    ASSERT_TRUE(answer->done);  // within the caller's own call, like any idle instance
    TestEffect* effect = answer->result;
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(1, effect->enables);  // woken by being taken, once, as a new one would be
    EXPECT_EQ("effect", effect->AssetGUID());
    EXPECT_EQ(platform::Vector3(1, 2, 3), effect->GetTransform().LocalPosition());
    EXPECT_EQ(0, contract.ReferencesCount());
    EXPECT_EQ(1u, Idle());

    effect->Release();
    Manager().RevokeAsset(contract);  // it made none, so it gives none up
    EXPECT_EQ(2u, Idle());
    EXPECT_TRUE(effect->GetGameObject().IsAlive());
}

TEST_F(InstantiateTest, WarmingATemplateWithoutAPooledComponentSaysSoAndKeepsNothing) {
    const Handle<Transform> container = Container("container");
    AddressableInstantiateContract<Marker> warmer(AssetReference{"plain"}, container);
    const testing_support::LogCapture log;
    Manager().WarmAsset(warmer, 1);
    // Enough frames for the instance to arrive, be turned down and leave the container. Warming
    // has no answer to wait for, so the log is where the failure shows.
    world.Frames(3);

    ASSERT_EQ(1u, log.Errors().size());
    EXPECT_NE(std::string::npos, log.Errors()[0].find("plain"));
    EXPECT_EQ(0u, Instantiator().IdleCount("plain"));
    EXPECT_EQ(0u, container->GetGameObject().ChildCount());
}

}  // namespace
